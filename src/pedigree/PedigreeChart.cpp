/*
 * A fixed-size widget that paints the eight-generation chart and reports mouse presses and clicks
 * on its fields. setFields copies each field's text and picture path into flat arrays, which
 * paintEvent then draws using the static geometry of EightGenerations; fieldAt maps a point back
 * to a field. The proband's picture and lines, and the pop-up panel with its memo and picture, are
 * child widgets created once in the constructor and only refilled afterwards. Pictures go through
 * picture(), which decodes each one at the size of its frame and keeps it in m_pixmaps for the
 * chart's lifetime. Failed decodes are cached too.
 */
#include "PedigreeChart.h"

#include "register/AnimalPictures.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace qv {

namespace {

// Fixed size of the pop-up panel; its memo sits PopupBorder pixels inside each edge.
constexpr QSize PopupSize{400, 136};
constexpr int PopupBorder = 4;
// Margin passed to fitIntoFrame for the chart's pictures; the proband's and pop-up pictures use 0.
constexpr int ChartPictureMargin = 3;

// Field and caption fonts small enough for the 15 (13) pixel rows.
QFont chartFont(const QFont& base, int pixels) {
    // Works on a copy, so the widget's own font is left unchanged. A pixel size is used so the
    // text fits the rows, which are measured in pixels.
    QFont f = base;
    f.setPixelSize(pixels);
    return f;
}

QPlainTextEdit* dataMemo(QWidget* parent, const QString& name) {
    // The parent owns the memo through Qt's parent-child tree, so the caller does not delete it.
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(chartFont(parent->font(), 11));
    return memo;
}

} // namespace

PedigreeChart::PedigreeChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Chart"));
    // The size is fixed because every field, caption and picture rectangle comes from
    // EightGenerations constants, not from the widget's actual size.
    setFixedSize(EightGenerations::ChartWidth, EightGenerations::ChartHeight);
    setAutoFillBackground(true);

    PanelKatze = new QFrame(this);
    PanelKatze->setObjectName(QStringLiteral("PanelKatze"));
    PanelKatze->setFrameShape(QFrame::Panel);
    PanelKatze->setFrameShadow(QFrame::Sunken);
    PanelKatze->setGeometry(EightGenerations::ProbandPicture);
    ImageKatze = new QLabel(PanelKatze);
    ImageKatze->setObjectName(QStringLiteral("ImageKatze"));
    ImageKatze->setAlignment(Qt::AlignCenter);
    // Set once, from the frame's geometry set above; the label does not follow later changes to
    // the panel's size.
    ImageKatze->setGeometry(PanelKatze->contentsRect());
    PanelKatze->hide();

    MemoKatze = dataMemo(this, QStringLiteral("MemoKatze"));
    MemoKatze->setGeometry(EightGenerations::ProbandMemo);

    PanelStammbaumInfo = new QFrame(this);
    PanelStammbaumInfo->setObjectName(QStringLiteral("PanelStammbaumInfo"));
    PanelStammbaumInfo->setFrameShape(QFrame::Box);
    PanelStammbaumInfo->setLineWidth(1);
    PanelStammbaumInfo->setAutoFillBackground(true);
    PanelStammbaumInfo->resize(PopupSize);
    // Mouse tracking lets the panel receive MouseMove events with no button held, which
    // eventFilter needs in order to close it.
    PanelStammbaumInfo->setMouseTracking(true);
    MemoStammbaumInfo = dataMemo(PanelStammbaumInfo, QStringLiteral("MemoStammbaumInfo"));
    MemoStammbaumInfo->setGeometry(
        PanelStammbaumInfo->rect().adjusted(PopupBorder, PopupBorder, -PopupBorder, -PopupBorder));
    // The filter goes on the viewport because that is the widget a QPlainTextEdit's mouse presses
    // actually reach.
    MemoStammbaumInfo->viewport()->installEventFilter(this);
    // The panel stands over the field just clicked: the right mouse button there opens the chart's menu
    // ("Stammbaum laden" for that ancestor), not the text menu of the lines.
    MemoStammbaumInfo->setContextMenuPolicy(Qt::NoContextMenu);
    PanelStammbaumInfo->installEventFilter(this);
    ImageStammbaumInfo = new QLabel(PanelStammbaumInfo);
    ImageStammbaumInfo->setObjectName(QStringLiteral("ImageStammbaumInfo"));
    ImageStammbaumInfo->setAlignment(Qt::AlignCenter);
    // The label lies over the memo; letting mouse events through means a click on the picture
    // reaches the memo's viewport and closes the panel, just as a click on the lines does.
    ImageStammbaumInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImageStammbaumInfo->hide();
    PanelStammbaumInfo->hide();
}

void PedigreeChart::setCaptionText(std::function<QString(int)> text) {
    m_captionText = std::move(text);
    // Repaints so the captions are drawn with the new texts.
    update();
}

void PedigreeChart::setFields(const EightGenerations& chart) {
    // Generations and positions count from 1; index() turns each pair into a slot of the flat
    // arrays.
    for (int g = 1; g <= EightGenerations::Generations; ++g)
        for (int k = 1; k <= EightGenerations::positions(g); ++k) {
            const ChartField& f = chart.field(g, k);
            m_texts[EightGenerations::index(g, k)] = f.text;
            m_pictures[EightGenerations::index(g, k)] = f.picture;
        }
    update();
}

QString PedigreeChart::fieldText(int generation, int position) const {
    // value() returns an empty string for an index outside the arrays.
    return m_texts.value(EightGenerations::index(generation, position));
}

// For each generation the chart height is split into equal bands, one per position. The band under
// the point gives the only candidate position k, and fieldRect then checks the horizontal extent.
// The first generation that contains the point wins.
QPair<int, int> PedigreeChart::fieldAt(const QPoint& point) {
    for (int g = 1; g <= EightGenerations::Generations; ++g) {
        const int band = EightGenerations::ChartHeight >> g;
        const int k = point.y() / band + 1;
        // A negative y would be truncated toward zero and wrongly give position 1, so it is
        // skipped, as is a y below the last band.
        if (point.y() < 0 || k > EightGenerations::positions(g)) continue;
        if (EightGenerations::fieldRect(g, k).contains(point)) return {g, k};
    }
    return {0, 0};
}

// ---------------------------------------------------------------------------------------------------
// pictures

QPixmap PedigreeChart::picture(const QString& path, const QSize& frame, int margin) {
    // The key includes frame size and margin, so the same file shown in different frames gets
    // separate entries.
    const QString key =
        QStringLiteral("%1|%2x%3|%4").arg(path).arg(frame.width()).arg(frame.height()).arg(margin);
    auto it = m_pixmaps.constFind(key);
    if (it != m_pixmaps.constEnd()) return *it;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    // reader.size() is the stored size before auto-rotation; for a quarter turn the sides are
    // swapped so the fit uses the orientation that is shown.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) natural.transpose();
    const QRect place = pictures::fitIntoFrame(natural, frame, margin, true);
    QPixmap pixmap;
    // When no place results, a null pixmap is cached, so the file is not read again on every
    // paint.
    if (!place.isEmpty()) {
        // Decoded at the size it is shown in: a large photo costs little more than a thumbnail.
        QSize scaled = place.size();
        // The scaled size applies before rotation, so it is turned back to the stored orientation.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) scaled.transpose();
        reader.setScaledSize(scaled);
        const QImage image = reader.read();
        // Scaled once more to the exact place in case the decoder delivers a slightly different
        // size.
        if (!image.isNull()) pixmap = QPixmap::fromImage(image.scaled(place.size()));
    }
    m_pixmaps.insert(key, pixmap);
    return pixmap;
}

void PedigreeChart::setProbandPicture(const QString& path) {
    // The picture fills the frame's contents rectangle with no margin.
    const QPixmap p = path.isEmpty() ? QPixmap() : picture(path, PanelKatze->contentsRect().size(), 0);
    ImageKatze->setPixmap(p);
    // Hides the frame both for an empty path and for an unreadable file.
    PanelKatze->setVisible(!p.isNull());
}

void PedigreeChart::setProbandLines(const QStringList& lines) {
    MemoKatze->setPlainText(lines.join(QLatin1Char('\n')));
    MemoKatze->moveCursor(QTextCursor::Start);
    MemoKatze->verticalScrollBar()->setValue(0);
}

// ---------------------------------------------------------------------------------------------------
// the pop-up panel

void PedigreeChart::showPopup(int generation, int position, const QStringList& lines, const QString& path) {
    // Cleared first so old lines do not show while the picture is swapped.
    MemoStammbaumInfo->clear();
    // The picture beside the indented lines: as wide as the indent, as high as the panel allows.
    const int indent =
        MemoStammbaumInfo->fontMetrics().horizontalAdvance(QString(PopupIndent, QLatin1Char(' ')));
    // The picture is square: as wide as the indent's blanks allow, but no taller than the panel's
    // inner height. Example: blanks 6 pixels wide make the indent 228, so side = min(224, 136 - 8
    // - 4 = 124) = 124.
    const int side = std::min(indent - 4, PopupSize.height() - 2 * PopupBorder - 4);
    const QPixmap p = path.isEmpty() ? QPixmap() : picture(path, QSize(side, side), 0);
    // Placed at the top-left of the memo area, where the PopupIndent leading blanks the caller
    // puts in the lines leave room.
    ImageStammbaumInfo->setGeometry(PopupBorder + 3, PopupBorder + 2, side, side);
    ImageStammbaumInfo->setPixmap(p);
    ImageStammbaumInfo->setVisible(!p.isNull());
    MemoStammbaumInfo->setPlainText(lines.join(QLatin1Char('\n')));
    MemoStammbaumInfo->moveCursor(QTextCursor::Start);
    MemoStammbaumInfo->verticalScrollBar()->setValue(0);

    // A generation of 0 passes an empty field rectangle to popupPosition.
    const QRect field = generation > 0 ? EightGenerations::fieldRect(generation, position) : QRect();
    // Only the part of the chart currently visible is offered for placement; when none is visible,
    // the whole chart is used.
    QRect visible = visibleRegion().boundingRect();
    if (visible.isEmpty()) visible = rect();
    PanelStammbaumInfo->move(EightGenerations::popupPosition(field, PanelStammbaumInfo->size(), visible));
    PanelStammbaumInfo->show();
    // Raised so the panel lies above the proband's panel and memo, which are its siblings.
    PanelStammbaumInfo->raise();
}

void PedigreeChart::hidePopup() {
    PanelStammbaumInfo->hide();
}

bool PedigreeChart::eventFilter(QObject* watched, QEvent* event) {
    // Moving over the panel's border, or clicking its lines, closes the panel.
    if (watched == PanelStammbaumInfo && event->type() == QEvent::MouseMove) hidePopup();
    if (MemoStammbaumInfo && watched == MemoStammbaumInfo->viewport() &&
        event->type() == QEvent::MouseButtonPress)
        hidePopup();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// mouse

void PedigreeChart::mousePressEvent(QMouseEvent* event) {
    // Remembered for the release check; pressed is emitted for every button, including {0, 0} on
    // the background.
    m_pressedField = fieldAt(event->position().toPoint());
    emit pressed(m_pressedField.first, m_pressedField.second, event->button());
    QWidget::mousePressEvent(event);
}

void PedigreeChart::mouseReleaseEvent(QMouseEvent* event) {
    const QPair<int, int> at = fieldAt(event->position().toPoint());
    // A click needs the left button and a release on the same field as the press; moving off the
    // field before releasing cancels it.
    if (event->button() == Qt::LeftButton && at.first > 0 && at == m_pressedField)
        emit clicked(at.first, at.second);
    QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------------
// painting

void PedigreeChart::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Only parts that intersect the dirty rectangle are drawn.
    const QRect dirty = event->rect();
    const QFont fieldFont = chartFont(font(), 11);
    const QFont smallFont = chartFont(font(), 10);
    const QColor line = palette().color(QPalette::WindowText);

    // Brackets: a vertical line just left of each pair of parents, with a stroke into each field.
    p.setPen(QPen(line, 1));
    // k steps in twos: positions k and k + 1 are the father and mother of one pair, joined by a
    // bracket 5 pixels to the left of the father's field.
    for (int g = 1; g <= EightGenerations::Generations; ++g)
        for (int k = 1; k <= EightGenerations::positions(g); k += 2) {
            const QRect father = EightGenerations::fieldRect(g, k);
            const QRect mother = EightGenerations::fieldRect(g, k + 1);
            const int yf = father.center().y();
            const int ym = mother.center().y();
            // Only the vertical extent is tested; a bracket whose span is entirely above or below
            // the dirty rows is skipped.
            if (ym < dirty.top() || yf > dirty.bottom()) continue;
            const int x = father.left() - 5;
            p.drawLine(x, yf, x, ym);
            p.drawLine(x, yf, father.left(), yf);
            p.drawLine(x, ym, mother.left(), ym);
        }

    // Captions, fields and pictures.
    for (int g = 1; g <= EightGenerations::Generations; ++g)
        for (int k = 1; k <= EightGenerations::positions(g); ++k) {
            const int i = EightGenerations::index(g, k);
            const QRect field = EightGenerations::fieldRect(g, k);
            // A caption number of 0 means no caption; captions are drawn only after setCaptionText
            // has supplied the texts.
            const int caption = EightGenerations::captionText(g, k);
            if (caption > 0 && m_captionText) {
                const QRect c = EightGenerations::captionRect(g, k);
                if (c.intersects(dirty)) {
                    p.setFont(fieldFont);
                    p.setPen(line);
                    p.drawText(c.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                               m_captionText(caption));
                }
            }
            if (field.intersects(dirty)) {
                // Every field in the dirty area is refilled white, even an empty one, so old text
                // is painted over.
                p.fillRect(field, Qt::white);
                p.setPen(QColor(0x80, 0x80, 0x80));
                // Shrunk by one pixel so the 1-pixel outline stays inside the field.
                p.drawRect(field.adjusted(0, 0, -1, -1));
                if (!m_texts[i].isEmpty()) {
                    // The last generation uses the 10-pixel font.
                    p.setFont(g == EightGenerations::Generations ? smallFont : fieldFont);
                    p.setPen(Qt::black);
                    const QRect inner = field.adjusted(2, 0, -2, 0);
                    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                               p.fontMetrics().elidedText(m_texts[i], Qt::ElideRight, inner.width()));
                }
            }
            // Pictures exist only up to PictureGenerations; each continue below skips just this
            // field's picture.
            if (g <= EightGenerations::PictureGenerations && !m_pictures[i].isEmpty()) {
                const QRect frame = EightGenerations::pictureRect(g, k);
                if (!frame.intersects(dirty)) continue;
                // The first paint that shows the frame decodes the file; later paints use the
                // cache.
                const QPixmap pm = picture(m_pictures[i], frame.size(), ChartPictureMargin);
                if (pm.isNull()) continue;
                p.fillRect(frame, palette().color(QPalette::Window).darker(106));
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawRect(frame.adjusted(0, 0, -1, -1));
                // Centred, because fitIntoFrame may leave the pixmap smaller than its frame.
                p.drawPixmap(frame.left() + (frame.width() - pm.width()) / 2,
                             frame.top() + (frame.height() - pm.height()) / 2, pm);
            }
        }
}

} // namespace qv
