/*
 * Shows a bound field as one checked radio button and writes the clicked item's value back into
 * the field. setItems and setColumns rebuild the buttons and lay them out column by column.
 * showField checks the button whose value equals the field's text, and it runs whenever the link
 * reports a data change. A click first asks the link to start editing; if that fails, or after
 * writing, the buttons are set again from the field.
 */
#include "DBRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace qv {

DBRadioGroup::DBRadioGroup(QWidget* parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    m_layout->setContentsMargins(6, 2, 6, 2);
    m_layout->setSpacing(2);
    m_link.onDataChange = [this] { showField(); };
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::onClicked);
}

void DBRadioGroup::setItems(const QStringList& items) {
    m_items = items;
    rebuild();
}

void DBRadioGroup::setColumns(int n) {
    m_columns = qMax(1, n);
    rebuild();
}

QRadioButton* DBRadioGroup::button(int i) const {
    return m_buttons.value(i);
}

void DBRadioGroup::rebuild() {
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // Items run down the first column, then the next, as the program's sex groups are laid out.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], this);
        m_group->addButton(b, i);
        m_layout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        m_buttons << b;
    }
    showField();
}

int DBRadioGroup::itemIndex() const {
    Field* f = m_link.field();
    if (!f || f->isNull()) return -1;
    const QString v = f->asString();
    for (int i = 0; i < m_items.size(); ++i)
        if (valueOf(i) == v) return i;
    return -1;
}

QString DBRadioGroup::value() const {
    return m_link.field() ? m_link.field()->asString() : QString();
}

void DBRadioGroup::showField() {
    const int idx = itemIndex();
    // An exclusive group cannot show "none checked" unless exclusivity is lifted for a moment.
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == idx);
    m_group->setExclusive(true);
}

void DBRadioGroup::onClicked(int id) {
    // The button is already checked by the click, so when editing cannot start, showField puts
    // back the field's value.
    if (!m_link.edit()) {
        showField();
        return;
    }
    const QString v = valueOf(id);
    try {
        // write suppresses the link's own change notice, so the display is refreshed explicitly
        // after it.
        m_link.write([&v](Field& f) { f.setAsString(v); });
    } catch (const std::exception& e) {
        // A failed assignment is reported through the source's error handler rather than thrown
        // out of the click.
        dataSource()->handleError(e);
    }
    showField();
}

} // namespace qv
