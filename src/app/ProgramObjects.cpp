/*
 * Creates the program's long-lived shared objects and registers the windows the main window opens
 * by name. Each create function builds one object with the main window's services and hands it to
 * the matching ProgramServices setter. Where registerWhileAlive or an explicit connection is used,
 * that setter is called again with nullptr when the object is destroyed, so services drop the
 * pointer together with the object. The inbreeding engine and its pedigree source are owned by the
 * main window. The printing object gets a dispatch function stored in the main window.
 * showReminders opens the reminder window only when something is due.
 */
#include "ProgramObjects.h"

#include "FOptionen.h"
#include "Pelvora.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "maintenance/FormCsvImport.h"
#include "maintenance/FormDatenruecksicherung.h"
#include "maintenance/FormDatensicherung.h"
#include "maintenance/FormOnlineDBInterface.h"
#include "maintenance/FormRegisterCheck.h"
#include "office/Adressenverwaltung.h"
#include "office/Anwenderdaten.h"
#include "office/FormAdressegefunden.h"
#include "office/FormApotheke.h"
#include "office/FormAusstellungstermine.h"
#include "office/FormBuchfuehrung.h"
#include "office/FormStatusAdressen.h"
#include "office/FormVereine.h"
#include "office/FormWarnungen.h"
#include "office/FormZwingerregister.h"
#include "office/Reminders.h"
#include "office/SuchenAdrDlg.h"
#include "pedigree/FormBreedFigures.h"
#include "pedigree/FormHTMLStammbaum.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/FormInzuchtgrad.h"
#include "pedigree/FormListeNachkommen.h"
#include "pedigree/FormMateRanking.h"
#include "pedigree/FormNachkommen.h"
#include "pedigree/FormStammbaum.h"
#include "pedigree/FormTopKatzen.h"
#include "pedigree/FormVerpaarung.h"
#include "pedigree/StbFarbeForm.h"
#include "pedigree/StoragePedigreeSource.h"
#include "printouts/AnimalLists.h"
#include "printouts/DruckenKatzen.h"
#include "printouts/FormMeldeformularCFA.h"
#include "printouts/FormMeldeformularHund.h"
#include "printouts/FormWurfmeldung.h"
#include "printouts/MatingPrintouts.h"
#include "printouts/PrintDispatch.h"
#include "printouts/ReportStammdaten.h"
#include "register/AugenfarbeForm.h"
#include "register/CatStamm.h"
#include "register/FarbeForm.h"
#include "register/FellartForm.h"
#include "register/FormKatzegefunden.h"
#include "register/FormKatzennamen.h"
#include "register/FormMerkmale.h"
#include "register/KalenderDlg.h"
#include "register/LitterPrintouts.h"
#include "register/Rassen.h"
#include "register/StatusForm.h"
#include "register/SuchenDlg.h"
#include "register/TitelHundForm.h"
#include "settings/SystemInfo.h"
#include "statistics/FormStatistikMerkmaleDatei.h"
#include "statistics/FormStatistikMerkmaleStammbaum.h"

#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>

namespace qv::program {

namespace {

// Passed to services.message in showReminders, and only when the reminders were asked for from the
// menu.
constexpr int kMessageNothingDue = 350; // "nothing is due" when the reminders are asked for

// A shared dialog is registered with the services while it exists.
template <class Dialog, class Setter>
void registerWhileAlive(ProgramServices& services, Dialog* dialog, Setter set) {
    (services.*set)(dialog);
    // The lambda holds services by reference and the member pointer by value, and uses services as
    // its context object, so the connection is dropped if services goes first; when the dialog is
    // destroyed, the same setter is called with nullptr.
    QObject::connect(dialog, &QObject::destroyed, &services, [&services, set] { (services.*set)(nullptr); });
}

// The options dialog as the other windows open it with one page: shown modal, its save applying the
// settings to the main window.
class OptionsOnePage : public QObject, public OptionsDialog {
public:
    // Parented to the main window, so Qt deletes it with the main window; the destroyed signal
    // then clears the options dialog in services through registerWhileAlive.
    explicit OptionsOnePage(TPelvora& main) : QObject(&main), m_main(main) {}
    // Builds a new TFOptionen on the stack for each call, opened at the given page and run modal
    // through services.exec, and destroys it on return; the result is true however the dialog was
    // closed.
    bool showOptions(const QString& page, QWidget* parent) override {
        TFOptionen dialog(m_main.services(), page, parent);
        // Saving in the dialog calls setzen on the main window, so the new settings take effect at
        // once.
        dialog.applySettings = [this] { m_main.setzen(); };
        m_main.services().exec(dialog);
        return true;
    }

private:
    // Stays valid for this object's lifetime, because the object is a child of the same main
    // window.
    TPelvora& m_main;
};

// "Systemparameter" from the menu with every page, and the one-page modes of the other windows.
void registerOptions(TPelvora& main) {
    // The factory runs later, each time the window is opened, and captures the main window through
    // this pointer.
    TPelvora* m = &main;
    // Opened by the name "FOptionen": a new TFOptionen with every page, whose save also calls
    // setzen.
    main.setWindowFactory(QStringLiteral("FOptionen"), [m](ProgramServices& services) -> QWidget* {
        auto* w = new TFOptionen(services);
        w->applySettings = [m] { m->setzen(); };
        return w;
    });
    // Other windows reach the one-page options through services.
    registerWhileAlive(main.services(), new OptionsOnePage(main), &ProgramServices::setOptionsDialog);
}

} // namespace

// The dialog is a child of the main window and is registered with services until it is destroyed;
// createAnimalFound below follows the same pattern.
void createAddressFound(TPelvora& main) {
    registerWhileAlive(main.services(), new TFormAdressegefunden(main.services(), &main),
                       &ProgramServices::setAddressNameFound);
}

void createAnimalFound(TPelvora& main) {
    registerWhileAlive(main.services(), new TFormKatzegefunden(main.services(), &main),
                       &ProgramServices::setAnimalNameFound);
}

void createInbreedingEngine(TPelvora& main) {
    // The source is created first because the engine is given a reference to it; services later
    // get non-owning pointers to both.
    main.ancestorSource = std::make_unique<StoragePedigreeSource>();
    // Messages are looked up by number through MeldungHolen, and numbers are formatted with the
    // current locale.
    main.inbreedingEngine = std::make_unique<TFormInzuchtberechnung>(
        *main.ancestorSource, [](int num) { return MeldungHolen(num); }, QLocale());
    TPelvora* m = &main;
    // While the engine computes, the main window's InzuchtBerechne flag is set; the animal window
    // reads this flag to avoid computing at the same time.
    main.inbreedingEngine->busyChanged = [m](bool an) { m->InzuchtBerechne = an; };
    main.services().setInbreedingEngine(main.inbreedingEngine.get(), main.ancestorSource.get());
    main.setWindowFactory(QStringLiteral("FormInzuchtgrad"), [](ProgramServices& services) -> QWidget* {
        // openDialog may return null; then nothing is connected and the factory returns null.
        // Otherwise the window follows the current animal, and the connection ends when the window
        // is destroyed, since it is the context object.
        TFormInzuchtgrad* w = TFormInzuchtgrad::openDialog(services);
        if (w)
            QObject::connect(&services, &ProgramServices::currentAnimalChanged, w,
                             &TFormInzuchtgrad::currentAnimalChanged);
        return w;
    });
}

void createAnimalWindow(TPelvora& main) {
    // The animal window keeps its own engine on a register source that reads only the ancestors it
    // needs, so showing an animal never waits for the whole register; the main window's flag keeps it
    // from computing while the inbreeding window runs.
    ProgramServices& services = main.services();
    auto* window = new TCatStamm(services);
    // The window is registered as a named child window first; its parent, read below, is only
    // known after this call.
    main.registerChildWindow(window, QStringLiteral("CatStamm"));
    services.setAnimalWindow(window);
    // Cleared by hand on destruction, with the same effect as registerWhileAlive.
    QObject::connect(window, &QObject::destroyed, &services,
                     [&services] { services.setAnimalWindow(nullptr); });
    // If the window sits in an MDI subwindow, that subwindow goes to the top left corner; any
    // other parent is left where it is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->move(0, 0);
    // Refreshes the main window's commands now that the animal window exists; createAnimalSearch
    // and createPrinting do the same for their objects.
    main.updateCommandStates();
}

void createAnimalSearch(TPelvora& main) {
    registerWhileAlive(main.services(), new TSuchenDlg(main.services(), &main),
                       &ProgramServices::setAnimalPicker);
    main.updateCommandStates();
}

void createCalendar(TPelvora& main) {
    registerWhileAlive(main.services(), new TKalenderDlg(main.services(), &main),
                       &ProgramServices::setDatePicker);
}

void createPrinting(TPelvora& main) {
    // A child of the main window. Every printout handler below captures services and main by
    // reference, which stay valid while the main window exists. The two int arguments are ignored,
    // except the first one in the show results handler.
    auto* printing = new TDruckenKatzen(main.services(), &main);
    // The litter printouts of the female shown in the animal window (its litter page's litter).
    ProgramServices& services = main.services();
    printing->setPrintout(forms::LitterBook,
                          [&services, &main](int, int) { previewLitterBook(services, &main); });
    printing->setPrintout(forms::LitterData,
                          [&services, &main](int, int) { previewLitterData(services, &main); });
    // The litter registration of the female (cat edition), modal; it frees itself when closed.
    printing->setPrintout(forms::LitterRegistration, [&services, &main](int, int) {
        // The QPointer becomes null if the window frees itself on close, so the delete below runs
        // only when the window still exists and never deletes it twice.
        QPointer<TformWurfmeldung> window = new TformWurfmeldung(services, &main);
        services.exec(*window);
        delete window.data();
    });
    // The stud's mating certificate (for the mating shown on his breeding page) and his mating book.
    printing->setPrintout(forms::MatingCertificate,
                          [&services, &main](int, int) { previewMatingCertificate(services, &main); });
    printing->setPrintout(forms::MatingBook,
                          [&services, &main](int, int) { previewMatingBook(services, &main); });
    // The CFA show entry of the cat edition: its window, modal.
    printing->setPrintout(forms::CfaShowEntry, [&services, &main](int, int) {
        // A stack window, destroyed when the lambda returns; the same holds for the show entry
        // window below.
        TFormMeldeformularCFA window(services, &main);
        services.exec(window);
    });
    // The show entry window, modal; it posts the animal's pending input when it opens.
    printing->setPrintout(forms::ShowEntry, [&services, &main](int, int) {
        TFormMeldeformularHund window(services, &main);
        services.exec(window);
    });
    // The animal list over a search's result, and the show results of the animal shown.
    printing->setPrintout(forms::AnimalList, [&services, &main](int, int) {
        // The search dialog is looked up among the main window's children at print time. The
        // QPointer makes the callback return nullptr if the dialog has been destroyed by the time
        // the preview asks for its result.
        QPointer<TSuchenDlg> search = main.findChild<TSuchenDlg*>();
        previewAnimalList(services, &main, [search] { return search ? search->pickResult() : nullptr; });
    });
    // The three show result forms share one handler; its first argument is the form code, which
    // showSystemOfForm turns into the show system to preview.
    for (int form : {forms::ShowResults, forms::TicaResults, forms::CfaResults})
        printing->setPrintout(form, [&services, &main](int f, int) {
            previewShowResults(services, &main, *showSystemOfForm(f));
        });
    // The data sheet of the current animal, its pending input posted first.
    printing->setPrintout(forms::AnimalData,
                          [&services, &main](int, int) { previewDataSheet(services, &main); });
    // The two pedigree codes go to printPedigree, with true for English; for example,
    // PedigreePrintEnglish leads to printPedigree(true). Every other code goes to druck.
    main.printDispatch = [printing](int code) {
        if (code == TPelvora::PedigreePrintGerman || code == TPelvora::PedigreePrintEnglish)
            printing->printPedigree(code == TPelvora::PedigreePrintEnglish);
        else
            printing->druck(code);
    };
    main.updateCommandStates();
}

void createAddressSearch(TPelvora& main) {
    registerWhileAlive(main.services(), new TSuchenAdrDlg(main.services(), &main),
                       &ProgramServices::setAddressPicker);
    // Besides the shared address picker, the address book and the address status window are
    // registered as factories opened by name.
    main.setWindowFactory(QStringLiteral("Adressenverwaltung"), [](ProgramServices& services) -> QWidget* {
        return new Tadressenverwaltung(services);
    });
    main.setWindowFactory(QStringLiteral("FormStatusAdressen"), [](ProgramServices& services) -> QWidget* {
        return new TFormStatusAdressen(services);
    });
}

void showReminders(TPelvora& main, bool fromMenu) {
    ProgramServices& services = main.services();
    // Asked for again while it is open, the window comes to the front with what it shows.
    if (auto* open = main.findChild<TFormWarnungen*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const tsysteminfo& s = services.settings();
    // Searches with today's date and the three warning settings; a file that cannot be read is
    // reported with message 11, its name appended after a space.
    Reminders due = findReminders(services.database(), QDate::currentDate(),
                                  {s.WarnungVerfallsdatum, s.WarnungImpfung, s.WarnungWurmkur},
                                  [&services, &main](const QString& file) {
                                      services.message(11, MessageService::Kind::Error, MessageService::Ok,
                                                       QStringLiteral(" ") + file, &main);
                                  });
    // Lets the main window take the count again after this search.
    main.updateReminderCount();
    // When nothing is due, a message appears only for the menu call; at start-up the function
    // stays silent.
    if (!due.any()) {
        if (fromMenu)
            services.message(kMessageNothingDue, MessageService::Kind::Information, MessageService::Ok, {},
                             &main);
        return;
    }
    // The found reminders are moved into the window; as a child of the main window, it is what
    // findChild finds on the next call.
    auto* window = new TFormWarnungen(services, std::move(due), &main);
    window->FensterZeigen();
}

void registerReferenceWindows(TPelvora& main) {
    // Wraps each maker into a window factory registered under its Latin-1 name; the maker is
    // copied into the factory lambda.
    const auto add = [&main](const char* name, auto make) {
        main.setWindowFactory(QString::fromLatin1(name),
                              [make](ProgramServices& services) -> QWidget* { return make(services); });
    };
    add("Rassen", [](ProgramServices& s) -> QWidget* { return new TRassen(s); });
    add("FarbeForm", [](ProgramServices& s) -> QWidget* { return new TFarbeForm(s); });
    add("AugenfarbeForm", [](ProgramServices& s) -> QWidget* { return new TAugenfarbeForm(s); });
    add("FellartForm", [](ProgramServices& s) -> QWidget* { return new TFellartForm(s); });
    add("StatusForm", [](ProgramServices& s) -> QWidget* { return new TStatusForm(s); });
    add("FormMerkmale", [](ProgramServices& s) -> QWidget* { return new TFormMerkmale(s); });
    add("FormKatzennamen", [](ProgramServices& s) -> QWidget* { return new TFormKatzennamen(s); });
    add("TitelHundForm", [](ProgramServices& s) -> QWidget* { return new TTitelHundForm(s); });
    add("FormTopKatzen", [](ProgramServices& s) -> QWidget* { return new TFormTopKatzen(s); });
    add("FormMateRanking", [](ProgramServices& s) -> QWidget* { return new TFormMateRanking(s); });
    add("FormBreedFigures", [](ProgramServices& s) -> QWidget* { return new TFormBreedFigures(s); });
    add("FormNachkommen", [](ProgramServices& s) -> QWidget* { return new TFormNachkommen(s); });
    add("FormListeNachkommen", [](ProgramServices& s) -> QWidget* { return new TFormListeNachkommen(s); });
    add("FormHTMLStammbaum", [](ProgramServices& s) -> QWidget* { return new TFormHTMLStammbaum(s); });
    add("FormVerpaarung", [](ProgramServices& s) -> QWidget* { return new TFormVerpaarung(s); });
    add("FormRegisterCheck", [](ProgramServices& s) -> QWidget* { return new TFormRegisterCheck(s); });
    add("FormCsvImport", [](ProgramServices& s) -> QWidget* { return new TFormCsvImport(s); });
    add("FormDatensicherung", [](ProgramServices& s) -> QWidget* { return new TFormDatensicherung(s); });
    add("FormDatenruecksicherung",
        [](ProgramServices& s) -> QWidget* { return new TFormDatenruecksicherung(s); });
    add("FormOnlineDBInterface",
        [](ProgramServices& s) -> QWidget* { return new TFormOnlineDBInterface(s); });
    add("Anwenderdaten", [](ProgramServices& s) -> QWidget* { return new TAnwenderdaten(s); });
    add("FormVereine", [](ProgramServices& s) -> QWidget* { return new TFormVereine(s); });
    add("FormApotheke", [](ProgramServices& s) -> QWidget* { return new TFormApotheke(s); });
    add("FormBuchfuehrung", [](ProgramServices& s) -> QWidget* { return new TFormBuchfuehrung(s); });
    add("FormAusstellungstermine",
        [](ProgramServices& s) -> QWidget* { return new TFormAusstellungstermine(s); });
    add("FormZwingerregister", [](ProgramServices& s) -> QWidget* { return new TFormZwingerregister(s); });
    add("FormZwingerregisterPrivat",
        [](ProgramServices& s) -> QWidget* { return new TFormZwingerregisterPrivat(s); });
    add("FormStammbaum", [](ProgramServices& s) -> QWidget* { return new TFormStammbaum(s); });
    add("StbFarbeForm", [](ProgramServices& s) -> QWidget* { return new TStbFarbeForm(s); });
    add("FormStatistikMerkmaleDatei",
        [](ProgramServices& s) -> QWidget* { return new TFormStatistikMerkmaleDatei(s); });
    add("FormStatistikMerkmaleStammbaum",
        [](ProgramServices& s) -> QWidget* { return new TFormStatistikMerkmaleStammbaum(s); });
    // The options windows are registered last, through registerOptions.
    registerOptions(main);
}

} // namespace qv::program
