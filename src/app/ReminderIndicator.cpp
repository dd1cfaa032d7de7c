/*
 * Provides a status-line widget that counts the reminders due today and a function that paints
 * such a count onto an icon. The constructor builds the button and the label and starts hidden,
 * with a one-minute timer that calls refresh. refresh counts through findReminders with the
 * warning settings, writes the count to the label, shows the widget only for a count above zero,
 * and emits countChanged only when the count differs from the last one. badged is static and works
 * on any icon, whatever the widget's state.
 */
#include "ReminderIndicator.h"

#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "office/Reminders.h"
#include "settings/SystemInfo.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace qv {

namespace {
constexpr int kTagIndicator = 5851; // "Fällig:" with its hint
}

ReminderIndicator::ReminderIndicator(ProgramServices& services, QWidget* parent)
    : QWidget(parent), ButtonReminders(new QToolButton(this)), LabelDue(new QLabel(this)),
      m_services(services), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("ReminderIndicator"));
    ButtonReminders->setObjectName(QStringLiteral("ButtonReminders"));
    ButtonReminders->setText(QStringLiteral("Fällig:"));
    setTag(ButtonReminders, kTagIndicator);
    ButtonReminders->setAutoRaise(true);
    ButtonReminders->setFocusPolicy(Qt::NoFocus);
    LabelDue->setObjectName(QStringLiteral("LabelDue"));
    LabelDue->setStyleSheet(QStringLiteral("QLabel { color: #c81e1e; font-weight: bold; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 6, 0);
    row->setSpacing(2);
    row->addWidget(ButtonReminders);
    row->addWidget(LabelDue);
    connect(ButtonReminders, &QToolButton::clicked, this, &ReminderIndicator::clicked);
    // Hidden until a refresh finds something due.
    hide();
    // One minute, in milliseconds.
    m_timer->setInterval(60 * 1000);
    connect(m_timer, &QTimer::timeout, this, &ReminderIndicator::refresh);
    m_timer->start();
}

int ReminderIndicator::refresh() {
    int due = 0;
    // Any exception from the settings or the search counts as zero; no error callback is passed
    // here.
    try {
        const tsysteminfo& s = m_services.settings();
        // A table that cannot be read is reported by the reminder window itself; here it counts nothing.
        due = findReminders(m_services.database(), QDate::currentDate(),
                            {s.WarnungVerfallsdatum, s.WarnungImpfung, s.WarnungWurmkur})
                  .count();
    } catch (const std::exception&) {
        due = 0;
    }
    LabelDue->setText(QString::number(due));
    setVisible(due > 0);
    // m_count starts at -1, so the first refresh always emits, even when it counts 0.
    if (due != m_count) {
        m_count = due;
        emit countChanged(due);
    }
    return due;
}

QIcon ReminderIndicator::badged(const QIcon& base, int count) {
    // Returns the icon unchanged for a count of zero or less, or for a null icon.
    if (count <= 0 || base.isNull()) return base;
    QIcon result;
    const QList<QSize> sizes =
        base.availableSizes().isEmpty() ? QList<QSize>{QSize(32, 32), QSize(64, 64)} : base.availableSizes();
    for (const QSize& size : sizes) {
        QPixmap pm = base.pixmap(size);
        if (pm.isNull()) continue;
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The disc is 55% of the width, at least 10 pixels, placed in the top right corner; for 64
        // pixels it is 35.2 across.
        const qreal d = qMax<qreal>(10, pm.width() * 0.55);
        const QRectF disc(pm.width() - d, 0, d, d);
        p.setPen(QPen(Qt::white, qMax<qreal>(1, d / 12)));
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(disc);
        QFont f = p.font();
        f.setBold(true);
        // For 64 pixels the font is 22 pixels for one digit (35.2 × 0.65) and 17 pixels for more
        // digits (35.2 × 0.5); counts over 99 read "99+".
        f.setPixelSize(int(d * (count > 9 ? 0.5 : 0.65)));
        p.setFont(f);
        p.drawText(disc, Qt::AlignCenter, count > 99 ? QStringLiteral("99+") : QString::number(count));
        p.end();
        result.addPixmap(pm);
    }
    return result;
}

} // namespace qv
