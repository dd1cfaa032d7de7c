#pragma once
// DBImage: shows a picture from a field holding either the picture's file path or the picture
// itself (blob). Scaled to fit keeping its proportions, or stretched over the whole box.

#include "DataSource.h"

#include <QLabel>
#include <QPixmap>

namespace qv {

class DBImage : public QLabel {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* field() const { return m_link.field(); }
    void setReadOnly(bool on) { m_link.setReadOnly(on); }
    bool isReadOnly() const { return m_link.readOnly(); }

    void setStretch(bool on);
    bool stretch() const { return m_stretch; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QPixmap picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showField();
    void render();

    FieldDataLink m_link;
    QPixmap m_picture;
    bool m_stretch = false;
};

} // namespace qv
