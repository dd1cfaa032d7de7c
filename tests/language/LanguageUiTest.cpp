// Translation of windows, menus and reports, and the message service.

#include "LanguageFixture.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "reports/ReportDefinition.h"

#include "QtTestMain.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace qv;
using qv::test::LanguageFixture;

namespace {

// A stand-in for the navigator bar: hints as a property, one per button.
class FakeNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList navigatorHints MEMBER hints)
    Q_PROPERTY(bool showHints MEMBER show)
public:
    // Translation can reach these members only through the navigatorHints and showHints
    // properties, which the MEMBER declarations map straight onto them.
    QStringList hints{"Erster", "Vorheriger", "Nächster"};
    bool show = false;
};

// A window with one element of each kind; its German design texts stand in the code.
struct Window {
    // The window is a value member and every element below hangs under it through Qt parents, so
    // the raw pointers stay valid exactly as long as the Window.
    QMainWindow w;
    QLabel* label;
    QGroupBox* radios;
    QGroupBox* status;
    QAction* action;
    QAction* untagged;
    QAction* separator;
    QMenu* menu;
    QComboBox* inbreeding;
    QComboBox* plain;
    QComboBox* colour;
    QLineEdit* edit;
    QTabWidget* tabs;
    QWidget* page2;
    FakeNavigator* nav;
    QPushButton* button;

    // Besides the tags, the object names matter: ComboBoxInzuchtFenster, DBStatus and
    // DBComboBoxFarbe are handled differently from elements of the same type, as the tests show.
    Window() {
        w.setObjectName("FormTest");
        w.setWindowTitle("Testfenster");
        // Tag 700: rows 700 and 10700 have an empty FeldName, and the English title becomes row
        // 10700's FeldHilfe "Test window".
        setTag(&w, 700);
        auto* central = new QWidget(&w);
        auto* layout = new QVBoxLayout(central);
        w.setCentralWidget(central);

        label = tagged(new QLabel("&Rasse", central), 626, "LabelRasse");
        layout->addWidget(label);

        // Group tag 50; its three buttons take rows 51, 52 and 53 in button order.
        radios = tagged(new QGroupBox("Geschlecht", central), 50, "RadioGroupGeschlecht");
        auto* rl = new QVBoxLayout(radios);
        for (const char* t : {"Rüde", "Hündin", "Kastrat"})
            rl->addWidget(new QRadioButton(t));
        layout->addWidget(radios);

        // Tag 60 gives the caption only; its items keep their design texts.
        status = tagged(new QGroupBox("Status", central), 60, "DBStatus");
        auto* sl = new QVBoxLayout(status);
        for (const char* t : {"Eigene", "Neu"})
            sl->addWidget(new QRadioButton(t));
        layout->addWidget(status);

        menu = tagged(w.menuBar()->addMenu("&Datei"), 100, "Datei1");
        action = tagged(menu->addAction("&Beenden"), 101, "Beenden1");
        action->setStatusTip("Programm beenden");
        // Tag 102 has no row in any language.
        untagged = tagged(menu->addAction("&Drucken"), 102, "Drucken1"); // no row in the table
        untagged->setStatusTip("Drucken der Daten");
        // Row 10103 holds "-", yet the separator's text must stay empty.
        separator = tagged(menu->addSeparator(), 103, "N1");

        // All three combo boxes share tag 80; only their object names set them apart.
        inbreeding = tagged(new QComboBox(central), 80, "ComboBoxInzuchtFenster");
        inbreeding->addItems({"Tier", "Eltern"});
        plain = tagged(new QComboBox(central), 80, "ComboBoxAndere");
        plain->addItems({"Tier", "Eltern"});
        colour = tagged(new QComboBox(central), 80, "DBComboBoxFarbe");
        colour->addItems({"Tier", "Eltern"});
        edit = tagged(new QLineEdit("Hasso", central), 90, "EditName");

        tabs = tagged(new QTabWidget(central), 30, "PageControl1");
        tabs->addTab(new QWidget, "Stammdaten");
        // Tagged 40, so its tab takes row 10040 instead of the page control's item row 10032.
        page2 = tagged(new QWidget, 40, "TabSheetZucht");
        tabs->addTab(page2, "Zucht");

        // Created without a parent and then placed under central, so it is destroyed with the
        // window and lies in its widget tree.
        nav = tagged(new FakeNavigator, 110, "Navigator");
        nav->setParent(central);
        // Tag 999 has no row.
        button = tagged(new QPushButton("Speichern", central), 999, "BitBtnSpeichern"); // no row
        button->setToolTip("Datensatz speichern");
    }
};

// German rows exist only for 50–53, 626 and 700, English rows for most tags, and Dutch rows for
// none. A Dutch translation therefore changes nothing, and missingTags lists the 20000-range
// numbers. Row 10110 is empty, but rows 10111–10113 give one hint per navigator button.
LanguageFixture* fixture() {
    return new LanguageFixture(
        {
            {700, "", "Testfenster"},
            {10700, "", "Test window"},
            {626, "&Rasse", "Rasse"},
            {10626, "&Breed", "Breed of the dog"},
            {50, "Geschlecht:", "Geschlecht"},
            {51, "Rüde", ""},
            {52, "Hündin", ""},
            {53, "Rüde kastriert", ""},
            {10050, "Sex", "Sex of the dog"},
            {10051, "Male", ""},
            {10052, "Female", ""},
            {10053, "Neutered", ""},
            {10060, "State", "State hint"},
            {10061, "Own", ""},
            {10062, "New", ""},
            {10100, "&File", "File menu"},
            {10101, "E&xit", "Exit the program"},
            {10103, "-", ""},
            {10080, "Window", "Window hint"},
            {10081, "Animal", ""},
            {10082, "Parents", ""},
            {10090, "", "Name of the dog"},
            {10030, "", "Pages"},
            {10031, "Basic data", ""},
            {10032, "Breeding", ""},
            {10040, "&Breeding", "Breeding records"},
            {10110, "", ""},
            {10111, "First", ""},
            {10112, "Prior", ""},
            {10113, "Next", ""},
            {10200, "&Dog list", ""},
            {10201, "&Page", ""},
        },
        {{16, "Programm beenden?"}, {10016, "Exit program?"}, {20016, "Programma afsluiten?"}});
}

} // namespace

class LanguageUiTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test slot. It drops the presenter, whose lambda captures a local by
    // reference in messagesByNumberInTheCurrentLanguage.
    void cleanup() { MessageService::setPresenter({}); }

    void englishWindow() {
        std::unique_ptr<LanguageFixture> f(fixture());
        Window win;
        FormularUebersetzen(&win.w, BaseEnglish);

        QCOMPARE(win.w.windowTitle(), QString("Test window"));
        // Label tag 626 in English: row 10626, hint from its FeldHilfe; the caption keeps its "&".
        QCOMPARE(win.label->text(), QString("&Breed"));
        QCOMPARE(win.label->toolTip(), QString("Breed of the dog"));
        // Radio group tag 50: caption from 10050, items from the three following rows.
        QCOMPARE(win.radios->title(), QString("Sex"));
        QCOMPARE(win.radios->toolTip(), QString("Sex of the dog"));
        QStringList items;
        for (auto* b : win.radios->findChildren<QRadioButton*>())
            items << b->text();
        // 10051, 10052 and 10053 follow the group's row 10050.
        QCOMPARE(items, QStringList({"Male", "Female", "Neutered"}));
        // The group "DBStatus" takes its caption but keeps its items.
        QCOMPARE(win.status->title(), QString("State"));
        QCOMPARE(win.status->findChildren<QRadioButton*>().first()->text(), QString("Eigene"));
        // Menu captions keep the accelerator mark; hints go to the status line.
        QCOMPARE(win.menu->title(), QString("&File"));
        QCOMPARE(win.menu->menuAction()->statusTip(), QString("File menu"));
        QCOMPARE(win.action->text(), QString("E&xit"));
        QVERIFY(win.separator->text().isEmpty()); // its row's "-" would turn it into a heading
        QCOMPARE(win.action->statusTip(), QString("Exit the program"));
        // Combo boxes: items only for the inbreeding window box; the colour box not at all.
        QCOMPARE(win.inbreeding->itemText(1), QString("Parents"));
        // The plain box also takes the hint from row 10080, only not its items; the colour box
        // takes neither.
        QCOMPARE(win.inbreeding->toolTip(), QString("Window hint"));
        QCOMPARE(win.plain->itemText(1), QString("Eltern"));
        QCOMPARE(win.plain->toolTip(), QString("Window hint"));
        QCOMPARE(win.colour->itemText(1), QString("Eltern"));
        QVERIFY(win.colour->toolTip().isEmpty());
        // Edits take the hint only.
        QCOMPARE(win.edit->text(), QString("Hasso"));
        QCOMPARE(win.edit->toolTip(), QString("Name of the dog"));
        // Page control: hint and page names; a tagged page's own row wins for its tab.
        QCOMPARE(win.tabs->toolTip(), QString("Pages"));
        QCOMPARE(win.tabs->tabText(0), QString("Basic data"));
        QCOMPARE(win.tabs->tabText(1), QString("&Breeding"));
        QCOMPARE(win.tabs->tabToolTip(1), QString("Breeding records"));
        // Navigator: one row per hint, hints switched on.
        QCOMPARE(win.nav->hints, QStringList({"First", "Prior", "Next"}));
        QVERIFY(win.nav->show);
    }

    void germanRadioGroupTakesItemsFromTheFollowingRows() {
        std::unique_ptr<LanguageFixture> f(fixture());
        Window win;
        FormularUebersetzen(&win.w, BaseGerman);
        // German rows are applied too, not skipped as the design language: "Geschlecht" becomes
        // "Geschlecht:" and "Kastrat" becomes row 53's "Rüde kastriert".
        QCOMPARE(win.radios->title(), QString("Geschlecht:"));
        QStringList items;
        for (auto* b : win.radios->findChildren<QRadioButton*>())
            items << b->text();
        QCOMPARE(items, QStringList({"Rüde", "Hündin", "Rüde kastriert"}));
    }

    void missingRowsLeaveElementsUnchanged() {
        std::unique_ptr<LanguageFixture> f(fixture());
        Window win;
        FormularUebersetzen(&win.w, BaseEnglish);
        QCOMPARE(win.button->text(), QString("Speichern"));
        QCOMPARE(win.button->toolTip(), QString("Datensatz speichern"));
        // A menu item without a row keeps its caption and its own hint rather than taking the hint of
        // the row found before it.
        QCOMPARE(win.untagged->text(), QString("&Drucken"));
        QCOMPARE(win.untagged->statusTip(), QString("Drucken der Daten"));
        // Items whose rows are missing keep their texts (Dutch has no rows at all here).
        Window dutch;
        // No Dutch rows exist, so every element keeps its design text.
        FormularUebersetzen(&dutch.w, BaseDutch);
        QCOMPARE(dutch.label->text(), QString("&Rasse"));
        QCOMPARE(dutch.w.windowTitle(), QString("Testfenster"));
        QCOMPARE(dutch.nav->hints, QStringList({"Erster", "Vorheriger", "Nächster"}));
    }

    void closedLanguageTableChangesNothing() {
        std::unique_ptr<LanguageFixture> f(fixture());
        LanguageService::instance().close();
        Window win;
        // With the table closed, both whole-window and single-element translation leave every text
        // as designed.
        FormularUebersetzen(&win.w, BaseEnglish);
        KomponenteUebersetzen(win.label, BaseEnglish);
        QCOMPARE(win.label->text(), QString("&Rasse"));
        QCOMPARE(win.menu->title(), QString("&Datei"));
        QCOMPARE(win.action->statusTip(), QString("Programm beenden"));
        QCOMPARE(win.w.windowTitle(), QString("Testfenster"));
    }

    void allWindowsAndWindowByName() {
        std::unique_ptr<LanguageFixture> f(fixture());
        Window a, b;
        b.w.setObjectName("FormZweites");
        // The window name is matched regardless of case, and only window b is translated.
        QVERIFY(FormularUebersetzen(QStringLiteral("formzweites"), BaseEnglish));
        QCOMPARE(b.label->text(), QString("&Breed"));
        QCOMPARE(a.label->text(), QString("&Rasse"));
        // An unknown window name gives false.
        QVERIFY(!FormularUebersetzen(QStringLiteral("FormGibtEsNicht"), BaseEnglish));
        // Reaches window a as well, although it was never named.
        FormulareUebersetzen(BaseEnglish);
        QCOMPARE(a.label->text(), QString("&Breed"));
        QCOMPARE(a.action->text(), QString("E&xit"));
    }

    void fieldAndReportLabelsLoseTheFirstAmpersand() {
        std::unique_ptr<LanguageFixture> f(fixture());
        // A plain QObject with a displayLabel property stands in for a data field. Row 10626's
        // "&Breed" arrives without its first '&'.
        QObject field;
        field.setProperty("displayLabel", "Rasse");
        setTag(&field, 626);
        KomponenteUebersetzen(&field, BaseEnglish);
        QCOMPARE(field.property("displayLabel").toString(), QString("Breed"));

        ReportDefinition report;
        report.title = "Hundeliste";
        report.titleTag = 200;
        report.titleBand.heightMm = 10;
        // The label gets "Breed" without the '&', while the title through tag 200 keeps row
        // 10200's "&Dog list" unchanged.
        report.titleBand.addLabel(0, 0, 50, 5, "&Rasse", 626).setName("LabelRasse");
        report.titleBand.addLabel(0, 5, 50, 5, "Ohne Zeile", 998).setName("LabelOhne");
        // Footer tag 201; row 10201 exists in English.
        report.addStandardPageFooter("www.example.org", 201);
        translateReport(report, BaseEnglish);
        QCOMPARE(report.title, QString("&Dog list"));
        QCOMPARE(report.item("LabelRasse")->text, QString("Breed"));
        QCOMPARE(report.item("LabelOhne")->text, QString("Ohne Zeile"));

        // Every report number without a row in one of the languages is reported.
        const QVector<MissingTag> missing = missingTags(report);
        QList<int> numbers;
        for (const MissingTag& m : missing)
            numbers << m.number;
        QVERIFY(numbers.contains(998) && numbers.contains(10998) && numbers.contains(20998));
        QVERIFY(numbers.contains(200) && numbers.contains(20626));
        QVERIFY(!numbers.contains(10626) && !numbers.contains(10200));
    }

    void missingTagsCoverOwnAndItemRows() {
        std::unique_ptr<LanguageFixture> f(fixture());
        Window win;
        QList<int> numbers;
        for (const MissingTag& m : missingTags(&win.w))
            numbers << m.number;
        // German rows 50..53 exist for the radio group; English item rows too; Dutch none.
        for (int n : {50, 51, 52, 53, 10050, 10053, 626, 10626})
            QVERIFY2(!numbers.contains(n), qPrintable(QString::number(n)));
        // 20050 and 20053 are Dutch group rows, and 999 belongs to the button. 102 and 10102 are
        // the untagged menu item in German and English, 20113 is a Dutch navigator hint, and 60 is
        // the German caption of DBStatus.
        for (int n : {20050, 20053, 999, 10999, 102, 10102, 20113, 60})
            QVERIFY2(numbers.contains(n), qPrintable(QString::number(n)));
        // "DBStatus" keeps its items, so it needs no item rows.
        QVERIFY(!numbers.contains(61) && !numbers.contains(20061));
        // The colour box is never translated, so it needs no rows; the plain combo box needs no item rows.
        for (const MissingTag& m : missingTags(&win.w))
            QVERIFY(!m.element.endsWith("DBComboBoxFarbe"));
    }

    void messagesByNumberInTheCurrentLanguage() {
        std::unique_ptr<LanguageFixture> f(fixture());
        MessageService::Request seen;
        // Replaces the dialog: the presenter records the request and answers No without showing
        // anything.
        MessageService::setPresenter([&](const MessageService::Request& r, QWidget*) {
            seen = r;
            return int(MessageService::No);
        });
        SprachBasis = BaseEnglish;
        // The text is row 10016 with the suffix " (1)" appended, and the request still carries the
        // unshifted number 16.
        const int answer = MessageService::show(16, MessageService::Kind::Warning,
                                                MessageService::Yes | MessageService::No, " (1)");
        QCOMPARE(answer, int(MessageService::No));
        QCOMPARE(seen.text, QString("Exit program? (1)"));
        QCOMPARE(seen.number, 16);
        QCOMPARE(seen.buttons, MessageService::Yes | MessageService::No);
        // A missing message gives an empty text, never another row's.
        MessageService::show(17, MessageService::Kind::Information);
        QVERIFY(seen.text.isEmpty());
    }

    void bilingualTextsShowEnglishToDutchUsers() {
        const struct {
            int base;
            const char* expected;
        } cases[] = {
            {BaseGerman, "Programm beenden!"}, {BaseEnglish, "Exit program!"}, {BaseDutch, "Exit program!"}};
        for (const auto& c : cases) {
            SprachBasis = c.base;
            // German is chosen only for BaseGerman; any other base, Dutch included, gets the
            // English text.
            QCOMPARE(MessageService::bilingual("Programm beenden!", "Exit program!"), QString(c.expected));
        }
        // No fixture restores SprachBasis here, so the test sets it back itself.
        SprachBasis = BaseGerman;
    }

    void standardButtonsFollowTheLanguage() {
        // "QPlatformTheme" is the context in which Qt translates its standard button texts.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QVERIFY(installQtTranslations("de"));
        QCOMPARE(cancel(), QString("Abbrechen"));
        QVERIFY(installQtTranslations("nl"));
        QCOMPARE(cancel(), QString("Annuleren"));
        // The result for "en" is not checked: when no translation matches, translate returns the
        // source text "Cancel" anyway.
        installQtTranslations("en");
        QCOMPARE(cancel(), QString("Cancel"));
    }
};

QV_QTEST(LanguageUiTest)

#include "LanguageUiTest.moc"
