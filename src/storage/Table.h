#pragma once
// Table: a navigational cursor over one table of the named database, the way every window of the
// program reads and edits its records: an index chooses the order, ranges, master links and a
// filter choose the visible records, and one record at a time is current and editable.

#include "Field.h"
#include "TableLayout.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace qv {

class Database;

class Table : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };
    using Bookmark = qint64; // the record's identity; 0 is no bookmark
    using Hook = std::function<void(Table&)>;

    explicit Table(Database& db, const QString& tableName = {}, QObject* parent = nullptr);
    ~Table() override;

    Database& database() const { return m_db; }

    // --- opening -------------------------------------------------------------------------------
    void setTableName(const QString& name); // "CATSTAMM.DB", "catstamm" and "Catstamm.db" are one table
    QString tableName() const { return m_name; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setExclusive(bool on);
    bool isExclusive() const { return m_exclusive; }
    // When on (the default) opening fails with a database error if a field the catalogue declares
    // for the table is missing from the stored table (an older layout).
    void setLayoutCheck(bool on) { m_layoutCheck = on; }
    void open();
    void close(); // posts pending input first
    bool isOpen() const { return m_state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    bool exists() const;

    // --- structure -----------------------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int i) { return *m_fields[i]; }
    Field& fieldByName(const QString& name); // database error when missing
    Field* findField(const QString& name);
    int fieldIndex(const QString& name) const; // -1 when missing
    QStringList fieldNames() const;
    QVector<FieldDef> fieldDefs() const;
    QVector<IndexDef> indexDefs() const; // as stored, primary first
    // Adds a secondary index (table opened exclusively, else an engine error), or deletes one.
    void addIndex(const QString& name, const QString& fields, bool unique = false);
    void deleteIndex(const QString& name);
    // Lookup field: value of resultField in lookupTable where lookupKeyFields equal keyFields here.
    void addLookupField(const QString& name, const QString& keyFields, const QString& lookupTable,
                        const QString& lookupKeyFields, const QString& resultField);
    // Calculated field, filled by onCalcFields on every record.
    void addCalculatedField(const QString& name, FieldType type, int size = 0);

    // --- order and search ----------------------------------------------------------------------
    void setIndexName(const QString& name); // empty = primary key
    QString indexName() const { return m_indexName; }
    void setIndexFieldNames(const QString& fields); // "Mutter;GebDatum"
    QStringList indexFields() const { return m_indexFields; }
    // Exact key on the leading fields of the current index; moves there when found.
    bool findKey(const QVariantList& key);
    // Moves to the first record whose key is not below the given (partial) key; false at end.
    bool findNearest(const QVariantList& key);
    // Finds a record by field values (any fields), moving there when found.
    bool locate(const QString& fields, const QVariantList& values);
    void setRange(const QVariantList& start, const QVariantList& end);
    void cancelRange();

    // --- master and detail ---------------------------------------------------------------------
    // Only records whose detailFields equal the master's masterFields are visible; follows the master.
    void setMasterSource(Table* master, const QString& masterFields, const QString& detailFields);
    void clearMasterSource();
    Table* masterSource() const { return m_master; }

    // --- filter --------------------------------------------------------------------------------
    // "Status=1 OR Status=2", "Name<>'x'", "AND"; values are bound, never pasted into SQL.
    void setFilter(const QString& expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // --- moving --------------------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int n); // returns the distance moved
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty();
    int recordCount();
    int recNo(); // 0-based position in the current order, -1 without a record
    void setRecNo(int n);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b);
    void gotoBookmark(Bookmark b); // database error when the record is gone or not visible
    void refresh();                // re-reads the current record and the visible set

    // Random access for grids: the identities of the visible records in order (cached until the
    // next change) and the reading of one record without moving the cursor.
    const std::vector<qint64>& orderedIds();
    QVector<QVariant> readRecord(qint64 id); // program form, one value per field (data fields only)
    bool gotoId(qint64 id);
    qint64 currentId() const { return m_id; }

    // --- editing -------------------------------------------------------------------------------
    State state() const { return m_state; }
    bool isModified() const { return m_modified; }
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void flushBuffers();
    void checkBrowseMode(); // posts pending input

    // --- events --------------------------------------------------------------------------------
    // "Before" hooks may throw qv::Abort to stop the operation quietly.
    Hook beforePost, beforeDelete, beforeCancel, beforeInsert, beforeEdit, beforeScroll, beforeClose;
    Hook onNewRecord, onCalcFields;

    // Ends running statements (structure changes need the table free of readers).
    void releaseStatements();

    // used by Field
    QVariant bufferValue(int index) const;
    void setBufferValue(int index, const QVariant& storageValue);

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterPost();
    void afterDelete();
    void afterCancel();
    void afterInsert();
    void afterEdit();
    void stateChanged();
    void fieldChanged(int fieldIndex); // a buffer value was set
    void dataSetChanged();             // the visible set or the current record was re-read

private:
    struct Stream;
    struct Lookup {
        int fieldIndex;
        QStringList keyFields;
        QString table;
        QStringList lookupKeys;
        QString result;
    };

    void requireOpen(const char* op) const;
    void requireBrowse(const char* op);
    void setState(State s);
    void compileWhere();
    QString selectList() const;
    QString orderBy(bool descending) const;
    QStringList effectiveOrder() const;
    bool openStream(bool descending, const QString& extraWhere, const QVariantList& extraParams,
                    int offset = 0);
    bool stepStream();
    void loadRow(sqlite3_stmt* st);
    void loadEmpty();
    bool loadById(qint64 id);
    void afterRecordLoaded();
    void computeLookups();
    void positionAfterChange(qint64 id);
    QVariantList currentKeyValues(const QStringList& fields) const;
    bool cachesValid() const;
    void invalidateCaches();
    void masterMoved();
    void fillMasterLinks();
    void checkRequired();
    void doPostInsert();
    void doPostUpdate();
    QVector<QVariant> storedRow(qint64 id);

    Database& m_db;
    QString m_name;
    TableDef m_def; // data fields as stored
    const TableDef* m_catalogue = nullptr;
    std::vector<std::unique_ptr<Field>> m_fields;
    int m_dataFieldCount = 0;
    int m_idField = -1; // index of the AutoInc field, -1 when the identity is the hidden rowid
    QVector<Lookup> m_lookups;
    QVector<FieldDef> m_calcDefs;
    QVector<Lookup> m_lookupDefs;
    QStringList m_lookupNames;

    bool m_readOnly = false;
    bool m_exclusive = false;
    bool m_layoutCheck = true;
    State m_state = State::Inactive;
    bool m_modified = false;

    QString m_indexName;
    QStringList m_indexFields;
    bool m_indexByFields = false;
    QVariantList m_rangeStart, m_rangeEnd;
    bool m_hasRange = false;
    Table* m_master = nullptr;
    QStringList m_masterFields, m_detailFields;
    QString m_filterText;
    bool m_filtered = false;
    QString m_filterSql;
    QVariantList m_filterParams;

    QString m_where; // compiled visible-set condition ("" = all)
    QVariantList m_whereParams;

    QVector<QVariant> m_buffer; // storage form, one per field (data, lookup, calculated)
    QVector<QVariant> m_saved;  // buffer before edit (for cancel)
    qint64 m_id = 0;            // identity of the current record, 0 = none
    qint64 m_savedId = 0;       // identity before an insert (for cancel)
    bool m_bof = true, m_eof = true;
    int m_recNo = -1; // -1 unknown
    std::unique_ptr<Stream> m_stream;

    int m_count = -1;
    std::vector<qint64> m_order;
    bool m_orderValid = false;
    quint64 m_cacheStamp = 0;
    sqlite3_stmt* m_byId = nullptr;
    mutable QString m_selectList;
    mutable QString m_orderSql[2];
    mutable QStringList m_orderSqlFields;
    QHash<QString, sqlite3_stmt*> m_statements; // prepared once, reused by the streams
    QString m_orderKey;
    sqlite3_stmt* prepared(const QString& key, const QString& sql);
};

} // namespace qv
