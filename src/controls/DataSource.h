#pragma once
// DataSource binds one Table to the data-aware widgets of a window. Widgets hold a DataLink to it;
// the source forwards the table's notifications (activity, record moved or re-read, state, field
// changes) to every link and offers the editing steps a widget needs (edit, write, post, cancel).

#include "storage/Table.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

namespace qv {

class DataSource;

// One widget's connection to a data source. The source calls the virtual notifications.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    Table* table() const;
    bool active() const;  // a data source with an open table
    bool editing() const; // the table is in edit or insert state

protected:
    friend class DataSource;
    virtual void activeChanged() {}
    virtual void dataSetChanged() {}                     // the visible set or the record was re-read
    virtual void dataSetScrolled() { dataSetChanged(); } // another record became current
    virtual void editingChanged() {}
    virtual void recordChanged(int fieldIndex) {} // a field of the current record was assigned
    virtual void updateData() {}                  // write pending input into the record

private:
    DataSource* m_source = nullptr;
};

// A link to one field of the current record, as every single-field widget uses it.
class FieldDataLink : public DataLink {
public:
    std::function<void()> onDataChange;    // show the field's value again
    std::function<void()> onEditingChange; // the table entered or left edit/insert state
    std::function<void()> onActiveChange;  // the table opened or closed, or the source changed
    std::function<void()> onUpdateData;    // write the widget's pending input (may throw)

    void setFieldName(const QString& name);
    QString fieldName() const { return m_fieldName; }
    Field* field() const { return m_field; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool readOnly() const { return m_readOnly; }
    // The widget may change the field: active, field found and of data kind, table writable.
    bool canModify() const;
    // Puts the table into edit state (insert on an empty table); false when that is not possible.
    bool edit();
    // Assigns through the widget: its own change notification is not echoed back to it.
    void write(const std::function<void(Field&)>& assign);
    bool writing() const { return m_writing; }

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void editingChanged() override;
    void recordChanged(int fieldIndex) override;
    void updateData() override;

private:
    void resolve();
    QString m_fieldName;
    Field* m_field = nullptr;
    bool m_readOnly = false;
    bool m_writing = false;
};

class DataSource : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using ErrorHandler = std::function<void(const std::exception&, const QString& tableName)>;

    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Table* table, QObject* parent = nullptr);
    ~DataSource() override;

    void setTable(Table* table);
    Table* table() const { return m_table; }
    State state() const;
    bool isActive() const { return state() != State::Inactive; }
    bool isEditing() const;
    // When off, typing into a widget does not start editing (the widgets then stay unchanged).
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }

    // Editing steps for widgets and windows. Errors are reported through the error handler.
    bool edit();
    void updateRecord(); // every link writes its pending input; throws what a widget throws
    bool post();         // updateRecord and post; false when the post failed or was stopped
    void cancel();
    // Leaves edit/insert state: posts a modified record, cancels an untouched one.
    bool checkBrowseMode();

    // While disabled (counted) the links are not told about moves; enabling tells them once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // The handler for storage errors raised by an editing step. Unset: the program-wide default,
    // which shows the message in an error box until the storage error dialog is plugged in.
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }
    static void setDefaultErrorHandler(ErrorHandler handler);
    void handleError(const std::exception& e);
    static QString errorText(const std::exception& e);

    const QList<DataLink*>& links() const { return m_links; }

signals:
    void stateChanged();
    void dataChanged(); // record moved or re-read
    void fieldChanged(int fieldIndex);

private:
    friend class DataLink;
    void addLink(DataLink* link);
    void removeLink(DataLink* link);
    void syncActive();
    void onScroll();
    void onReread();
    void onState();
    void onField(int index);
    template <class F> void forLinks(F f);

    QPointer<Table> m_table;
    QList<QMetaObject::Connection> m_connections;
    QList<DataLink*> m_links;
    bool m_wasActive = false;
    bool m_autoEdit = true;
    int m_disabled = 0;
    bool m_pendingScroll = false;
    bool m_pendingReread = false;
    ErrorHandler m_errorHandler;
};

// Display text of a stored field value in program form (what a grid cell or list entry shows).
QString displayText(FieldType type, const QVariant& value);

} // namespace qv
