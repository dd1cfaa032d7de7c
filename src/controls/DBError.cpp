/*
 * Shows storage errors in a modal dialog with a fixed pixel layout. HandleException sorts the
 * exception: an engine error lists up to four entries and gathers their native codes behind the
 * more button, a storage error shows one message line, and anything else goes to the services'
 * message box. Each display resets the controls in prepare, sizes the dialog with layoutFor, then
 * centres and runs it. The repair button appears only for certain codes on certain tables; it runs
 * that table's index rebuild, records that it ran and closes the dialog.
 */
#include "DBError.h"

#include "ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "storage/IndexRebuild.h"
#include "storage/StorageError.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace qv {

namespace {

// The dialog's geometry is part of how it reads: it grows with its longest line and its number of
// lines, and the native codes open below the buttons.
constexpr int PanelLeft = 7;
constexpr int PanelTop = 4;
constexpr int LineLeft = 8;
constexpr int LineHeight = 16;
// The file line takes index 0, so errorLine(n) sits at LineTops[n] for n from 1 to 4.
constexpr int LineTops[] = {3, 20, 37, 53, 70};  // file line, then error lines 1 to 4
// Indexed by the line count minus one: one error gives a 40-pixel panel, four give 90.
constexpr int PanelHeights[] = {40, 57, 73, 90}; // for one to four errors
constexpr int ButtonHeight = 25;
constexpr int ButtonsAboveBottom = 56;
constexpr int RepairWidth = 90;
constexpr int MoreWidth = 130;
constexpr int DoneWidth = 80;
// Added to the dialog height when the native panel opens; the panel itself is 7 pixels less than
// this.
constexpr int NativeGrowth = 43;

} // namespace

TDBError::TDBError(ProgramServices& services, QWidget* parent) : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("DBError"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->move(PanelLeft, PanelTop);
    LDateiname = new QLabel(Panel);
    LDateiname->setObjectName(QStringLiteral("LDateiname"));
    // Pointers to the members let one loop create the four labels and name them Error1 to Error4.
    QLabel** lines[] = {&Error1, &Error2, &Error3, &Error4};
    for (int i = 0; i < 4; ++i) {
        *lines[i] = new QLabel(Panel);
        (*lines[i])->setObjectName(QStringLiteral("Error%1").arg(i + 1));
    }

    NativePanel = new QFrame(this);
    NativePanel->setObjectName(QStringLiteral("NativePanel"));
    NativePanel->setFrameShape(QFrame::StyledPanel);
    NativePanel->hide();
    Nativecode = new QLabel(NativePanel);
    Nativecode->setObjectName(QStringLiteral("Nativecode"));
    Nativecode->setWordWrap(true);

    RepBtn = new QPushButton(QStringLiteral("Reparieren"), this);
    RepBtn->setObjectName(QStringLiteral("RepBtn"));
    NatBtn = new QPushButton(QStringLiteral("Mehr Informationen"), this);
    NatBtn->setObjectName(QStringLiteral("NatBtn"));
    DoneBtn = new QPushButton(QStringLiteral("Weiter"), this);
    DoneBtn->setObjectName(QStringLiteral("DoneBtn"));
    DoneBtn->setDefault(true);
    connect(RepBtn, &QPushButton::clicked, this, &TDBError::RepBtnClick);
    connect(NatBtn, &QPushButton::clicked, this, &TDBError::NatBtnClick);
    connect(DoneBtn, &QPushButton::clicked, this, &TDBError::DoneBtnClick);

    // The dialog starts in its smallest form, with every line hidden and one line of height.
    prepare();
    layoutFor(1, 0);
}

QLabel* TDBError::errorLine(int n) const {
    switch (n) {
    case 1:
        return Error1;
    case 2:
        return Error2;
    case 3:
        return Error3;
    case 4:
        return Error4;
    default:
        return nullptr;
    }
}

// Compared with Dateiname, which is already lower case without extension, so "Bilder.db" matches
// "bilder".
bool TDBError::isRepairableTable(const QString& fileName) {
    static const QStringList tables = {
        QStringLiteral("bilder"),    QStringLiteral("impfung"),   QStringLiteral("wurmkur"),
        QStringLiteral("titelhund"), QStringLiteral("zuchtwert"), QStringLiteral("catstamm"),
        QStringLiteral("wurfbuch"),  QStringLiteral("sprache"),   QStringLiteral("sprmel"),
        QStringLiteral("adr_dat"),   QStringLiteral("merkmale"),  QStringLiteral("katzemerkmal"),
    };
    return tables.contains(fileName);
}

bool TDBError::isRepairableCode(int code) {
    return code == EngineCode::KeyViolation || code == EngineCode::IndexNotFound ||
           code == EngineCode::IndexDamaged;
}

bool TDBError::repairOffered() const {
    return isRepairableCode(ErrorNr) && isRepairableTable(Dateiname);
}

void TDBError::HandleException(std::exception_ptr error, const QString& fileName) {
    try {
        // A null pointer shows nothing, and an exception not derived from std::exception is
        // dropped, so nothing reaches the caller.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        HandleException(e, fileName);
    } catch (...) {
    }
}

void TDBError::HandleException(const std::exception& error, const QString& fileName) {
    // Whatever goes wrong while the error is shown must not hide the caller's own recovery.
    try {
        // The text before the first dot: "Bilder.db" gives "bilder", while "catstamm" stays as it
        // is.
        Dateiname = fileName.section(u'.', 0, 0).toLower();
        if (auto engine = dynamic_cast<const EngineError*>(&error)) {
            showEngineError(*engine);
        } else if (auto storage = dynamic_cast<const StorageError*>(&error)) {
            showDatabaseError(storage->message());
        } else {
            m_services.messageBox(QString::fromLocal8Bit(error.what()), MessageService::Kind::Error);
        }
    } catch (...) {
    }
}

void TDBError::prepare() {
    const int base = m_services.languageBase();
    // For German and English the fixed texts are set again; other language bases keep the texts
    // the controls already hold.
    if (base == BaseGerman || base == BaseEnglish) {
        RepBtn->setText(QStringLiteral("Reparieren"));
        NatBtn->setText(QStringLiteral("Mehr Informationen"));
        DoneBtn->setText(QStringLiteral("Weiter"));
        Eintrag = QStringLiteral("Eintrag");
        Fehlernummer = QStringLiteral("Fehlernummer");
        Datei = QStringLiteral("Datei");
    }
    LDateiname->clear();
    for (int n = 1; n <= 4; ++n) {
        errorLine(n)->clear();
        errorLine(n)->hide();
    }
    Nativecode->clear();
    NativePanel->hide();
    NatBtn->setEnabled(false);
    // The more button returns to the left edge; showEngineError moves it right only when the
    // repair button shows.
    NatBtn->move(PanelLeft, NatBtn->y());
    RepBtn->hide();
    RepBtn->setEnabled(false);
}

void TDBError::setFileName(const QString& fileName) {
    if (!fileName.isEmpty()) LDateiname->setText(Datei + QStringLiteral(": ") + fileName);
}

void TDBError::showEngineError(const EngineError& error) {
    prepare();
    setWindowTitle(QStringLiteral("EDBEngine-Fehler entdeckt"));
    setFileName(Dateiname);
    ErrorNr = error.code();
    const bool repair = repairOffered();

    QString native = QStringLiteral("Fehlerursache: Code(s) ");
    const auto& entries = error.errors();
    // Only four lines fit; entries past the fourth are neither shown nor added to the native
    // codes.
    const int count = std::min<int>(int(entries.size()), 4);
    int widest = 0;
    for (int n = 0; n < count; ++n) {
        const EngineErrorEntry& e = entries[n];
        QLabel* line = errorLine(n + 1);
        // For entry 0 with code 12 and message "x" the line reads "Eintrag: 0, Fehlernummer: 12,
        // x"; later entries get two spaces after the entry number.
        line->setText(Eintrag + QStringLiteral(": ") + QString::number(n) +
                      (n == 0 ? QStringLiteral(", ") : QStringLiteral(",  ")) + Fehlernummer +
                      QStringLiteral(": ") + QString::number(e.code) + QStringLiteral(",  ") + e.message);
        widest = std::max(widest, line->fontMetrics().horizontalAdvance(line->text()));
        // The more button stays disabled unless a shown entry carries a native code.
        if (e.nativeCode != 0) {
            NatBtn->setEnabled(true);
            native +=
                QStringLiteral("  ") + QString::number(e.nativeCode) + QStringLiteral(", ") + e.nativeMessage;
        }
    }
    Nativecode->setText(native);
    layoutFor(count, widest);

    // Lines past the entry count stay hidden from prepare.
    for (int n = 1; n <= count; ++n)
        errorLine(n)->show();
    NatBtn->show();
    if (repair) {
        RepBtn->show();
        RepBtn->setEnabled(true);
        // The more button moves right by the repair width plus a 6-pixel gap so the two sit side
        // by side.
        NatBtn->move(PanelLeft + RepairWidth + 6, NatBtn->y());
    }
    showModal();
}

void TDBError::showDatabaseError(const QString& message) {
    prepare();
    setWindowTitle(QStringLiteral("EDatabase-Fehler entdeckt"));
    setFileName(Dateiname);
    ErrorNr = 0;
    Error1->setText(message + u'.');
    // A database error has no code, so these two message texts are mapped to the key violation
    // code to make the repair possible.
    if (message.contains(QLatin1String("Kein Index")) || message.contains(QLatin1String("key valuation")))
        ErrorNr = EngineCode::KeyViolation;
    layoutFor(1, Error1->fontMetrics().horizontalAdvance(Error1->text()));
    Error1->show();
    NatBtn->hide();
    if (repairOffered()) {
        RepBtn->show();
        RepBtn->setEnabled(true);
    }
    showModal();
}

void TDBError::layoutFor(int lines, int widestLine) {
    // 16 pixels of margin around the widest line: a 300-pixel line gives a 316-pixel panel and a
    // dialog at least 330 wide.
    int panelWidth = widestLine + 16;
    const int panelHeight = PanelHeights[std::clamp(lines, 1, 4) - 1];
    // The dialog is never narrower than its caption and its three buttons.
    const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) + 120;
    // 90 + 130 + 80 + 14 + 24 = 338 pixels, the least width that holds the three buttons.
    const int buttonsWidth = RepairWidth + MoreWidth + DoneWidth + 2 * PanelLeft + 24;
    const int w = std::max({panelWidth + 14, captionWidth, buttonsWidth});
    panelWidth = w - 14;
    // 65 pixels below the panel hold the button row: with one line h is 105 and the buttons start
    // at y 49.
    const int h = panelHeight + 65;
    Panel->setGeometry(PanelLeft, PanelTop, panelWidth, panelHeight);
    const int lineWidth = panelWidth - 2 * LineLeft;
    LDateiname->setGeometry(LineLeft, LineTops[0], lineWidth, LineHeight);
    for (int n = 1; n <= 4; ++n)
        errorLine(n)->setGeometry(LineLeft, LineTops[n], lineWidth, LineHeight);
    setFixedSize(w, h);
    const int y = h - ButtonsAboveBottom;
    RepBtn->setGeometry(PanelLeft, y, RepairWidth, ButtonHeight);
    NatBtn->setGeometry(NatBtn->x(), y, MoreWidth, ButtonHeight);
    DoneBtn->setGeometry(w - PanelLeft - DoneWidth, y, DoneWidth, ButtonHeight);
    NativePanel->setGeometry(PanelLeft, y + ButtonHeight + 4, panelWidth, NativeGrowth - 7);
    Nativecode->setGeometry(LineLeft, 2, std::max(0, panelWidth - 2 * LineLeft), NativeGrowth - 11);
}

void TDBError::showModal() {
    // With no primary screen the dialog keeps its position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_services.exec(*this);
}

void TDBError::NatBtnClick() {
    // Disabled after the first click, so the height grows by NativeGrowth only once.
    NatBtn->setEnabled(false);
    NativePanel->show();
    setFixedSize(width(), height() + NativeGrowth);
}

void TDBError::DoneBtnClick() {
    accept();
}

void TDBError::RepBtnClick() {
    bool repaired = false;
    try {
        // A table without a rebuild routine, or any exception during the rebuild, counts as a
        // failed repair.
        if (isRepairableCode(ErrorNr) && TDataModuleIndex::hasRoutine(Dateiname)) {
            TDataModuleIndex module(m_services.database());
            module.reconnect();
            repaired = module.runRoutine(Dateiname);
        }
    } catch (...) {
        repaired = false;
    }
    // Dutch users read the English text rather than nothing.
    m_services.messageBox(repaired ? MessageService::bilingual(QStringLiteral("Reparatur erfolgreich!"),
                                                               QStringLiteral("Repair successful!"))
                                   : MessageService::bilingual(QStringLiteral("Reparatur nicht möglich!"),
                                                               QStringLiteral("Repair not possible!")),
                          repaired ? MessageService::Kind::Information : MessageService::Kind::Error,
                          MessageService::Ok, this);
    RepBtn->setEnabled(false);
    // The program has to start again on the rebuilt indexes, whatever the outcome.
    m_repairRan = true;
    accept();
}

} // namespace qv
