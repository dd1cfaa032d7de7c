/*
 * A dog show entry dialog with a front and a back tab of line edits, radio groups and check boxes.
 * The constructor builds both pages, posts the animal window's pending input, reads a
 * showentry::Form for the current animal, keeps it as m_opened and copies it into the widgets with
 * setValues. values() reads the widgets back into a copy of m_opened, so any Form member without a
 * widget keeps its opened value. The take-over buttons send values() through a showentry function
 * and back through setValues. document() and printShown() turn values() and the current tab into a
 * report to preview or print, while eventFilter and competitionFeeChanged police the fee fields
 * and keep the competition total.
 */
#include "FormMeldeformularHund.h"

#include "ReportMeldeHund.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/TableNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {
namespace {

// Consecutive tag numbers from 7100 upwards, so TagFront is 7101 and TagTakeOver is 7109. They are
// attached to the form, its pages and its buttons through setTag and tagged.
enum Tag {
    TagForm = 7100,
    TagFront,
    TagBack,
    TagPreview,
    TagPrint,
    TagPreviewVdh,
    TagPrintVdh,
    TagHelp,
    TagClose,
    TagTakeOver,
};
constexpr int MessagePrinterFailed = 535; // the printer could not be started

// The new edit is owned by parent and named after name. Only EditName and EditEigentuemer pass
// readOnly as true.
QLineEdit* edit(QWidget* parent, const char* name, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    return e;
}

// Each radio button's id in the QButtonGroup is its item index, so checkedId() gives the item's
// position in items. Buttons fill the grid row by row: with columns 2, items 0 and 1 share row 0
// and item 2 starts row 1. Buttons are named name plus index, for example "perfax0" and "perfax1".
// The group box and the QButtonGroup go back by value in a ChoiceGroup.
ChoiceGroup choiceGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                        int columns) {
    ChoiceGroup g;
    g.box = new QGroupBox(title, parent);
    g.box->setObjectName(QLatin1String(name));
    g.buttons = new QButtonGroup(g.box);
    auto* grid = new QGridLayout(g.box);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], g.box);
        b->setObjectName(QLatin1String(name) + QString::number(i));
        g.buttons->addButton(b, i);
        grid->addWidget(b, i / columns, i % columns);
    }
    return g;
}

} // namespace

// checkedId() is -1 when no button is checked, and that case becomes showentry::NoChoice.
// Otherwise the result is the item index.
int ChoiceGroup::choice() const {
    return buttons->checkedId() < 0 ? showentry::NoChoice : buttons->checkedId();
}

// An exclusive QButtonGroup will not let every button be unchecked, so exclusivity is switched off
// while the buttons are set. An index that matches no button id then leaves the whole group empty.
// Exclusivity is switched back on for the user's clicks.
void ChoiceGroup::setChoice(int index) {
    buttons->setExclusive(false);
    for (QAbstractButton* b : buttons->buttons())
        b->setChecked(buttons->id(b) == index);
    buttons->setExclusive(true);
}

// The order matters. The pages must exist before setValues writes into their widgets, and the
// pending animal input must be posted before readForm so the form shows the stored values.
TFormMeldeformularHund::TFormMeldeformularHund(ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("FormMeldeformularHund"));
    setTag(this, TagForm);
    setWindowTitle(QStringLiteral("Anmeldeformular"));
    // Closing only hides the dialog. Whoever created it keeps ownership and must delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Each page scrolls where the screen is smaller than the form.
    auto scrolled = [](QWidget* content, const char* name) {
        auto* area = new QScrollArea;
        area->setObjectName(QLatin1String(name));
        area->setWidget(content);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        return area;
    };
    // buildFront and buildBack create every member widget that setValues and values() later use.
    // Each page is wrapped in a frameless, resizable scroll area.
    QWidget* front = scrolled(buildFront(), "Vorderseite");
    QWidget* back = scrolled(buildBack(), "Rueckseite");
    PageControl->addTab(front, QStringLiteral("Vorderseite"));
    PageControl->addTab(back, QStringLiteral("Rückseite"));
    // The tags go on the scroll areas that sit in the tabs, not on the inner pages.
    setTag(front, TagFront);
    setTag(back, TagBack);

    auto button = [this](const QString& text, int tag, const char* name) {
        return tagged(new QPushButton(text, this), tag, name);
    };
    BitBtnPreviewMelde = button(QStringLiteral("&Druckvorschau"), TagPreview, "BitBtnPreviewMelde");
    BitBtnOKMelde = button(QStringLiteral("&Drucken"), TagPrint, "BitBtnOKMelde");
    BitBtn5 = button(QStringLiteral("&Druckvorschau VDH"), TagPreviewVdh, "BitBtn5");
    BitBtn6 = button(QStringLiteral("&Drucken VDH"), TagPrintVdh, "BitBtn6");
    BitBtnHilfe = button(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    BitBtnZurueck = button(QStringLiteral("&Zurück"), TagClose, "BitBtnZurueck");
    connect(BitBtnPreviewMelde, &QPushButton::clicked, this, [this] { BitBtnPreviewMeldeClick(); });
    connect(BitBtnOKMelde, &QPushButton::clicked, this, [this] { BitBtnOKMeldeClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpContext, this); });
    // Zurück rejects the dialog, and nothing from the fields is passed back.
    connect(BitBtnZurueck, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtnPreviewMelde, BitBtnOKMelde, BitBtn5, BitBtn6})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtnHilfe);
    buttons->addWidget(BitBtnZurueck);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl);
    main->addLayout(buttons);
    resize(1120, 720);

    // The German and English texts; the Dutch interface keeps the German ones.
    if (services.languageBase() == 0 || services.languageBase() == 10000) services.translate(this);

    // The animal's pending input is posted first: the form shows what is stored.
    if (AnimalWindow* animals = services.animalWindow()) animals->postInput();
    // The wait cursor covers the database read. The scope guard restores it on every way out of
    // the constructor, including after the catch.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    try {
        TDatenGlobal* global = services.globalData();
        // The title lookup gives an empty string for every animal when no global data object
        // exists.
        m_opened = showentry::readForm(
            services.database(), services.currentAnimal(), services.ownData(),
            [global](int animal) { return global ? global->GetTitel(animal) : QString(); });
    } catch (const std::exception& e) {
        // A storage failure is reported with the file name of the catstamm table. The fields are
        // then filled from a default-constructed Form.
        services.storageError(e, catalogue::fileNameOf(tables::catstamm), this);
        m_opened = showentry::Form{};
    }
    // Fills every widget from the form as opened. This is also the base that values() copies
    // before reading the widgets.
    setValues(m_opened);
}

// Builds the front tab on a grid where each field takes two columns, its label and then the
// widget.
QWidget* TFormMeldeformularHund::buildFront() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabVorderseite"));
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    int row = 0;
    // A caption goes in grid column col*2 and its widget in col*2+1. For col 1 that means columns
    // 2 and 3, and a span of 3 from column 1 reaches column 3. add does not advance row, which is
    // captured by reference, so callers step it with ++row after each pair.
    auto add = [&](const QString& caption, QWidget* w, int col = 0, int span = 1) {
        auto* l = new QLabel(caption, page);
        l->setBuddy(w);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1, 1, span);
    };

    // Club, show, date and place.
    EditVerband = edit(page, "EditVerband");
    auto* club = new QHBoxLayout;
    club->addWidget(
        new QLabel(QStringLiteral("Meldeschein für alle Intern. u. Allg.\nZuchtschauen des"), page));
    club->addWidget(EditVerband);
    // The club line spans all four grid columns, above the show place and date.
    grid->addLayout(club, row, 0, 1, 4);
    ++row;
    AOrt = edit(page, "AOrt");
    ADatum = edit(page, "ADatum");
    add(QStringLiteral("Zuchtschau:"), AOrt);
    add(QStringLiteral("Datum:"), ADatum, 1);
    ++row;

    EditName = edit(page, "EditName", true);
    EditZuchtbuchNr = edit(page, "EditZuchtbuchNr");
    Editgeworfen = edit(page, "Editgeworfen");
    EditTitel = edit(page, "EditTitel");
    EditVater = edit(page, "EditVater");
    EditMutter = edit(page, "EditMutter");
    EditZuechter = edit(page, "EditZuechter");
    EditEigentuemer = edit(page, "EditEigentuemer", true);
    EditStrasse = edit(page, "EditStrasse");
    EditWohnort = edit(page, "EditWohnort");
    EditTelefon = edit(page, "EditTelefon");
    EditStaat = edit(page, "EditStaat");
    RasseEdit = edit(page, "RasseEdit");
    FarbeEdit = edit(page, "FarbeEdit");
    add(QStringLiteral("Name/Name of dog:"), EditName, 0, 3);
    ++row;
    add(QStringLiteral("Zuchtbuch-Nr./Pedigree-No:"), EditZuchtbuchNr);
    add(QStringLiteral("geworfen am/Date of Birth:"), Editgeworfen, 1);
    ++row;
    add(QStringLiteral("Titel, Ausbild.kennz./\nTitle, Working Certificate:"), EditTitel, 0, 3);
    ++row;
    add(QStringLiteral("Vater/Father:"), EditVater);
    add(QStringLiteral("Mutter/Mother:"), EditMutter, 1);
    ++row;
    add(QStringLiteral("Züchter/Breeder:"), EditZuechter);
    add(QStringLiteral("Eigentümer/Owner:"), EditEigentuemer, 1);
    ++row;
    add(QStringLiteral("Straße/Street:"), EditStrasse);
    add(QStringLiteral("PLZ,Wohnort/Residence:"), EditWohnort, 1);
    ++row;
    add(QStringLiteral("Tel.-Nr./Tel.No.:"), EditTelefon);
    add(QStringLiteral("Staat/Country:"), EditStaat, 1);
    ++row;
    add(QStringLiteral("Rasse/Breed:"), RasseEdit);
    add(QStringLiteral("Farbe/Color:"), FarbeEdit, 1);
    ++row;

    // Button ids follow the item order, so for perfax 0 is Ja/Yes and 1 is Nein/No. The same holds
    // for the other groups, so a stored coat of 2 checks "rauh./rough".
    perfax = choiceGroup(page, "perfax", QStringLiteral("Per Fax bereits gemeldet/Sent a fax before:"),
                         {QStringLiteral("Ja/Yes"), QStringLiteral("Nein/No")}, 2);
    Geschlecht = choiceGroup(page, "Geschlecht", QStringLiteral("Geschlecht"),
                             {QStringLiteral("Rüde/Dog"), QStringLiteral("Hündin/Bitch")}, 2);
    Haarart = choiceGroup(page, "Haarart", QStringLiteral("Haarart/Type of hair"),
                          {QStringLiteral("kurzh./short"), QStringLiteral("langh./long"),
                           QStringLiteral("rauh./rough"), QStringLiteral("stockh./rough"),
                           QStringLiteral("drahth./rough")},
                          5);
    Groesse = choiceGroup(page, "Groesse", QStringLiteral("Größe/Size"),
                          {QStringLiteral("groß/large"), QStringLiteral("mittel/medium"),
                           QStringLiteral("klein/small"), QStringLiteral("Zwerg/Dwarf"),
                           QStringLiteral("Dachshound")},
                          5);
    grid->addWidget(perfax.box, row, 0, 1, 2);
    grid->addWidget(Geschlecht.box, row, 2, 1, 2);
    ++row;
    grid->addWidget(Haarart.box, row, 0, 1, 4);
    ++row;
    grid->addWidget(Groesse.box, row, 0, 1, 4);
    ++row;

    // Entry fees and competitions side by side.
    auto* fees = new QGroupBox(QStringLiteral("Meldegebühren / Entry Fees"), page);
    fees->setObjectName(QStringLiteral("GroupMeldegebuehren"));
    auto* fg = new QGridLayout(fees);
    fg->setVerticalSpacing(2);
    Meldungbis1 = edit(fees, "Meldungbis1");
    Meldungbis2 = edit(fees, "Meldungbis2");
    fg->addWidget(new QLabel(QStringLiteral("Bei Meldung bis\nEntry until"), fees), 0, 0);
    fg->addWidget(Meldungbis1, 0, 1);
    fg->addWidget(Meldungbis2, 0, 2);
    fg->addWidget(new QLabel(QStringLiteral("1. Hund/1st dog:"), fees), 1, 0);
    fg->addWidget(new QLabel(QStringLiteral("weitere Hunde/aditional dogs:"), fees), 2, 0);
    // The fee edits are placed two per row from grid row 1: index 0 at (1,1), 1 at (1,2), 2 at
    // (2,1) and 3 at (2,2). The helper names each one "EditGebuehr" and the next line renames it
    // with a one-based number. The event filter lets eventFilter screen their key presses.
    for (int i = 0; i < showentry::EntryFees; ++i) {
        EditGebuehr[i] = edit(fees, "EditGebuehr");
        EditGebuehr[i]->setObjectName(QStringLiteral("EditGebuehr%1").arg(i + 1));
        EditGebuehr[i]->installEventFilter(this);
        fg->addWidget(EditGebuehr[i], 1 + i / 2, 1 + i % 2);
    }
    auto* competitions = new QGroupBox(page);
    competitions->setObjectName(QStringLiteral("GroupWettbewerbe"));
    auto* cg = new QGridLayout(competitions);
    cg->setVerticalSpacing(2);
    const QString names[showentry::Competitions] = {
        QStringLiteral("Zuchtgruppen-Wettbewerb/Breeders group(team)"),
        QStringLiteral("Nachzuchtgruppen-Wettbewerb/Progeny Group"),
        QStringLiteral("Paarklassen-Wettbewerb/Brace/couple class"),
        QStringLiteral("Vorführwettbewerb für Jugendliche/Junior-Handling"),
        QStringLiteral("Sonderraum/Special locking kennel Gate")};
    // These object names also build the fee edits' names, such as "EditZuchtgruppen".
    const char* boxNames[showentry::Competitions] = {"Zuchtgruppen", "Nachzuchtgruppen", "Paarklassen",
                                                     "Jugendliche", "Sonderraum"};
    for (int i = 0; i < showentry::Competitions; ++i) {
        Wettbewerb[i] = new QCheckBox(names[i], competitions);
        Wettbewerb[i]->setObjectName(QLatin1String(boxNames[i]));
        EditWettbewerb[i] = edit(competitions, "EditWettbewerb");
        EditWettbewerb[i]->setObjectName(QLatin1String("Edit") + QLatin1String(boxNames[i]));
        EditWettbewerb[i]->setMaximumWidth(70);
        EditWettbewerb[i]->installEventFilter(this);
        cg->addWidget(Wettbewerb[i], i, 0);
        cg->addWidget(EditWettbewerb[i], i, 1);
        // Only a user click emits clicked, so setChecked in setValues does not run
        // ZuchtgruppenClick. Every text change in a fee edit, typed or set from code, recomputes
        // the total.
        connect(Wettbewerb[i], &QCheckBox::clicked, this, [this, i] { ZuchtgruppenClick(i); });
        QLineEdit* fee = EditWettbewerb[i];
        connect(fee, &QLineEdit::textChanged, this, [this, fee] { competitionFeeChanged(fee); });
    }
    // The label starts at "0" but setValues replaces it with the opened form's total.
    LabelInsgesamt = new QLabel(QStringLiteral("0"), competitions);
    LabelInsgesamt->setObjectName(QStringLiteral("LabelInsgesamt"));
    cg->addWidget(new QLabel(QStringLiteral("insgesamt/total"), competitions), showentry::Competitions, 0,
                  Qt::AlignRight);
    cg->addWidget(LabelInsgesamt, showentry::Competitions, 1);
    auto* money = new QHBoxLayout;
    money->addWidget(fees);
    money->addWidget(competitions, 1);
    grid->addLayout(money, row, 0, 1, 4);
    ++row;

    // Classes and cropping.
    auto* classes = new QGroupBox(QStringLiteral("Meldung in / Entries for"), page);
    classes->setObjectName(QStringLiteral("GroupKlassen"));
    auto* kg = new QGridLayout(classes);
    kg->setVerticalSpacing(1);
    const QString classTexts[showentry::Classes] = {
        QStringLiteral("Championklasse, mit Ch.Titel ab 15 Monate / Champion Class with recognized Ch.Title "
                       "from 15 months"),
        QStringLiteral(
            "Gebrauchshund-Klasse, mit Ausbildungskennzeichen ab 15 Monate / Working Class from 15 "
            "months"),
        QStringLiteral("Offene Klasse, ab 15 Monate / Open Class from 15 months"),
        QStringLiteral("Jüngstenklasse, 6-9 Monate / Puppy-Class 6-9 months"),
        QStringLiteral("Jugendklasse, 9-18 Monate / Youth Class 9-18 months"),
        QStringLiteral("Ehrenklasse / Honorary Class"),
        QStringLiteral("Veteranenklasse, ab 8 Jahre / Veteran Class from 8 years old"),
        QStringLiteral("Zwischenklasse 15 - 24 Monate / Interim Class 15-24 months")};
    // Classes fill columns of four, with the row i % 4 and the column i / 4. Index 5, the honorary
    // class, therefore lands in row 1, column 1. Object names come from showentry::ClassNames.
    for (int i = 0; i < showentry::Classes; ++i) {
        Klassen[i] = new QCheckBox(classTexts[i], classes);
        Klassen[i]->setObjectName(QLatin1String(showentry::ClassNames[i]));
        kg->addWidget(Klassen[i], i % 4, i / 4);
    }
    grid->addWidget(classes, row, 0, 1, 4);
    ++row;
    auto* cropping = new QGroupBox(QStringLiteral("Kupiert/cropped docked"), page);
    cropping->setObjectName(QStringLiteral("GroupKupiert"));
    auto* crg = new QGridLayout(cropping);
    crg->setVerticalSpacing(1);
    Kupiert = new QCheckBox(QStringLiteral("Nein/no"), cropping);
    Kupiert->setObjectName(QStringLiteral("Kupiert"));
    Ohren = new QCheckBox(QStringLiteral("Ohren/Ears"), cropping);
    Ohren->setObjectName(QStringLiteral("Ohren"));
    Rute = new QCheckBox(QStringLiteral("Rute/tail"), cropping);
    Rute->setObjectName(QStringLiteral("Rute"));
    MedizinischeIndik =
        new QCheckBox(QStringLiteral("Medizinische Indikation(Bescheinigung ist beizufügen)/Medical "
                                     "indication(Certificate must be enclosed)"),
                      cropping);
    MedizinischeIndik->setObjectName(QStringLiteral("MedizinischeIndik"));
    JagdlVerwendung =
        new QCheckBox(QStringLiteral("Jagdliche Verwendung gemäß deutschem Tierschutzgesetz"), cropping);
    JagdlVerwendung->setObjectName(QStringLiteral("JagdlVerwendung"));
    crg->addWidget(Kupiert, 0, 0);
    crg->addWidget(Ohren, 0, 1);
    crg->addWidget(Rute, 0, 2);
    crg->addWidget(MedizinischeIndik, 1, 0, 1, 3);
    crg->addWidget(JagdlVerwendung, 2, 0, 1, 3);
    grid->addWidget(cropping, row, 0, 1, 4);
    ++row;

    Datum = edit(page, "Datum");
    EditOrt = edit(page, "EditOrt");
    add(QStringLiteral("Datum/Date:"), Datum);
    add(QStringLiteral("Ort/Location:"), EditOrt, 1);
    ++row;
    // An extra empty row takes up any spare height, so the fields stay packed at the top.
    grid->setRowStretch(row, 1);
    return page;
}

// Builds the back tab with the four competition groups in a two-by-two grid, each group ending in
// a take-over button.
QWidget* TFormMeldeformularHund::buildBack() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabRueckseite"));
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(new QLabel(QStringLiteral("<b>Wettbewerbe/Competitions:</b>"), page));
    auto* columns = new QGridLayout;
    outer->addLayout(columns);
    // All four take-over buttons share TagTakeOver and are told apart by their object names.
    auto takeOver = [this](QWidget* parent, const char* name) {
        return tagged(new QPushButton(QStringLiteral("Daten übernehmen"), parent), TagTakeOver, name);
    };
    // The edits are created on the page and then moved into the group box. Each gets a caption
    // label in column 0, and the optional button goes below the last field, aligned right.
    auto group = [&](const QString& title, const char* name,
                     const QList<std::pair<QString, QLineEdit*>>& fields, QPushButton* button) {
        auto* box = new QGroupBox(title, page);
        box->setObjectName(QLatin1String(name));
        auto* g = new QGridLayout(box);
        g->setVerticalSpacing(2);
        int r = 0;
        for (const auto& [caption, e] : fields) {
            e->setParent(box);
            g->addWidget(new QLabel(caption, box), r, 0);
            g->addWidget(e, r++, 1);
        }
        if (button) {
            button->setParent(box);
            g->addWidget(button, r, 1, Qt::AlignRight);
        }
        return box;
    };
    ZRasse = edit(page, "ZRasse");
    ZZuechter = edit(page, "ZZuechter");
    ZZwinger = edit(page, "ZZwinger");
    ZStrasse = edit(page, "ZStrasse");
    ZOrt = edit(page, "ZOrt");
    BitBtnDatenZuchtgruppe = takeOver(page, "BitBtnDatenZuchtgruppe");
    columns->addWidget(
        group(QStringLiteral("Meldung zum Zuchtgruppenwettbewerb/Entry for Breeder's Group(team):"),
              "GroupZuchtgruppe",
              {{QStringLiteral("Rasse:"), ZRasse},
               {QStringLiteral("Züchter:"), ZZuechter},
               {QStringLiteral("Zwingername:"), ZZwinger},
               {QStringLiteral("Straße:"), ZStrasse},
               {QStringLiteral("PLZ,Ort:"), ZOrt}},
              BitBtnDatenZuchtgruppe),
        0, 0);
    NRasse = edit(page, "NRasse");
    NEigentuemer = edit(page, "NEigentuemer");
    NElterntier = edit(page, "NElterntier");
    NHunde = edit(page, "NHunde");
    NStrasse = edit(page, "NStrasse");
    NOrt = edit(page, "NOrt");
    BitBtnDatenNachzucht = takeOver(page, "BitBtnDatenNachzucht");
    columns->addWidget(
        group(QStringLiteral("Meldung zum Nachzuchtgruppenwettbewerb/Entry for progeny group:"),
              "GroupNachzucht",
              {{QStringLiteral("Rasse:"), NRasse},
               {QStringLiteral("Eigentümer:"), NEigentuemer},
               {QStringLiteral("Name des Elterntieres:"), NElterntier},
               {QStringLiteral("Name der Hunde:"), NHunde},
               {QStringLiteral("Straße:"), NStrasse},
               {QStringLiteral("PLZ,Ort:"), NOrt}},
              BitBtnDatenNachzucht),
        0, 1);
    PRasse = edit(page, "PRasse");
    PEigentuemer = edit(page, "PEigentuemer");
    PRuede = edit(page, "PRuede");
    PHuendin = edit(page, "PHuendin");
    PStrasse = edit(page, "PStrasse");
    POrt = edit(page, "POrt");
    BitBtnDatenPaarKlassen = takeOver(page, "BitBtnDatenPaarKlassen");
    columns->addWidget(
        group(QStringLiteral("Meldung zum Paar-Klassen-Wettbewerb/Entry for the brace/couple class:"),
              "GroupPaarklassen",
              {{QStringLiteral("Rasse:"), PRasse},
               {QStringLiteral("Eigentümer:"), PEigentuemer},
               {QStringLiteral("Name des Rüden:"), PRuede},
               {QStringLiteral("Name der Hündin:"), PHuendin},
               {QStringLiteral("Straße:"), PStrasse},
               {QStringLiteral("PLZ,Ort:"), POrt}},
              BitBtnDatenPaarKlassen),
        1, 0);
    JName = edit(page, "JName");
    JAdresse = edit(page, "JAdresse");
    JTelefon = edit(page, "JTelefon");
    JRasse = edit(page, "JRasse");
    JHund = edit(page, "JHund");
    JGebDat = edit(page, "JGebDat");
    JEltern = edit(page, "JEltern");
    JDatum = edit(page, "JDatum");
    JOrt = edit(page, "JOrt");
    QGroupBox* junior =
        group(QStringLiteral("Vorführwettbewerb für Jugendliche (Junior-Handling)"), "GroupJugendliche",
              {{QStringLiteral("Name des Jugendlichen:"), JName},
               {QStringLiteral("Adresse:"), JAdresse},
               {QStringLiteral("Tel.:"), JTelefon},
               {QStringLiteral("Rasse:"), JRasse},
               {QStringLiteral("Name des Hundes:"), JHund},
               {QStringLiteral("Geb.-Dat.:"), JGebDat}},
              nullptr);
    // group() gave the box a QGridLayout, so the cast holds. The junior group gets no button
    // inside it, and its radio groups and remaining fields are appended below the six caption
    // rows.
    auto* jg = static_cast<QGridLayout*>(junior->layout());
    JGeschlecht = choiceGroup(junior, "JGeschlecht", QString(),
                              {QStringLiteral("Rüde/Dog"), QStringLiteral("Hündin/Bitch")}, 2);
    JGemeldet =
        choiceGroup(junior, "JGemeldet", QString(), {QStringLiteral("Ja/Yes"), QStringLiteral("Nein/No")}, 2);
    auto* registered = new QLabel(QStringLiteral("Der vorzuführende Hund ist bereits gemeldet/The dog to be "
                                                 "presented has already been registered"),
                                  junior);
    registered->setWordWrap(true);
    // After the six caption rows rowCount() is 6. JGeschlecht takes row 6, the note row 7,
    // JGemeldet row 8, and the last three fields rows 9 to 11.
    int r = jg->rowCount();
    jg->addWidget(JGeschlecht.box, r++, 0, 1, 2);
    jg->addWidget(registered, r++, 0, 1, 2);
    jg->addWidget(JGemeldet.box, r++, 0, 1, 2);
    for (const auto& [caption, e] :
         {std::pair{QStringLiteral("Name (Eltern):"), JEltern}, std::pair{QStringLiteral("Datum:"), JDatum},
          std::pair{QStringLiteral("Ort:"), JOrt}}) {
        e->setParent(junior);
        jg->addWidget(new QLabel(caption, junior), r, 0);
        jg->addWidget(e, r++, 1);
    }
    auto* juniorColumn = new QVBoxLayout;
    juniorColumn->addWidget(junior);
    // The copy for the junior handler has a panel of its own below the group.
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("PanelJugendliche"));
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    BitBtnDatenJugendliche = takeOver(panel, "BitBtnDatenJugendliche");
    pl->addStretch();
    pl->addWidget(BitBtnDatenJugendliche);
    juniorColumn->addWidget(panel);
    columns->addLayout(juniorColumn, 1, 1);
    outer->addStretch();

    connect(BitBtnDatenZuchtgruppe, &QPushButton::clicked, this, [this] { BitBtnDatenZuchtgruppeClick(); });
    connect(BitBtnDatenNachzucht, &QPushButton::clicked, this, [this] { BitBtnDatenNachzuchtClick(); });
    connect(BitBtnDatenPaarKlassen, &QPushButton::clicked, this, [this] { BitBtnDatenPaarKlassenClick(); });
    connect(BitBtnDatenJugendliche, &QPushButton::clicked, this, [this] { BitBtnDatenJugendlicheClick(); });
    return page;
}

// Starts from m_opened so that Form members with no widget carry their opened values through to
// printing and take-over. Unchecked radio groups come back as showentry::NoChoice.
showentry::Form TFormMeldeformularHund::values() const {
    showentry::Form f = m_opened;
    f.name = EditName->text();
    f.studBook = EditZuchtbuchNr->text();
    f.born = Editgeworfen->text();
    f.titles = EditTitel->text();
    f.father = EditVater->text();
    f.mother = EditMutter->text();
    f.breeder = EditZuechter->text();
    f.owner = EditEigentuemer->text();
    f.street = EditStrasse->text();
    f.residence = EditWohnort->text();
    f.phone = EditTelefon->text();
    f.country = EditStaat->text();
    f.fax = perfax.choice();
    f.breed = RasseEdit->text();
    f.colour = FarbeEdit->text();
    f.coat = Haarart.choice();
    f.sex = Geschlecht.choice();
    f.size = Groesse.choice();
    f.deadline1 = Meldungbis1->text();
    f.deadline2 = Meldungbis2->text();
    for (int i = 0; i < showentry::EntryFees; ++i)
        f.fees[i] = EditGebuehr[i]->text();
    for (int i = 0; i < showentry::Competitions; ++i) {
        f.competitions[i] = Wettbewerb[i]->isChecked();
        f.competitionFees[i] = EditWettbewerb[i]->text();
    }
    // The total is read as the label shows it, not summed again here.
    f.total = LabelInsgesamt->text();
    f.date = Datum->text();
    f.place = EditOrt->text();
    for (int i = 0; i < showentry::Classes; ++i)
        f.classes[i] = Klassen[i]->isChecked();
    f.showDate = ADatum->text();
    f.showPlace = AOrt->text();
    f.club = EditVerband->text();
    f.notCropped = Kupiert->isChecked();
    f.ears = Ohren->isChecked();
    f.tail = Rute->isChecked();
    f.medical = MedizinischeIndik->isChecked();
    f.hunting = JagdlVerwendung->isChecked();
    f.groupBreed = ZRasse->text();
    f.groupBreeder = ZZuechter->text();
    f.groupKennel = ZZwinger->text();
    f.groupStreet = ZStrasse->text();
    f.groupPlace = ZOrt->text();
    f.progenyBreed = NRasse->text();
    f.progenyOwner = NEigentuemer->text();
    f.progenyParent = NElterntier->text();
    f.progenyDogs = NHunde->text();
    f.progenyStreet = NStrasse->text();
    f.progenyPlace = NOrt->text();
    f.braceBreed = PRasse->text();
    f.braceOwner = PEigentuemer->text();
    f.braceDog = PRuede->text();
    f.braceBitch = PHuendin->text();
    f.braceStreet = PStrasse->text();
    f.bracePlace = POrt->text();
    f.juniorName = JName->text();
    f.juniorAddress = JAdresse->text();
    f.juniorPhone = JTelefon->text();
    f.juniorBreed = JRasse->text();
    f.juniorDog = JHund->text();
    f.juniorBorn = JGebDat->text();
    f.juniorSex = JGeschlecht.choice();
    f.juniorRegistered = JGemeldet.choice();
    f.juniorParent = JEltern->text();
    f.juniorDate = JDatum->text();
    f.juniorPlace = JOrt->text();
    return f;
}

// Writes every field of f into its widget, the inverse of values().
void TFormMeldeformularHund::setValues(const showentry::Form& f) {
    EditName->setText(f.name);
    EditZuchtbuchNr->setText(f.studBook);
    Editgeworfen->setText(f.born);
    EditTitel->setText(f.titles);
    EditVater->setText(f.father);
    EditMutter->setText(f.mother);
    EditZuechter->setText(f.breeder);
    EditEigentuemer->setText(f.owner);
    EditStrasse->setText(f.street);
    EditWohnort->setText(f.residence);
    EditTelefon->setText(f.phone);
    EditStaat->setText(f.country);
    perfax.setChoice(f.fax);
    RasseEdit->setText(f.breed);
    FarbeEdit->setText(f.colour);
    Haarart.setChoice(f.coat);
    Geschlecht.setChoice(f.sex);
    Groesse.setChoice(f.size);
    Meldungbis1->setText(f.deadline1);
    Meldungbis2->setText(f.deadline2);
    for (int i = 0; i < showentry::EntryFees; ++i)
        EditGebuehr[i]->setText(f.fees[i]);
    // Each setText here emits textChanged and runs competitionFeeChanged, which may rewrite
    // LabelInsgesamt. The line after the loop therefore sets the total last.
    for (int i = 0; i < showentry::Competitions; ++i) {
        Wettbewerb[i]->setChecked(f.competitions[i]);
        EditWettbewerb[i]->setText(f.competitionFees[i]);
    }
    // Because this comes after the fee loop, the label ends up showing f.total, even if that
    // differs from the sum of the fees just set.
    LabelInsgesamt->setText(f.total);
    Datum->setText(f.date);
    EditOrt->setText(f.place);
    for (int i = 0; i < showentry::Classes; ++i)
        Klassen[i]->setChecked(f.classes[i]);
    ADatum->setText(f.showDate);
    AOrt->setText(f.showPlace);
    EditVerband->setText(f.club);
    Kupiert->setChecked(f.notCropped);
    Ohren->setChecked(f.ears);
    Rute->setChecked(f.tail);
    MedizinischeIndik->setChecked(f.medical);
    JagdlVerwendung->setChecked(f.hunting);
    ZRasse->setText(f.groupBreed);
    ZZuechter->setText(f.groupBreeder);
    ZZwinger->setText(f.groupKennel);
    ZStrasse->setText(f.groupStreet);
    ZOrt->setText(f.groupPlace);
    NRasse->setText(f.progenyBreed);
    NEigentuemer->setText(f.progenyOwner);
    NElterntier->setText(f.progenyParent);
    NHunde->setText(f.progenyDogs);
    NStrasse->setText(f.progenyStreet);
    NOrt->setText(f.progenyPlace);
    PRasse->setText(f.braceBreed);
    PEigentuemer->setText(f.braceOwner);
    PRuede->setText(f.braceDog);
    PHuendin->setText(f.braceBitch);
    PStrasse->setText(f.braceStreet);
    POrt->setText(f.bracePlace);
    JName->setText(f.juniorName);
    JAdresse->setText(f.juniorAddress);
    JTelefon->setText(f.juniorPhone);
    JRasse->setText(f.juniorBreed);
    JHund->setText(f.juniorDog);
    JGebDat->setText(f.juniorBorn);
    JGeschlecht.setChoice(f.juniorSex);
    JGemeldet.setChoice(f.juniorRegistered);
    JEltern->setText(f.juniorParent);
    JDatum->setText(f.juniorDate);
    JOrt->setText(f.juniorPlace);
}

// Returning true swallows the key press before the line edit sees it. Backspace is always
// swallowed in the fee fields. Printable characters are judged by feeKeyAccepted against the
// current text, and keys with no printable text, such as arrows, pass through. Events on other
// widgets go to the base filter.
bool TFormMeldeformularHund::eventFilter(QObject* watched, QEvent* event) {
    // The fee fields take digits only, and only while their value is at most 99.
    if (event->type() == QEvent::KeyPress) {
        auto* line = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool fee =
            std::find(EditGebuehr.begin(), EditGebuehr.end(), line) != EditGebuehr.end() ||
            std::find(EditWettbewerb.begin(), EditWettbewerb.end(), line) != EditWettbewerb.end();
        if (line && fee) {
            if (key->key() == Qt::Key_Backspace) return true;
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint() &&
                !showentry::feeKeyAccepted(line->text(), typed.at(0)))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Checking a competition focuses its fee and selects it. Unchecking sets the fee to "0", which
// through textChanged also updates the total.
void TFormMeldeformularHund::ZuchtgruppenClick(int competition) {
    if (Wettbewerb[competition]->isChecked()) {
        // As on entering the field with the tab key: what is typed replaces the fee.
        EditWettbewerb[competition]->setFocus();
        EditWettbewerb[competition]->selectAll();
    } else {
        EditWettbewerb[competition]->setText(QStringLiteral("0"));
    }
}

void TFormMeldeformularHund::competitionFeeChanged(QLineEdit* edit) {
    // Only an emptied field is replaced by the normalised fee. That setText emits textChanged and
    // re-enters this method before the total below is computed.
    if (edit->text().isEmpty()) edit->setText(showentry::normalisedFee(edit->text()));
    // The total label is rebuilt from every competition fee text, not only the one that changed.
    std::array<QString, showentry::Competitions> fees;
    for (int i = 0; i < showentry::Competitions; ++i)
        fees[i] = EditWettbewerb[i]->text();
    LabelInsgesamt->setText(showentry::competitionTotal(fees));
}

// A take-over is a round trip: the widgets are read into a Form, the showentry function fills the
// breeder group fields in it, and every widget is written back. The total therefore ends as the
// label showed it before the click.
void TFormMeldeformularHund::BitBtnDatenZuchtgruppeClick() {
    showentry::Form f = values();
    showentry::takeOverBreederGroup(f);
    setValues(f);
}

// The same round trip, with showentry::takeOverProgenyGroup filling the progeny group fields.
void TFormMeldeformularHund::BitBtnDatenNachzuchtClick() {
    showentry::Form f = values();
    showentry::takeOverProgenyGroup(f);
    setValues(f);
}

// The same round trip, with showentry::takeOverBraceGroup filling the brace fields.
void TFormMeldeformularHund::BitBtnDatenPaarKlassenClick() {
    showentry::Form f = values();
    showentry::takeOverBraceGroup(f);
    setValues(f);
}

// The same round trip, with showentry::takeOverJuniorHandling filling the junior handling fields.
void TFormMeldeformularHund::BitBtnDatenJugendlicheClick() {
    showentry::Form f = values();
    showentry::takeOverJuniorHandling(f);
    setValues(f);
}

// Print offsets and the maker page come from the settings. The document shows the back when the
// second tab, index 1, is current, and otherwise the front. variant is passed on unchanged to
// showEntryDocument.
ReportDocument TFormMeldeformularHund::document(int variant) const {
    ShowEntryReportOptions o;
    o.drucklinks = m_services.settings().Drucklinks;
    o.druckoben = m_services.settings().Druckoben;
    o.makerSite = m_services.settings().MakerPage;
    o.logoFolder = m_services.database().dataDir(); // the user's data folder, beside "deckschein.txt"
    const bool back = PageControl->currentIndex() == 1;
    return showEntryDocument(values(), back ? QStringLiteral("back") : QStringLiteral("front"), variant, o);
}

// Builds the document for the tab shown now, then either opens a preview or prints directly. When
// printDirect reports failure, message 535 is shown as an error with an OK button over this
// dialog.
void TFormMeldeformularHund::printShown(int variant, bool preview) {
    const ReportDocument doc = document(variant);
    if (preview)
        m_services.preview(doc, this);
    else if (!m_services.printDirect(doc))
        m_services.message(MessagePrinterFailed, MessageService::Kind::Error, MessageService::Ok, {}, this);
}

} // namespace qv
