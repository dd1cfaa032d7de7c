/*
 * Keeps a text box showing a field's text and writes each change back in edit state.
 */
#pragma once
// DBMemo: a multi-line text box bound to a memo or text field.

#include "DataSource.h"

#include <QPlainTextEdit>

namespace qv {

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    // The box itself is read-only whenever the link can't modify, not only after this call.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_link.readOnly(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showField();
    void onTextChanged();

    FieldDataLink m_link;
    // Set while field text is put into the box, so onTextChanged ignores it.
    bool m_loading = false;
};

} // namespace qv
