/*
 * Builds the splash window of the start-up: a frameless window with a fixed background colour, the
 * product picture, the name, the version and a gauge from 0 to 100, centred on the primary screen.
 * The start-up code moves the gauge through setGauge, which paints at once. fallbackPicture draws
 * a paw print whenever the icon file gives no pixmap.
 */
#include "Intro.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TIntro::TIntro(const QString& iconFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Intro"));
    setWindowTitle(QStringLiteral("Quenvora Intro"));
    // Auto-fill with its own palette colour keeps the background independent of the style.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xf1, 0xe8));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    QPixmap picture = QIcon(iconFile).pixmap(96, 96);
    // A null pixmap means the icon file gave no picture, for example because it is missing.
    if (picture.isNull()) picture = fallbackPicture(96);
    Image1->setPixmap(picture.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The 104-pixel label leaves 4 pixels of margin around the 96-pixel picture on each side.
    Image1->setFixedSize(104, 104);
    Image1->setAlignment(Qt::AlignCenter);

    Label1 = new QLabel(QStringLiteral("Quenvora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(26);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setStyleSheet(QStringLiteral("color: #5a3d1e;"));

    // Falls back to "0.1" when the application has no version set.
    Version = new QLabel(QStringLiteral("Version %1")
                             .arg(QCoreApplication::applicationVersion().isEmpty()
                                      ? QStringLiteral("0.1")
                                      : QCoreApplication::applicationVersion()),
                         this);
    Version->setObjectName(QStringLiteral("Version"));

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);

    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(Label1);
    texts->addWidget(Version);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(Gauge1);
    // The size is fixed before moving, so rect().center() is (210, 100) and the window's centre
    // lands on the centre of the screen's available area.
    setFixedSize(420, 200);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TIntro::setGauge(int value) {
    Gauge1->setValue(value);
    // repaint draws at once instead of waiting for the event loop; a hidden window only takes the
    // value.
    if (isVisible()) repaint();
}

QPixmap TIntro::fallbackPicture(int size) {
    // A paw print in the program's brown: what stands for the product when its icon file is missing.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8b, 0x5a, 0x2b));
    // Every shape is placed in fractions of size so the print scales. At 96 the pad is at (26.88,
    // 46.08), 42.24 by 36.48, and the outer toes mirror each other about the middle (0.10 + 0.17 +
    // 0.73 = 1.0).
    const qreal s = size;
    p.drawEllipse(QRectF(s * 0.28, s * 0.48, s * 0.44, s * 0.38));
    const QRectF toes[] = {
        QRectF(s * 0.10, s * 0.30, s * 0.17, s * 0.22), QRectF(s * 0.29, s * 0.12, s * 0.18, s * 0.24),
        QRectF(s * 0.53, s * 0.12, s * 0.18, s * 0.24), QRectF(s * 0.73, s * 0.30, s * 0.17, s * 0.22)};
    for (const QRectF& r : toes)
        p.drawEllipse(r);
    return pm;
}
