#include "Pelvora.h"
#include "ReminderIndicator.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/StoragePedigreeSource.h"
#include "storage/Catalogue.h"
#include "storage/TableNames.h"
#include <QDialog>

#include "controls/DBError.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageData.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "platform/Help.h"
#include "platform/SingleInstance.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/Upgrade.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

using qv::MessageService;

namespace {

QRect workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

// Reports a storage error of one of the main window's tables through the error dialog; before the
// register is open (and so before the services exist) the error is told as text.
void reportError(TPelvora* main, const std::exception& e, const QString& file) {
    if (main->hasServices())
        main->services().storageError(e, file, main);
    else
        MessageService::showText(qv::DataSource::errorText(e), MessageService::Kind::Error,
                                 MessageService::Ok, main);
}

} // namespace

namespace {
constexpr int TagAnimalCount = 2150; // the status line's "Anzahl Katzen :"
}

TPelvora::TPelvora(const qv::Paths& paths, QWidget* parent) : QMainWindow(parent), m_paths(paths) {
    setObjectName(QStringLiteral("Pelvora"));
    setWindowTitle(QStringLiteral("Quenvora"));
    resize(1024, 720);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("ClientArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setBackground(QColor(0x6b, 0x7f, 0x8e));

    buildListPane();
    SplitterMain = new QSplitter(Qt::Horizontal, this);
    SplitterMain->setObjectName(QStringLiteral("Splitter1"));
    SplitterMain->addWidget(pShowCats);
    SplitterMain->addWidget(m_mdi);
    SplitterMain->setStretchFactor(0, 0);
    SplitterMain->setStretchFactor(1, 1);
    SplitterMain->setSizes({260, 760});
    SplitterMain->setChildrenCollapsible(false);
    setCentralWidget(SplitterMain);

    StatusHint = new QLabel(this);
    StatusHint->setObjectName(QStringLiteral("StatusHint"));
    LabelCount = new QLabel(QStringLiteral("Anzahl Katzen :"), this);
    LabelCount->setObjectName(QStringLiteral("LabelAnzahl"));
    LabelCount->setMinimumWidth(150);
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    statusBar()->addWidget(StatusHint, 1);
    statusBar()->addPermanentWidget(LabelCount);

    buildMenus();
    buildToolBar();
    updateCommandStates();
    // Every child window that becomes active asks the guard, which brings an open exclusive window to
    // the front with its message; the exclusive windows themselves are what it guards.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub && sub->widget()) windowActivated(sub->widget());
    });
}

TPelvora::~TPelvora() {
    // Everything that holds a view of the database goes before the database itself, the long-lived
    // dialogs of the start (searches, calendar) among them.
    qApp->removeEventFilter(this);
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
    qv::DataSource::setDefaultErrorHandler({}); // it shows the error dialog over this window
    // A freed window takes itself off the list, so the list is walked as a copy.
    const QList<QPointer<QWidget>> children = m_children;
    m_children.clear();
    for (const QPointer<QWidget>& w : children)
        delete w.data();
    delete m_globalData;
    m_globalData = nullptr;
    m_services.reset();
    if (DBGrid1) DBGrid1->setDataSource(nullptr);
    if (DataSourceList) DataSourceList->setTable(nullptr);
    for (auto* t : {&TableAnzeige, &TableEigeneDaten, &TableZusatz, &TableTopKatze, &TableKatzeMerkmal,
                    &TableMerkmale, &TableStbFarbe, &TableTitel, &TableTitelQV})
        t->reset();
    m_db.reset();
}

// --- creation ------------------------------------------------------------------------------------------

bool TPelvora::FormCreate(bool programEnd, qv::SingleInstance* lock) {
    InzuchtBerechne = false;
    ProgrammEnde = false;
    if (programEnd) return false;
    indexrekonstruktion = false;
    StatusAdressen = false;
    hoeheBalken = (ToolBar ? ToolBar->sizeHint().height() : 0) + statusBar()->sizeHint().height() + 4;
    if (QAction* a = action(QStringLiteral("Fellart1"))) a->setVisible(true);
    if (QAction* a = action(QStringLiteral("TitelLschen1"))) a->setVisible(false);

    tsysteminfo& info = tsysteminfo::load(workArea());
    info.loadUpdate();
    // The interface language is known from here on, for every text before the language rows are read.
    applyLanguage(info);

    // The home folder belongs to one running program at a time; the lock is what the storage session's
    // shared directories were.
    const bool busy = lock && !lock->isHeld() && !lock->tryAcquire();
    if (!busy) {
        try {
            m_db = std::make_unique<qv::Database>();
            m_db->open(m_paths.dataDir());
        } catch (const qv::EngineError& e) {
            m_db.reset();
            if (e.code() != qv::EngineCode::TableBusy) {
                reportError(this, e, qv::catalogue::fileNameOf(qv::tables::catstamm));
                ProgrammEnde = true;
                return false;
            }
        }
    }
    if (!m_db) {
        MessageService::showText(MessageService::bilingual(QStringLiteral("Verzeichnis ist in Benutzung!"),
                                                           QStringLiteral("Directory is busy!")),
                                 MessageService::Kind::Error);
        ProgrammEnde = true;
        return false;
    }

    m_db->registerPassword(info.TablePassword);
    m_services = std::make_unique<qv::ProgramServices>(*m_db, info);
    m_services->setHost(this);
    Load_LastCats();
    Create_LastCatsMenues();
    Dateienoeffnen();

    if (!qv::Help::available())
        m_services->message(179, MessageService::Kind::Error, MessageService::Ok,
                            QStringLiteral("\n") + qv::Help::indexPage());

    TableEigeneDaten = std::make_unique<qv::Table>(*m_db, qv::tables::eigen);
    {
        qv::Upgrade upgrade(
            *m_db, [this](const std::exception& e, const QString& f) { reportError(this, e, f); },
            [](int n) { MessageService::show(n, MessageService::Kind::Error); });
        if (!upgrade.openOwnData(TableEigeneDaten.get())) return false;
    }
    if (!TableEigeneDaten->isOpen()) return false;

    // The caption names the user once the own data hold a name.
    const QString own = m_services->ownData().displayName().trimmed();
    setWindowTitle(own.isEmpty() ? QStringLiteral("Quenvora")
                                 : QStringLiteral("Quenvora  <") + own + QLatin1Char('>'));
    QIcon icon(m_paths.inHome(QStringLiteral("DOG.ICO")));
    if (!icon.isNull() && !icon.availableSizes().isEmpty()) setWindowIcon(icon);
    m_plainIcon = windowIcon();

    Reminders = new qv::ReminderIndicator(*m_services, this);
    // Left of the animal count.
    statusBar()->removeWidget(LabelCount);
    statusBar()->addPermanentWidget(Reminders);
    statusBar()->addPermanentWidget(LabelCount);
    LabelCount->show();
    connect(Reminders, &qv::ReminderIndicator::clicked, this,
            [this] { runCommand(QStringLiteral("Erinnerungen")); });
    connect(Reminders, &qv::ReminderIndicator::countChanged, this,
            [this](int due) { setWindowIcon(qv::ReminderIndicator::badged(m_plainIcon, due)); });

    // The mouse wheel on lookup combo boxes and the hint display.
    qApp->installEventFilter(this);
    return true;
}

void TPelvora::Dateienoeffnen() {
    auto reporter = [this](const std::exception& e, const QString& f) { reportError(this, e, f); };
    TableAnzeige = std::make_unique<qv::Table>(*m_db, qv::tables::catstamm);
    TableZusatz = std::make_unique<qv::Table>(*m_db, qv::tables::zusatz);
    TableTopKatze = std::make_unique<qv::Table>(*m_db, qv::tables::topkatze);
    TableKatzeMerkmal = std::make_unique<qv::Table>(*m_db, qv::tables::katzemerkmal);
    TableMerkmale = std::make_unique<qv::Table>(*m_db, qv::tables::merkmale);
    TableStbFarbe = std::make_unique<qv::Table>(*m_db, qv::tables::stbfarbe);
    TableTitel = std::make_unique<qv::Table>(*m_db, qv::tables::titel);
    TableTitelQV = std::make_unique<qv::Table>(*m_db, qv::tables::titelbez);
    TableAnzeige->setIndexName(QStringLiteral("Nameidx"));
    TableTopKatze->setIndexName(QStringLiteral("Katze"));
    TableKatzeMerkmal->setIndexName(QStringLiteral("Katze"));
    TableMerkmale->setReadOnly(true);

    qv::Upgrade upgrade(*m_db, reporter, [](int n) { MessageService::show(n, MessageService::Kind::Error); });
    // The shipped texts come into the folder before the tables that show them are opened.
    upgrade.setLanguageRefresh([reporter](qv::Database& db) {
        try {
            qv::LanguageData::load(db);
        } catch (const std::exception& e) {
            reporter(e, qv::catalogue::fileNameOf(qv::tables::sprache));
        }
    });
    qv::Upgrade::MainTables tables;
    tables.topAnimal = TableTopKatze.get();
    tables.merkmale = TableMerkmale.get();
    tables.animalTrait = TableKatzeMerkmal.get();
    tables.animalList = TableAnzeige.get();
    tables.zusatz = TableZusatz.get();
    upgrade.openMainWindowTables(tables);
    // The texts are read into memory once; the rows are what every window translates itself with.
    try {
        qv::LanguageService::instance().openLanguage(*m_db);
    } catch (const std::exception& e) {
        reporter(e, qv::catalogue::fileNameOf(qv::tables::sprache));
    }
    try {
        qv::LanguageService::instance().openMessages(*m_db);
    } catch (const std::exception& e) {
        reporter(e, qv::catalogue::fileNameOf(qv::tables::sprmel));
    }
    for (qv::Table* t : {TableStbFarbe.get(), TableTitel.get(), TableTitelQV.get()}) {
        try {
            t->open();
        } catch (const std::exception& e) {
            reporter(e, t->tableName());
        }
    }
    DataSourceList->setTable(TableAnzeige.get());
    m_coloursLoaded = false;
}

// --- applying the settings -----------------------------------------------------------------------------

int TPelvora::applyLanguage(const tsysteminfo& info) {
    const int base = info.Sprache == TSprache::Englisch       ? qv::BaseEnglish
                     : info.Sprache == TSprache::Hollaendisch ? qv::BaseDutch
                                                              : qv::BaseGerman;
    qv::SprachBasis = base;
    qv::ensureQtTranslations(base);
    qv::applyInterfaceLocale(base);
    return base;
}

void TPelvora::setzen() {
    tsysteminfo& info = tsysteminfo::instance();
    pShowCats->setVisible(info.Anzeigen);
    if (info.Anzeigen && TableAnzeige) {
        const bool callName = tsysteminfo::listShowsCallName(info.index);
        QList<qv::DBGridColumn> columns;
        if (callName)
            columns << qv::DBGridColumn{QStringLiteral("Rufname"), QStringLiteral("Rufname"), 170, true};
        else
            columns << qv::DBGridColumn{QStringLiteral("Name"), QStringLiteral("Name"), 170, true};
        columns << qv::DBGridColumn{QStringLiteral("Status"), QStringLiteral("Status"), 48, true};
        try {
            TableAnzeige->close();
            TableAnzeige->setIndexName(info.index);
            const QString filter = tsysteminfo::statusFilter(info.Status);
            TableAnzeige->setFilter(filter);
            TableAnzeige->setFiltered(!filter.isEmpty());
            TableAnzeige->open();
        } catch (const std::exception& e) {
            reportError(this, e, qv::catalogue::fileNameOf(qv::tables::catstamm));
        }
        DBGrid1->setColumns(columns);
        reloadList();
        if (animalWindow() && TableAnzeige->isOpen())
            if (const int num = listNumber()) animalWindow()->showAnimal(num);
    }
    if (animalWindow()) animalWindow()->setOrder(info.indexStammdaten);
    info.applyWithoutWindow(); // order arrays; inbreeding generations raised to at least 3

    const qv::WindowPlacement place = tsysteminfo::windowPlacement(info.Aufloesung, workArea());
    if (place.maximized) {
        resize(workArea().size());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        if (place.movePosition) move(place.position);
        if (place.resize) resize(place.size);
    }
    if (animalWindow()) animalWindow()->adaptToEdition();
    // The printer font (Schriftart, Schriftgroesse) is read by the printing objects from the settings.

    // The language rows apply in German too: they name dogs where the designed texts name cats.
    qv::FormulareUebersetzen(applyLanguage(info));
    setAnimalCount(m_animalCount);
    // The litter registration and the "Genetik" button belong to the cat edition, which shows them in
    // German only; the dog edition never shows them.
    updateCommandStates();
}

// --- the guard and child windows ------------------------------------------------------------------------

int TPelvora::CheckFormOpen(const QString& mode) {
    if (ProgrammEnde) return 10;
    const int result = qv::exclusiveResult([this](const QString& n) { return isFormOpen(n); }, mode);
    if (result == 0) return 0;
    if (mode == QLatin1String("bringtofront") && m_mdi->activeSubWindow()) {
        const QString wanted = qv::exclusiveWindowName(result).toLower();
        const QList<QMdiSubWindow*> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
        for (int i = subs.size() - 1; i >= 0; --i) {
            QWidget* w = subs[i]->widget();
            if (w && w->objectName().toLower() == wanted) {
                m_mdi->setActiveSubWindow(subs[i]);
                subs[i]->raise();
                break;
            }
        }
    }
    if (mode != QLatin1String("ohneMeldung"))
        MessageService::show(result, MessageService::Kind::Information, MessageService::Ok, {}, this);
    return result;
}

void TPelvora::setWindowFactory(const QString& name, WindowFactory factory) {
    m_factories.insert(name, std::move(factory));
    updateCommandStates();
}

QWidget* TPelvora::registerChildWindow(QWidget* window, const QString& name) {
    window->setObjectName(name);
    bool inArea = false;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() == window) inArea = true;
    if (!inArea && !window->isWindow()) {
        // A plain widget becomes a child window of the client area; closing it frees it.
        QMdiSubWindow* sub = m_mdi->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_DeleteOnClose);
    } else if (!inArea && window->parent() == nullptr) {
        QMdiSubWindow* sub = m_mdi->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_children.append(window);
    connect(window, &QObject::destroyed, this, [this] {
        m_children.removeAll(QPointer<QWidget>());
        updateCommandStates();
    });
    return window;
}

QWidget* TPelvora::childWindow(const QString& name) const {
    for (const QPointer<QWidget>& w : m_children)
        if (w && w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QStringList TPelvora::openWindowNames() const {
    QStringList names;
    for (const QPointer<QWidget>& w : m_children)
        if (w) names << w->objectName();
    return names;
}

QWidget* TPelvora::openWindowNamed(const QString& name) {
    if (QWidget* open = childWindow(name)) {
        for (QMdiSubWindow* sub : m_mdi->subWindowList())
            if (sub->widget() == open) {
                sub->showNormal();
                m_mdi->setActiveSubWindow(sub);
            }
        open->show();
        open->raise();
        return open;
    }
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd()) return nullptr;
    QWidget* w = (*factory)(*m_services);
    if (!w) return nullptr;
    registerChildWindow(w, name);
    w->show();
    bool exclusive = false;
    for (const qv::ExclusiveWindow& f : qv::exclusiveWindows())
        exclusive = exclusive || name.compare(f.name, Qt::CaseInsensitive) == 0;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() == w) {
            if (exclusive) {
                // An exclusive window works alone: it takes the whole client area (and keeps it when
                // the area changes, see fitExclusiveWindows).
                sub->setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
            } else if (sub->x() < 0 || sub->y() < 0) {
                sub->move(qMax(0, sub->x()), qMax(0, sub->y()));
            }
            m_mdi->setActiveSubWindow(sub);
        }
    return w;
}

void TPelvora::FensterAnpassen(const QString& name) {
    if (ProgrammEnde) return;
    if (!name.isEmpty()) openWindowNamed(name);
    if (!tsysteminfo::instance().Fenstergroesse) return;
    m_mdi->cascadeSubWindows();
    fitChildWindows();
}

void TPelvora::fitChildWindows() {
    // The client area is the space beside the list pane, below the tool bar and above the status line,
    // so the windows are fitted to it directly.
    const QSize area = m_mdi->viewport()->size();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        QWidget* w = sub->widget();
        if (!w) continue;
        // A window never starts outside the client area's left or top edge.
        if (sub->x() < 0 || sub->y() < 0) sub->move(qMax(0, sub->x()), qMax(0, sub->y()));
        if (animalWindow() && w == animalWindow()->window()) {
            // The animal window, the hub of the program, takes the whole client area.
            sub->move(0, 0);
            sub->resize(area.expandedTo(sub->minimumSizeHint()));
            continue;
        }
        const QString n = w->objectName();
        const int height = area.height() - sub->y();
        if (qv::fitWidthAndHeight().contains(n))
            sub->resize(area.width() - sub->x(), height);
        else if (qv::fitHeightOnly().contains(n))
            sub->resize(sub->width(), height);
    }
}

void TPelvora::cascadeWindows() {
    if (CheckFormOpen(QStringLiteral("ohneMeldung")) != 0) return;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!animalWindow() || sub->widget() != animalWindow()->window()) sub->raise();
    m_mdi->cascadeSubWindows();
    if (tsysteminfo::instance().Fenstergroesse) fitChildWindows();
}

void TPelvora::arrangeIcons() {
    if (CheckFormOpen(QStringLiteral("ohneMeldung")) != 0) return;
    // The minimised child windows line up along the bottom of the client area.
    int x = 0;
    const int bottom = m_mdi->viewport()->height();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void TPelvora::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!m_mdi) return;
    if (tsysteminfo::instance().Fenstergroesse && CheckFormOpen(QStringLiteral("ohneMeldung")) == 0)
        fitChildWindows();
    const QSize area = m_mdi->viewport()->size();
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        for (const qv::ExclusiveWindow& f : qv::exclusiveWindows())
            if (sub->widget() && sub->widget()->objectName() == f.name)
                sub->setGeometry(0, 0, area.width(), area.height());
}

// --- the animal window ---------------------------------------------------------------------------------

qv::AnimalWindow* TPelvora::animalWindow() const {
    return m_services ? m_services->animalWindow() : nullptr;
}

void TPelvora::setGlobalData(TDatenGlobal* module) {
    m_globalData = module;
    if (m_services) m_services->setGlobalData(module);
}

bool TPelvora::refusedWhileNewAncestor() {
    return m_services && m_services->newAncestorLock(this);
}

// --- the window host -----------------------------------------------------------------------------------

void TPelvora::windowActivated(QWidget* window) {
    // While a child window closes, the windows that come to the front are not asked to give way to it.
    if (!window || ProgrammEnde || m_closingWindows > 0) return;
    for (const qv::ExclusiveWindow& f : qv::exclusiveWindows())
        if (window->objectName().compare(f.name, Qt::CaseInsensitive) == 0) return;
    CheckFormOpen(QStringLiteral("bringtofront"));
}

QWidget* TPelvora::openWindow(const QString& name) {
    return openWindowNamed(name);
}

void TPelvora::showAnimalList(bool visible) {
    if (pShowCats) pShowCats->setVisible(visible && tsysteminfo::instance().Anzeigen);
}

QSize TPelvora::clientSize() const {
    return m_mdi->viewport()->size();
}

void TPelvora::endAfterRepair() {
    indexrekonstruktion = true;
    // Ends after the caller's own work is done, with the restart notice of the closing.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TPelvora::animalListChanged(int number) {
    reloadList();
    if (number > 0) positionList(number);
}

void TPelvora::clearCatTitles() {
    // Refused while an ancestor is entered from the pedigree (the command's guard); asks before clearing.
    if (!animalWindow()) return;
    if (qv::MessageService::show(18, qv::MessageService::Kind::Warning,
                                 qv::MessageService::Yes | qv::MessageService::No, {},
                                 this) != qv::MessageService::Yes)
        return;
    animalWindow()->clearCatTitles();
}

void TPelvora::ownDataChanged() {
    // The own-data and club tables are read again, and the caption names the user anew.
    for (qv::Table* t : {TableEigeneDaten.get(), TableZusatz.get()}) {
        if (!t || !t->isOpen()) continue;
        try {
            t->refresh();
        } catch (const std::exception& e) {
            reportError(this, e, t->tableName());
        }
    }
    const QString own = m_services ? m_services->ownData().displayName().trimmed() : QString();
    setWindowTitle(own.isEmpty() ? QStringLiteral("Quenvora")
                                 : QStringLiteral("Quenvora  <") + own + QLatin1Char('>'));
}

void TPelvora::topAnimalsChanged() {
    // The slots were saved: the top-animal table and the list's colours are read again.
    try {
        if (TableTopKatze && TableTopKatze->isOpen()) TableTopKatze->refresh();
    } catch (const std::exception& e) {
        reportError(this, e, TableTopKatze->tableName());
    }
    reloadList();
}

std::optional<int> TPelvora::topAnimalColour(int number) {
    if (!TableTopKatze || !TableTopKatze->isOpen() || number <= 0) return std::nullopt;
    try {
        if (!TableTopKatze->locate(QStringLiteral("Katze"), {number})) return std::nullopt;
        qv::Field& f = TableTopKatze->fieldByName(QStringLiteral("Farbe"));
        return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
    } catch (const std::exception& e) {
        reportError(this, e, TableTopKatze->tableName());
        return std::nullopt;
    }
}

void TPelvora::setAnimalCount(int anzahl) {
    m_animalCount = anzahl;
    // The label is part of the status line's text, so it is taken from the language table here.
    QString label = QStringLiteral("Anzahl Hunde :");
    const QString translated = qv::SprachText(TagAnimalCount);
    if (!translated.isEmpty()) label = translated;
    LabelCount->setText(QStringLiteral("%1 %2").arg(label).arg(anzahl));
}

// --- shut-down -----------------------------------------------------------------------------------------

void TPelvora::FileExit() {
    if (refusedWhileNewAncestor()) return;
    close();
}

void TPelvora::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool TPelvora::FormClose() {
    ProgrammEnde = true;
    if (indexrekonstruktion) {
        MessageService::showText(
            MessageService::bilingual(QStringLiteral("Programm wird beendet! Bitte neu starten!"),
                                      QStringLiteral("Program is closed! Please restart!")),
            MessageService::Kind::Information, MessageService::Ok, this);
    } else {
        const int answer =
            qv::LanguageService::instance().isMessagesOpen()
                ? MessageService::show(16, MessageService::Kind::Warning,
                                       MessageService::Yes | MessageService::No, {}, this)
                : MessageService::showText(MessageService::bilingual(QStringLiteral("Programm beenden!"),
                                                                     QStringLiteral("Exit program!")),
                                           MessageService::Kind::Warning,
                                           MessageService::Yes | MessageService::No, this);
        if (answer != MessageService::Yes) {
            ProgrammEnde = false;
            return false;
        }
    }
    tsysteminfo& info = tsysteminfo::instance();
    if (info.Aufloesung.contains(QLatin1String("Angepasst")) && !isMaximized())
        info.AufloesungSpeichern(width(), height());
    closeAll();
    return true;
}

void TPelvora::closeAll() {
    // Every child window posts its pending input when it closes; the animal window goes last.
    for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(m_children))
        if (w && (!animalWindow() || w != animalWindow()->window())) w->close();
    for (qv::Table* t : {TableAnzeige.get(), TableEigeneDaten.get(), TableZusatz.get()}) {
        if (!t) continue;
        try {
            t->close();
        } catch (const std::exception& e) {
            reportError(this, e, t->tableName());
        }
    }
    if (animalWindow()) animalWindow()->window()->close();
}

void TPelvora::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) suchName.clear();
    // Coming back to the program (from another program or a day later) shows what is due now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateReminderCount();
    QMainWindow::changeEvent(event);
}

void TPelvora::updateReminderCount() {
    if (Reminders) Reminders->refresh();
}

void TPelvora::ShowHint(const QString& hint) {
    StatusHint->setText(hint);
}
