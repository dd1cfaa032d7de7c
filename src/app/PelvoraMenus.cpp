// The main window's menu and tool bar, and the commands behind them that are not a child window:
// search, printing, outside programs, the breed-list download and help.
#include "Pelvora.h"

#include "BreedListDownload.h"
#include "ProgramObjects.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "maintenance/FormIndexrekonstruktion.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ProgramStarter.h"
#include "settings/SystemInfo.h"
#include "storage/Table.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QUrlQuery>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

// Tool-bar pictures: the program's own drawings, shipped as SVG and drawn at the bar's size.
QIcon toolIcon(const QString& name) {
    // Builds the icon from the file "icons/<name>.svg" among the shipped data, so a name such as
    // "print" loads icons/print.svg; Qt renders the SVG at whatever size the tool bar asks for.
    return QIcon(qv::Paths::shippedData(QStringLiteral("icons/%1.svg").arg(name)));
}

// cmd() and menu() both pre-increment a counter that starts here, so the first number handed out
// is 2001. That goes to the Katze menu, because menu() runs before any cmd(). "Neuaufnahme" then
// gets 2002, and so on in call order.
constexpr int kTagBasis = 2000;     // the main window's numbers in the language table
// The fixed numbers lie outside the counted run. They are given only to items that bypass the
// counter or step it back, so the counted numbers of the other items do not move.
constexpr int kTagReminders = 5850; // the menu item "Erinnerungen"
constexpr int kTagMateRanking = 5830;
constexpr int kTagBreedFigures = 5831;
constexpr int kTagRegisterCheck = 5832;
constexpr int kTagCsvImport = 5834;

} // namespace

// Picks one of three texts by the current program language. updateCommandStates shows it as the
// tool tip of a command whose window or printout cannot be opened yet.
QString TPelvora::notYetAvailable() {
    return MessageService::inLanguage(QStringLiteral("Noch nicht verfügbar"),
                                      QStringLiteral("Not available yet"),
                                      QStringLiteral("Nog niet beschikbaar"));
}

// Looks the action up by command name and yields a null pointer for a name that never went through
// makeAction. Separators made by sep() have no entry, but the named anchor "LetzteKatzenEnde"
// does.
QAction* TPelvora::action(const QString& name) const {
    return m_actions.value(name);
}

QList<QAction*> TPelvora::commandActions() const {
    return m_actions.values();
}

// Creates one action per command, parented to the main window, and registers it together with its
// Command under the same name. A second command with the same name replaces both entries. The tag
// is set only when it is non-zero, so items built without cmd() carry none.
QAction* TPelvora::makeAction(const Command& c) {
    auto* a = new QAction(c.caption, this);
    a->setObjectName(c.name);
    if (c.tag) qv::setTag(a, c.tag);
    if (!c.key.isEmpty()) a->setShortcut(c.key);
    // The status and tool tip default to the caption without its accelerator marks, so
    // "S&peichern" becomes "Speichern"; a withButton() hint replaces it.
    QString hint = c.button.isEmpty() ? QString(c.caption).remove(QLatin1Char('&')) : c.button;
    a->setStatusTip(hint);
    a->setToolTip(hint);
    m_actions.insert(c.name, a);
    m_commands.insert(c.name, c);
    // The lambda captures its own copy of the name rather than the Command reference, which refers
    // to a temporary list element.
    const QString name = c.name;
    // Every click goes through runCommand by name, so the guards and availability checks are
    // applied afresh each time instead of being fixed when the menu is built.
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    return a;
}

// A Command with an empty name, as made by sep(), becomes a plain menu separator. It gets no
// action, no map entry and no number.
void TPelvora::addCommands(QMenu* menu, const QList<Command>& commands) {
    for (const Command& c : commands) {
        if (c.name.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(makeAction(c));
    }
}

// cmd() and menu() share one counter, so each command's number follows purely from the order of
// the calls below. Inserting, removing or reordering a cmd() or menu() call shifts the number of
// everything after it; that is why some items are built by hand or through numbered().
void TPelvora::buildMenus() {
    int tag = kTagBasis;
    // The window argument names the child window opened when the command has no function of its
    // own. guard picks which open windows block it, and neuausStb makes runCommand refuse the
    // command while refusedWhileNewAncestor() says so.
    auto cmd = [&tag](const char* name, const char* caption, const QString& window = {},
                      Guard guard = Guard::None, bool neuausStb = false) {
        Command c;
        c.name = QLatin1String(name);
        c.caption = QString::fromUtf8(caption);
        // Pre-incremented, so with the counter at 2001 this command gets 2002 and leaves the
        // counter at 2002.
        c.tag = ++tag;
        c.window = window;
        c.guard = guard;
        c.neuausStb = neuausStb;
        return c;
    };
    // An empty Command; addCommands turns it into a separator and it uses no number.
    auto sep = [] { return Command{}; };
    // A command added after the numbered ones: its own number, and the counter steps back.
    auto numbered = [&tag](Command c, int number) {
        c.tag = number;
        --tag;
        return c;
    };
    // With a null parent the menu goes onto the menu bar, otherwise it becomes a submenu. Either
    // way it takes a number from the counter, just like a command.
    auto menu = [this, &tag](QMenu* parent, const char* name, const char* title) {
        QMenu* m =
            parent ? parent->addMenu(QString::fromUtf8(title)) : menuBar()->addMenu(QString::fromUtf8(title));
        m->setObjectName(QLatin1String(name));
        m->setToolTipsVisible(true);
        qv::setTag(m, ++tag);
        return m;
    };
    // The modifiers take and return a Command by value, so they nest freely around cmd(), as in
    // withButton(withKey(runs(cmd(...)))).
    auto withKey = [](Command c, const QKeySequence& key) {
        c.key = key;
        return c;
    };
    auto withButton = [](Command c, const char* hint) {
        c.button = QString::fromUtf8(hint);
        return c;
    };
    auto hides = [](Command c) {
        c.hidesList = true;
        return c;
    };
    auto posts = [](Command c) {
        c.postsAnimal = true;
        return c;
    };
    // A command with its own function. runCommand calls it only when available is empty or returns
    // true, and updateCommandStates uses the same check to enable the action. Such a command never
    // opens a window.
    auto runs = [](Command c, std::function<void()> f, std::function<bool()> available = {}) {
        c.run = std::move(f);
        c.available = std::move(available);
        return c;
    };
    // Commands that are not part of the dog edition (the cat edition's, or without a function here).
    auto absent = [](Command c) {
        c.absent = true;
        c.run = [] {};
        c.available = [] { return false; };
        return c;
    };
    // A printing command is enabled according to whether printDispatch is set, not according to a
    // window.
    auto printing = [](Command c) {
        c.printing = true;
        return c;
    };
    // Several animal-window functions below call animalWindow() without a null check. They rely on
    // this check running first, in runCommand and in updateCommandStates.
    const auto animalPresent = [this] { return animalWindow() != nullptr; };

    // Katze
    MenuAnimal = menu(nullptr, "Katze1", "&Katze");
    // The record commands use Guard::Exclusive, so any open form blocks them. Saving has no guard,
    // so it works while other windows are open.
    addCommands(MenuAnimal,
                {
                    withButton(withKey(runs(
                                           cmd("Neuaufnahme", "&Neuaufnahme", {}, Guard::Exclusive, true),
                                           [this] { animalWindow()->newAnimal(); }, animalPresent),
                                       QKeySequence::New),
                               "Neue Katze anlegen"),
                    withButton(withKey(runs(
                                           cmd("Duplizieren", "&Duplizieren", {}, Guard::Exclusive, true),
                                           [this] { animalWindow()->duplicateAnimal(); }, animalPresent),
                                       QKeySequence(Qt::CTRL | Qt::Key_D)),
                               "Tier duplizieren"),
                    withButton(withKey(runs(
                                           cmd("Suchen", "&Suchen"), [this] { KatzeSuchen(true); },
                                           [this] { return m_services && m_services->hasAnimalSearch(); }),
                                       QKeySequence::Find),
                               "Katze suchen"),
                    withKey(runs(
                                cmd("Speichern", "S&peichern", {}, Guard::None, true),
                                [this] { animalWindow()->postInput(); }, animalPresent),
                            QKeySequence::Save),
                    runs(
                        cmd("KatzeLoeschen", "Katze &Löschen", {}, Guard::Exclusive, true),
                        [this] { animalWindow()->deleteAnimal(); }, animalPresent),
                    // The cat edition's title grades; hidden in the dog edition. Made without cmd() so
                    // that the numbers of the following items stay as they are.
                    [&] {
                        // Built without cmd(), so it has tag 0, carries no number and uses no
                        // guard.
                        Command c;
                        c.name = QStringLiteral("TitelLschen1");
                        c.caption = QStringLiteral("&Titel Löschen");
                        c.neuausStb = true;
                        c.run = [this] { clearCatTitles(); };
                        c.available = animalPresent;
                        return c;
                    }(),
                });
    // The submenu itself takes a number between "KatzeLoeschen" and its two entries.
    QMenu* descendantsMenu = menu(MenuAnimal, "Nachkommen1", "Na&chkommen");
    addCommands(descendantsMenu, {
                                     cmd("DirekteNachkommen", "&Direkte Nachkommen",
                                         QStringLiteral("FormNachkommen"), Guard::Exclusive, true),
                                     cmd("GesamteNachkommen", "&Gesamte Nachkommen",
                                         QStringLiteral("FormListeNachkommen"), Guard::Exclusive, true),
                                 });
    // The pedigree command first saves the animal window's input (posts), then hides the animal
    // list (hides). Guard::Own means only an already open pedigree window blocks it.
    addCommands(MenuAnimal, {
                                hides(posts(withKey(cmd("Stammbaum8", "&8 Generationen Stammbaum",
                                                        QStringLiteral("FormStammbaum"), Guard::Own, true),
                                                    QKeySequence(Qt::CTRL | Qt::Key_8)))),
                                withButton(cmd("Verpaarungen", "&Verpaarungen und Würfe",
                                               QStringLiteral("FormVerpaarung"), Guard::Exclusive, true),
                                           "Verpaarungen und Würfe"),
                                sep(),
                            });
    {
        // The anchor goes through makeAction, so unlike a sep() item it uses a number and stays
        // reachable by name through action(). updateCommandStates skips it because it is a
        // separator.
        Command end = cmd("LetzteKatzenEnde", "");
        QAction* anchor = makeAction(end);
        anchor->setSeparator(true);
        MenuAnimal->addAction(anchor);
    }
    addCommands(MenuAnimal, {withButton(withKey(runs(cmd("Beenden", "&Beenden"), [this] { FileExit(); }),
                                                QKeySequence(Qt::ALT | Qt::Key_F4)),
                                        "ENDE")});

    // Infobox
    QMenu* info = menu(nullptr, "Infobox1", "&Infobox");
    // Every Infobox entry hides the animal list before opening its window, and only an open copy
    // of that same window blocks it.
    addCommands(info,
                {
                    withButton(hides(cmd("Zwingerregister", "&Zwingerregister",
                                         QStringLiteral("FormZwingerregister"), Guard::Own)),
                               "Zwingerregister"),
                    withButton(hides(cmd("ZwingerregisterPrivat", "Zwingerregister &Privat",
                                         QStringLiteral("FormZwingerregisterPrivat"), Guard::Own)),
                               "Zwingerregister Privat"),
                    hides(cmd("Katzennamen", "&Katzennamen", QStringLiteral("FormKatzennamen"), Guard::Own)),
                    withButton(hides(cmd("Vereine", "&Vereine", QStringLiteral("FormVereine"), Guard::Own)),
                               "Vereine"),
                    withButton(hides(cmd("Ausstellungstermine", "&Ausstellungstermine",
                                         QStringLiteral("FormAusstellungstermine"), Guard::Own)),
                               "Ausstellungstermine"),
                });

    // Statistiken
    QMenu* statistics = menu(nullptr, "Statistiken1", "&Statistiken");
    // "Merkmale eines Stammbaumes" saves the animal input first but keeps the list visible. Unlike
    // the whole-file figures, it is blocked by any open form.
    addCommands(statistics,
                {
                    hides(posts(cmd("MerkmaleAllerTiere", "Merkmale &aller Tiere",
                                    QStringLiteral("FormStatistikMerkmaleDatei"), Guard::Own))),
                    posts(cmd("MerkmaleEinesStammbaumes", "Merkmale eines &Stammbaumes",
                              QStringLiteral("FormStatistikMerkmaleStammbaum"), Guard::Exclusive)),
                    absent(cmd("Stammbaumstatistik", "Stammbaums&tatistik")),
                });

    // Büro
    QMenu* officeMenu = menu(nullptr, "Buero1", "&Büro");
    // "Buchführung" opens a window, while "Textverarbeitung" runs WordProcessorClick directly,
    // after the exclusive check has passed.
    addCommands(officeMenu,
                {
                    withButton(hides(cmd("Buchfuehrung", "&Buchführung", QStringLiteral("FormBuchfuehrung"),
                                         Guard::Own)),
                               "Buchführung"),
                    withButton(runs(cmd("Textverarbeitung", "&Textverarbeitung", {}, Guard::Exclusive),
                                    [this] { WordProcessorClick(); }),
                               "Textverarbeitung"),
                });

    // Genetik-Modul
    QMenu* genetics = menu(nullptr, "GenetikModul1", "&Genetik-Modul");
    // The three absent genetics items still take their numbers, so "Partnerwahl" and the menus
    // after it are numbered as if they were present.
    addCommands(genetics, {
                              withButton(cmd("Inzuchtgrad", "&Inzuchtgrad", QStringLiteral("FormInzuchtgrad"),
                                             Guard::Exclusive, true),
                                         "Inzuchtgrad"),
                              absent(cmd("Genetik1", "&Genetik")),
                              absent(cmd("Gentabelle", "G&entabelle")),
                              absent(cmd("FarbGencodes", "&Farb-/Gencodes")),
                              sep(),
                              // The all-generation figures; made without cmd() so that the numbers of the
                              // menus after them stay as they are.
                              numbered(cmd("Partnerwahl", "&Partnerwahl", QStringLiteral("FormMateRanking"),
                                           Guard::Own),
                                       kTagMateRanking),
                              numbered(cmd("Zuchtgeschehen", "Inzucht im &Zuchtgeschehen",
                                           QStringLiteral("FormBreedFigures"), Guard::Own),
                                       kTagBreedFigures),
                          });

    // System
    QMenu* system = menu(nullptr, "System1", "S&ystem");
    // Both submenus take numbers from the counter before the commands inside them.
    QMenu* management = menu(system, "Systemverwaltung1", "System&verwaltung");
    addCommands(
        management,
        {
            cmd("Systemparameter", "&Systemparameter", QStringLiteral("FOptionen"), Guard::Exclusive, true),
            cmd("Anwenderdaten1", "&Anwenderdaten", QStringLiteral("Anwenderdaten"), Guard::Exclusive, true),
        });
    QMenu* daten = menu(system, "Datenverwaltung1", "&Datenverwaltung");
    addCommands(
        daten,
        {
            withButton(cmd("Rassen1", "&Rassen", QStringLiteral("Rassen"), Guard::Exclusive), "Rassen"),
            withButton(cmd("Farben1", "&Farben", QStringLiteral("FarbeForm"), Guard::Exclusive), "Fellfarbe"),
            withButton(
                cmd("Augenfarben1", "&Augenfarben", QStringLiteral("AugenfarbeForm"), Guard::Exclusive),
                "Augenfarben"),
            cmd("Fellart1", "F&ellart", QStringLiteral("FellartForm"), Guard::Exclusive),
            cmd("Titel1", "&Titel", QStringLiteral("TitelHundForm"), Guard::Exclusive),
            cmd("Status1", "&Status", QStringLiteral("StatusForm"), Guard::Exclusive),
            cmd("Merkmale1", "&Merkmale", QStringLiteral("FormMerkmale"), Guard::Exclusive),
            cmd("TopKatzen1", "T&op Katzen", QStringLiteral("FormTopKatzen"), Guard::Exclusive),
            cmd("FarbenStammbaumdruck", "Farben Stammbaum&druck", QStringLiteral("StbFarbeForm"),
                Guard::Exclusive),
            sep(),
            withButton(hides(cmd("Adressenverwaltung1", "Adressen&verwaltung",
                                 QStringLiteral("Adressenverwaltung"), Guard::Own)),
                       "Adressenverwaltung"),
            cmd("StatusAdressen1", "Status Adresse&n", QStringLiteral("FormStatusAdressen"),
                Guard::Exclusive),
            withButton(cmd("Apotheke1", "A&potheke", QStringLiteral("FormApotheke"), Guard::Exclusive),
                       "Apotheke"),
            // What is due, as at start. Made without cmd() so that the numbers of the items after it stay.
            [&] {
                // Has its own fixed number, so the counter is untouched and the items after it
                // keep their numbers. Passes true to showReminders and is blocked by any open
                // form.
                Command c;
                c.name = QStringLiteral("Erinnerungen");
                c.caption = QStringLiteral("Er&innerungen");
                c.tag = kTagReminders;
                c.guard = Guard::Exclusive;
                c.run = [this] { qv::program::showReminders(*this, true); };
                return c;
            }(),
        });
    // The edit, export and upload commands all open "FormOnlineDBInterface". runCommand tells them
    // apart by setting the window's "Modus" property from mode after the window exists.
    Command edit = hides(cmd("TierdatenbankEditieren", "&Tierdatenbank editieren",
                             QStringLiteral("FormOnlineDBInterface"), Guard::Own, true));
    edit.mode = QStringLiteral("edit");
    Command csv = hides(cmd("DatenexportCSV", "Datenexport -> &CSV- Datei",
                            QStringLiteral("FormOnlineDBInterface"), Guard::Own, true));
    csv.mode = QStringLiteral("export");
    addCommands(system, {
                            sep(),
                            edit,
                            csv,
                            sep(),
                            cmd("Datensicherung", "Daten&sicherung", QStringLiteral("FormDatensicherung"),
                                Guard::Exclusive, true),
                            cmd("Datenruecksicherung", "Datenr&ücksicherung",
                                QStringLiteral("FormDatenruecksicherung"), Guard::Exclusive, true),
                            cmd("Indexrekonstruktion1", "&Indexrekonstruktion",
                                QStringLiteral("FormIndexrekonstruktion"), Guard::Exclusive, true),
                            numbered(cmd("Registerpruefung", "&Registerprüfung",
                                         QStringLiteral("FormRegisterCheck"), Guard::Own),
                                     kTagRegisterCheck),
                            numbered(cmd("ImportCSV", "Im&port aus CSV-Datei",
                                         QStringLiteral("FormCsvImport"), Guard::Exclusive, true),
                                     kTagCsvImport),
                            sep(),
                            absent(cmd("Terminplaner", "Ter&minplaner")),
                            absent(cmd("Abkuerzungen", "A&bkürzungen")),
                            absent(cmd("Datenaustausch", "D&atenaustausch")),
                        });

    // Drucker
    QMenu* printer = menu(nullptr, "Drucker1", "&Drucker");
    // True when a print handler has been installed. It also decides whether the printing commands
    // count as built in updateCommandStates.
    const auto printPresent = [this] { return bool(printDispatch); };
    addCommands(printer, {
                             withButton(withKey(printing(runs(
                                                    cmd("Drucken1", "&Drucken"),
                                                    [this] { PrinterPrintClick(); }, printPresent)),
                                                QKeySequence::Print),
                                        "Drucken"),
                             runs(cmd("Druckereinrichtung", "Druckere&inrichtung..."),
                                  [this] { m_services->pageSetup(this); }),
                             runs(cmd("Schriftart1", "&Schriftart"), [this] { FontClick(); }),
                             sep(),
                         });
    // Each row holds the command name and the caption. DruckenClick maps the caption to a print
    // code through qv::printCodeFor, so a renamed caption changes which printout runs.
    const char* printItems[][2] = {
        {"Katzendaten", "Katzendaten"},
        {"KatzendatenListe", "Katzendaten - Liste"},
        {"Hundenamenliste", "Hundenamenliste"},
        {"Wurfmeldung", "Wurfmeldung"},
        {"TradRichten", "Trad. Richten"},
        {"TICARichten", "TICA-Richten"},
        {"CFARichten", "CFA-Richten"},
        {"Ausstellungsanmeldung", "Ausstellungsanmeldung"},
        {"AusstellungsanmeldungCFA", "Ausstellungsanmeldung CFA"},
        {"Wurfdaten", "Wurfdaten"},
        {"Jungtierliste", "Jungtierliste"},
        {"Gewichtstabelle", "Gewichtstabelle"},
        {"Deckbuch", "Deckbuch"},
        {"Deckschein", "Deckschein"},
    };
    // The cat edition's printouts are not part of the dog edition.
    const QStringList catPrintouts = {QStringLiteral("Wurfmeldung"), QStringLiteral("TICARichten"),
                                      QStringLiteral("CFARichten"),
                                      QStringLiteral("AusstellungsanmeldungCFA")};
    // Each row takes the next counted number in table order, including the rows made absent below.
    // Dropping a row would therefore renumber every later print item.
    for (const auto& item : printItems) {
        const QString caption = QString::fromUtf8(item[1]);
        Command c = printing(runs(
            cmd(item[0], item[1]), [this, caption] { DruckenClick(caption); }, printPresent));
        // absent() is applied after cmd(), so the skipped printouts keep their numbers.
        if (catPrintouts.contains(c.name)) c = absent(c);
        addCommands(printer, {c});
    }
    addCommands(printer, {
                             sep(),
                             printing(runs(
                                 cmd("StammbaumDeutsch", "Stammbaum (deutsch)"),
                                 [this] { printDispatch(PedigreePrintGerman); }, printPresent)),
                             printing(runs(
                                 cmd("StammbaumEnglish", "Stammbaum (english)"),
                                 [this] { printDispatch(PedigreePrintEnglish); }, printPresent)),
                             sep(),
                             absent(cmd("Titelbestaetigung", "Titelbestätigung")),
                             absent(cmd("Transferbescheinigung", "Transferbescheinigung")),
                         });
    // The hidden submenus still take numbers. Their object names are "Druck" plus the title
    // without spaces, so "Genmodul Ergebnis" becomes "DruckGenmodulErgebnis".
    for (const char* sub :
         {"Zuchtbuch", "Verein", "Ausstellungstermin", "Genmodul Ergebnis", "Zwingerregister", "Adresse"}) {
        QMenu* m = menu(printer, QByteArray("Druck").append(sub).replace(' ', "").constData(), sub);
        m->menuAction()->setVisible(false); // printouts without a function in the dog edition
    }

    // Internet
    QMenu* internet = menu(nullptr, "Internet1", "I&nternet");
    // Same window as the edit and export commands; the "upload" mode tells that window which job
    // to do.
    Command upload = hides(cmd("OnlineDatenbank", "Online - &Datenbank",
                               QStringLiteral("FormOnlineDBInterface"), Guard::Own, true));
    upload.mode = QStringLiteral("upload");
    // The three web entries share openWebPage and differ only in the page key. Any key other than
    // "News" or "Clouding" opens the base page itself.
    addCommands(internet,
                {
                    posts(cmd("HTMLStammbaum", "&HTML-Stammbaum erstellen",
                              QStringLiteral("FormHTMLStammbaum"), Guard::Exclusive, true)),
                    sep(),
                    runs(cmd("Homepage", "H&omepage"), [this] { openWebPage(QStringLiteral("Homepage")); }),
                    runs(cmd("News", "&News"), [this] { openWebPage(QStringLiteral("News")); }),
                    runs(cmd("ComputerClouding", "&Computer Clouding"),
                         [this] { openWebPage(QStringLiteral("Clouding")); }),
                    runs(cmd("EMail", "&E-Mail"), [this] { EMailClick(); }),
                    sep(),
                    runs(cmd("UpdateDownload", "&Update Download"), [this] { UpdateDownloadClick(); }),
                    upload,
                });

    // Fenster
    QMenu* window = menu(nullptr, "Fenster1", "&Fenster");
    // Window arrangement works directly on the MDI children and has no guard.
    addCommands(window, {
                            runs(cmd("Uebereinander", "Ü&bereinander"), [this] { cascadeWindows(); }),
                            runs(cmd("SymboleAnordnen", "&Symbole anordnen"), [this] { arrangeIcons(); }),
                        });

    // Hilfe
    QMenu* hilfe = menu(nullptr, "Hilfe1", "&Hilfe");
    // Help is opened through the services; "Info" opens the AboutBox window registered as a
    // factory at the end of this method.
    addCommands(hilfe, {
                           withButton(withKey(runs(cmd("Inhalt1", "&Inhalt"), [this] { helpContents(); }),
                                              QKeySequence::HelpContents),
                                      "Suche nach Schlüsselwort"),
                           cmd("Info1", "&Info...", QStringLiteral("AboutBox"), Guard::Exclusive),
                       });
    (void)animalPresent;

    // Windows this folder builds itself.
    setWindowFactory(
        QStringLiteral("FormIndexrekonstruktion"),
        [](qv::ProgramServices& services) -> QWidget* { return new qv::TFormIndexrekonstruktion(services); });
    // Registered here, so updateCommandStates treats "Info1" as built. The third label shows the
    // part of the main window title after the first '<' minus its last character: "Name <abc>"
    // gives "abc".
    setWindowFactory(QStringLiteral("AboutBox"), [this](qv::ProgramServices&) -> QWidget* {
        TPelvora& main = *this;
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Info"));
        auto* l = new QVBoxLayout(w);
        auto* title = new QLabel(QStringLiteral("<h2>Quenvora</h2>"), w);
        l->addWidget(title);
        l->addWidget(new QLabel(QStringLiteral("Zuchtverwaltung für Hundezüchter\nVersion 0.1"), w));
        l->addWidget(new QLabel(main.windowTitle().section(QLatin1Char('<'), 1).chopped(1), w));
        w->resize(320, 160);
        return w;
    });
}

// Has to run after buildMenus, because each button reuses the command action looked up by name. A
// name not found is skipped without a button.
void TPelvora::buildToolBar() {
    ToolBar = addToolBar(QStringLiteral("ToolBar"));
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar->setMovable(false);
    // The theme's size for tool bars, never smaller than 24 pixels.
    const int iconSize = std::max(24, style()->pixelMetric(QStyle::PM_ToolBarIconSize));
    ToolBar->setIconSize(QSize(iconSize, iconSize));
    struct Button {
        const char* command;
        const char* icon;
    };
    // Rows with null pointers become separators between the button groups.
    const QList<Button> buttons = {
        {"Neuaufnahme", "new-animal"},
        {"Duplizieren", "duplicate-animal"},
        {"Suchen", "search-animal"},
        {nullptr, nullptr},
        {"Verpaarungen", "matings"},
        {"Inzuchtgrad", "inbreeding"},
        {nullptr, nullptr},
        {"Zwingerregister", "kennel-register"},
        {"ZwingerregisterPrivat", "kennel-register-private"},
        {"Vereine", "clubs"},
        {"Ausstellungstermine", "show-dates"},
        {"Adressenverwaltung1", "address-book"},
        {nullptr, nullptr},
        {"Rassen1", "breeds"},
        {"Farben1", "colours"},
        {"Augenfarben1", "eye-colours"},
        {"Apotheke1", "pharmacy"},
        {nullptr, nullptr},
        {"Buchfuehrung", "bookkeeping"},
        {"Textverarbeitung", "word-processor"},
        {"Drucken1", "print"},
        {nullptr, nullptr},
        {"Inhalt1", "help"},
        {"Beenden", "exit"},
    };
    for (const Button& b : buttons) {
        if (!b.command) {
            ToolBar->addSeparator();
            continue;
        }
        QAction* a = action(QLatin1String(b.command));
        if (!a) continue;
        // The icon is set on the shared action, so the matching menu item shows the same picture.
        a->setIcon(toolIcon(QLatin1String(b.icon)));
        ToolBar->addAction(a);
    }
}

// Walks every registered command. Absent ones are hidden and disabled. A printing command counts
// as built when printDispatch is set; any other counts as built when it has no window, when a
// factory is registered for its window, or when that window is already open. available() can then
// only narrow the result.
void TPelvora::updateCommandStates() {
    for (auto it = m_commands.constBegin(); it != m_commands.constEnd(); ++it) {
        const Command& c = it.value();
        QAction* a = m_actions.value(c.name);
        if (!a || a->isSeparator()) continue;
        if (c.absent) {
            a->setVisible(false);
            a->setEnabled(false);
            continue;
        }
        // Example: "Partnerwahl" with no factory for "FormMateRanking" and no such window open is
        // not built, so it is disabled and its tool tip becomes the not-yet-available text.
        const bool built = c.printing ? bool(printDispatch)
                                      : c.window.isEmpty() || m_factories.contains(c.window) ||
                                            childWindow(c.window) != nullptr;
        bool on = built;
        if (c.available) on = on && c.available();
        a->setEnabled(on);
        // A command whose window or printout is still to come says so.
        const QString hint = built ? a->statusTip() : notYetAvailable();
        // Written only when it differs, so the tool tip is not reset on every refresh.
        if (a->toolTip() != hint) a->setToolTip(hint);
    }
}

// Order matters: the new-ancestor refusal comes first, then the guard on open forms, then the
// running inbreeding calculation. Only after those does the command's function run or its window
// open. An unknown name is ignored.
void TPelvora::runCommand(const QString& name) {
    const auto it = m_commands.constFind(name);
    if (it == m_commands.constEnd()) return;
    // Works on a copy, so the Command used below no longer depends on the map.
    const Command c = it.value();
    if (c.neuausStb && refusedWhileNewAncestor()) return;
    if (c.guard == Guard::Exclusive && CheckFormOpen() != 0) return;
    // Guard::Own asks only about the command's own window; Guard::Exclusive above asks about all
    // open forms.
    if (c.guard == Guard::Own && CheckFormOpen(c.window) != 0) return;
    if (name == QLatin1String("Inzuchtgrad") && InzuchtBerechne) return;
    // A command with a function never reaches the window code, even if a window is set. If its
    // availability check fails, the click does nothing at all.
    if (c.run) {
        if (!c.available || c.available()) c.run();
        return;
    }
    if (c.window.isEmpty()) return;
    // The address book opened a second time does nothing.
    if (c.window == QLatin1String("Adressenverwaltung") && isFormOpen(c.window)) return;
    // The animal input is saved and the list hidden before the window opens, so the new window
    // sees the saved record.
    if (c.postsAnimal && animalWindow()) animalWindow()->postInput();
    if (c.hidesList) pShowCats->hide();
    // Windows listed as fittable are resized or placed by FensterAnpassen and then fetched as an
    // existing child; all others go through openWindowNamed. Either call can yield null, which
    // skips the steps below.
    QWidget* w = qv::fittableWindows().contains(c.window) ? (FensterAnpassen(c.window), childWindow(c.window))
                                                          : openWindowNamed(c.window);
    if (w && !c.mode.isEmpty()) w->setProperty("Modus", c.mode);
    // When the system-parameter window closes, the animal window adapts to the edition setting;
    // nothing else reacts to that window here.
    if (w && name == QLatin1String("Systemparameter"))
        connect(w, &QObject::destroyed, this, [this] {
            if (animalWindow()) animalWindow()->adaptToEdition();
        });
}

// --- search and printing -------------------------------------------------------------------------------

void TPelvora::KatzeSuchen(bool fromMenu) {
    // From the menu, runCommand does not apply the new-ancestor check to "Suchen" (its neuausStb
    // is false), so it is done here. Other callers pass false and skip it.
    if (fromMenu && refusedWhileNewAncestor()) return;
    if (!m_services || !m_services->hasAnimalSearch() || CheckFormOpen() != 0) return;
    const std::optional<qv::AnimalChoice> hit = m_services->searchAnimal({}, this);
    // A cancelled search and a non-positive number both end here without changing anything.
    const int num = hit ? hit->number : 0;
    if (num <= 0) return;
    // While a new record is being entered, the found animal goes to the animal window and is not
    // displayed.
    if (m_globalData && m_globalData->NeuausStb) {
        // The animal window takes the animal for its new record (or refuses it with its reason).
        if (qv::AnimalWindow* tier = animalWindow()) tier->takeExistingAsParent(num);
        return;
    }
    qv::AnimalWindow* tier = animalWindow();
    if (!tier) return;
    // If one of these dependent windows is open, the animal window is not brought forward. The
    // animal is still loaded, so those windows can follow it.
    const bool dependentsOpen = isFormOpen(QStringLiteral("FormInzuchtgrad")) ||
                                isFormOpen(QStringLiteral("FormNachkommen")) ||
                                isFormOpen(QStringLiteral("FormStatistikMerkmaleStammbaum"));
    if (!dependentsOpen) tier->window()->show();
    // If the animal cannot be shown, the list, page and announcement keep the previous animal.
    if (!tier->showAnimal(num)) return;
    positionList(num);
    tier->refreshPage();
    m_services->announceCurrentAnimal(num);
}

void TPelvora::DruckenClick(const QString& itemCaption) {
    // The animal input is saved first so the printout uses the current data.
    if (refusedWhileNewAncestor() || !printDispatch) return;
    if (animalWindow()) animalWindow()->postInput();
    const int code = qv::printCodeFor(itemCaption);
    // An unknown caption gives a negative code, which keeps the previous Druckentag. The same
    // printout as last time is then dispatched again.
    if (code >= 0) Druckentag = code;
    printDispatch(Druckentag);
}

// Only animal pages 2 and 5 have a printout here; on any other page the command does nothing.
void TPelvora::PrinterPrintClick() {
    if (!printDispatch || !animalWindow()) return;
    const int page = animalWindow()->currentPage();
    if (page == 2)
        printDispatch(2);
    else if (page == 5)
        printDispatch(6);
}

// The dialog starts from the stored printer font family and size. Only an accepted dialog writes
// the choice back and persists it through saveFont; cancelling changes nothing.
void TPelvora::FontClick() {
    tsysteminfo& info = tsysteminfo::instance();
    bool ok = false;
    QFontDialog dialog(QFont(info.Schriftart, info.Schriftgroesse), this);
    dialog.setObjectName(QStringLiteral("PrinterFont"));
    ok = m_services->exec(dialog) == QDialog::Accepted;
    if (!ok) return;
    const QFont font = dialog.selectedFont();
    info.Schriftart = font.family();
    info.Schriftgroesse = font.pointSize();
    info.saveFont();
}

void TPelvora::helpContents() {
    m_services->showHelp(1001, this);
}

// --- outside programs ----------------------------------------------------------------------------------

void TPelvora::WordProcessorClick() {
    // The stored command line is handed to the injected startProgram hook when one is set,
    // otherwise to ProgramStarter. A failure message quotes the line as it was stored.
    const QString line = tsysteminfo::instance().Textverarbeitung;
    const bool started = startProgram ? startProgram(line) : qv::ProgramStarter::start(line);
    if (!started)
        MessageService::showText(MessageService::bilingual(
                                     QStringLiteral("Die Textverarbeitung konnte nicht gestartet werden: %1"),
                                     QStringLiteral("The word processor could not be started: %1"))
                                     .arg(line),
                                 MessageService::Kind::Error, MessageService::Ok, this);
}

void TPelvora::openWebPage(const QString& which) {
    // With no base page set, the user gets a notice instead of an empty address.
    const QString base = tsysteminfo::instance().MakerPage.trimmed();
    if (base.isEmpty()) {
        MessageService::showText(
            MessageService::bilingual(
                QStringLiteral("Es ist keine Internetseite des Herstellers eingestellt."),
                QStringLiteral("No web page of the maker is set.")),
            MessageService::Kind::Information, MessageService::Ok, this);
        return;
    }
    // fromUserInput accepts a bare host name and adds a scheme. resolved() follows relative-URL
    // rules: a base path ending in '/' gets "news/" appended, while a base whose last segment has
    // no trailing slash has that segment replaced.
    QUrl url = QUrl::fromUserInput(base);
    // The news and cloud pages lie below the maker's home page.
    if (which == QLatin1String("News"))
        url = url.resolved(QUrl(QStringLiteral("news/")));
    else if (which == QLatin1String("Clouding"))
        url = url.resolved(QUrl(QStringLiteral("cloud/")));
    m_services->openUrl(url);
}

void TPelvora::EMailClick() {
    const tsysteminfo& info = tsysteminfo::instance();
    const QString address = info.SupportAddress.trimmed();
    if (address.isEmpty()) {
        MessageService::showText(
            MessageService::bilingual(QStringLiteral("Es ist keine Support-Adresse eingestellt."),
                                      QStringLiteral("No support address is set.")),
            MessageService::Kind::Information, MessageService::Ok, this);
        return;
    }
    QString customer;
    QString firstName;
    QString name;
    // Only the first record of the user's own data is read. A closed or empty table leaves the
    // three fields empty, so the subject ends in a space and the body ends in a single space.
    if (TableEigeneDaten && TableEigeneDaten->isOpen()) {
        TableEigeneDaten->first();
        if (!TableEigeneDaten->eof()) {
            // The field named "Update" supplies the value put after the program name in the
            // subject.
            customer = TableEigeneDaten->fieldByName(QStringLiteral("Update")).asString();
            firstName = TableEigeneDaten->fieldByName(QStringLiteral("Vorname")).asString();
            name = TableEigeneDaten->fieldByName(QStringLiteral("Name")).asString();
        }
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // QUrlQuery encodes the subject and the multi-line body, so line breaks and spaces reach the
    // mail program intact.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Quenvora %1").arg(customer));
    query.addQueryItem(QStringLiteral("body"),
                       MessageService::bilingual(QStringLiteral("Hallo Quenvora-Team,"),
                                                 QStringLiteral("Hello Quenvora team,")) +
                           QStringLiteral("\n\n\n") + firstName + QLatin1Char(' ') + name);
    url.setQuery(query);
    m_services->openUrl(url);
}

// The download target is always the data folder joined with the fixed file name from
// BreedListDownload.
QString TPelvora::breedListFile() const {
    return QDir(m_paths.dataDir()).filePath(QLatin1String(qv::BreedListDownload::FileName));
}

void TPelvora::UpdateDownloadClick() {
    const QString address = tsysteminfo::instance().BreedList.trimmed();
    if (address.isEmpty()) {
        MessageService::showText(
            MessageService::bilingual(QStringLiteral("Es ist keine Adresse für die Rassenliste eingestellt."),
                                      QStringLiteral("No address for the breed list is set.")),
            MessageService::Kind::Information, MessageService::Ok, this);
        return;
    }
    // run() blocks, so the wait cursor is shown for the whole download. It is restored before any
    // message, so the message box never shows the busy cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qv::BreedListDownload download;
    const auto outcome = download.run(QUrl::fromUserInput(address), breedListFile());
    QApplication::restoreOverrideCursor();
    QString text;
    // Only success and a missing connection have their own text; every other outcome gets the
    // general failure message.
    switch (outcome) {
    case qv::BreedListDownload::Outcome::Success:
        text = QStringLiteral("Update download erfolgreich beendet!");
        break;
    case qv::BreedListDownload::Outcome::NoConnection:
        text = QStringLiteral("Keine Internet-Verbindung vorhanden!");
        break;
    default:
        text = QStringLiteral("Update konnte nicht downgeloaded werden!");
        break;
    }
    MessageService::showText(text, MessageService::Kind::Information, MessageService::Ok, this);
}
