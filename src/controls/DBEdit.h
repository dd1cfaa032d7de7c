#pragma once
// DBEdit: a one-line edit box bound to a field. Typing puts the table into edit state and writes the
// text into the field at once, so that any post (button, navigator, scroll, close) takes it along.

#include "DataSource.h"

#include <QLineEdit>

namespace qv {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_link.readOnly(); }
    // Input that could not be written yet (an incomplete date or number).
    bool hasPendingInput() const { return m_invalid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void onTextEdited(const QString& text);
    void writeText(bool raise);

    FieldDataLink m_link;
    bool m_dirty = false;
    bool m_invalid = false;
};

// Whether a key press would change the text of an edit control.
bool isEditingKey(QKeyEvent* e);

} // namespace qv
