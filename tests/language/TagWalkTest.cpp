// Every window and report of the program, walked for the rows of the language table its tagged elements
// need: each element's own row and the rows its list items take, in German, English and Dutch. The walk
// runs on a fresh home folder with the shipped language texts, so a tag added to a window without its
// rows fails here with the window, the element and the missing number. A second walk translates each
// window to English and Dutch and back, and checks that the captions change, that none becomes empty,
// and that German brings back every German text.

#include "../app/AppFixture.h"

#include "ServicesFixture.h"
#include "app/FOptionen.h"
#include "app/Intro.h"
#include "controls/DBError.h"
#include "controls/DBNavigatorBar.h"
#include "language/LanguageData.h"
#include "language/Translator.h"
#include "maintenance/FormCsvImport.h"
#include "maintenance/FormDatenruecksicherung.h"
#include "maintenance/FormDatensicherung.h"
#include "maintenance/FormIndexrekonstruktion.h"
#include "maintenance/FormOnlineDBInterface.h"
#include "maintenance/FormRegisterCheck.h"
#include "maintenance/FormSuchen_Ersetzen.h"
#include "office/AddressReports.h"
#include "office/Adressenverwaltung.h"
#include "office/Anwenderdaten.h"
#include "office/BookkeepingEvaluationPage.h"
#include "office/BookkeepingTags.h"
#include "office/FormAdressegefunden.h"
#include "office/FormApotheke.h"
#include "office/FormAusstellungstermine.h"
#include "office/FormBuchfuehrung.h"
#include "office/FormStatusAdressen.h"
#include "office/FormVereine.h"
#include "office/FormWarnungen.h"
#include "office/FormZwingerregister.h"
#include "office/StatistikDlg.h"
#include "office/SuchenAdrDlg.h"
#include "office/ZwinSuchDlg.h"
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
#include "pedigree/ReportInzucht.h"
#include "pedigree/StbFarbeForm.h"
#include "pedigree/StoragePedigreeSource.h"
#include "printouts/CfaEntryReport.h"
#include "printouts/FormMeldeformularCFA.h"
#include "printouts/FormMeldeformularHund.h"
#include "printouts/FormWurfmeldung.h"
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
#include "register/TraitListReport.h"
#include "statistics/FormStatistikMerkmaleDatei.h"
#include "statistics/FormStatistikMerkmaleStammbaum.h"

#include "QtTestMain.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace qv;

namespace {

// The three language bases in the order German, English, Dutch; spotChecks relies on this order,
// because the QStringList of texts in each of its rows is indexed the same way.
constexpr int kBases[] = {BaseGerman, BaseEnglish, BaseDutch};

// Any base that is neither English nor Dutch reads "German", so an unexpected row block is
// reported under the German name and not as an error of its own.
QString languageName(int base) {
    return base == BaseEnglish ? QStringLiteral("English")
           : base == BaseDutch ? QStringLiteral("Dutch")
                               : QStringLiteral("German");
}

// The tagged elements of a window, walked as the translator walks them.
QList<QObject*> taggedElementsOf(QWidget* window) {
    // Keeps only the objects and drops tag, path and items, in the order taggedElements returns
    // them; translationSwitchesCaptions depends on that order staying the same between its
    // readings, since it pairs texts by index.
    QList<QObject*> out;
    for (const TaggedElement& e : taggedElements(window))
        out << e.object;
    return out;
}

// Builds a readable location from the element up to the window (the window itself excluded): each
// step uses its objectName, or its class name when it has none. For example, a button "Suchen"
// inside an unnamed QGroupBox of TSuchenDlg gives "TSuchenDlg/QGroupBox/Suchen". If the object is
// the window itself, the result ends in a bare slash.
QString path(QObject* o, QWidget* window) {
    QStringList parts;
    for (QObject* p = o; p && p != window; p = p->parent())
        parts.prepend(p->objectName().isEmpty() ? QLatin1String(p->metaObject()->className())
                                                : p->objectName());
    return QStringLiteral("%1/%2").arg(QLatin1String(window->metaObject()->className()), parts.join(u'/'));
}

// A QTabWidget keeps its pages in an internal QStackedWidget, so a page's parent is the stack and
// the stack's parent is the tab widget. The indexOf check makes sure the widget really is one of
// that tab widget's pages; anything else returns nullptr.
QTabWidget* tabWidgetOfPage(QWidget* w) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

// What a person sees of an element: its caption, or for list elements the item texts.
QString visible(QObject* o) {
    // Actions and menus are checked before the window test because a QMenu is a popup widget and
    // counts as a window, which would give its empty window title instead of its menu title.
    // Separators read as empty, so the translation walk never counts them as emptied.
    if (auto* a = qobject_cast<QAction*>(o)) return a->isSeparator() ? QString() : a->text();
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    auto* w = qobject_cast<QWidget*>(o);
    // Tagged objects that are neither actions nor widgets expose their text only through the
    // "displayLabel" property; a missing property reads as an empty string.
    if (!w) return o->property("displayLabel").toString();
    // A window shows its title, and a tab page shows the caption on its tab rather than any text
    // of its own.
    if (w->isWindow()) return w->windowTitle();
    if (QTabWidget* tabs = tabWidgetOfPage(w)) return tabs->tabText(tabs->indexOf(w));
    QStringList items;
    // Tab widgets and tab bars report all tab captions joined by '|', e.g. "Suche|Neu|A-Z"; with
    // zero tabs the list stays empty and the checks below are tried.
    if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i)
            items << t->tabText(i);
    if (auto* t = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i)
            items << t->tabText(i);
    if (!items.isEmpty()) return items.join(u'|');
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    // A group box reads as its title followed by its direct radio buttons, e.g.
    // "Geschlecht|m|w|m/k|w/k"; radio buttons nested in further containers are not included.
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        QStringList t{g->title()};
        for (QRadioButton* r : g->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            t << r->text();
        return t.join(u'|');
    }
    // Other list elements publish their item texts in an "items" property; anything else falls
    // back to its tooltip, which is empty when none is set.
    if (w->property("items").isValid()) return w->property("items").toStringList().join(u'|');
    return w->toolTip();
}

// Reports: every label with a tag and the title.
QMap<int, QString> reportTexts(ReportDefinition& r) {
    // Collects texts keyed by tag: the title only when titleTag is nonzero, and every label or
    // page number with a nonzero tag. Items sharing a tag keep the last one found, because
    // QMap::insert replaces. The walk is a std::function so that the lambda can call itself for
    // the child bands.
    QMap<int, QString> texts;
    if (r.titleTag) texts.insert(r.titleTag, r.title);
    std::function<void(ReportBand&)> walk = [&](ReportBand& b) {
        for (const ReportItem& item : b.items)
            if (item.tag &&
                (item.kind == ReportItem::Kind::Label || item.kind == ReportItem::Kind::PageNumber))
                texts.insert(item.tag, item.text);
        for (ReportBand& c : b.children)
            walk(c);
    };
    r.forEachBand(walk);
    return texts;
}

} // namespace

// Walks every window and report against the language table. Each test builds its own window
// instance, except the main window, which is shared and is therefore put back to German after the
// tests that translate it.
class TagWalkTest : public QObject {
    Q_OBJECT

private:
    // The fresh home folder with the shipped language texts; it is reset last in cleanupTestCase
    // because the program runs on it.
    std::unique_ptr<test::AppHome> m_home;
    // The main window started from m_home, shared by every data row named "TPelvora".
    std::unique_ptr<TPelvora> m_main;
    // Services over the main window's database; every window factory in m_windows uses them, so
    // the factories only work while this fixture lives.
    std::unique_ptr<test::ServicesFixture> m_fx;
    // Pedigree data loaded from the main database. It is declared before m_engine, so it is
    // destroyed after the engine that is built on it.
    std::unique_ptr<StoragePedigreeSource> m_source;
    std::unique_ptr<TFormInzuchtberechnung> m_engine;
    // One factory per window class name. Each call builds a new window, so no test sees state left
    // by another.
    QMap<QString, std::function<std::unique_ptr<QWidget>()>> m_windows;

    // Valid only after initTestCase has started m_main.
    Database& db() { return m_main->database(); }

    // The window of that name; the main window is the one started in initTestCase.
    QWidget* create(const QString& name, std::unique_ptr<QWidget>& halter) {
        // The main window is never rebuilt and is left owned by m_main, so halter stays empty. For
        // any other name the new window is moved into halter, which the caller must keep alive
        // while using the returned pointer. An unknown name yields an empty std::function, and
        // calling it throws std::bad_function_call.
        if (name == QLatin1String("TPelvora")) return m_main.get();
        halter = m_windows.value(name)();
        return halter.get();
    }

    // One data row per window factory (QMap order, i.e. sorted by name) plus the main window. The
    // row name is the class name, so a failure names its window.
    void windowLines() {
        QTest::addColumn<QString>("window");
        for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
        QTest::newRow("TPelvora") << QStringLiteral("TPelvora");
    }

    // Factories rather than finished definitions, because translation changes a definition in
    // place: reportsTranslate builds one copy for the German baseline and a fresh one for each
    // further language.
    QMap<QString, std::function<ReportDefinition()>> reports() {
        QMap<QString, std::function<ReportDefinition()>> b;
        b.insert(QStringLiteral("TReportInzucht"), [] {
            TReportInzucht r;
            // All three sections are switched on so that their tagged labels are part of the
            // definition being checked.
            InbreedingReportData d;
            d.withInbreeding = d.withAncestors = d.withClonesTopAnimals = true;
            r.fill(d);
            return r.QRLabel;
        });
        b.insert(QStringLiteral("bookkeepingList"), [] {
            return BookkeepingEvaluationPage::listReport(QStringLiteral("Einnahmen"), books::TagReportIncome,
                                                         {}, {}, 0);
        });
        // A sample address captured by value into the two address report factories, so each call
        // starts from the same data.
        AddressHit a;
        a.name = QStringLiteral("Brandt");
        b.insert(QStringLiteral("traitListReport"), [] {
            return traitListReport({TraitRow{1, QStringLiteral("Klon"), QStringLiteral("Kl"), 255}},
                                   TraitReportOptions{});
        });
        b.insert(QStringLiteral("litterBookReport"),
                 [] { return litterBookReport(LitterPrint{}, LitterReportOptions{}); });
        b.insert(QStringLiteral("litterDataReport"),
                 [] { return litterDataReport(LitterPrint{}, LitterReportOptions{}); });
        b.insert(QStringLiteral("cfaEntryReport"),
                 [] { return cfaEntryReport(CfaEntry{}, CfaReportOptions{}); });
        b.insert(QStringLiteral("TReportAdresse"), [a] { return TReportAdresse(a, AddressReportOptions{}); });
        b.insert(QStringLiteral("TReportAdressenListe"),
                 [a] { return TReportAdressenListe({a}, AddressReportOptions{}); });
        return b;
    }

private slots:
    // Order matters: the home folder exists first, the shipped language texts are loaded into its
    // data folder before the program starts, and only then are the pedigree source, the inbreeding
    // engine and the services built on the running program's database.
    void initTestCase() {
        m_home = std::make_unique<test::AppHome>();
        {
            // The shipped texts as a program update brings them (the folder was created with them).
            Database daten;
            daten.open(m_home->paths.dataDir());
            LanguageData::load(daten);
        }
        m_main = m_home->start();
        QVERIFY(m_main);
        // Without an open language every translation below would have nothing to read, so the
        // suite stops here.
        QVERIFY(LanguageService::instance().isLanguageOpen());
        m_source = std::make_unique<StoragePedigreeSource>();
        m_source->laden(db());
        // The engine fetches its message texts by number through MeldungHolen.
        m_engine = std::make_unique<TFormInzuchtberechnung>(*m_source, [](int n) { return MeldungHolen(n); });
        m_fx = std::make_unique<test::ServicesFixture>(db());
        m_fx->services.setInbreedingEngine(m_engine.get(), m_source.get());
        ProgramServices& sv = m_fx->services;

        m_windows.insert(QStringLiteral("TIntro"), [] { return std::make_unique<TIntro>(QString()); });
        m_windows.insert(QStringLiteral("TCatStamm"), [&sv] { return std::make_unique<TCatStamm>(sv); });
        m_windows.insert(QStringLiteral("TSuchenDlg"), [&sv] { return std::make_unique<TSuchenDlg>(sv); });
        m_windows.insert(QStringLiteral("TFormKatzegefunden"),
                         [&sv] { return std::make_unique<TFormKatzegefunden>(sv); });
        m_windows.insert(QStringLiteral("TKalenderDlg"),
                         [&sv] { return std::make_unique<TKalenderDlg>(sv); });
        m_windows.insert(QStringLiteral("TFormInzuchtgrad"), [&sv] {
            auto f = std::make_unique<TFormInzuchtgrad>(sv);
            // With delete-on-close, closing the window would delete it while the unique_ptr still
            // owns it, so it would be deleted twice; the flag is cleared for every factory that
            // sets it.
            f->setAttribute(Qt::WA_DeleteOnClose, false);
            return f;
        });
        m_windows.insert(QStringLiteral("TDBError"), [&sv] { return std::make_unique<TDBError>(sv); });
        m_windows.insert(QStringLiteral("TFormIndexrekonstruktion"),
                         [&sv] { return std::make_unique<TFormIndexrekonstruktion>(sv); });
        m_windows.insert(QStringLiteral("Tadressenverwaltung"),
                         [&sv] { return std::make_unique<Tadressenverwaltung>(sv); });
        m_windows.insert(QStringLiteral("TFormStatusAdressen"),
                         [&sv] { return std::make_unique<TFormStatusAdressen>(sv); });
        m_windows.insert(QStringLiteral("TSuchenAdrDlg"),
                         [&sv] { return std::make_unique<TSuchenAdrDlg>(sv); });
        m_windows.insert(QStringLiteral("TFormAdressegefunden"),
                         [&sv] { return std::make_unique<TFormAdressegefunden>(sv); });
        m_windows.insert(QStringLiteral("TFormTopKatzen"),
                         [&sv] { return std::make_unique<TFormTopKatzen>(sv); });
        m_windows.insert(QStringLiteral("TFormNachkommen"),
                         [&sv] { return std::make_unique<TFormNachkommen>(sv); });
        m_windows.insert(QStringLiteral("TFormListeNachkommen"),
                         [&sv] { return std::make_unique<TFormListeNachkommen>(sv); });
        m_windows.insert(QStringLiteral("TFormHTMLStammbaum"),
                         [&sv] { return std::make_unique<TFormHTMLStammbaum>(sv); });
        m_windows.insert(QStringLiteral("TFormCsvImport"),
                         [&sv] { return std::make_unique<TFormCsvImport>(sv); });
        m_windows.insert(QStringLiteral("TFormDatensicherung"),
                         [&sv] { return std::make_unique<TFormDatensicherung>(sv); });
        m_windows.insert(QStringLiteral("TFormDatenruecksicherung"),
                         [&sv] { return std::make_unique<TFormDatenruecksicherung>(sv); });
        m_windows.insert(QStringLiteral("TFormSuchen_Ersetzen"),
                         [&sv] { return std::make_unique<TFormSuchen_Ersetzen>(sv); });
        m_windows.insert(QStringLiteral("TFormOnlineDBInterface"), [&sv] {
            auto f = std::make_unique<TFormOnlineDBInterface>(sv);
            // The window is switched to upload mode before the walk, so the tags checked are those
            // it carries in that mode.
            f->setMode(TFormOnlineDBInterface::Mode::Upload);
            return f;
        });
        m_windows.insert(QStringLiteral("TFormFortschrittAbbrechen"),
                         [&sv] { return std::make_unique<TFormFortschrittAbbrechen>(sv, QString()); });
        m_windows.insert(QStringLiteral("TFormRegisterCheck"),
                         [&sv] { return std::make_unique<TFormRegisterCheck>(sv); });
        m_windows.insert(QStringLiteral("TFormMateRanking"),
                         [&sv] { return std::make_unique<TFormMateRanking>(sv); });
        m_windows.insert(QStringLiteral("TFormBreedFigures"),
                         [&sv] { return std::make_unique<TFormBreedFigures>(sv); });
        m_windows.insert(QStringLiteral("TFormStatistikMerkmaleDatei"), [&sv] {
            auto w = std::make_unique<TFormStatistikMerkmaleDatei>(sv);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            return w;
        });
        m_windows.insert(QStringLiteral("TFormStatistikMerkmaleStammbaum"), [&sv] {
            auto w = std::make_unique<TFormStatistikMerkmaleStammbaum>(sv);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            return w;
        });
        m_windows.insert(QStringLiteral("TFormVerpaarung"),
                         [&sv] { return std::make_unique<TFormVerpaarung>(sv); });
        // The reference windows delete themselves when closed; here the walk owns them.
        const auto owned = [](auto window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            return window;
        };
        m_windows.insert(QStringLiteral("TRassen"),
                         [&sv, owned] { return owned(std::make_unique<TRassen>(sv)); });
        m_windows.insert(QStringLiteral("TFarbeForm"),
                         [&sv, owned] { return owned(std::make_unique<TFarbeForm>(sv)); });
        m_windows.insert(QStringLiteral("TAugenfarbeForm"),
                         [&sv, owned] { return owned(std::make_unique<TAugenfarbeForm>(sv)); });
        m_windows.insert(QStringLiteral("TFellartForm"),
                         [&sv, owned] { return owned(std::make_unique<TFellartForm>(sv)); });
        m_windows.insert(QStringLiteral("TStatusForm"),
                         [&sv, owned] { return owned(std::make_unique<TStatusForm>(sv)); });
        m_windows.insert(QStringLiteral("TFormMerkmale"),
                         [&sv, owned] { return owned(std::make_unique<TFormMerkmale>(sv)); });
        m_windows.insert(QStringLiteral("TFormKatzennamen"),
                         [&sv, owned] { return owned(std::make_unique<TFormKatzennamen>(sv)); });
        m_windows.insert(QStringLiteral("TAnwenderdaten"),
                         [&sv, owned] { return owned(std::make_unique<TAnwenderdaten>(sv)); });
        m_windows.insert(QStringLiteral("TFormApotheke"),
                         [&sv, owned] { return owned(std::make_unique<TFormApotheke>(sv)); });
        m_windows.insert(QStringLiteral("TFormWarnungen"), [&sv] {
            qv::Reminders due;
            // Built with one expired reminder, so the window is filled the way it is when a
            // reminder is due.
            due.expired << qv::ReminderRow{QDate(2026, 1, 1), QStringLiteral("Salbe")};
            auto w = std::make_unique<TFormWarnungen>(sv, due);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            return w;
        });
        m_windows.insert(QStringLiteral("TFormVereine"),
                         [&sv, owned] { return owned(std::make_unique<TFormVereine>(sv)); });
        m_windows.insert(QStringLiteral("TFormAusstellungstermine"),
                         [&sv, owned] { return owned(std::make_unique<TFormAusstellungstermine>(sv)); });
        m_windows.insert(QStringLiteral("TTitelHundForm"),
                         [&sv, owned] { return owned(std::make_unique<TTitelHundForm>(sv)); });
        m_windows.insert(QStringLiteral("TFormZwingerregister"), [&sv, owned] {
            return owned(std::make_unique<TFormZwingerregister>(
                sv, QStringList{QStringLiteral("quenvora"), QStringLiteral("Dateneingabe")}));
        });
        m_windows.insert(QStringLiteral("TFormZwingerregisterPrivat"),
                         [&sv, owned] { return owned(std::make_unique<TFormZwingerregisterPrivat>(sv)); });
        m_windows.insert(QStringLiteral("TFormStammbaum"),
                         [&sv, owned] { return owned(std::make_unique<TFormStammbaum>(sv)); });
        m_windows.insert(QStringLiteral("TStbFarbeForm"),
                         [&sv, owned] { return owned(std::make_unique<TStbFarbeForm>(sv)); });
        m_windows.insert(QStringLiteral("TZwinSuchDlg"), [&sv] {
            return std::make_unique<TZwinSuchDlg>(sv, kennel::RegisterTables::shared());
        });
        m_windows.insert(QStringLiteral("TFormBuchfuehrung"),
                         [&sv, owned] { return owned(std::make_unique<TFormBuchfuehrung>(sv)); });
        m_windows.insert(QStringLiteral("TFOptionen"),
                         [&sv, owned] { return owned(std::make_unique<TFOptionen>(sv)); });
        m_windows.insert(QStringLiteral("TStatistikDlg"),
                         [&sv] { return std::make_unique<TStatistikDlg>(sv, 1, 12, 2026); });
        m_windows.insert(QStringLiteral("TformWurfmeldung"),
                         [&sv, owned] { return owned(std::make_unique<TformWurfmeldung>(sv)); });
        m_windows.insert(QStringLiteral("TFormMeldeformularCFA"),
                         [&sv] { return std::make_unique<TFormMeldeformularCFA>(sv); });
        m_windows.insert(QStringLiteral("TFormMeldeformularHund"),
                         [&sv] { return std::make_unique<TFormMeldeformularHund>(sv); });
    }

    // Torn down in the reverse order of dependency: the services fixture over the database first,
    // then the main window, then the home folder it ran on.
    void cleanupTestCase() {
        m_fx.reset();
        m_main.reset();
        m_home.reset();
    }

    void everyTagHasItsRows_data() { windowLines(); }
    // Lists every row that an element or its items need and the table lacks. The language of a row
    // is found by dropping its last four digits, e.g. 12345 / 10000 * 10000 = 10000, and that base
    // is then named by languageName.
    void everyTagHasItsRows() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> halter;
        QWidget* w = create(window, halter);
        QStringList missing;
        for (const MissingTag& m : missingTags(w))
            missing << QStringLiteral("%1 %2 (tag %3): row %4 missing")
                           .arg(languageName(m.number / 10000 * 10000), m.element)
                           .arg(m.tag)
                           .arg(m.number);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // The same check for every report definition; each message starts with the report's key so
    // that it names the report.
    void everyReportLabelHasItsRows() {
        const auto b = reports();
        QStringList missing;
        for (auto it = b.cbegin(); it != b.cend(); ++it) {
            ReportDefinition r = it.value()();
            for (const MissingTag& m : missingTags(r))
                missing << QStringLiteral("%1: %2 %3 (tag %4): row %5 missing")
                               .arg(it.key(), languageName(m.number / 10000 * 10000), m.element)
                               .arg(m.tag)
                               .arg(m.number);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // A list element's item rows must not be the own row of another element of the same window: the
    // translation would give the items that element's caption.
    void itemRowsAreNoOtherElementsRows_data() { windowLines(); }
    // Item i of an element with tag t (i counting from 1) is translated from row t + i. For
    // example, tag 500 with three items uses rows 501 to 503, and if another element of the window
    // has tag 502, that item would show the other element's caption, so it is reported. If several
    // elements share a tag, the message names the last of them.
    void itemRowsAreNoOtherElementsRows() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> halter;
        QWidget* w = create(window, halter);
        const QVector<TaggedElement> elements = taggedElements(w);
        QMap<int, QString> own;
        for (const TaggedElement& e : elements)
            own.insert(e.tag, e.path);
        QStringList overlaps;
        for (const TaggedElement& e : elements) {
            for (int i = 1; i <= e.items.size(); ++i)
                if (own.contains(e.tag + i))
                    overlaps << QStringLiteral("%1 item %2 takes row %3 of %4")
                                    .arg(e.path)
                                    .arg(i)
                                    .arg(e.tag + i)
                                    .arg(own.value(e.tag + i));
        }
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    }

    // German, English, Dutch, German again: captions change, none becomes empty, and German restores
    // every text it showed before.
    void translationSwitchesCaptions_data() { windowLines(); }
    // The element list is taken once and every reading goes through it, so index i always refers
    // to the same element in each language.
    void translationSwitchesCaptions() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> halter;
        QWidget* w = create(window, halter);
        const QList<QObject*> elements = taggedElementsOf(w);
        auto texts = [&] {
            QStringList t;
            for (QObject* o : elements)
                t << visible(o);
            return t;
        };
        // Translating to German first makes the baseline the table's German text and not whatever
        // the window was built with.
        FormularUebersetzen(w, BaseGerman);
        const QStringList german = texts();
        for (int base : {BaseEnglish, BaseDutch}) {
            FormularUebersetzen(w, base);
            const QStringList translated = texts();
            QStringList leer;
            // Only elements that showed text in German can count as emptied; an element already
            // empty in German is not reported.
            for (int i = 0; i < elements.size(); ++i)
                if (!german[i].isEmpty() && translated[i].isEmpty()) leer << path(elements[i], w);
            QVERIFY2(leer.isEmpty(),
                     qPrintable(languageName(base) + QStringLiteral(" empty: ") + leer.join(u", ")));
            // The window as a whole must change, not each element, so captions that are the same
            // in both languages, such as letters or abbreviations, do not fail. A window without
            // tagged elements is skipped.
            if (!elements.isEmpty())
                QVERIFY2(translated != german,
                         qPrintable(window + QStringLiteral(" unchanged in ") + languageName(base)));
        }
        FormularUebersetzen(w, BaseGerman);
        // Back to German, every text must match the first reading exactly and in the same order.
        QCOMPARE(texts(), german);
    }

    // A few captions a breeder sees first, in each language.
    void spotChecks_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("element");
        // Each list holds the texts in kBases order, because spotChecks pairs index i with
        // kBases[i].
        QTest::addColumn<QStringList>("texts"); // German, English, Dutch
        QTest::newRow("dog menu") << "TPelvora"
                                  << "Katze1" << QStringList{"&Hund", "&Dog", "&Hond"};
        QTest::newRow("new entry") << "TPelvora"
                                   << "Neuaufnahme" << QStringList{"&Neuaufnahme", "&New entry", "&Nieuw"};
        QTest::newRow("search dialog") << "TSuchenDlg"
                                       << "SuchenDlg" << QStringList{"Suche", "Search", "Zoeken"};
        QTest::newRow("search button") << "TSuchenDlg"
                                       << "Suchen" << QStringList{"&Suchen", "&Search", "&Zoeken"};
        QTest::newRow("master-data page")
            << "TCatStamm"
            << "TabStammdaten" << QStringList{"&Stammdaten", "&Master data", "&Stamgegevens"};
        QTest::newRow("breeder box") << "TCatStamm"
                                     << "GroupBoxZuechter" << QStringList{"Züchter", "Breeder", "Fokker"};
        QTest::newRow("inbreeding window")
            << "TFormInzuchtgrad"
            << "FormInzuchtgrad"
            << QStringList{"Inzuchtgradberechnung", "Inbreeding calculation", "Inteeltberekening"};
        QTest::newRow("calendar month") << "TKalenderDlg"
                                        << "LabelMonat" << QStringList{"&Monat", "&Month", "&Maand"};
        QTest::newRow("address book")
            << "Tadressenverwaltung"
            << "adressenverwaltung" << QStringList{"Adressenverwaltung", "Address book", "Adresboek"};
        // List elements: title and items, from blocks of rows that no other element of the window uses.
        QTest::newRow("sex group") << "TCatStamm"
                                   << "Geschlecht"
                                   << QStringList{"Geschlecht|m|w|m/k|w/k", "Sex|m|f|m/k|f/k",
                                                  "Geslacht|m|v|m/k|v/k"};
        QTest::newRow("calculation mode")
            << "TFormInzuchtgrad"
            << "Berechnungsart"
            << QStringList{"Berechnungsart|Hund|Eltern", "Calculation for|Dog|Parents",
                           "Berekening voor|Hond|Ouders"};
        // The eight letter tabs read the same in every language; the trailing '|' joins them to
        // the translated tabs that follow.
        const QString letters = QStringLiteral("ABC|DEF|GHI|JKL|MNO|PQR|STU|V-Z|");
        QTest::newRow("address tabs")
            << "Tadressenverwaltung"
            << "TabSet1"
            << QStringList{letters + "Suche|Neu|A-Z|Züchter|Besitzer|Käufer|Interessent|Deckrüdenbesitzer|"
                                     "Tierarzt|Verein|Privat",
                           letters +
                               "Search|New|A-Z|Breeder|Owner|Buyer|Prospective buyer|Stud dog owner|Vet|"
                               "Club|Private",
                           letters + "Zoeken|Nieuw|A-Z|Fokker|Eigenaar|Koper|Geïnteresseerde|Dekreueigenaar|"
                                     "Dierenarts|Vereniging|Privé"};
    }
    // The element is found among the window's tagged elements by objectName, and the last match
    // wins. German is restored at the end because the main window is shared across rows.
    void spotChecks() {
        QFETCH(QString, window);
        QFETCH(QString, element);
        QFETCH(QStringList, texts);
        std::unique_ptr<QWidget> halter;
        QWidget* w = create(window, halter);
        QObject* o = nullptr;
        for (QObject* e : taggedElementsOf(w))
            if (e->objectName() == element) o = e;
        QVERIFY2(o, qPrintable(element));
        for (int i = 0; i < 3; ++i) {
            FormularUebersetzen(w, kBases[i]);
            QCOMPARE(visible(o), texts[i]);
        }
        FormularUebersetzen(w, BaseGerman);
    }

    // The navigator bars take their button hints from the rows after their own.
    void navigatorHintsFollowTheLanguage() {
        // Hints().value(0) is the first button's hint; on an empty list it returns an empty
        // string, so the comparison fails instead of indexing out of range. Each window ends in
        // German again.
        for (const char* name : {"TCatStamm", "Tadressenverwaltung"}) {
            std::unique_ptr<QWidget> halter;
            QWidget* w = create(QString::fromLatin1(name), halter);
            auto* nav = w->findChild<TDBNavigatorSpec*>();
            QVERIFY2(nav, name);
            FormularUebersetzen(w, BaseEnglish);
            QCOMPARE(nav->Hints().value(0), QStringLiteral("First record"));
            FormularUebersetzen(w, BaseGerman);
            QCOMPARE(nav->Hints().value(0), QStringLiteral("Dateianfang"));
        }
    }

    // Each language is checked on a freshly built definition, so English or Dutch is never
    // translated from text that was already translated. Only the whole map must differ from
    // German, while every translated text must be non-empty after trimming.
    void reportsTranslate() {
        const auto b = reports();
        for (auto it = b.cbegin(); it != b.cend(); ++it) {
            ReportDefinition r = it.value()();
            translateReport(r, BaseGerman);
            const QMap<int, QString> german = reportTexts(r);
            for (int base : {BaseEnglish, BaseDutch}) {
                ReportDefinition t = it.value()();
                translateReport(t, base);
                const QMap<int, QString> translated = reportTexts(t);
                QVERIFY2(translated != german,
                         qPrintable(it.key() + QStringLiteral(" unchanged in ") + languageName(base)));
                for (auto z = translated.cbegin(); z != translated.cend(); ++z)
                    QVERIFY2(!z.value().trimmed().isEmpty(),
                             qPrintable(QStringLiteral("%1 tag %2 empty in %3")
                                            .arg(it.key())
                                            .arg(z.key())
                                            .arg(languageName(base))));
            }
        }
        // The inbreeding report is filled with default data here and translated through its own
        // translate method; the check is on the title of its definition.
        TReportInzucht r;
        r.fill(InbreedingReportData{});
        r.translate(BaseEnglish);
        QCOMPARE(r.QRLabel.title, QStringLiteral("Inbreeding calculation"));
        ReportDefinition address = b.value(QStringLiteral("TReportAdresse"))();
        translateReport(address, BaseEnglish);
        QCOMPARE(address.title, QStringLiteral("Address"));
    }

    // Every message the program can show exists in all three languages and is not empty.
    void everyMessageInAllLanguages() {
        // Message numbers are reduced modulo 10000 and collected in a set, so that each message is
        // checked once in every language. For example, 10042 and 20042 both give 42, which is then
        // looked up as base + 42 for each of the three bases. A message that is absent counts as
        // empty.
        const LanguageService& s = LanguageService::instance();
        QSet<int> numbers;
        for (int n : s.messageNumbers())
            numbers.insert(n % 10000);
        QStringList missing;
        for (int n : numbers)
            for (int base : kBases)
                if (s.message(base + n).value_or(QString()).trimmed().isEmpty())
                    missing << QStringLiteral("message %1 %2").arg(n).arg(languageName(base));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }
};

QV_QTEST(TagWalkTest)

#include "TagWalkTest.moc"
