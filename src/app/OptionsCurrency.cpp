// The currency conversion of the cash book on the page "Allgemeines": the factor, the question with
// the cut-off date, the progress while it runs and the record of the last conversion.
#include "FOptionen.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "office/CurrencyConversion.h"
#include "storage/Field.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

constexpr int TagConversion = 6516;
constexpr int TagStart = 6518;
constexpr int TagLastConversion = 6519;
constexpr int TagUpTo = 6520;
constexpr int TagConvert = 6521;
constexpr int TagCancel = 6465; // "&Zurück"
constexpr int TagWait = 6523;
constexpr int TagQuestion = 6524;

constexpr int MessageTableError = 11;
constexpr int MessageNoFactor = 88;
constexpr int MessageConverted = 89;
constexpr int MessageNoDate = 114;
constexpr int MessageNoConversionYet = 403;
constexpr int MessageLastConversion = 404;

// Empty text gives an invalid date. Other text goes through the Field date conversion to ISO text;
// any exception from that also gives an invalid date, which the callers treat as no date.
QDate parseDate(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    try {
        const QVariant v = qv::Field::toStorage(qv::FieldType::Date, 0, text.trimmed());
        return QDate::fromString(v.toString(), Qt::ISODate);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QWidget* TFOptionen::buildConversionBox() {
    auto* box = new QGroupBox(QStringLiteral("Währungsumrechnung"));
    box->setObjectName(QStringLiteral("GroupBoxWaehrung"));
    qv::setTag(box, TagConversion);
    // The validator only limits the characters, so text such as "1,,2" can be typed;
    // currencyFactor decides whether it is a factor.
    ConversionFactor = new QLineEdit(QStringLiteral("1,95583"), box);
    ConversionFactor->setObjectName(QStringLiteral("EditFaktor"));
    ConversionFactor->setMaximumWidth(110);
    // Digits and the decimal comma only.
    ConversionFactor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), ConversionFactor));
    ConversionStart = qv::makeButton(QStringLiteral("Start"), TagStart, "ButtonStart", box);
    LastConversion =
        qv::makeButton(QStringLiteral("letzte Umrechnung"), TagLastConversion, "ButtonLetzte", box);
    connect(ConversionStart, &QPushButton::clicked, this, &TFOptionen::conversionStartClick);
    connect(LastConversion, &QPushButton::clicked, this, &TFOptionen::lastConversionClick);

    ConversionPanel = new QWidget(box);
    ConversionPanel->setObjectName(QStringLiteral("PanelUmrechnung"));
    QLabel* question =
        label(QStringLiteral("Alle Beträge durch den Faktor teilen?"), TagQuestion, ConversionPanel);
    question->setWordWrap(true);
    ConversionUpTo = new QLineEdit(ConversionPanel);
    ConversionUpTo->setObjectName(QStringLiteral("EditUmrechnungBis"));
    ConversionUpTo->setMaximumWidth(110);
    ConversionCalendar = new QPushButton(QStringLiteral("…"), ConversionPanel);
    ConversionCalendar->setObjectName(QStringLiteral("ButtonKalender"));
    ConversionCalendar->setMaximumWidth(30);
    ConversionConfirm =
        qv::makeButton(QStringLiteral("Umrechnen"), TagConvert, "ButtonUmrechnen", ConversionPanel);
    ConversionCancel =
        qv::makeButton(QStringLiteral("&Zurück"), TagCancel, "ButtonAbbrechen", ConversionPanel);
    connect(ConversionCalendar, &QPushButton::clicked, this, &TFOptionen::chooseConversionDate);
    connect(ConversionConfirm, &QPushButton::clicked, this, [this] { conversionConfirmClick(); });
    // Cancel only hides the panel: nothing is converted and the typed date stays.
    connect(ConversionCancel, &QPushButton::clicked, ConversionPanel, &QWidget::hide);
    auto* panel = new QGridLayout(ConversionPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(question, 0, 0, 1, 4);
    panel->addWidget(label(QStringLiteral("Umrechnung bis"), TagUpTo, ConversionPanel), 1, 0);
    panel->addWidget(ConversionUpTo, 1, 1);
    panel->addWidget(ConversionCalendar, 1, 2);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addWidget(ConversionConfirm);
    panelButtons->addWidget(ConversionCancel);
    panelButtons->addStretch();
    panel->addLayout(panelButtons, 2, 0, 1, 4);
    panel->setColumnStretch(3, 1);
    // Both panels stay hidden until Start and Umrechnen show them.
    ConversionPanel->setVisible(false);

    ConversionProgressPanel = new QWidget(box);
    ConversionProgressPanel->setObjectName(QStringLiteral("PanelWarten"));
    ConversionProgress = new QProgressBar(ConversionProgressPanel);
    ConversionProgress->setObjectName(QStringLiteral("ProgressBarUmrechnung"));
    auto* wait = new QVBoxLayout(ConversionProgressPanel);
    wait->setContentsMargins(0, 0, 0, 0);
    wait->addWidget(label(QStringLiteral("Bitte warten..."), TagWait, ConversionProgressPanel));
    wait->addWidget(ConversionProgress);
    ConversionProgressPanel->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(ConversionFactor);
    top->addWidget(ConversionStart);
    top->addWidget(LastConversion);
    top->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(top);
    layout->addWidget(ConversionPanel);
    layout->addWidget(ConversionProgressPanel);
    return box;
}

void TFOptionen::conversionStartClick() {
    // The factor is checked before the panel opens; a refused factor gets the message and the
    // focus goes back to the field.
    if (!qv::options::currencyFactor(ConversionFactor->text())) {
        m_services.message(MessageNoFactor, MessageService::Kind::Information, MessageService::Ok, {}, this);
        ConversionFactor->setFocus();
        return;
    }
    ConversionPanel->setVisible(true);
    ConversionUpTo->setFocus();
}

void TFOptionen::lastConversionClick() {
    const tsysteminfo& s = m_services.settings();
    QString text;
    // An invalid date in the settings means no conversion has been recorded yet.
    if (!s.Umrechnungam.isValid())
        text = m_services.messageText(MessageNoConversionYet);
    else
        text = messageOr(MessageLastConversion,
                         QStringLiteral("Letzte Währungsumrechnung am %1 mit dem Faktor %2"))
                   .arg(qv::Field::dateText(s.Umrechnungam), QLocale().toString(s.faktoram, 'g', 10));
    m_services.messageBox(text, MessageService::Kind::Information, MessageService::Ok, this);
}

void TFOptionen::chooseConversionDate() {
    const QDate start = parseDate(ConversionUpTo->text());
    // The calendar opens at the typed date when it parses, else at today; when no date comes back
    // the field keeps its text.
    if (const std::optional<QDate> d =
            m_services.chooseDate(start.isValid() ? start : QDate::currentDate(), this))
        ConversionUpTo->setText(qv::Field::dateText(*d));
}

bool TFOptionen::conversionConfirmClick() {
    // The factor is read again because the field can change after Start; the panel's date alone
    // does not prove it valid.
    const std::optional<double> factor = qv::options::currencyFactor(ConversionFactor->text());
    if (!factor) {
        m_services.message(MessageNoFactor, MessageService::Kind::Information, MessageService::Ok, {}, this);
        return false;
    }
    const QDate upTo = parseDate(ConversionUpTo->text());
    if (!upTo.isValid()) {
        m_services.message(MessageNoDate, MessageService::Kind::Information, MessageService::Ok, {}, this);
        ConversionUpTo->setFocus();
        return false;
    }
    // The progress panel is shown and reset to 0 before the run, so a second conversion starts
    // from an empty bar.
    ConversionProgressPanel->setVisible(true);
    ConversionProgress->setValue(0);
    qv::books::CurrencyConversion conversion(m_services.database());
    try {
        conversion.run(*factor, upTo, [this](int done, int total) {
            // qMax keeps the maximum at least 1: with 0 records the range is 0–1 rather than 0–0,
            // which a QProgressBar shows as a busy indicator.
            ConversionProgress->setMaximum(qMax(1, total));
            ConversionProgress->setValue(done);
            // Processing events lets the bar repaint during a long run; user input is excluded, so
            // no click reaches the dialog meanwhile.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception&) {
        // On failure the settings are not written, so the record of the last conversion stays as
        // it was; the message gets the conversion's table name after a space.
        ConversionProgressPanel->setVisible(false);
        m_services.message(MessageTableError, MessageService::Kind::Error, MessageService::Ok,
                           QStringLiteral(" ") + conversion.table(), this);
        return false;
    }
    // Saved only after the run succeeds: the factor, today as the conversion date, and the cut-off
    // date.
    m_services.settings().saveCurrencyConversion(*factor, QDate::currentDate(), upTo);
    ConversionProgressPanel->setVisible(false);
    ConversionPanel->setVisible(false);
    m_services.message(MessageConverted, MessageService::Kind::Information, MessageService::Ok, {}, this);
    return true;
}
