/*
 * Connects a table to its bound widgets. DataSource subscribes to the table's signals and turns
 * each one into calls on every registered DataLink. It also wraps edit, post and cancel so that
 * errors go to the source's handler, else the program-wide default, else a message box.
 * FieldDataLink looks its field up by name whenever activity changes, and it forwards
 * notifications to the widget's callbacks without echoing the link's own writes. disableControls
 * and enableControls are counted; while the count is above zero, scroll and reread notices are
 * held back and delivered once when it returns to zero.
 */
#include "DataSource.h"

#include "language/MessageService.h"
#include "storage/StorageError.h"

#include <QLocale>

namespace qv {

namespace {
// Empty until setDefaultErrorHandler assigns it; handleError tests it before falling back to the
// message box.
DataSource::ErrorHandler& defaultHandler() {
    static DataSource::ErrorHandler h;
    return h;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// DataLink

DataLink::~DataLink() {
    // Unregister so the source never calls into a destroyed link.
    if (m_source) m_source->removeLink(this);
}

void DataLink::setDataSource(DataSource* source) {
    if (source == m_source) return;
    if (m_source) m_source->removeLink(this);
    m_source = source;
    if (m_source) m_source->addLink(this);
    // Called even when only registering, so a field link looks up its field and shows its value at
    // once; it is also called when the source is removed.
    activeChanged();
}

Table* DataLink::table() const {
    return m_source ? m_source->table() : nullptr;
}
bool DataLink::active() const {
    return m_source && m_source->isActive();
}
bool DataLink::editing() const {
    return m_source && m_source->isEditing();
}

// ---------------------------------------------------------------------------------------------
// FieldDataLink

void FieldDataLink::setFieldName(const QString& name) {
    m_fieldName = name;
    activeChanged();
}

void FieldDataLink::resolve() {
    m_field = nullptr;
    // The field stays null while inactive or when no name is set.
    if (active() && !m_fieldName.isEmpty()) m_field = table()->findField(m_fieldName);
}

bool FieldDataLink::canModify() const {
    // AutoInc fields and fields of any kind other than Data are never written by a widget.
    return !m_readOnly && m_field && active() && m_field->kind() == Field::Kind::Data &&
           m_field->type() != FieldType::AutoInc && !table()->isReadOnly();
}

bool FieldDataLink::edit() {
    if (!canModify()) return false;
    if (editing()) return true;
    // Without auto-edit the widget gets false and shows the field's value again.
    if (!dataSource()->autoEdit()) return false;
    return dataSource()->edit();
}

void FieldDataLink::write(const std::function<void(Field&)>& assign) {
    if (!m_field) return;
    // While set, recordChanged ignores the notice caused by this assignment; it is also cleared
    // before rethrowing so the link cannot stay deaf.
    m_writing = true;
    try {
        assign(*m_field);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void FieldDataLink::activeChanged() {
    resolve();
    if (onActiveChange) onActiveChange();
    if (onDataChange) onDataChange();
}

void FieldDataLink::dataSetChanged() {
    // A field not found earlier is looked up again on each reread while the source is active.
    if (!m_field && active()) resolve();
    if (onDataChange) onDataChange();
}

void FieldDataLink::editingChanged() {
    if (onEditingChange) onEditingChange();
}

void FieldDataLink::recordChanged(int fieldIndex) {
    // Only assignments to this link's own field cause a redisplay.
    if (m_writing || !m_field || m_field->index() != fieldIndex) return;
    if (onDataChange) onDataChange();
}

void FieldDataLink::updateData() {
    if (onUpdateData && canModify()) onUpdateData();
}

// ---------------------------------------------------------------------------------------------
// DataSource

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Table* table, QObject* parent) : QObject(parent) {
    setTable(table);
}

DataSource::~DataSource() {
    for (const auto& c : m_connections)
        disconnect(c);
    // Iterates a copy because activeChanged may remove links. Clearing m_source first makes the
    // link see itself as inactive and keeps its destructor from calling this destroyed source.
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links) {
        l->m_source = nullptr;
        l->activeChanged();
    }
}

template <class F> void DataSource::forLinks(F f) {
    // Iterating a copy lets a callback add or remove links; a link removed during the loop is
    // skipped by the contains test.
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        if (m_links.contains(l)) f(l);
}

void DataSource::setTable(Table* table) {
    if (table == m_table) return;
    // Drop the old table's connections before binding the new one.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_table = table;
    if (table) {
        m_connections << connect(table, &Table::afterScroll, this, &DataSource::onScroll)
                      << connect(table, &Table::dataSetChanged, this, &DataSource::onReread)
                      << connect(table, &Table::stateChanged, this, &DataSource::onState)
                      << connect(table, &Table::fieldChanged, this, &DataSource::onField)
                      << connect(table, &QObject::destroyed, this, [this] {
                             m_table = nullptr;
                             syncActive();
                         });
    }
    // Remembered so that syncActive later reports only real transitions between open and closed.
    m_wasActive = isActive();
    forLinks([](DataLink* l) { l->activeChanged(); });
    emit stateChanged();
    emit dataChanged();
}

DataSource::State DataSource::state() const {
    if (!m_table) return State::Inactive;
    switch (m_table->state()) {
    case Table::State::Inactive:
        return State::Inactive;
    case Table::State::Edit:
        return State::Edit;
    case Table::State::Insert:
        return State::Insert;
    default:
        return State::Browse;
    }
}

bool DataSource::isEditing() const {
    const State s = state();
    return s == State::Edit || s == State::Insert;
}

void DataSource::addLink(DataLink* link) {
    if (!m_links.contains(link)) m_links.append(link);
}

void DataSource::removeLink(DataLink* link) {
    m_links.removeAll(link);
}

// The table moves its cursor while opening before it reports the new state; links learn about the
// activity first so that they resolve their fields before showing data.
void DataSource::syncActive() {
    const bool active = isActive();
    if (active == m_wasActive) return;
    m_wasActive = active;
    forLinks([](DataLink* l) { l->activeChanged(); });
    emit stateChanged();
    emit dataChanged();
}

void DataSource::onScroll() {
    // A move while the table is opening or closing is reported as a change of activity instead.
    if (!m_wasActive || !isActive()) {
        syncActive();
        return;
    }
    if (m_disabled) {
        m_pendingScroll = true;
        return;
    }
    forLinks([](DataLink* l) { l->dataSetScrolled(); });
    emit dataChanged();
}

void DataSource::onReread() {
    syncActive();
    if (m_disabled) {
        m_pendingReread = true;
        return;
    }
    forLinks([](DataLink* l) { l->dataSetChanged(); });
    emit dataChanged();
}

void DataSource::onState() {
    // A state change that opens or closes the table goes to links as activity, not as editing.
    if (isActive() != m_wasActive) {
        syncActive();
        return;
    }
    forLinks([](DataLink* l) { l->editingChanged(); });
    emit stateChanged();
}

void DataSource::onField(int index) {
    // Calculated fields are assigned while any record is read (a grid reads rows other than the current
    // one): that is no change of the current record, which the links would otherwise show.
    if (m_table && m_table->state() == Table::State::CalcFields) return;
    if (m_disabled) {
        // Field changes are not queued one by one; while disabled they are deferred as one full
        // reread.
        m_pendingReread = true;
        return;
    }
    forLinks([index](DataLink* l) { l->recordChanged(index); });
    emit fieldChanged(index);
}

void DataSource::disableControls() {
    ++m_disabled;
}

void DataSource::enableControls() {
    // Example: two disables and one enable leave the count at 1 and return here; the second enable
    // reaches 0 and delivers. An enable at zero is ignored. A pending reread wins over a pending
    // scroll, and only one notice is sent.
    if (m_disabled == 0 || --m_disabled > 0 || !(m_pendingScroll || m_pendingReread)) return;
    const bool reread = m_pendingReread;
    m_pendingScroll = m_pendingReread = false;
    if (reread)
        forLinks([](DataLink* l) { l->dataSetChanged(); });
    else
        forLinks([](DataLink* l) { l->dataSetScrolled(); });
    emit dataChanged();
}

bool DataSource::edit() {
    if (!isActive()) return false;
    if (isEditing()) return true;
    if (m_table->isReadOnly()) return false;
    try {
        m_table->edit();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        handleError(e);
        return false;
    }
    // Reports the state actually reached, since the table may not enter edit.
    return isEditing();
}

void DataSource::updateRecord() {
    if (!isEditing()) return;
    forLinks([](DataLink* l) { l->updateData(); });
}

bool DataSource::post() {
    // With nothing to post, success means the table is open.
    if (!isEditing()) return isActive();
    try {
        updateRecord();
        m_table->post();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        // The input stays in the record and on screen; the user corrects it or cancels.
        handleError(e);
        return false;
    }
    // Success only when the table has left edit and insert state.
    return !isEditing();
}

void DataSource::cancel() {
    if (!isEditing()) return;
    try {
        m_table->cancel();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        handleError(e);
    }
}

bool DataSource::checkBrowseMode() {
    if (!isEditing()) return true;
    try {
        updateRecord();
    } catch (const std::exception& e) {
        handleError(e);
        return false;
    }
    // A modified record is posted; an untouched one is cancelled.
    if (m_table->isModified()) return post();
    cancel();
    return !isEditing();
}

void DataSource::setDefaultErrorHandler(ErrorHandler handler) {
    defaultHandler() = std::move(handler);
}

QString DataSource::errorText(const std::exception& e) {
    // A StorageError supplies its own message; any other exception uses what() read as UTF-8.
    if (auto* se = dynamic_cast<const StorageError*>(&e)) return se->message();
    return QString::fromUtf8(e.what());
}

void DataSource::handleError(const std::exception& e) {
    const QString name = m_table ? m_table->tableName() : QString();
    if (m_errorHandler)
        m_errorHandler(e, name);
    else if (defaultHandler())
        defaultHandler()(e, name);
    else
        MessageService::showText(errorText(e), MessageService::Kind::Error);
}

// ---------------------------------------------------------------------------------------------

QString displayText(FieldType type, const QVariant& v) {
    return Field::displayText(type, v);
}

} // namespace qv
