#pragma once
// DBRadioGroup: a framed group of radio buttons bound to a field. Item i stands for values[i], or
// for its own caption when the value list is shorter.

#include "DataSource.h"

#include <QGroupBox>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace qv {

class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& title, QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    void setReadOnly(bool on) { m_link.setReadOnly(on); }
    bool isReadOnly() const { return m_link.readOnly(); }

    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    void setValues(const QStringList& values) {
        m_values = values;
        showField();
    }
    QStringList values() const { return m_values; }
    void setColumns(int n);
    int columns() const { return m_columns; }
    int itemIndex() const; // -1 when the field's value is none of the values
    QString value() const;
    QRadioButton* button(int i) const;

private:
    void rebuild();
    void showField();
    void onClicked(int id);
    QString valueOf(int i) const { return i < m_values.size() ? m_values[i] : m_items.value(i); }

    FieldDataLink m_link;
    QStringList m_items, m_values;
    int m_columns = 1;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    QList<QRadioButton*> m_buttons;
};

} // namespace qv
