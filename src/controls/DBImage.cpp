/*
 * Shows a picture taken from the bound field, either decoded from a blob's bytes or loaded from
 * the file whose path the field holds as text. showField rebuilds m_picture from the field on each
 * data change, and render turns it into the label's pixmap for the current box. A resize or a
 * change of the stretch setting runs render again, because the scaled copy depends on the box
 * size.
 */
#include "DBImage.h"

#include <QFileInfo>

namespace qv {

DBImage::DBImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // An explicit minimum size lets the label shrink below the pixmap it shows, so render can
    // scale the picture down.
    setMinimumSize(1, 1);
    m_link.onDataChange = [this] { showField(); };
}

void DBImage::setStretch(bool on) {
    m_stretch = on;
    render();
}

void DBImage::showField() {
    m_picture = QPixmap();
    if (Field* f = m_link.field(); f && !f->isNull()) {
        if (f->type() == FieldType::Blob) {
            m_picture.loadFromData(f->value().toByteArray());
        } else {
            const QString path = f->asString().trimmed();
            // A blank path, or a path to no existing file, leaves m_picture null, so render clears
            // the label.
            if (!path.isEmpty() && QFileInfo::exists(path)) m_picture.load(path);
        }
    }
    render();
}

void DBImage::render() {
    if (m_picture.isNull()) {
        clear();
        return;
    }
    const QSize box = contentsRect().size();
    if (m_stretch)
        setPixmap(m_picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else if (m_picture.width() > box.width() || m_picture.height() > box.height())
        setPixmap(m_picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        setPixmap(m_picture);
}

void DBImage::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    render();
}

} // namespace qv
