#pragma once
// DBText: a label showing a field of the current record.

#include "DataSource.h"

#include <QLabel>

namespace qv {

class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    // A label never writes; the flag is kept for the common interface of the bound widgets.
    void setReadOnly(bool on) { m_link.setReadOnly(on); }
    bool isReadOnly() const { return true; }

private:
    FieldDataLink m_link;
};

} // namespace qv
