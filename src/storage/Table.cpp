/*
 * Gives a cursor over one SQLite table: the current record sits in m_buffer, data fields first in
 * stored order, then lookup fields, then calculated fields, and m_id holds its rowid. Moving reads
 * through a Stream, a cached SELECT limited to the visible set (range, master record, filter,
 * compiled by compileWhere) in the chosen index order and stepped one row at a time. edit and
 * insert change the state and collect input in the buffer; post writes it in a transaction and
 * reloads the record. Counts, positions and the stream are stamped with the database's change
 * count and rebuilt once it moves.
 */
#include "Table.h"

#include "Catalogue.h"
#include "Collation.h"
#include "Database.h"
#include "FilterParser.h"
#include "SqlValue.h"
#include "StorageError.h"
#include "VisibleSet.h"

#include <sqlite3.h>

namespace qv {

namespace {

bool isText(FieldType t) {
    return t == FieldType::String || t == FieldType::Memo;
}

} // namespace

// Holds the open read; the destructor only resets the statement, so it stays in m_statements for
// reuse.
struct Table::Stream {
    sqlite3_stmt* st = nullptr; // borrowed from the table's statement cache
    bool descending = false;
    bool continuable = true; // every later row of the statement is the next record in order
    // Change count of the database when the stream was opened; next and prior continue the stream
    // only while it still matches.
    quint64 stamp = 0;
    ~Stream() { sqlite3_reset(st); }
};

// Prepares and caches a statement under its key. Past 64 cached statements all are finalized, and
// the stream is dropped first since it borrows one; the statement just prepared is added after
// that flush and survives it.
sqlite3_stmt* Table::prepared(const QString& key, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    if (m_statements.size() > 64) {
        m_stream.reset();
        for (sqlite3_stmt* old : m_statements)
            sqlite3_finalize(old);
        m_statements.clear();
    }
    m_statements.insert(key, st);
    return st;
}

// An empty name leaves the table unnamed until setTableName.
Table::Table(Database& db, const QString& tableName, QObject* parent) : QObject(parent), m_db(db) {
    if (!tableName.isEmpty()) setTableName(tableName);
}

// A pending edit or insert is cancelled, not posted, and any failure is swallowed so the
// destructor does not throw; statements are finalized even when close failed.
Table::~Table() {
    try {
        if (isOpen()) {
            if (m_state == State::Edit || m_state == State::Insert) cancel();
            close();
        }
    } catch (...) {
    }
    releaseStatements();
}

// Only the Inactive state counts as closed; Edit, Insert and CalcFields all pass.
void Table::requireOpen(const char* op) const {
    if (m_state == State::Inactive)
        throw DatabaseError(
            QStringLiteral("%1: Tabelle %2 ist nicht geöffnet").arg(QLatin1String(op), m_name));
}

// Settles a pending edit first through checkBrowseMode, which may post it and so may throw.
void Table::requireBrowse(const char* op) {
    requireOpen(op);
    checkBrowseMode();
}

void Table::setState(State s) {
    // stateChanged is sent only on a real change.
    if (m_state == s) return;
    m_state = s;
    emit stateChanged();
}

void Table::setTableName(const QString& name) {
    if (isOpen()) throw DatabaseError(QStringLiteral("Tabelle %1 ist geöffnet").arg(m_name));
    // m_catalogue stays null for a name the catalogue does not declare, which also turns off the
    // layout check at open.
    m_name = canonicalTableName(name);
    m_catalogue = catalogue::find(m_name);
}

void Table::setReadOnly(bool on) {
    if (isOpen()) throw DatabaseError(QStringLiteral("Tabelle %1 ist geöffnet").arg(m_name));
    m_readOnly = on;
}

void Table::setExclusive(bool on) {
    if (isOpen()) throw DatabaseError(QStringLiteral("Tabelle %1 ist geöffnet").arg(m_name));
    m_exclusive = on;
}

bool Table::exists() const {
    return m_db.isOpen() && m_db.tableExists(m_name);
}

void Table::open() {
    // Opening an open table does nothing.
    if (isOpen()) return;
    if (!m_db.isOpen())
        throw EngineError(EngineCode::General, QStringLiteral("Datenbank ist nicht geöffnet"));
    if (m_name.isEmpty()) throw DatabaseError(QStringLiteral("Kein Tabellenname angegeben"));
    if (!m_db.tableExists(m_name)) {
        // The error names the file as the catalogue spells it, or the table name plus .db.
        const QString file = m_catalogue ? m_catalogue->fileName : m_name + QStringLiteral(".db");
        throw EngineError(EngineCode::TableNotFound, QStringLiteral("Tabelle nicht gefunden: %1").arg(file));
    }
    m_db.raiseIfDamaged(m_name);
    TableDef def = m_db.physicalLayout(m_name);
    if (m_layoutCheck && m_catalogue) {
        // An older layout lacks fields the program declares: opening fails, as the upgrade expects.
        for (const FieldDef& f : m_catalogue->fields) {
            const FieldDef* p = def.field(f.name);
            if (!p)
                throw DatabaseError(
                    QStringLiteral("Feld '%1' nicht gefunden in %2").arg(f.name, m_catalogue->fileName));
            // String and Memo match each other, as do Integer and AutoInc; any other difference
            // fails the open.
            const bool compatible = p->type == f.type || (isText(p->type) && isText(f.type)) ||
                                    (p->type == FieldType::Integer && f.type == FieldType::AutoInc) ||
                                    (p->type == FieldType::AutoInc && f.type == FieldType::Integer);
            if (!compatible)
                throw DatabaseError(QStringLiteral("Feld '%1' in %2 hat einen anderen Typ als erwartet")
                                        .arg(f.name, m_catalogue->fileName));
        }
    }
    // The table is acquired only after the layout check passed; from here on any failure releases
    // it again in the catch below.
    m_db.acquire(m_name, m_exclusive, this);
    m_def = def;
    m_selectList.clear();
    m_orderSqlFields.clear();
    m_fields.clear();
    m_idField = -1;
    // Data field i matches column i + 1 of selectList, column 0 being the rowid; the last AutoInc
    // field found becomes m_idField.
    for (int i = 0; i < m_def.fields.size(); ++i) {
        m_fields.push_back(std::make_unique<Field>(this, i, m_def.fields[i]));
        if (m_def.fields[i].type == FieldType::AutoInc) m_idField = i;
    }
    m_dataFieldCount = int(m_fields.size());
    m_lookups.clear();
    for (int li = 0; li < m_lookupDefs.size(); ++li) {
        // Lookup fields follow the data fields; type and size come from the result field in the
        // lookup table's catalogue entry, else String with size 0, and an AutoInc result is shown
        // as Integer.
        Lookup l = m_lookupDefs[li];
        l.fieldIndex = int(m_fields.size());
        FieldDef fd{m_lookupNames[li], FieldType::String, 0, false};
        if (const TableDef* lt = catalogue::find(l.table))
            if (const FieldDef* rf = lt->field(l.result)) fd.type = rf->type, fd.size = rf->size;
        if (fd.type == FieldType::AutoInc) fd.type = FieldType::Integer;
        m_fields.push_back(std::make_unique<Field>(this, l.fieldIndex, fd, Field::Kind::Lookup));
        m_lookups.push_back(l);
    }
    // Calculated fields come last, so their indexes start at m_dataFieldCount plus the number of
    // lookups.
    for (const FieldDef& c : m_calcDefs)
        m_fields.push_back(std::make_unique<Field>(this, int(m_fields.size()), c, Field::Kind::Calculated));
    m_buffer = QVector<QVariant>(int(m_fields.size()));
    try {
        // Resolve the chosen index against the stored indexes.
        if (!m_indexByFields) {
            if (m_indexName.isEmpty()) {
                m_indexFields = m_def.primaryKey;
            } else {
                const IndexDef* ix = m_def.index(m_indexName);
                if (!ix)
                    throw EngineError(
                        EngineCode::IndexNotFound,
                        QStringLiteral("Index '%1' nicht gefunden in %2").arg(m_indexName, m_name));
                m_indexFields = ix->fields;
            }
        } else {
            for (const QString& f : m_indexFields)
                if (m_def.fieldIndex(f) < 0)
                    throw DatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_name, f));
        }
        // The state is set without the signal because first() below needs a non-Inactive table;
        // stateChanged is sent once at the end.
        m_state = State::Browse;
        compileWhere();
        invalidateCaches();
        first();
    } catch (...) {
        // On failure the table goes back to Inactive and is released, so open can be tried again.
        m_state = State::Inactive;
        m_db.release(m_name, this);
        throw;
    }
    emit stateChanged();
    emit afterOpen();
}

void Table::close() {
    if (!isOpen()) return;
    // A pending edit is posted or cancelled and beforeClose may throw to keep the table open, both
    // before anything is released.
    checkBrowseMode();
    if (beforeClose) beforeClose(*this);
    releaseStatements();
    m_db.release(m_name, this);
    m_id = 0;
    m_recNo = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    emit stateChanged();
    emit afterClose();
}

// ---------------------------------------------------------------------------------------------
// structure

Field* Table::findField(const QString& name) {
    // Case-insensitive over data, lookup and calculated fields alike; null when missing.
    for (auto& f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& Table::fieldByName(const QString& name) {
    Field* f = findField(name);
    if (!f) throw DatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_name, name));
    return *f;
}

int Table::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->name().compare(name, Qt::CaseInsensitive) == 0) return int(i);
    // While closed, positions come from the catalogue declaration.
    if (!isOpen() && m_catalogue) return m_catalogue->fieldIndex(name);
    return -1;
}

QStringList Table::fieldNames() const {
    QStringList out;
    // While closed, names come from the catalogue; for a table outside it the fields kept from the
    // last open are listed, if any.
    if (!isOpen() && m_catalogue) {
        for (const FieldDef& f : m_catalogue->fields)
            out << f.name;
        return out;
    }
    for (const auto& f : m_fields)
        out << f->name();
    return out;
}

QVector<FieldDef> Table::fieldDefs() const {
    // While closed, the layout is read from the database on each call.
    if (isOpen()) return m_def.fields;
    return m_db.physicalLayout(m_name).fields;
}

QVector<IndexDef> Table::indexDefs() const {
    TableDef d = m_db.physicalLayout(m_name);
    QVector<IndexDef> out;
    // The primary key, when there is one, heads the list as an unnamed entry.
    if (!d.primaryKey.isEmpty()) out.push_back(IndexDef{QString(), d.primaryKey, true, true});
    out += d.indexes;
    return out;
}

void Table::addIndex(const QString& name, const QString& fields, bool unique) {
    // Index changes need the table open in exclusive mode.
    if (!isOpen() || !m_exclusive)
        throw EngineError(EngineCode::ExclusiveNeeded,
                          QStringLiteral("Table must be opened in exclusive mode"));
    // An empty name marks the new index as the primary one, as deleteIndex removes the primary
    // index for an empty name.
    m_db.addIndex(m_name, IndexDef{name, splitFieldList(fields), name.isEmpty(), unique});
    // m_def is reread so later index lookups see the change.
    m_def = m_db.physicalLayout(m_name);
}

void Table::deleteIndex(const QString& name) {
    if (!isOpen() || !m_exclusive)
        throw EngineError(EngineCode::ExclusiveNeeded,
                          QStringLiteral("Table must be opened in exclusive mode"));
    if (name.isEmpty())
        m_db.deletePrimaryIndex(m_name);
    else
        m_db.deleteIndex(m_name, name);
    m_def = m_db.physicalLayout(m_name);
}

void Table::addLookupField(const QString& name, const QString& keyFields, const QString& lookupTable,
                           const QString& lookupKeyFields, const QString& resultField) {
    if (isOpen()) throw DatabaseError(QStringLiteral("Tabelle %1 ist geöffnet").arg(m_name));
    // Only the definition is kept; the field and its index are made at the next open.
    Lookup l{-1, splitFieldList(keyFields), canonicalTableName(lookupTable), splitFieldList(lookupKeyFields),
             resultField};
    // The lookup field carries its own name; the result column is read from the other table.
    m_lookupDefs.push_back(l);
    m_lookupNames.push_back(name);
}

void Table::addCalculatedField(const QString& name, FieldType type, int size) {
    if (isOpen()) throw DatabaseError(QStringLiteral("Tabelle %1 ist geöffnet").arg(m_name));
    // The definition is kept for the next open; values come from onCalcFields after each record
    // load.
    m_calcDefs.push_back(FieldDef{name, type, size, false});
}

// ---------------------------------------------------------------------------------------------
// order, visible set

void Table::setIndexName(const QString& name) {
    // While closed only the name is kept and resolved at open, so an unknown name throws only on
    // an open table.
    QStringList fields;
    if (!name.isEmpty()) {
        if (isOpen()) {
            const IndexDef* ix = m_def.index(name);
            if (!ix)
                throw EngineError(EngineCode::IndexNotFound,
                                  QStringLiteral("Index '%1' nicht gefunden in %2").arg(name, m_name));
            fields = ix->fields;
        }
    } else if (isOpen()) {
        fields = m_def.primaryKey;
    }
    // Leaving an order given by field names counts as a change even under the same name.
    const bool changed = m_indexName != name || m_indexByFields;
    m_indexName = name;
    m_indexByFields = false;
    m_indexFields = fields;
    // A change drops the range and recompiles the condition before repositioning.
    if (isOpen() && changed) {
        checkBrowseMode();
        m_hasRange = false;
        compileWhere();
        invalidateCaches();
        if (m_id)
            gotoId(m_id) || (first(), true);
        else
            first();
    }
}

void Table::setIndexFieldNames(const QString& fields) {
    QStringList list = splitFieldList(fields);
    if (isOpen())
        for (const QString& f : list)
            if (m_def.fieldIndex(f) < 0)
                throw DatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_name, f));
    m_indexName.clear();
    // An empty list returns to the primary key with m_indexByFields false, so open resolves the
    // order anew.
    m_indexByFields = !list.isEmpty();
    m_indexFields = list;
    if (isOpen()) {
        if (list.isEmpty()) m_indexFields = m_def.primaryKey;
        checkBrowseMode();
        m_hasRange = false;
        compileWhere();
        invalidateCaches();
        if (m_id)
            gotoId(m_id) || (first(), true);
        else
            first();
    }
}

QStringList Table::effectiveOrder() const {
    // Example: an index on the AutoInc field alone gives an empty order; an index on it and
    // another field keeps both.
    QStringList f = m_indexFields;
    if (f.size() == 1 && m_idField >= 0 &&
        f.first().compare(m_def.fields[m_idField].name, Qt::CaseInsensitive) == 0)
        f.clear(); // ordering by the auto-increment key is ordering by identity
    return f;
}

QString Table::selectList() const {
    // Cached until the next open clears it; rowid comes first so loadRow finds the identity in
    // column 0.
    if (!m_selectList.isEmpty()) return m_selectList;
    QStringList cols{QStringLiteral("rowid")};
    for (const FieldDef& f : m_def.fields)
        cols << quoted(f.name);
    m_selectList = cols.join(QStringLiteral(", "));
    return m_selectList;
}

QString Table::orderBy(bool descending) const {
    QString& cached = m_orderSql[descending ? 1 : 0];
    // Both directions are cached and dropped together when the index fields differ from those they
    // were built for.
    if (!cached.isEmpty() && m_orderSqlFields == m_indexFields) return cached;
    if (m_orderSqlFields != m_indexFields) {
        m_orderSql[0].clear();
        m_orderSql[1].clear();
        m_orderSqlFields = m_indexFields;
    }
    cached = VisibleSet::orderBy(effectiveOrder(), descending);
    return cached;
}

QVariantList Table::currentKeyValues(const QStringList& fields) const {
    QVariantList out;
    for (const QString& f : fields)
        out << m_buffer.value(m_def.fieldIndex(f));
    return out;
}

void Table::compileWhere() {
    VisibleSet set;
    // When the order collapses to identity, the range and keys still refer to the index fields
    // themselves.
    set.keys = effectiveOrder().isEmpty() && !m_indexFields.isEmpty() ? m_indexFields : effectiveOrder();
    if (m_hasRange) {
        set.hasRange = true;
        set.rangeStart = m_rangeStart;
        set.rangeEnd = m_rangeEnd;
    }
    if (m_master) {
        set.hasMaster = true;
        // Without a master record the master values stay empty, and masterHasRecord passes that
        // case to VisibleSet.
        set.masterHasRecord = m_master->isOpen() && m_master->currentId() != 0;
        for (int i = 0; i < m_detailFields.size() && i < m_masterFields.size(); ++i) {
            set.detailFields << m_detailFields[i];
            QVariant v;
            if (set.masterHasRecord)
                if (Field* mf = m_master->findField(m_masterFields[i]))
                    v = m_master->bufferValue(mf->index());
            set.masterValues << v;
        }
    }
    if (m_filtered) set.filter = {m_filterSql, m_filterParams};
    const SqlCondition where = set.where();
    m_where = where.sql;
    m_whereParams = where.params;
    // The order key joins the index fields with ';' and is part of each stream statement's cache
    // key.
    m_orderKey = m_indexFields.join(u';');
}

void Table::invalidateCaches() {
    // Counters of -1 mean unknown; the stamp records the change count the caches now match. The
    // current record and m_id are kept.
    m_stream.reset();
    m_count = -1;
    m_order.clear();
    m_orderValid = false;
    m_recNo = -1;
    m_cacheStamp = m_db.changeCount();
}

bool Table::cachesValid() const {
    return m_cacheStamp == m_db.changeCount();
}

void Table::releaseStatements() {
    m_stream.reset();
    sqlite3_finalize(m_byId);
    m_byId = nullptr;
    for (sqlite3_stmt* st : m_statements)
        sqlite3_finalize(st);
    m_statements.clear();
}

bool Table::openStream(bool descending, const QString& extraWhere, const QVariantList& extraParams,
                       int offset) {
    m_stream.reset();
    // Caches built before the database changed are dropped before the new stream reads.
    if (!cachesValid()) invalidateCaches();
    // Statements are cached by what varies between calls; the text is built only the first time.
    const QString key = (descending ? QStringLiteral("D|") : QStringLiteral("A|")) + m_orderKey + u'|' +
                        m_where + u'|' + extraWhere;
    // Example key: "A|Name;Nr|" plus condition and extra condition for an ascending walk. The same
    // text with other parameter values reuses the statement, reset and unbound first.
    sqlite3_stmt* st = nullptr;
    auto it = m_statements.find(key);
    if (it != m_statements.end()) {
        st = *it;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    } else {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quoted(m_name));
        QStringList conds;
        if (!m_where.isEmpty()) conds << u'(' + m_where + u')';
        if (!extraWhere.isEmpty()) conds << u'(' + extraWhere + u')';
        if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        sql += orderBy(descending);
        // LIMIT -1 lifts the limit so OFFSET can stand alone; setRecNo passes its row number here.
        sql += QStringLiteral(" LIMIT -1 OFFSET ?");
        st = prepared(key, sql);
    }
    auto s = std::make_unique<Stream>();
    s->st = st;
    // Parameters are bound in the order their conditions appear in the text: visible set, extra
    // condition, then the offset.
    int i = 1;
    for (const QVariant& v : m_whereParams)
        bindSqlValue(s->st, i++, v);
    for (const QVariant& v : extraParams)
        bindSqlValue(s->st, i++, v);
    sqlite3_bind_int(s->st, i, offset);
    s->descending = descending;
    s->stamp = m_db.changeCount();
    m_stream = std::move(s);
    // Returns whether a first row was loaded.
    return stepStream();
}

bool Table::stepStream() {
    int rc = sqlite3_step(m_stream->st);
    if (rc == SQLITE_ROW) {
        loadRow(m_stream->st);
        return true;
    }
    if (rc != SQLITE_DONE) {
        // A step error drops the stream before raising, so no half-read statement stays current.
        m_stream.reset();
        m_db.raise(rc, m_name);
    }
    return false;
}

void Table::loadRow(sqlite3_stmt* st) {
    m_id = sqlite3_column_int64(st, 0);
    for (int i = 0; i < m_dataFieldCount; ++i)
        m_buffer[i] = sqlColumnValue(st, i + 1);
    afterRecordLoaded();
}

void Table::loadEmpty() {
    // Clears lookup and calculated values too; m_id 0 is what the moving code reads as no current
    // record.
    m_id = 0;
    for (auto& v : m_buffer)
        v = QVariant();
}

bool Table::loadById(qint64 id) {
    // Prepared once and reset after every use, so it holds no open read between calls.
    if (!m_byId) {
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList(), quoted(m_name));
        QByteArray u = sql.toUtf8();
        int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &m_byId, nullptr);
        if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    }
    sqlite3_reset(m_byId);
    sqlite3_bind_int64(m_byId, 1, id);
    int rc = sqlite3_step(m_byId);
    if (rc == SQLITE_ROW) {
        loadRow(m_byId);
        sqlite3_reset(m_byId);
        return true;
    }
    sqlite3_reset(m_byId);
    if (rc != SQLITE_DONE) m_db.raise(rc, m_name);
    return false;
}

void Table::computeLookups() {
    // Builds "key IS ?" conditions so an empty key matches an empty stored value. When every key
    // value is empty no query runs and the field is empty; a statement that fails to prepare or
    // finds no row also gives empty. Example: key value 4 reads the result field of the first row
    // whose lookup key is 4.
    for (const Lookup& l : m_lookups) {
        QStringList conds;
        QVariantList params;
        bool empty = true;
        for (int i = 0; i < l.keyFields.size() && i < l.lookupKeys.size(); ++i) {
            QVariant v = m_buffer.value(m_def.fieldIndex(l.keyFields[i]));
            if (v.isValid() && !v.isNull()) empty = false;
            conds << quoted(l.lookupKeys[i]) + QStringLiteral(" IS ?");
            params << v;
        }
        QVariant result;
        if (!empty) {
            QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                              .arg(quoted(l.result), quoted(l.table), conds.join(QStringLiteral(" AND ")));
            sqlite3_stmt* st = nullptr;
            QByteArray u = sql.toUtf8();
            if (sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr) == SQLITE_OK) {
                for (int i = 0; i < params.size(); ++i)
                    bindSqlValue(st, i + 1, params[i]);
                if (sqlite3_step(st) == SQLITE_ROW) result = sqlColumnValue(st, 0);
            }
            sqlite3_finalize(st);
        }
        m_buffer[l.fieldIndex] = result;
    }
}

void Table::afterRecordLoaded() {
    if (!m_lookups.isEmpty()) computeLookups();
    // Calculated values are cleared and onCalcFields runs in CalcFields state, so setBufferValue
    // does not flag the record as modified; the earlier state comes back even when the handler
    // throws.
    if (!m_calcDefs.isEmpty() && onCalcFields) {
        for (int i = m_dataFieldCount + int(m_lookups.size()); i < int(m_fields.size()); ++i)
            m_buffer[i] = QVariant();
        State saved = m_state;
        m_state = State::CalcFields;
        try {
            onCalcFields(*this);
        } catch (...) {
            m_state = saved;
            throw;
        }
        m_state = saved;
    }
}

// ---------------------------------------------------------------------------------------------
// search

bool Table::findKey(const QVariantList& key) {
    // Matches a prefix of the index key, converting each value to the field's storage form; an
    // empty value searches for NULL.
    requireBrowse("findKey");
    QStringList keys = m_indexFields;
    if (keys.isEmpty()) keys = m_def.primaryKey;
    if (keys.isEmpty()) throw DatabaseError(QStringLiteral("%1: kein Index gewählt").arg(m_name));
    if (key.size() > keys.size())
        throw DatabaseError(QStringLiteral("%1: zu viele Schlüsselwerte").arg(m_name));
    QStringList conds;
    QVariantList params;
    for (int i = 0; i < key.size(); ++i) {
        const FieldDef* fd = m_def.field(keys[i]);
        QVariant v = fd ? Field::toStorage(fd->type, fd->size, key[i]) : key[i];
        if (!v.isValid() || v.isNull()) {
            conds << quoted(keys[i]) + QStringLiteral(" IS NULL");
        } else {
            conds << quoted(keys[i]) + QStringLiteral(" = ?");
            params << v;
        }
    }
    const qint64 before = m_id;
    const int beforeRecNo = m_recNo;
    if (openStream(false, conds.join(QStringLiteral(" AND ")), params)) {
        // On success the stream holds only matching rows, so next cannot continue it and the
        // position is unknown.
        m_stream->continuable = false;
        m_recNo = -1;
        m_bof = m_eof = false;
        emit afterScroll();
        return true;
    }
    m_stream.reset();
    // On a miss the previous record is reloaded and its position kept; no afterScroll is sent.
    if (before) loadById(before);
    m_recNo = beforeRecNo;
    return false;
}

// Example: with index Name and key Mi the condition is Name >= ?, landing on the first name at or
// after Mi; with Name and Nr it becomes (Name,Nr) >= (?,?).
bool Table::findNearest(const QVariantList& key) {
    requireBrowse("findNearest");
    QStringList keys = m_indexFields.isEmpty() ? m_def.primaryKey : m_indexFields;
    QStringList fs;
    QVariantList vs;
    for (int i = 0; i < key.size() && i < keys.size(); ++i) {
        const FieldDef* fd = m_def.field(keys[i]);
        QVariant v = fd ? Field::toStorage(fd->type, fd->size, key[i]) : key[i];
        if (!v.isValid() || v.isNull()) break; // empty sorts first: the rest of the key no longer narrows
        fs << keys[i];
        vs << v;
    }
    // No usable key value: the first record is the nearest, and the return tells whether there is
    // one.
    if (fs.isEmpty()) {
        first();
        return m_id != 0;
    }
    // A key named rowid is written without quotes.
    if (keys.size() == 1 && keys.first().compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
        fs[0] = QStringLiteral("rowid");
    // Every value here is non-empty, so a row-value comparison orders exactly as the index does.
    QStringList cols;
    QStringList marks;
    for (const QString& f : fs) {
        cols << (f == QLatin1String("rowid") ? f : quoted(f));
        marks << QStringLiteral("?");
    }
    const QString cond = cols.size() == 1
                             ? cols.first() + QStringLiteral(" >= ?")
                             : QStringLiteral("(%1) >= (%2)").arg(cols.join(u','), marks.join(u','));
    // The stream stays continuable, since its rows past the first are the following records in
    // order.
    if (openStream(false, cond, vs)) {
        m_recNo = -1;
        m_bof = false;
        m_eof = false;
        emit afterScroll();
        return true;
    }
    // Nothing at or above the key: stand on the last record at the end.
    last();
    // eof is set while the last record stays current.
    m_eof = true;
    return false;
}

bool Table::locate(const QString& fields, const QVariantList& values) {
    // Searches any fields, not only the index; fields and values pair up to the shorter list and
    // an unknown field throws. A found stream is not continued, and a miss reloads the previous
    // record.
    requireBrowse("locate");
    QStringList fs = splitFieldList(fields);
    QStringList conds;
    QVariantList params;
    for (int i = 0; i < fs.size() && i < values.size(); ++i) {
        const FieldDef* fd = m_def.field(fs[i]);
        if (!fd) throw DatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_name, fs[i]));
        QVariant v = Field::toStorage(fd->type, fd->size, values[i]);
        if (!v.isValid() || v.isNull()) {
            conds << quoted(fd->name) + QStringLiteral(" IS NULL");
        } else {
            conds << quoted(fd->name) + QStringLiteral(" = ?");
            params << v;
        }
    }
    const qint64 before = m_id;
    if (openStream(false, conds.join(QStringLiteral(" AND ")), params)) {
        m_stream->continuable = false;
        m_recNo = -1;
        m_bof = m_eof = false;
        emit afterScroll();
        return true;
    }
    m_stream.reset();
    if (before) loadById(before);
    return false;
}

void Table::setRange(const QVariantList& start, const QVariantList& end) {
    requireBrowse("setRange");
    // Range values follow the current index fields, else the primary key; values beyond the key
    // length are dropped.
    QStringList keys = m_indexFields.isEmpty() ? m_def.primaryKey : m_indexFields;
    auto conv = [&](const QVariantList& in) {
        QVariantList out;
        for (int i = 0; i < in.size() && i < keys.size(); ++i) {
            const FieldDef* fd = m_def.field(keys[i]);
            out << (fd ? Field::toStorage(fd->type, fd->size, in[i]) : in[i]);
        }
        return out;
    };
    m_rangeStart = conv(start);
    m_rangeEnd = conv(end);
    m_hasRange = true;
    compileWhere();
    invalidateCaches();
    // The range becomes part of the visible set and the cursor moves to its first record.
    first();
}

void Table::cancelRange() {
    // On a closed table only the flag is reset.
    if (!m_hasRange) return;
    m_hasRange = false;
    if (!isOpen()) return;
    checkBrowseMode();
    compileWhere();
    invalidateCaches();
    // Stays on the current record when it is still visible, else goes to the first.
    if (!m_id || !gotoId(m_id)) first();
}

// ---------------------------------------------------------------------------------------------
// master and detail, filter

void Table::setMasterSource(Table* master, const QString& masterFields, const QString& detailFields) {
    // A previous master is disconnected first; detail fields default to the master field names.
    clearMasterSource();
    m_master = master;
    m_masterFields = splitFieldList(masterFields);
    m_detailFields = splitFieldList(detailFields.isEmpty() ? masterFields : detailFields);
    if (!master) return;
    // Every signal that moves or changes the master's current record re-filters this table.
    for (auto sig : {&Table::afterScroll, &Table::afterPost, &Table::afterOpen, &Table::afterClose,
                     &Table::afterDelete, &Table::afterCancel, &Table::dataSetChanged})
        connect(master, sig, this, &Table::masterMoved);
    // If the master is destroyed the pointer is cleared, so compileWhere no longer reads it.
    connect(master, &QObject::destroyed, this, [this] { m_master = nullptr; });
    if (isOpen()) masterMoved();
}

void Table::clearMasterSource() {
    // Drops every connection from the master to this table, the destroyed handler included.
    if (m_master) disconnect(m_master, nullptr, this, nullptr);
    m_master = nullptr;
    if (isOpen()) {
        compileWhere();
        invalidateCaches();
        first();
    }
}

void Table::masterMoved() {
    if (!isOpen()) return;
    // An edit in progress is posted or cancelled before the visible set changes.
    if (m_state == State::Edit || m_state == State::Insert) checkBrowseMode();
    compileWhere();
    invalidateCaches();
    first();
    // Another master record: the visible set is a different one, not just another current record.
    emit dataSetChanged();
}

void Table::fillMasterLinks() {
    // Pairs master and detail fields by position and copies the master's current values into the
    // new record; unknown names are skipped.
    if (!m_master || !m_master->isOpen() || m_master->currentId() == 0) return;
    for (int i = 0; i < m_detailFields.size() && i < m_masterFields.size(); ++i) {
        Field* mf = m_master->findField(m_masterFields[i]);
        int di = m_def.fieldIndex(m_detailFields[i]);
        if (mf && di >= 0) m_buffer[di] = m_master->bufferValue(mf->index());
    }
}

void Table::setFilter(const QString& expression) {
    QVariantList params;
    QString sql;
    if (!expression.trimmed().isEmpty()) {
        // Parsed against the open layout, else the catalogue, else the stored layout; an empty
        // expression gives no condition.
        TableDef def = isOpen() ? m_def : (m_catalogue ? *m_catalogue : m_db.physicalLayout(m_name));
        sql = FilterParser::parse(expression, def, params);
    }
    m_filterText = expression;
    m_filterSql = sql;
    m_filterParams = params;
    // A new filter takes effect only while filtering is on.
    if (isOpen() && m_filtered) {
        checkBrowseMode();
        compileWhere();
        invalidateCaches();
        first();
    }
}

void Table::setFiltered(bool on) {
    if (m_filtered == on) return;
    // Text set but not yet parsed is parsed now, so switching on applies it.
    if (on && m_filterSql.isEmpty() && !m_filterText.isEmpty()) setFilter(m_filterText);
    m_filtered = on;
    if (isOpen()) {
        checkBrowseMode();
        compileWhere();
        invalidateCaches();
        first();
    }
}

// ---------------------------------------------------------------------------------------------
// moving

void Table::first() {
    requireBrowse("first");
    if (beforeScroll) beforeScroll(*this);
    // An ascending stream without extra condition starts at the first visible record, position 0.
    if (openStream(false, {}, {})) {
        m_recNo = 0;
        m_bof = true;
        m_eof = false;
    } else {
        // An empty visible set leaves no current record, with both bof and eof set.
        m_stream.reset();
        loadEmpty();
        m_recNo = -1;
        m_bof = m_eof = true;
    }
    emit afterScroll();
}

void Table::last() {
    requireBrowse("last");
    if (beforeScroll) beforeScroll(*this);
    if (openStream(true, {}, {})) {
        // The last record's position is known only when the count is cached; otherwise it stays
        // unknown.
        m_recNo = m_count >= 0 ? m_count - 1 : -1;
        m_bof = false;
        // eof is already true while the last record is current.
        m_eof = true;
    } else {
        m_stream.reset();
        loadEmpty();
        m_recNo = -1;
        m_bof = m_eof = true;
    }
    emit afterScroll();
}

void Table::next() {
    requireBrowse("next");
    // Without a current record, next only sets eof.
    if (m_id == 0) {
        m_eof = true;
        return;
    }
    if (beforeScroll) beforeScroll(*this);
    bool moved;
    // An ascending stream opened in this database state steps on; otherwise a new stream starts
    // after the current key.
    if (m_stream && !m_stream->descending && m_stream->continuable && m_stream->stamp == m_db.changeCount()) {
        moved = stepStream();
    } else {
        QVariantList params;
        const QStringList order = effectiveOrder();
        QString cond = VisibleSet::keyCompare(order, currentKeyValues(order), ">", params, true, m_id);
        moved = openStream(false, cond, params);
    }
    if (moved) {
        // The position advances only when it was known.
        if (m_recNo >= 0) ++m_recNo;
        m_bof = false;
        m_eof = false;
        emit afterScroll();
    } else {
        // At the end the current record stays loaded and only eof is set; no afterScroll is sent.
        m_stream.reset();
        m_eof = true;
    }
}

void Table::prior() {
    requireBrowse("prior");
    if (m_id == 0) {
        m_bof = true;
        return;
    }
    if (beforeScroll) beforeScroll(*this);
    bool moved;
    // Mirrors next: a descending stream continues, else a new one starts before the current key.
    if (m_stream && m_stream->descending && m_stream->continuable && m_stream->stamp == m_db.changeCount()) {
        moved = stepStream();
    } else {
        QVariantList params;
        const QStringList order = effectiveOrder();
        QString cond = VisibleSet::keyCompare(order, currentKeyValues(order), "<", params, true, m_id);
        moved = openStream(true, cond, params);
    }
    if (moved) {
        if (m_recNo > 0) --m_recNo;
        m_bof = false;
        m_eof = false;
        emit afterScroll();
    } else {
        m_stream.reset();
        m_bof = true;
    }
}

int Table::moveBy(int n) {
    // Returns the signed number of steps taken. Example: two records after the current one and n =
    // 3 give 2, ending with eof set.
    int moved = 0;
    while (n > 0 && !eof()) {
        next();
        if (!m_eof) ++moved, --n;
    }
    while (n < 0 && !bof()) {
        prior();
        if (!m_bof) --moved, ++n;
    }
    return moved;
}

bool Table::isEmpty() {
    requireOpen("isEmpty");
    return recordCount() == 0;
}

int Table::recordCount() {
    requireOpen("recordCount");
    // When the database changed, every cache is dropped before counting.
    if (!cachesValid()) {
        const qint64 id = m_id;
        invalidateCaches();
        m_id = id;
    }
    if (m_count >= 0) return m_count;
    // Counts the visible set only, using the compiled condition and its parameters.
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(quoted(m_name));
    if (!m_where.isEmpty()) sql += QStringLiteral(" WHERE ") + m_where;
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    for (int i = 0; i < m_whereParams.size(); ++i)
        bindSqlValue(st, i + 1, m_whereParams[i]);
    rc = sqlite3_step(st);
    int count = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) m_db.raise(rc, m_name);
    m_count = count;
    return count;
}

int Table::recNo() {
    requireOpen("recNo");
    // Zero-based position in the visible order, found by counting visible records that sort before
    // the current one; three records before it give 3. A record being inserted has no position.
    if (m_id == 0) return -1;
    if (m_state == State::Insert) return -1;
    if (m_recNo >= 0 && cachesValid()) return m_recNo;
    QVariantList params = m_whereParams;
    const QStringList order = effectiveOrder();
    QVariantList cparams;
    QString cond = VisibleSet::keyCompare(order, currentKeyValues(order), "<", cparams, true, m_id);
    params += cparams;
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(quoted(m_name));
    sql += m_where.isEmpty() ? u'(' + cond + u')' : QStringLiteral("(%1) AND (%2)").arg(m_where, cond);
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    for (int i = 0; i < params.size(); ++i)
        bindSqlValue(st, i + 1, params[i]);
    rc = sqlite3_step(st);
    int n = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    if (!cachesValid()) {
        // keep the stream: only the counters are stale
        m_count = -1;
        m_order.clear();
        m_orderValid = false;
        m_cacheStamp = m_db.changeCount();
    }
    // A failed count stores and returns -1.
    m_recNo = n;
    return n;
}

void Table::setRecNo(int n) {
    requireBrowse("setRecNo");
    // Negative numbers start at 0; a number past the end lands on the last record.
    if (n < 0) n = 0;
    if (beforeScroll) beforeScroll(*this);
    if (openStream(false, {}, {}, n)) {
        m_recNo = n;
        m_bof = n == 0;
        m_eof = false;
        emit afterScroll();
    } else {
        last();
    }
}

Table::Bookmark Table::bookmark() const {
    // A record being inserted has no rowid yet, so its bookmark is 0.
    return m_state == State::Insert ? 0 : m_id;
}

bool Table::bookmarkValid(Bookmark b) {
    requireOpen("bookmarkValid");
    // A bookmark is valid only when its row exists and still belongs to the visible set; 0 never
    // is.
    if (b == 0) return false;
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(m_name));
    QVariantList params{b};
    if (!m_where.isEmpty()) {
        sql += QStringLiteral(" AND (") + m_where + u')';
        params += m_whereParams;
    }
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr) != SQLITE_OK)
        m_db.raise(sqlite3_errcode(m_db.handle()), m_name);
    for (int i = 0; i < params.size(); ++i)
        bindSqlValue(st, i + 1, params[i]);
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return ok;
}

void Table::gotoBookmark(Bookmark b) {
    requireBrowse("gotoBookmark");
    if (!bookmarkValid(b)) throw DatabaseError(QStringLiteral("%1: Datensatz nicht gefunden").arg(m_name));
    gotoId(b);
}

bool Table::gotoId(qint64 id) {
    requireOpen("gotoId");
    // A pending edit is posted or cancelled first; an id outside the visible set returns false
    // without moving.
    checkBrowseMode();
    if (!bookmarkValid(id)) return false;
    if (beforeScroll) beforeScroll(*this);
    m_stream.reset();
    loadById(id);
    m_recNo = -1;
    m_bof = m_eof = false;
    emit afterScroll();
    return true;
}

void Table::refresh() {
    requireBrowse("refresh");
    const qint64 id = m_id;
    // Recompiling picks up new master values before repositioning on the same record or the first.
    compileWhere();
    invalidateCaches();
    if (!id || !gotoId(id)) first();
    emit dataSetChanged();
}

const std::vector<qint64>& Table::orderedIds() {
    requireOpen("orderedIds");
    // All rowids of the visible set in ascending order, cached until the database changes;
    // building the list also fixes the count.
    if (m_orderValid && cachesValid()) return m_order;
    if (!cachesValid()) {
        const qint64 id = m_id;
        invalidateCaches();
        m_id = id;
    }
    m_order.clear();
    QString sql = QStringLiteral("SELECT rowid FROM %1").arg(quoted(m_name));
    if (!m_where.isEmpty()) sql += QStringLiteral(" WHERE ") + m_where;
    sql += orderBy(false);
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    for (int i = 0; i < m_whereParams.size(); ++i)
        bindSqlValue(st, i + 1, m_whereParams[i]);
    if (m_count > 0) m_order.reserve(size_t(m_count));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        m_order.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) m_db.raise(rc, m_name);
    m_count = int(m_order.size());
    m_orderValid = true;
    return m_order;
}

QVector<QVariant> Table::storedRow(qint64 id) {
    // Reads a row through loadById, then restores buffer and identity so the current record is
    // untouched; the row includes the lookup and calculated values computed for it, or is empty
    // when the id is missing.
    QVector<QVariant> saved = m_buffer;
    qint64 savedId = m_id;
    QVector<QVariant> row;
    if (loadById(id)) row = m_buffer;
    m_buffer = saved;
    m_id = savedId;
    return row;
}

QVector<QVariant> Table::readRecord(qint64 id) {
    requireOpen("readRecord");
    QVector<QVariant> row = storedRow(id);
    QVector<QVariant> out;
    out.reserve(row.size());
    // Converts each value from storage form to the field's presentation type.
    for (int i = 0; i < row.size() && i < int(m_fields.size()); ++i)
        out << Field::fromStorage(m_fields[i]->type(), row[i]);
    return out;
}

// ---------------------------------------------------------------------------------------------
// editing

QVariant Table::bufferValue(int index) const {
    return m_buffer.value(index);
}

void Table::setBufferValue(int index, const QVariant& storageValue) {
    // Out-of-range indexes are ignored. Only data fields outside CalcFields state flag the record
    // as modified; fieldChanged is sent for every field.
    if (index < 0 || index >= m_buffer.size()) return;
    m_buffer[index] = storageValue;
    if (index < m_dataFieldCount && m_state != State::CalcFields) m_modified = true;
    emit fieldChanged(index);
}

void Table::edit() {
    requireOpen("edit");
    // Calling edit during an edit or insert does nothing.
    if (m_state == State::Edit || m_state == State::Insert) return;
    if (m_readOnly)
        throw EngineError(EngineCode::ReadOnly,
                          QStringLiteral("Tabelle %1 ist schreibgeschützt").arg(m_name));
    // With no current record, edit starts an insert instead.
    if (m_id == 0) {
        insert();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    // The buffer is saved so cancel can restore it.
    m_saved = m_buffer;
    m_modified = false;
    setState(State::Edit);
    emit afterEdit();
}

void Table::append() {
    insert();
}

void Table::insert() {
    requireOpen("insert");
    if (m_readOnly)
        throw EngineError(EngineCode::ReadOnly,
                          QStringLiteral("Tabelle %1 ist schreibgeschützt").arg(m_name));
    // A pending edit is settled before the new record replaces the buffer.
    checkBrowseMode();
    if (beforeInsert) beforeInsert(*this);
    m_saved = m_buffer;
    m_savedId = m_id;
    // The stream is dropped since the buffer no longer holds a stored row; m_savedId lets cancel
    // return to the previous record.
    m_stream.reset();
    for (auto& v : m_buffer)
        v = QVariant();
    m_id = 0;
    m_modified = false;
    setState(State::Insert);
    // Master link fields are filled before onNewRecord so the handler sees them; an Abort from it
    // cancels the insert and is rethrown.
    fillMasterLinks();
    try {
        if (onNewRecord) onNewRecord(*this);
    } catch (const Abort&) {
        cancel();
        throw;
    }
    m_bof = m_eof = false;
    emit afterInsert();
    emit dataSetChanged();
}

void Table::checkRequired() {
    // Checks data fields only; AutoInc fields are exempt because doPostInsert leaves an empty one
    // out.
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const FieldDef& f = m_def.fields[i];
        if (!f.required || f.type == FieldType::AutoInc) continue;
        const QVariant& v = m_buffer[i];
        if (!v.isValid() || v.isNull())
            throw EngineError(EngineCode::RequiredField,
                              QStringLiteral("Feld '%1' muss einen Wert haben").arg(f.name));
    }
}

void Table::doPostInsert() {
    QStringList cols, marks;
    QVariantList vals;
    for (int i = 0; i < m_dataFieldCount; ++i) {
        // An empty auto-increment field is left out so the database assigns the value; a set one
        // is written as given.
        if (i == m_idField && (!m_buffer[i].isValid() || m_buffer[i].isNull())) continue;
        cols << quoted(m_def.fields[i].name);
        marks << QStringLiteral("?");
        vals << m_buffer[i];
    }
    // With no columns at all, DEFAULT VALUES inserts a row of defaults.
    QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_name))
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoted(m_name), cols.join(u','), marks.join(u','));
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    for (int i = 0; i < vals.size(); ++i)
        bindSqlValue(st, i + 1, vals[i]);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) m_db.raise(rc, m_name);
    // The new rowid becomes the current identity for the reload in post.
    m_id = sqlite3_last_insert_rowid(m_db.handle());
}

void Table::doPostUpdate() {
    QStringList sets;
    QVariantList vals;
    // Writes every data field except the auto-increment one, changed or not, to the row with the
    // current rowid.
    for (int i = 0; i < m_dataFieldCount; ++i) {
        if (i == m_idField) continue;
        sets << quoted(m_def.fields[i].name) + QStringLiteral(" = ?");
        vals << m_buffer[i];
    }
    if (sets.isEmpty()) return;
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(m_name), sets.join(u','));
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    int i = 1;
    for (const QVariant& v : vals)
        bindSqlValue(st, i++, v);
    sqlite3_bind_int64(st, i, m_id);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) m_db.raise(rc, m_name);
}

void Table::post() {
    requireOpen("post");
    if (m_state != State::Edit && m_state != State::Insert) return;
    try {
        // An Abort from beforePost leaves the record in edit or insert state with its input
        // intact.
        if (beforePost) beforePost(*this);
    } catch (const Abort&) {
        return;
    }
    checkRequired();
    const bool inserting = m_state == State::Insert;
    // Required fields are checked before the transaction starts.
    m_db.begin();
    try {
        if (inserting)
            doPostInsert();
        else
            doPostUpdate();
        m_db.commit();
    } catch (...) {
        // Nothing half-written: the table keeps its data, the input stays in the buffer.
        m_db.rollback();
        // A failed insert forgets any rowid it may have set.
        if (inserting) m_id = 0;
        throw;
    }
    // Once the change is noted the caches are rebuilt and the record reloaded from the table, so
    // the buffer shows what was stored, such as an assigned auto-increment value.
    m_db.noteChange();
    const qint64 id = m_id;
    m_modified = false;
    m_state = State::Browse;
    invalidateCaches();
    loadById(id);
    m_bof = m_eof = false;
    emit stateChanged();
    emit afterPost();
    emit dataSetChanged();
}

void Table::cancel() {
    requireOpen("cancel");
    if (m_state != State::Edit && m_state != State::Insert) return;
    try {
        // An Abort from beforeCancel keeps the edit going.
        if (beforeCancel) beforeCancel(*this);
    } catch (const Abort&) {
        return;
    }
    const bool inserting = m_state == State::Insert;
    m_buffer = m_saved;
    // A cancelled insert returns to the record current before it; when there was none, bof and eof
    // are set.
    if (inserting) m_id = m_savedId;
    m_modified = false;
    m_state = State::Browse;
    if (inserting && m_id == 0) m_bof = m_eof = true;
    emit stateChanged();
    emit afterCancel();
    emit dataSetChanged();
}

void Table::deleteRecord() {
    requireOpen("delete");
    // Deleting a record being inserted only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_readOnly)
        throw EngineError(EngineCode::ReadOnly,
                          QStringLiteral("Tabelle %1 ist schreibgeschützt").arg(m_name));
    if (m_id == 0)
        throw DatabaseError(
            QStringLiteral("Operation nicht anwendbar auf eine leere Tabelle (%1)").arg(m_name));
    // Edits in progress are discarded, not posted, before deleting.
    if (m_state == State::Edit) cancel();
    try {
        if (beforeDelete) beforeDelete(*this);
    } catch (const Abort&) {
        return;
    }
    const qint64 id = m_id;
    const int recNoBefore = m_recNo;
    // The deleted record's order key is taken beforehand, to find its neighbour once the row is
    // gone.
    const QStringList order = effectiveOrder();
    const QVariantList key = currentKeyValues(order);
    sqlite3_stmt* st = nullptr;
    QByteArray u = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_name)).toUtf8();
    int rc = sqlite3_prepare_v2(m_db.handle(), u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) m_db.raise(rc, m_name);
    sqlite3_bind_int64(st, 1, id);
    // The statement is prepared before the transaction; a failed step rolls back before raising.
    m_db.begin();
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        m_db.rollback();
        m_db.raise(rc, m_name);
    }
    m_db.commit();
    m_db.noteChange();
    invalidateCaches();
    // The record that followed becomes current; at the end, the one before.
    QVariantList params;
    if (openStream(false, VisibleSet::keyCompare(order, key, ">", params, true, id), params)) {
        // The following record takes over the deleted one's position, so the counter keeps its
        // value.
        m_recNo = recNoBefore;
        m_bof = false;
        m_eof = false;
    } else {
        QVariantList p2;
        if (openStream(true, VisibleSet::keyCompare(order, key, "<", p2, true, id), p2)) {
            m_recNo = -1;
            m_bof = false;
            m_eof = true;
        } else {
            m_stream.reset();
            loadEmpty();
            m_recNo = -1;
            m_bof = m_eof = true;
        }
    }
    emit afterDelete();
    emit afterScroll();
    emit dataSetChanged();
}

void Table::checkBrowseMode() {
    // Settles an open edit: posted when a data field changed, else cancelled.
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void Table::flushBuffers() {
    requireOpen("flushBuffers");
    // Hands the request to the database's checkpoint.
    m_db.checkpoint();
}

} // namespace qv
