/*
 * Builds the data-aware editors of a page, each bound to the page's data source and named for the
 * program. The factory finds the field's catalogue definition through the source's table name, and
 * the field's type chooses the widget. A field the catalogue lacks gets a plain edit box.
 * DBDateEdit pairs such an edit box with a tool button whose calendar writes the chosen date back
 * through the field, and addRow places label and editor pairs in the page's grid.
 */
#include "FieldEditors.h"

#include <QPushButton>
#include <algorithm>

#include "DBCheckBox.h"
#include "DBComboBox.h"
#include "DBEdit.h"
#include "DBLookupComboBox.h"
#include "DBMemo.h"
#include "DataSource.h"
#include "ProgramServices.h"
#include "language/Translator.h"
#include "storage/Catalogue.h"
#include "storage/Table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace qv {

// --- the date editor -----------------------------------------------------------------------------------

DBDateEdit::DBDateEdit(ProgramServices& services, DataSource* source, const QString& field, QWidget* parent)
    : QWidget(parent), m_services(services) {
    // The edit box holds the data source and field, and chooseDate reads both back from it rather
    // than keeping copies.
    m_edit = new DBEdit(this);
    m_edit->setDataSource(source);
    m_edit->setDataField(field);
    // Wide enough for a date with a four-digit year, and no wider.
    const int width = m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16;
    // The width is fixed by the font, and the maximum leaves 24 pixels of slack.
    m_edit->setMinimumWidth(width);
    m_edit->setMaximumWidth(width + 24);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("…"));
    m_button->setToolTip(QStringLiteral("Kalender"));
    m_button->setFocusPolicy(Qt::NoFocus); // the date is typed; the calendar is a help for the mouse
    connect(m_button, &QToolButton::clicked, this, &DBDateEdit::chooseDate);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    // Focus given to the composite (tab order, a label's buddy) lands in the edit box.
    setFocusProxy(m_edit);
}

// Does nothing without a bound field and source or when the box is read-only; the calendar starts
// on the field's date, or on today when that date is invalid.
void DBDateEdit::chooseDate() {
    Field* f = m_edit->field();
    DataSource* source = m_edit->dataSource();
    if (!f || !source || m_edit->isReadOnly()) return;
    const QDate start = f->asDate().isValid() ? f->asDate() : QDate::currentDate();
    const std::optional<QDate> chosen = m_services.chooseDate(start, window());
    // Nothing is written when the calendar is cancelled or the source refuses to enter edit state.
    if (!chosen || !source->edit()) return;
    try {
        // The field may have been re-resolved by the edit.
        if (Field* target = m_edit->field()) target->setAsDate(*chosen);
    } catch (const std::exception& e) {
        // A failed write goes to the source's own handler; for sources made by
        // ProgramServices::dataSource that is the storage error dialog.
        source->handleError(e);
    }
}

// --- the factory ---------------------------------------------------------------------------------------

FieldEditors::FieldEditors(ProgramServices& services, DataSource* source, QWidget* page)
    : m_services(services), m_source(source), m_page(page) {}

// Each step guards the next: no source, no table or a table missing from the catalogue all give
// nullptr.
const FieldDef* FieldEditors::fieldDef(const QString& field) const {
    Table* table = m_source ? m_source->table() : nullptr;
    const TableDef* def = table ? catalogue::find(table->tableName()) : nullptr;
    return def ? def->field(field) : nullptr;
}

// Parent first, so the page owns the widget before it is bound.
template <class W> W* FieldEditors::bind(W* widget, const QString& field, const QString& objectName) {
    widget->setParent(m_page);
    widget->setDataSource(m_source);
    widget->setDataField(field);
    widget->setObjectName(objectName);
    return widget;
}

QWidget* FieldEditors::editor(const QString& field, const QString& objectName) {
    const FieldDef* def = fieldDef(field);
    // An unknown field is treated as String and gets a plain edit box.
    switch (def ? def->type : FieldType::String) {
    case FieldType::Memo:
        return memo(field, objectName);
    case FieldType::Boolean:
        return check(field, objectName);
    case FieldType::Date:
        // The button's name is derived: objectName "Datum" gives "DatumKalender".
        return date(field, objectName, objectName + QStringLiteral("Kalender"));
    default:
        return edit(field, objectName);
    }
}

DBEdit* FieldEditors::edit(const QString& field, const QString& objectName) {
    // The edit box takes its length limit from the field once it is bound.
    auto* e = bind(new DBEdit, field, objectName);
    const FieldDef* def = fieldDef(field);
    // Only String fields with a positive size get a length limit; other types stay unlimited.
    if (def && def->type == FieldType::String && def->size > 0) {
        e->setMaxLength(def->size);
        // Short fields (codes, sizes) need not stretch across the page.
        // They keep room for a short value ("52 cm", "24,5 kg") however narrow the window gets.
        if (def->size <= 12) {
            // Example with 'W' 10 px and '0' 7 px wide: size 5 gives a maximum of 10×7+12=82 and a
            // minimum of 7×5+14=49; size 12 gives 152 and 7×8+14=70, since the minimum counts at
            // most 8 digits.
            e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (def->size + 2) + 12);
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * std::min(def->size, 8) +
                               14);
        }
    }
    return e;
}

DBMemo* FieldEditors::memo(const QString& field, const QString& objectName) {
    return bind(new DBMemo, field, objectName);
}

DBCheckBox* FieldEditors::check(const QString& field, const QString& objectName, const QString& caption) {
    return bind(new DBCheckBox(caption), field, objectName);
}

DBDateEdit* FieldEditors::date(const QString& field, const QString& objectName, const QString& buttonName) {
    // Not made through bind: the constructor binds its inner edit box, and three names are set:
    // the edit box, the button and the row container ("…Zeile").
    auto* d = new DBDateEdit(m_services, m_source, field, m_page);
    d->edit()->setObjectName(objectName);
    d->calendarButton()->setObjectName(buttonName);
    d->setObjectName(objectName + QStringLiteral("Zeile"));
    return d;
}

DBComboBox* FieldEditors::choice(const QString& field, const QString& objectName, bool editable) {
    auto* c = bind(new DBComboBox, field, objectName);
    c->setEditable(editable);
    return c;
}

DBLookupComboBox* FieldEditors::lookup(const QString& field, const QString& objectName, DataSource* list,
                                       const QString& keyField, const QString& listField) {
    auto* c = bind(new DBLookupComboBox, field, objectName);
    c->setListSource(list);
    c->setKeyField(keyField);
    c->setListField(listField);
    return c;
}

QLabel* FieldEditors::label(const QString& text, int tag, QWidget* buddy) {
    auto* l = new QLabel(text, m_page);
    // A tag of 0 sets no tag and a null buddy sets no buddy.
    if (tag) setTag(l, tag);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// Each cell takes 1+span columns, the label first and then the editor. Cells of span 1 and 2 put
// labels in columns 0 and 2 and editors in column 1 and columns 3–4. A null label leaves its
// column empty but still counted.
void FieldEditors::addRow(QGridLayout* grid, int row, std::initializer_list<Row> cells) {
    int column = 0;
    for (const Row& cell : cells) {
        if (cell.label) grid->addWidget(cell.label, row, column);
        grid->addWidget(cell.editor, row, column + 1, 1, cell.span);
        column += 1 + cell.span;
    }
}

QPushButton* makeButton(const QString& text, int tag, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    setTag(b, tag);
    return b;
}

} // namespace qv
