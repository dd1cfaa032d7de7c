#pragma once
// DBCheckBox: a check box bound to a boolean field, or to a text field holding one of two values.

#include "DataSource.h"

#include <QCheckBox>

namespace qv {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    void setReadOnly(bool on) { m_link.setReadOnly(on); }
    bool isReadOnly() const { return m_link.readOnly(); }
    // The texts written into a text field ("True" and "False" unless set).
    void setValueChecked(const QString& v) { m_checked = v; }
    void setValueUnchecked(const QString& v) { m_unchecked = v; }

protected:
    void nextCheckState() override;

private:
    void showField();
    FieldDataLink m_link;
    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
};

} // namespace qv
