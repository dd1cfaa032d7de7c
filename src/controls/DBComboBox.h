#pragma once
// DBComboBox: a combo box bound to a text field, either editable (any text, items as suggestions)
// or a fixed list (only the items; a value outside the list shows as empty).

#include "DataSource.h"

#include <QComboBox>

namespace qv {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_link.readOnly(); }

    void setItems(const QStringList& items);
    void setEditable(bool on); // true: a drop-down with free text; false: a list (the default)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showPopup() override;

private:
    void showField();
    void onActivated(int index);
    void onTextEdited(const QString& text);
    void writeText(const QString& text);

    FieldDataLink m_link;
    bool m_loading = false;
};

} // namespace qv
