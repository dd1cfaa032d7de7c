/*
 * Label showing the bound field as text, empty without a field.
 */
#include "DBText.h"

namespace qv {

DBText::DBText(QWidget* parent) : QLabel(parent) {
    m_link.onDataChange = [this] { setText(m_link.field() ? m_link.field()->asString() : QString()); };
}

} // namespace qv
