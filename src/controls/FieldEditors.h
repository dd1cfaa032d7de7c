#pragma once
// FieldEditors: makes the data-aware editor of a catalogue field for a page, so that a page is a list of
// fields rather than a long constructor. The field's type in the catalogue chooses the widget and its
// limits: a text field an edit box limited to its size, a memo a memo box, a boolean a check box, a date
// an edit box with its calendar button (the program's calendar through the services), a number an edit
// box; lookups and choice lists are asked for by name. Every editor is bound to the page's data source
// and carries the object name the program gives the control.

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace qv {

class DataSource;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class ProgramServices;
struct FieldDef;

// A date field: its edit box and the calendar button beside it.
class DBDateEdit : public QWidget {
    Q_OBJECT
public:
    DBDateEdit(ProgramServices& services, DataSource* source, const QString& field,
               QWidget* parent = nullptr);
    DBEdit* edit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    // The calendar's choice is written into the field (edit state first); what the button does.
    void chooseDate();

private:
    ProgramServices& m_services;
    DBEdit* m_edit;
    QToolButton* m_button;
};

class FieldEditors {
public:
    // source: the page's data source, whose table is one of the catalogue's (it may still be closed).
    FieldEditors(ProgramServices& services, DataSource* source, QWidget* page);

    // The editor the field's type asks for: DBEdit, DBMemo, DBCheckBox or DBDateEdit.
    QWidget* editor(const QString& field, const QString& objectName);
    DBEdit* edit(const QString& field, const QString& objectName);
    DBMemo* memo(const QString& field, const QString& objectName);
    DBCheckBox* check(const QString& field, const QString& objectName, const QString& caption = {});
    DBDateEdit* date(const QString& field, const QString& objectName, const QString& buttonName);
    DBComboBox* choice(const QString& field, const QString& objectName, bool editable);
    // A key of another table, shown by its list field (list source key → list field).
    DBLookupComboBox* lookup(const QString& field, const QString& objectName, DataSource* list,
                             const QString& keyField, const QString& listField);

    // A label for an editor (its text translated by tag; the buddy takes the accelerator's focus).
    QLabel* label(const QString& text, int tag, QWidget* buddy);

    // A row of the page's grid: label and editor side by side, for one field or two.
    struct Row {
        QLabel* label;
        QWidget* editor;
        int span = 1; // columns the editor takes
    };
    static void addRow(QGridLayout* grid, int row, std::initializer_list<Row> cells);

    // The catalogue layout of a field of the page's table, nullptr when the catalogue has none.
    const FieldDef* fieldDef(const QString& field) const;

private:
    template <class W> W* bind(W* widget, const QString& field, const QString& objectName);

    ProgramServices& m_services;
    DataSource* m_source;
    QWidget* m_page;
};

// A command button of a page with the object name and language-table number the program gives it.
QPushButton* makeButton(const QString& text, int tag, const char* name, QWidget* parent);

} // namespace qv
