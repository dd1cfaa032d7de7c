#include "StartupSequence.h"
#include "storage/TableNames.h"

#include "Intro.h"
#include "Pelvora.h"
#include "ProgramObjects.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Upgrade.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv {

namespace {
// Frees the splash and resets the cursor however the start is left.
struct SplashGuard {
    TIntro*& intro;
    bool cursorSet = false;
    ~SplashGuard() {
        delete intro;
        intro = nullptr;
        if (cursorSet) QApplication::restoreOverrideCursor();
    }
};
} // namespace

StartupSequence::StartupSequence(const Paths& paths, SingleInstance* lock) : m_paths(paths), m_lock(lock) {
    buildSteps();
}

StartupSequence::~StartupSequence() = default;

void StartupSequence::setGauge(int value) {
    m_gauge << value;
    if (m_intro) m_intro->setGauge(value);
    if (onGauge) onGauge(value);
}

void StartupSequence::buildSteps() {
    // Objects whose part of the program is not built yet keep their place with an empty factory, so
    // that the order and the gauge stay as they are when they arrive.
    m_steps = {
        {15, QStringLiteral("TDatenGlobal"),
         [this] {
             TDatenGlobal::Hooks hooks;
             TPelvora* main = m_main;
             hooks.reportError = [main](const std::exception& e, const QString& file) {
                 main->services().storageError(e, file, main);
             };
             hooks.ownNameSource = [main]() -> QPair<QString, QString> {
                 const OwnData own = main->services().ownData();
                 return {own.name, own.firstName};
             };
             {
                 // The global module's tables pass their upgrade steps (G1 to G3 and the hair kinds of
                 // the breeds) before the module opens its own views of them.
                 Upgrade upgrade(m_main->database(), hooks.reportError);
                 upgrade.openGlobalDataTables();
             }
             auto* module = new TDatenGlobal(m_main->database(), tsysteminfo::instance(), hooks, m_main);
             m_main->setGlobalData(module);
             return true;
         }},
        {20, QStringLiteral("TFormAdressegefunden"),
         [this] { return program::createAddressFound(*m_main), true; }},
        {-1, QStringLiteral("TReportAdressenListe"), {}},    // address list report
        {25, QStringLiteral("TReportMeldeHund"), {}},        // show entry report
        {30, QStringLiteral("TReportMeldeHundR"), {}},       // its back page
        {35, QStringLiteral("TReportStammdaten"), {}},       // animal data report
        {-1, QStringLiteral("TReportKatzenListe"), {}},      // animal list report
        {40, QStringLiteral("TReportWurfbuch"), {}},         // litter book report
        {45, QStringLiteral("TReportTradRichtenListe"), {}}, // judging list report
        {-1, QStringLiteral("TZwinSuchDlg"), // kennel register search; then the hourglass again
         [] {
             QApplication::changeOverrideCursor(Qt::WaitCursor);
             return true;
         }},
        {50, QStringLiteral("TFormKatzegefunden"),
         [this] { return program::createAnimalFound(*m_main), true; }},
        {-1, QStringLiteral("TFormInzuchtberechnung"),
         [this] { return program::createInbreedingEngine(*m_main), true; }},
        {55, QStringLiteral("TCatStamm"),
         [this] {
             // The animal window first checks the settings file; without it the program ends at once.
             if (!tsysteminfo::instance().settingsFileExists()) {
                 MessageService::show(25, MessageService::Kind::Error, MessageService::Ok);
                 return false;
             }
             // The reminders window is created here once it is part of the program.
             program::createAnimalWindow(*m_main);
             m_main->setzen();
             return true;
         }},
        {60, QStringLiteral("TSuchenDlg"), [this] { return program::createAnimalSearch(*m_main), true; }},
        {-1, QStringLiteral("TStatistikDlg"), {}}, // statistics dialog
        {70, QStringLiteral("TKalenderDlg"), [this] { return program::createCalendar(*m_main), true; }},
        {80, QStringLiteral("TSuchenAdrDlg"),
         [this] {
             program::createAddressSearch(*m_main);
             program::registerReferenceWindows(*m_main); // opened from the menus on demand
             return true;
         }},
        {90, QStringLiteral("tDrucken, tDruckenKatzen"), // printing objects
         [this] { return program::createPrinting(*m_main), true; }},
        {100, QString(), {}},
    };
}

std::unique_ptr<TPelvora> StartupSequence::run(bool showMainWindow) {
    m_gauge.clear();
    std::unique_ptr<TPelvora> main;
    {
        SplashGuard guard{m_intro};
        // The program's icon for every window; a picture of the user's own (DOG.ICO) stands on the splash.
        const QString programIcon = Paths::shippedData(QStringLiteral("icons/quenvora.svg"));
        QApplication::setWindowIcon(QIcon(programIcon));
        const QString ownIcon = m_paths.inHome(QStringLiteral("DOG.ICO"));
        m_intro = new TIntro(QFile::exists(ownIcon) ? ownIcon : programIcon);
        if (showMainWindow) {
            m_intro->show();
            m_intro->repaint();
            m_splashShown = true;
        }
        QApplication::setApplicationName(QStringLiteral("Quenvora"));

        setGauge(5);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        guard.cursorSet = true;

        // The messages before the language rows are read speak the language of the settings file.
        qv::SprachBasis = tsysteminfo::readLanguageBase(m_paths.configDir());

        // The register must be there before anything else is opened.
        const RegisterStatus reg = Database::inspect(m_paths.dataDir(), qv::tables::catstamm);
        const bool programEnd = !reg.isReady();
        if (programEnd || reg.readOnly) {
            // Missing: the program's own message; busy, damaged, foreign, half-made or read-only: what it is.
            MessageService::showText(reg.kind == RegisterStatus::Kind::Missing
                                         ? missingDatabaseText(QCoreApplication::applicationFilePath())
                                         : reg.textInAllLanguages(),
                                     programEnd ? MessageService::Kind::Error
                                                : MessageService::Kind::Information,
                                     MessageService::Ok);
            if (programEnd) return nullptr;
        }

        setGauge(10);
        main = std::make_unique<TPelvora>(m_paths);
        m_main = main.get();
        if (!main->FormCreate(programEnd, m_lock) || main->ProgrammEnde) {
            m_main = nullptr;
            return nullptr;
        }
        for (const Step& step : m_steps) {
            if (step.gauge >= 0) setGauge(step.gauge);
            if (step.create && !step.create()) {
                m_main = nullptr;
                return nullptr;
            }
        }
        m_main = nullptr;
    }
    if (showMainWindow) {
        main->show();
        // The windows are fitted once the frame has its size.
        main->FensterAnpassen();
        // What is due is shown over the main window.
        program::showReminders(*main);
    }
    // Values of the settings file that were refused are reported once, over the main window.
    tsysteminfo& info = tsysteminfo::instance();
    if (!info.Warnungen.isEmpty()) {
        const QStringList warnings = info.Warnungen;
        info.Warnungen.clear();
        MessageService::showText(warnings.join(QStringLiteral("\n\n")), MessageService::Kind::Warning,
                                 MessageService::Ok, main.get());
    }
    return main;
}

} // namespace qv
