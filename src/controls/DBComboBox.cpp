/*
 * Binds a combo box to one text field through a FieldDataLink. showField copies the field into the
 * box with m_loading set, so the activated and textEdited handlers ignore changes the code makes
 * itself. Choices the user makes go through writeText, which enters edit state before writing. The
 * key, wheel and popup overrides block changes while the field cannot be modified.
 */
#include "DBComboBox.h"

#include "DBEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qv {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent) {
    m_link.onDataChange = [this] { showField(); };
    connect(this, &QComboBox::activated, this, &DBComboBox::onActivated);
}

void DBComboBox::setItems(const QStringList& items) {
    m_loading = true;
    clear();
    addItems(items);
    m_loading = false;
    showField();
}

void DBComboBox::setEditable(bool on) {
    QComboBox::setEditable(on);
    if (on) {
        setInsertPolicy(QComboBox::NoInsert);
        // UniqueConnection keeps repeated setEditable(true) calls from connecting the text handler
        // twice.
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::onTextEdited, Qt::UniqueConnection);
    }
    showField();
}

void DBComboBox::setReadOnly(bool on) {
    m_link.setReadOnly(on);
    showField();
}

void DBComboBox::showField() {
    m_loading = true;
    const QString t = m_link.field() ? m_link.field()->asString() : QString();
    if (isEditable()) {
        lineEdit()->setReadOnly(!m_link.canModify());
        if (currentText() != t) setEditText(t);
    } else {
        // MatchFixedString compares without case, so "abc" selects "ABC"; a value outside the list
        // gives index -1 and an empty box.
        setCurrentIndex(findText(t, Qt::MatchFixedString));
    }
    m_loading = false;
}

void DBComboBox::keyPressEvent(QKeyEvent* e) {
    const bool steps = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
                       e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Home || e->key() == Qt::Key_End;
    // Arrow and page keys change the selection too, so they also need edit state first; when that
    // fails, the key is swallowed.
    if ((isEditingKey(e) || steps) && !m_link.edit()) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DBComboBox::wheelEvent(QWheelEvent* e) {
    if (!m_link.canModify()) {
        e->accept();
        return;
    }
    QComboBox::wheelEvent(e);
}

void DBComboBox::showPopup() {
    if (m_link.canModify()) QComboBox::showPopup();
}

void DBComboBox::onActivated(int index) {
    if (m_loading || index < 0) return;
    writeText(itemText(index));
}

void DBComboBox::onTextEdited(const QString& text) {
    if (!m_loading) writeText(text);
}

void DBComboBox::writeText(const QString& text) {
    const QString t = text;
    if (!m_link.edit()) {
        showField();
        return;
    }
    try {
        m_link.write([&t](Field& f) { f.setAsString(t); });
    } catch (const std::exception& e) {
        dataSource()->handleError(e);
    }
    if (!isEditable())
        showField();
    else if (currentText() != t) {
        m_loading = true;
        setEditText(t);
        m_loading = false;
    }
}

} // namespace qv
