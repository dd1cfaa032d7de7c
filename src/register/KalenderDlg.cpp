#include "KalenderDlg.h"
#include "storage/Field.h"

#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
enum Tag { TagForm = 3560, TagMonat, TagJahr, TagOK, TagAbbruch };
}

TKalenderDlg::TKalenderDlg(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("KalenderDlg"));
    setWindowTitle(QStringLiteral("Kalender"));
    qv::setTag(this, TagForm);
    setModal(true);

    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGridVisible(true);
    Calendar1->setNavigationBarVisible(false); // the dialog's own month and year buttons move it
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setSelectedDate(QDate::currentDate());

    LabelDatum = new QLabel(this);
    LabelDatum->setObjectName(QStringLiteral("LabelDatum"));
    QFont fett = LabelDatum->font();
    fett.setBold(true);
    LabelDatum->setFont(fett);

    auto knopf = [this](const char* name, Qt::ArrowType pfeil) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(pfeil);
        b->setAutoRepeat(true);
        return b;
    };
    MonatZurueck = knopf("MonatZurueck", Qt::LeftArrow);
    MonatVor = knopf("MonatVor", Qt::RightArrow);
    JahrZurueck = knopf("JahrZurueck", Qt::LeftArrow);
    JahrVor = knopf("JahrVor", Qt::RightArrow);
    LabelMonat = new QLabel(QStringLiteral("&Monat"), this);
    LabelMonat->setObjectName(QStringLiteral("LabelMonat"));
    LabelMonat->setBuddy(MonatVor);
    qv::setTag(LabelMonat, TagMonat);
    LabelJahr = new QLabel(QStringLiteral("&Jahr"), this);
    LabelJahr->setObjectName(QStringLiteral("LabelJahr"));
    LabelJahr->setBuddy(JahrVor);
    qv::setTag(LabelJahr, TagJahr);
    for (QLabel* l : {LabelMonat, LabelJahr})
        l->setAlignment(Qt::AlignCenter);
    // The calendar's own navigation bar is hidden, so the month shown is named here.
    LabelSeite = new QLabel(this);
    LabelSeite->setObjectName(QStringLiteral("LabelSeite"));
    LabelSeite->setAlignment(Qt::AlignCenter);
    QFont gross = LabelSeite->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.15);
    LabelSeite->setFont(gross);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    qv::setTag(OKBtn, TagOK);
    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    qv::setTag(CancelBtn, TagAbbruch);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(MonatZurueck);
    navigation->addWidget(LabelMonat);
    navigation->addWidget(MonatVor);
    navigation->addWidget(LabelSeite, 1);
    navigation->addWidget(JahrZurueck);
    navigation->addWidget(LabelJahr);
    navigation->addWidget(JahrVor);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(LabelDatum, 1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(navigation);
    haupt->addWidget(Calendar1, 1);
    haupt->addLayout(knoepfe);

    connect(MonatZurueck, &QToolButton::clicked, this, [this] { MonatZurueckClick(); });
    connect(MonatVor, &QToolButton::clicked, this, [this] { MonatVorClick(); });
    connect(JahrZurueck, &QToolButton::clicked, this, [this] { JahrZurueckClick(); });
    connect(JahrVor, &QToolButton::clicked, this, [this] { JahrVorClick(); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { DatumAnzeigen(); });
    connect(Calendar1, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    resize(320, 280);
    DatumAnzeigen();
}

TKalenderDlg::~TKalenderDlg() = default;

QDate TKalenderDlg::Datum() const {
    return Calendar1->selectedDate();
}

void TKalenderDlg::setDatum(const QDate& datum) {
    if (datum.isValid()) Calendar1->setSelectedDate(datum);
    Calendar1->setCurrentPage(Datum().year(), Datum().month());
    DatumAnzeigen();
}

QString TKalenderDlg::kurzesDatum(const QDate& datum) {
    return qv::Field::dateText(datum);
}

int TKalenderDlg::oeffnen() {
    return m_services.exec(*this);
}

std::optional<QDate> TKalenderDlg::pickDate(const QDate& start, QWidget*) {
    setDatum(start.isValid() ? start : QDate::currentDate());
    if (oeffnen() != QDialog::Accepted) return std::nullopt;
    return Datum();
}

void TKalenderDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    m_services.translate(this);
    Calendar1->setCurrentPage(Datum().year(), Datum().month());
    DatumAnzeigen();
}

void TKalenderDlg::MonatZurueckClick() {
    setDatum(Datum().addMonths(-1));
}
void TKalenderDlg::MonatVorClick() {
    setDatum(Datum().addMonths(1));
}
void TKalenderDlg::JahrZurueckClick() {
    setDatum(Datum().addYears(-1));
}
void TKalenderDlg::JahrVorClick() {
    setDatum(Datum().addYears(1));
}

void TKalenderDlg::DatumAnzeigen() {
    const QLocale loc;
    LabelSeite->setText(loc.standaloneMonthName(Datum().month()) + u' ' + QString::number(Datum().year()));
    LabelDatum->setText(
        qv::MessageService::bilingual(QStringLiteral("Datum  :  "), QStringLiteral("Date  :  ")) +
        kurzesDatum(Datum()));
}
