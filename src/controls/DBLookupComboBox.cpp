#include "DBLookupComboBox.h"

#include "storage/Database.h"

#include <QKeyEvent>

namespace qv {

// Follows the list table: opening, closing and every re-read (post, delete, refresh) read the
// list again; moving the list table's cursor does not change the list.
class DBLookupComboBox::ListLink : public DataLink {
public:
    explicit ListLink(DBLookupComboBox* box) : m_box(box) {}

protected:
    void activeChanged() override { m_box->reloadList(); }
    void dataSetChanged() override { m_box->reloadList(); }
    void dataSetScrolled() override {}

private:
    DBLookupComboBox* m_box;
};

namespace {
QString keyText(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}
} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), m_listLink(new ListLink(this)) {
    setEditable(false);
    m_link.onDataChange = [this] { showField(); };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::onActivated);
}

DBLookupComboBox::~DBLookupComboBox() {
    delete m_listLink;
}

void DBLookupComboBox::setReadOnly(bool on) {
    m_link.setReadOnly(on);
}

void DBLookupComboBox::setListSource(DataSource* source) {
    m_listLink->setDataSource(source);
}
DataSource* DBLookupComboBox::listSource() const {
    return m_listLink->dataSource();
}

void DBLookupComboBox::setKeyField(const QString& name) {
    m_keyField = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString& name) {
    m_listField = name;
    reloadList();
}

void DBLookupComboBox::reloadList() {
    m_loading = true;
    clear();
    m_loading = false;
    Table* t = m_listLink->table();
    if (!t || !t->isOpen() || m_keyField.isEmpty()) {
        m_stamp = ~quint64(0);
        showField();
        return;
    }
    const int keyIdx = t->fieldIndex(m_keyField);
    const int listIdx = t->fieldIndex(m_listField.isEmpty() ? m_keyField : m_listField);
    if (keyIdx < 0 || listIdx < 0 || keyIdx >= t->fieldCount() || listIdx >= t->fieldCount()) return;
    const FieldType listType = t->field(listIdx).type();
    ++m_listReads;
    m_loading = true;
    // Read through the record cache of the list table: its cursor stays where its window left it.
    for (qint64 id : std::vector<qint64>(t->orderedIds())) {
        const QVector<QVariant> rec = t->readRecord(id);
        addItem(displayText(listType, rec.value(listIdx)), rec.value(keyIdx));
    }
    m_loading = false;
    m_stamp = t->database().changeCount();
    showField();
}

// A change made through another cursor of the list table is noticed by the database's change
// counter before the list is shown or a key is looked up.
void DBLookupComboBox::reloadIfChanged() {
    Table* t = m_listLink->table();
    if (t && t->isOpen() && t->database().changeCount() != m_stamp) reloadList();
}

void DBLookupComboBox::showField() {
    m_loading = true;
    int idx = -1;
    if (Field* f = m_link.field(); f && !f->isNull()) {
        const QString k = keyText(f->value());
        for (int i = 0; i < count(); ++i)
            if (keyText(itemData(i)) == k) {
                idx = i;
                break;
            }
    }
    setCurrentIndex(idx);
    m_loading = false;
}

QVariant DBLookupComboBox::keyValue() const {
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

bool DBLookupComboBox::setKeyValue(const QVariant& key) {
    if (!m_link.edit()) return false;
    try {
        m_link.write([&key](Field& f) { f.setValue(key); });
    } catch (const std::exception& e) {
        dataSource()->handleError(e);
    }
    reloadIfChanged();
    showField();
    return true;
}

void DBLookupComboBox::onActivated(int index) {
    if (m_loading || index < 0) return;
    const QVariant key = itemData(index);
    if (!setKeyValue(key)) showField();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* e) {
    // Up, Down, Page and Home/End step through the list (the box reports each step as a choice);
    // a read-only box or table keeps its value.
    const bool steps = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
                       e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Home || e->key() == Qt::Key_End ||
                       (!e->text().isEmpty() && e->text().at(0).isPrint());
    if (steps && !m_link.canModify()) {
        e->accept();
        return;
    }
    reloadIfChanged();
    QComboBox::keyPressEvent(e);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* e) {
    if (!m_link.canModify()) {
        e->accept();
        return;
    }
    reloadIfChanged();
    QComboBox::wheelEvent(e);
}

void DBLookupComboBox::showPopup() {
    if (!m_link.canModify()) return;
    reloadIfChanged();
    QComboBox::showPopup();
}

} // namespace qv
