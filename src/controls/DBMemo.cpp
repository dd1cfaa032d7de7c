/*
 * Keeps a plain text box and a field in step. showField copies the field's text into the box, and
 * onTextChanged writes each change back to the field. The first change puts the data source into
 * edit state. m_loading marks text the code itself sets, so that text is not written back.
 * keyPressEvent swallows editing keys while edit state can't be entered, so the box never shows
 * text the field doesn't hold.
 */
#include "DBMemo.h"

#include "DBEdit.h"

#include <QKeyEvent>

namespace qv {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent) {
    m_link.onDataChange = [this] { showField(); };
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
}

void DBMemo::setReadOnly(bool on) {
    m_link.setReadOnly(on);
    QPlainTextEdit::setReadOnly(!m_link.canModify());
}

void DBMemo::showField() {
    QPlainTextEdit::setReadOnly(!m_link.canModify());
    const QString t = m_link.field() ? m_link.field()->asString() : QString();
    // Equal text is left alone, which keeps the cursor position and fires no textChanged.
    if (t == toPlainText()) return;
    m_loading = true;
    setPlainText(t);
    m_loading = false;
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // isEditingKey and Enter need edit state. If the link refuses it, the key is swallowed and the
    // text stays as the field has it.
    if ((isEditingKey(e) || enter) && !m_link.edit()) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void DBMemo::onTextChanged() {
    if (m_loading) return;
    const QString t = toPlainText();
    if (!m_link.editing()) {
        // If edit state is refused, the box is put back to the field's text.
        if (!m_link.edit()) {
            showField();
            return;
        }
        // Entering edit state can refresh the box through onDataChange. If that replaced the typed
        // text t, it is restored before being written.
        if (toPlainText() != t) {
            m_loading = true;
            setPlainText(t);
            m_loading = false;
        }
    }
    try {
        m_link.write([&t](Field& f) { f.setAsString(t); });
    } catch (const std::exception& e) {
        // Write errors go to the data source's error handler instead of leaving the signal
        // handler.
        dataSource()->handleError(e);
    }
}

} // namespace qv
