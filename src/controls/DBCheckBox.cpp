/*
 * Keeps a check box in step with one field through a FieldDataLink: the link's data change
 * repaints the box, and a click enters edit state, writes the new state and repaints from the
 * field.
 */
#include "DBCheckBox.h"

namespace qv {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    m_link.onDataChange = [this] { showField(); };
}

void DBCheckBox::showField() {
    Field* f = m_link.field();
    bool on = false;
    if (f)
        on = f->type() == FieldType::Boolean ? f->asBoolean()
                                             : f->asString().compare(m_checked, Qt::CaseInsensitive) == 0;
    setChecked(on);
}

// Replaces Qt's own toggle, so the box shows only what the field actually took; a refused edit
// leaves it unchanged.
void DBCheckBox::nextCheckState() {
    if (!m_link.edit()) return;
    const bool on = !isChecked();
    try {
        m_link.write([&](Field& f) {
            if (f.type() == FieldType::Boolean)
                f.setAsBoolean(on);
            else
                f.setAsString(on ? m_checked : m_unchecked);
        });
    } catch (const std::exception& e) {
        dataSource()->handleError(e);
    }
    showField();
}

} // namespace qv
