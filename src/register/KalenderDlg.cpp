/*
 * Builds a modal month calendar whose selected date is its only state: Datum reads it, and
 * setDatum, which every month and year button goes through, sets it, moves the shown page to it
 * and relabels. Each show that the program itself causes translates the dialog and brings the page
 * back to the date. pickDate starts from the given date or today, runs the dialog through the
 * services' exec and returns the date only on Accepted.
 */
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
// TagMonth through TagAbort follow TagForm as 3561 to 3564.
enum Tag { TagForm = 3560, TagMonth, TagYear, TagOK, TagAbort };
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
    // Until a caller sets a date, the dialog opens on today.
    Calendar1->setSelectedDate(QDate::currentDate());

    LabelDatum = new QLabel(this);
    LabelDatum->setObjectName(QStringLiteral("LabelDatum"));
    QFont bold = LabelDatum->font();
    bold.setBold(true);
    LabelDatum->setFont(bold);

    auto knopf = [this](const char* name, Qt::ArrowType arrow) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(arrow);
        // Holding a button down repeats its step, so months and years can be scrolled through
        // quickly.
        b->setAutoRepeat(true);
        return b;
    };
    ButtonPreviousMonth = knopf("MonatZurueck", Qt::LeftArrow);
    ButtonNextMonth = knopf("MonatVor", Qt::RightArrow);
    ButtonPreviousYear = knopf("JahrZurueck", Qt::LeftArrow);
    ButtonNextYear = knopf("JahrVor", Qt::RightArrow);
    LabelMonth = new QLabel(QStringLiteral("&Monat"), this);
    LabelMonth->setObjectName(QStringLiteral("LabelMonat"));
    // The mnemonics in "&Monat" and "&Jahr" move focus to the next-month and next-year buttons.
    LabelMonth->setBuddy(ButtonNextMonth);
    qv::setTag(LabelMonth, TagMonth);
    LabelYear = new QLabel(QStringLiteral("&Jahr"), this);
    LabelYear->setObjectName(QStringLiteral("LabelJahr"));
    LabelYear->setBuddy(ButtonNextYear);
    qv::setTag(LabelYear, TagYear);
    for (QLabel* l : {LabelMonth, LabelYear})
        l->setAlignment(Qt::AlignCenter);
    // The calendar's own navigation bar is hidden, so the month shown is named here.
    LabelMonthYear = new QLabel(this);
    LabelMonthYear->setObjectName(QStringLiteral("LabelSeite"));
    LabelMonthYear->setAlignment(Qt::AlignCenter);
    QFont gross = LabelMonthYear->font();
    gross.setBold(true);
    // The month line is bold and 15 percent larger than the dialog font.
    gross.setPointSizeF(gross.pointSizeF() * 1.15);
    LabelMonthYear->setFont(gross);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    qv::setTag(OKBtn, TagOK);
    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    qv::setTag(CancelBtn, TagAbort);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(ButtonPreviousMonth);
    navigation->addWidget(LabelMonth);
    navigation->addWidget(ButtonNextMonth);
    navigation->addWidget(LabelMonthYear, 1);
    navigation->addWidget(ButtonPreviousYear);
    navigation->addWidget(LabelYear);
    navigation->addWidget(ButtonNextYear);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelDatum, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addLayout(navigation);
    mainLayout->addWidget(Calendar1, 1);
    mainLayout->addLayout(buttons);

    connect(ButtonPreviousMonth, &QToolButton::clicked, this, [this] { ButtonPreviousMonthClick(); });
    connect(ButtonNextMonth, &QToolButton::clicked, this, [this] { ButtonNextMonthClick(); });
    connect(ButtonPreviousYear, &QToolButton::clicked, this, [this] { ButtonPreviousYearClick(); });
    connect(ButtonNextYear, &QToolButton::clicked, this, [this] { ButtonNextYearClick(); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { showDate(); });
    // Activating a date, by double-click or Enter, accepts the dialog just as OK does.
    connect(Calendar1, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The window is sized first, and then the labels are filled for today's date.
    resize(320, 280);
    showDate();
}

TKalenderDlg::~TKalenderDlg() = default;

QDate TKalenderDlg::Datum() const {
    return Calendar1->selectedDate();
}

void TKalenderDlg::setDatum(const QDate& datum) {
    // An invalid date keeps the previous one, but the page still moves to it and the labels are
    // refreshed.
    if (datum.isValid()) Calendar1->setSelectedDate(datum);
    Calendar1->setCurrentPage(Datum().year(), Datum().month());
    showDate();
}

QString TKalenderDlg::shortDate(const QDate& datum) {
    // Uses the same text the date fields use, so the label matches the date boxes.
    return qv::Field::dateText(datum);
}

int TKalenderDlg::openDialog() {
    return m_services.exec(*this);
}

std::optional<QDate> TKalenderDlg::pickDate(const QDate& start, QWidget*) {
    // An invalid start opens the dialog on today instead of on the date kept from the last use.
    setDatum(start.isValid() ? start : QDate::currentDate());
    if (openDialog() != QDialog::Accepted) return std::nullopt;
    return Datum();
}

void TKalenderDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shows that come from the window system, such as restoring a minimized window, skip the
    // retranslation and the page reset.
    if (e->spontaneous()) return;
    m_services.translate(this);
    Calendar1->setCurrentPage(Datum().year(), Datum().month());
    showDate();
}

void TKalenderDlg::ButtonPreviousMonthClick() {
    // QDate clamps to the month's last day, so 31 March with the previous-month button gives 28 or
    // 29 February.
    setDatum(Datum().addMonths(-1));
}
void TKalenderDlg::ButtonNextMonthClick() {
    // 31 January with the next-month button gives the end of February, and from then on the day
    // stays at that earlier number.
    setDatum(Datum().addMonths(1));
}
void TKalenderDlg::ButtonPreviousYearClick() {
    // A 29 February moved one year back or forward becomes 28 February.
    setDatum(Datum().addYears(-1));
}
void TKalenderDlg::ButtonNextYearClick() {
    setDatum(Datum().addYears(1));
}

void TKalenderDlg::showDate() {
    const QLocale loc;
    // Uses the standalone month name of the default locale, followed by the four-digit year
    // number.
    LabelMonthYear->setText(loc.standaloneMonthName(Datum().month()) + u' ' +
                            QString::number(Datum().year()));
    // bilingual picks the German or English prefix, and shortDate adds the date.
    LabelDatum->setText(
        qv::MessageService::bilingual(QStringLiteral("Datum  :  "), QStringLiteral("Date  :  ")) +
        shortDate(Datum()));
}
