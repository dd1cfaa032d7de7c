/*
 * Binds a line edit to a field and writes every edit into the field at once. A key that changes
 * the text first asks the link to enter edit state. m_dirty marks text not yet written, and a text
 * the field rejects sets m_invalid instead of failing. The link's update call writes again before
 * a post and lets a rejection through.
 */
#include "DBEdit.h"

#include <QKeyEvent>

namespace qv {

bool isEditingKey(QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
        e->matches(QKeySequence::Redo))
        return true;
    const QString t = e->text();
    // A printable character without Ctrl counts, such as "a" or Shift+"A"; Ctrl+letter shortcuts
    // do not.
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent) {
    m_link.onDataChange = [this] { showField(); };
    m_link.onActiveChange = [this] { QLineEdit::setReadOnly(!m_link.canModify()); };
    m_link.onUpdateData = [this] { writeText(true); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
}

void DBEdit::setReadOnly(bool on) {
    m_link.setReadOnly(on);
    QLineEdit::setReadOnly(!m_link.canModify());
}

void DBEdit::showField() {
    Field* f = m_link.field();
    QLineEdit::setReadOnly(!m_link.canModify());
    if (!f) {
        setMaxLength(32767);
        clear();
    } else {
        // A text field takes no more characters than it can hold.
        setMaxLength(f->type() == FieldType::String && f->size() > 0 ? f->size() : 32767);
        const QString t = f->asString();
        if (t != text()) setText(t);
    }
    setModified(false);
    m_dirty = false;
    m_invalid = false;
}

void DBEdit::keyPressEvent(QKeyEvent* e) {
    // The table enters edit state before the key changes the text (an empty table gets a new
    // record first, which must not swallow the typed character).
    if (isEditingKey(e) && !m_link.edit()) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DBEdit::onTextEdited(const QString& text) {
    // Text changed without a key press arrives outside edit state; entering edit can reload the
    // field into the box, so the edited text is put back.
    if (!m_link.editing()) {
        const QString typed = text;
        if (!m_link.edit()) {
            showField();
            return;
        }
        if (this->text() != typed) setText(typed);
    }
    m_dirty = true;
    writeText(false);
}

void DBEdit::writeText(bool raise) {
    if (!m_dirty || !m_link.editing()) return;
    const QString t = text();
    try {
        m_link.write([&t](Field& f) { f.setAsString(t); });
        m_invalid = false;
    } catch (const std::exception&) {
        m_invalid = true;
        // Only the update call before a post rethrows, which stops the post; while typing, a
        // failure just marks the input as pending.
        if (raise) throw;
    }
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (m_dirty && m_link.editing()) {
        writeText(false);
        if (!m_invalid) showField(); // the stored form ("1.2.24" becomes "01.02.2024")
    }
}

} // namespace qv
