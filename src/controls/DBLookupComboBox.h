#pragma once
// DBLookupComboBox: picks the key of a record of another table (the list source) for a field of
// the bound table, showing the list field of that record. The list is read in the list table's
// current order and read again whenever that table changes.

#include "DataSource.h"

#include <QComboBox>

namespace qv {

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_link.readOnly(); }

    void setListSource(DataSource* source);
    DataSource* listSource() const;
    void setKeyField(const QString& name);
    QString keyField() const { return m_keyField; }
    void setListField(const QString& name);
    QString listField() const { return m_listField; }

    QVariant keyValue() const; // the key of the shown entry, invalid when none
    // Sets the field to a key as if the user had chosen it (edit state first).
    bool setKeyValue(const QVariant& key);
    void reloadList();
    int listReads() const { return m_listReads; } // how often the list was read (tests)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showPopup() override;

private:
    class ListLink;
    void showField();
    void reloadIfChanged();
    void onActivated(int index);

    FieldDataLink m_link;
    ListLink* m_listLink;
    QString m_keyField, m_listField;
    quint64 m_stamp = ~quint64(0);
    bool m_loading = false;
    int m_listReads = 0;
};

} // namespace qv
