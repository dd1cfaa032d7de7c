#pragma once
// RecordWindow: the base of every window that edits a table with a navigator bar (the animal window, the
// address book, and every later record window). It owns what they all share:
// - the data source on the window's table, with its storage errors going to the error dialog;
// - the navigator bar with the buttons the window asks for;
// - posting pending input when the page changes, when the record moves and when the window closes; a
//   refused post keeps the window, its page and its record;
// - the modified state (input not yet posted), which enables the window's save and undo buttons;
// - the caption, marked "*" while there is input to save.
//
// A derived window opens its table, hands it to setRecordTable(), places navigator() in its layout and
// adds its pages and buttons.

#include "DBNavigatorBar.h"

#include <QWidget>

class QAbstractButton;
class QTabWidget;

namespace qv {

class ProgramServices;
class Table;

class RecordWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecordWindow(ProgramServices& services, QWidget* parent = nullptr);
    ~RecordWindow() override;

    ProgramServices& services() const { return m_services; }
    DataSource* dataSource() const { return m_source; }
    // The navigator bar on the window's data source, made on first use (windows without one never ask):
    // first, previous, next, last, mark and go to mark, jumping by 50.
    TDBNavigatorSpec* navigator();
    Table* recordTable() const;

    // Pending input is posted (with the program's save question); false when it was refused and stays.
    virtual bool postPending();
    // Input typed but not posted.
    bool isModified() const;

    // A change of page posts the input first; a refused post keeps the page.
    void watchPages(QTabWidget* pages);
    // Buttons enabled only while there is input to save or undo.
    void setEditButtons(QList<QAbstractButton*> buttons);

    // The caption without the modified mark.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    // Reports a storage error of one of the window's tables through the error dialog.
    void reportError(const std::exception& error, const QString& table);

signals:
    void modifiedChanged(bool modified);

protected:
    // The window's main table; the data source and the navigator follow it.
    void setRecordTable(Table* table);
    // Another record became current by the navigator (after the move).
    virtual void recordMoved() {}
    // The window may close (pending input posted); false keeps it open.
    virtual bool mayClose();

    void closeEvent(QCloseEvent* event) override;

private:
    void updateEditState();

    ProgramServices& m_services;
    DataSource* m_source = nullptr;
    TDBNavigatorSpec* m_navigator = nullptr;
    QList<QAbstractButton*> m_editButtons;
    QTabWidget* m_pages = nullptr;
    int m_previousPage = 0;
    bool m_switchingBack = false;
    bool m_modified = false;
    QString m_caption;
};

} // namespace qv
