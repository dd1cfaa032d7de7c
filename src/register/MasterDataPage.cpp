/*
 * Builds the animal record window's master-data page and switches it between a dog layout and a
 * cat layout. The constructor gets every data-bound field from the FieldEditors factory, tags each
 * control and caption with its number in the language table, and places them in an animal group
 * box on the left and a column for parents, inbreeding, addresses and picture on the right.
 * dogLayout and showAge only change visibility and text afterwards. The scroll area returned by
 * scroller() feeds its width to fitToWidth on every resize, which lays the two halves side by side
 * or one above the other.
 */
#include "MasterDataPage.h"

#include "controls/DBCheckBox.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBRadioGroup.h"
#include "controls/DBText.h"
#include "controls/FieldEditors.h"
#include "language/Translator.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qv;

namespace {

// Numbers of the page's elements in the language table. A radio group takes the rows after its own for
// its items, so the sex group has a block of its own behind the other numbers.
constexpr int kTagExactShown = 5852; // "Alle Generationen": the all-generation inbreeding

// Only TagName, TagBirthDate and TagSex have fixed values; each other enumerator is one above the
// one before it. Inserting or removing an entry therefore shifts every later number. TagBirthDate
// jumps from 3124 to 3126, and the run then ends at TagAnimalPage = 3163, below the sex block.
enum Tag {
    TagName = 3120,
    TagKennel,
    TagCallName,
    TagStudBook,
    TagOtherRegistry,
    TagBirthDate = 3126,
    TagCalendar,
    TagBreedingBan,
    TagBreed,
    TagColour,
    TagEyeColour,
    TagCoat,
    TagTail,
    TagTattoo,
    TagChipNumber,
    TagTests,
    TagSize,
    TagWeight,
    TagStatus,
    TagGenetics,
    TagGenotype,
    TagGeneCode,
    TagBloodGroup,
    TagRFCode,
    TagParents,
    TagFather,
    TagMother,
    TagSearchMale,
    TagSearchFemale,
    TagInbreeding,
    TagInbreedingShown,
    TagAncestorLossShown,
    TagTraits,
    TagBreeder,
    TagOwner,
    TagAddressSearch,
    TagAddressSearchOwner,
    TagAddressNew,
    TagAddressNewOwner,
    TagInfo,
    TagTitle,
    TagPicture,
    TagAnimalPage,
    // The sex group's items need the four rows 3171 to 3174 after its own number, so this block
    // must stay clear of the numbers above. Those end at 3163.
    TagSex = 3170, // items "m", "w", "m/k", "w/k": 3171-3174
};

// Read-only multi-line text with no focus, so tabbing passes over it. The height fits exactly
// `rows` lines plus 10 pixels: with a line spacing of 16 and 5 rows it is 90 pixels. Text does not
// wrap unless the caller changes that, as the trait memo does.
QPlainTextEdit* displayMemo(const char* name, int rows) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    const int h = m->fontMetrics().lineSpacing() * rows + 10;
    m->setFixedHeight(h);
    return m;
}

// A single-line field for values the page only shows: read-only and skipped by keyboard focus.
QLineEdit* displayField(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A push button that carries an object name and its language-table number.
QPushButton* knopf(const char* name, const QString& text, int tag) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    setTag(b, tag);
    return b;
}

} // namespace

// A label parented to the page with its language-table number. With a buddy, the '&' mnemonic in
// the text moves focus to that field, and dogLayout finds captions through their buddy. Captions
// built with a null buddy are never hidden by that search.
QLabel* MasterDataPage::caption(const QString& text, int tag, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    setTag(l, tag);
    if (buddy) l->setBuddy(buddy);
    return l;
}

MasterDataPage::MasterDataPage(ProgramServices& services, DataSource* ds, const Listen& listen,
                               QWidget* parent)
    : QWidget(parent) {
    // This object name is the page's identity.
    setObjectName(QStringLiteral("TabStammdaten"));
    // Every field of the page comes from the factory, which takes its kind and size from the catalogue.
    FieldEditors f(services, ds, this);

    // Each edit is bound to the record field named first and gets the object name given second.
    DBName = f.edit(QStringLiteral("Name"), QStringLiteral("DBName"));
    DBzwinger = f.edit(QStringLiteral("Zwinger"), QStringLiteral("DBzwinger"));
    DBRufname = f.edit(QStringLiteral("Rufname"), QStringLiteral("DBRufname"));
    DBZuchtbuchNr = f.edit(QStringLiteral("Zuchtbuchnummer1"), QStringLiteral("DBZuchtbuchNr"));
    DBAndereRegistrierung = f.check(QStringLiteral("AndereRegistrierung"),
                                    QStringLiteral("DBAndereRegistrierung"), QStringLiteral("And.Reg."));
    // The factory gives the check box its caption "And.Reg.", and the language-table number is set
    // here separately.
    setTag(DBAndereRegistrierung, TagOtherRegistry);

    // Items and values pair by position, so choosing "m/k" stores "3" in the Geschlecht field. Two
    // columns put the four items in a 2×2 block.
    Geschlecht = new DBRadioGroup(QStringLiteral("Geschlecht"), this);
    Geschlecht->setDataSource(ds);
    Geschlecht->setDataField(QStringLiteral("Geschlecht"));
    Geschlecht->setObjectName(QStringLiteral("Geschlecht"));
    Geschlecht->setItems(
        {QStringLiteral("m"), QStringLiteral("w"), QStringLiteral("m/k"), QStringLiteral("w/k")});
    Geschlecht->setValues(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Geschlecht->setColumns(2);
    setTag(Geschlecht, TagSex);

    // The factory returns a composite of edit and calendar button. The composite goes into the
    // layout, while the edit and button are kept as fields for TCatStamm.
    DBDateEdit* born =
        f.date(QStringLiteral("GebDatum"), QStringLiteral("DBGebDatum"), QStringLiteral("Kalender"));
    DBGebDatum = born->edit();
    Kalender = born->calendarButton();
    setTag(Kalender, TagCalendar);
    LabelCurrentAge = new QLabel(this);
    LabelCurrentAge->setObjectName(QStringLiteral("AlterAkt"));
    LabelDeathMark = new QLabel(QStringLiteral("†"), this);
    LabelDeathMark->setObjectName(QStringLiteral("LabelTodKreuz"));
    // A bold cross 1.3 times the label's font: a 9-point font gives 11.7 points.
    QFont cross = LabelDeathMark->font();
    cross.setBold(true);
    cross.setPointSizeF(cross.pointSizeF() * 1.3);
    LabelDeathMark->setFont(cross);
    DBDeathDisplay = new DBText(this);
    DBDeathDisplay->setDataSource(ds);
    DBDeathDisplay->setDataField(QStringLiteral("Toddatum"));
    DBDeathDisplay->setObjectName(QStringLiteral("DBTodAnzeige"));

    // A second date composite for zzlDatum. Its calendar button shares the language number of the
    // birth-date calendar.
    DBDateEdit* zzl =
        f.date(QStringLiteral("zzlDatum"), QStringLiteral("DBzzlDatum"), QStringLiteral("zzlDatum"));
    DBzzlDatum = zzl->edit();
    zzlDatum = zzl->calendarButton();
    setTag(zzlDatum, TagCalendar);

    // Lookup fields store the key column named first (RCode) and show the name column (RName) from
    // the list source. When a Listen entry is null, the combo gets no list.
    DBLookupComboBoxRasse = f.lookup(QStringLiteral("Rasse"), QStringLiteral("DBLookupComboBoxRasse"),
                                     listen.breed, QStringLiteral("RCode"), QStringLiteral("RName"));
    DBComboBoxFarbe = f.choice(QStringLiteral("FellFarbe"), QStringLiteral("DBComboBoxFarbe"), true);
    DBComboBoxAugenfarbe =
        f.choice(QStringLiteral("Augenfarbe"), QStringLiteral("DBComboBoxAugenfarbe"), true);
    DBLookupComboBoxFellart =
        f.lookup(QStringLiteral("Fellart"), QStringLiteral("DBLookupComboBoxFellart"), listen.coat,
                 QStringLiteral("LaufendeNummer"), QStringLiteral("Bezeichnung"));
    DBRute = f.edit(QStringLiteral("Rute"), QStringLiteral("DBRute"));
    DBTattoo = f.edit(QStringLiteral("TaetoNr"), QStringLiteral("DBTaetoNr"));
    DBChipNumber = f.edit(QStringLiteral("ChipNr"), QStringLiteral("DBChipNr"));
    DBTests = f.edit(QStringLiteral("Tests"), QStringLiteral("DBTests"));
    DBSize = f.edit(QStringLiteral("Groesse"), QStringLiteral("DBGroesse"));
    DBWeight = f.edit(QStringLiteral("Gewicht"), QStringLiteral("DBGewicht"));
    DBLookupComboStatus = f.lookup(QStringLiteral("Status"), QStringLiteral("DBLookupComboStatus"),
                                   listen.status, QStringLiteral("Nummer"), QStringLiteral("Status"));

    // --- the animal -------------------------------------------------------------------------------------
    auto* tier = new QGroupBox(QStringLiteral("Tier"), this);
    tier->setObjectName(QStringLiteral("GroupBoxTier"));
    setTag(tier, TagAnimalPage);
    auto* g = new QGridLayout(tier);
    // Captions sit in columns 0 and 2, and only the field columns 1 and 3 take extra width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    int r = 0;
    g->addWidget(caption(QStringLiteral("&Name"), TagName, DBName), r, 0);
    g->addWidget(DBName, r++, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("&Zwinger"), TagKennel, DBzwinger), r, 0);
    g->addWidget(DBzwinger, r, 1);
    g->addWidget(caption(QStringLiteral("&Rufname"), TagCallName, DBRufname), r, 2);
    g->addWidget(DBRufname, r++, 3);

    auto* birthLine = new QHBoxLayout;
    birthLine->addWidget(born);
    birthLine->addSpacing(6);
    birthLine->addWidget(LabelCurrentAge);
    birthLine->addWidget(LabelDeathMark);
    birthLine->addWidget(DBDeathDisplay);
    birthLine->addStretch(1);
    g->addWidget(caption(QStringLiteral("&Geb.-Datum"), TagBirthDate, DBGebDatum), r, 0);
    g->addLayout(birthLine, r, 1);
    // The sex group spans two rows and two columns, beside both the birth-date line and the
    // breeding-ban line, so r advances only after both rows are set.
    g->addWidget(Geschlecht, r, 2, 2, 2);
    ++r;
    auto* breedingBanLine = new QHBoxLayout;
    breedingBanLine->addWidget(zzl);
    breedingBanLine->addStretch(1);
    // Kept as a field so dogLayout can hide it together with the breeding-ban date.
    LabelBreedingBanDate = caption(QStringLiteral("Zuchtsperre"), TagBreedingBan, DBzzlDatum);
    g->addWidget(LabelBreedingBanDate, r, 0);
    g->addLayout(breedingBanLine, r++, 1);

    g->addWidget(caption(QStringLiteral("Rasse"), TagBreed, DBLookupComboBoxRasse), r, 0);
    g->addWidget(DBLookupComboBoxRasse, r, 1);
    g->addWidget(caption(QStringLiteral("Status"), TagStatus, DBLookupComboStatus), r, 2);
    g->addWidget(DBLookupComboStatus, r++, 3);
    g->addWidget(caption(QStringLiteral("&Farbe"), TagColour, DBComboBoxFarbe), r, 0);
    g->addWidget(DBComboBoxFarbe, r, 1);
    g->addWidget(caption(QStringLiteral("&Augenfarbe"), TagEyeColour, DBComboBoxAugenfarbe), r, 2);
    g->addWidget(DBComboBoxAugenfarbe, r++, 3);
    g->addWidget(caption(QStringLiteral("Fellart"), TagCoat, DBLookupComboBoxFellart), r, 0);
    g->addWidget(DBLookupComboBoxFellart, r, 1);
    g->addWidget(caption(QStringLiteral("Rute"), TagTail, DBRute), r, 2);
    g->addWidget(DBRute, r++, 3);

    auto* studBookLine = new QHBoxLayout;
    studBookLine->addWidget(DBZuchtbuchNr, 1);
    studBookLine->addWidget(DBAndereRegistrierung);
    g->addWidget(caption(QStringLiteral("Zuchtbuch-Nr."), TagStudBook, DBZuchtbuchNr), r, 0);
    g->addLayout(studBookLine, r, 1);
    g->addWidget(caption(QStringLiteral("Tätowier-Nr."), TagTattoo, DBTattoo), r, 2);
    g->addWidget(DBTattoo, r++, 3);
    g->addWidget(caption(QStringLiteral("Chip-Nr."), TagChipNumber, DBChipNumber), r, 0);
    g->addWidget(DBChipNumber, r, 1);
    // Size, the weight caption and weight share column 3. The weight caption sits inside this row
    // rather than in a caption column, but it still has DBWeight as buddy, so dogLayout hides it
    // too.
    auto* measures = new QHBoxLayout;
    measures->addWidget(DBSize);
    measures->addWidget(caption(QStringLiteral("Gewicht"), TagWeight, DBWeight));
    measures->addWidget(DBWeight);
    g->addWidget(caption(QStringLiteral("Größe"), TagSize, DBSize), r, 2);
    g->addLayout(measures, r++, 3);
    g->addWidget(caption(QStringLiteral("Tests"), TagTests, DBTests), r, 0);
    g->addWidget(DBTests, r++, 1, 1, 3);

    // Cat edition: breed/colour code and genetics.
    RFCodeEdit = new QLineEdit(this);
    RFCodeEdit->setObjectName(QStringLiteral("RFCodeEdit"));
    LabelRFCode = caption(QStringLiteral("Rasse/Farbcode"), TagRFCode, RFCodeEdit);
    g->addWidget(LabelRFCode, r, 0);
    g->addWidget(RFCodeEdit, r++, 1);
    GroupBoxGenetics = new QGroupBox(QStringLiteral("Genetik"), this);
    GroupBoxGenetics->setObjectName(QStringLiteral("GroupBoxGenetik"));
    setTag(GroupBoxGenetics, TagGenetics);
    DBLookUpComboBoxGenoTyp =
        f.lookup(QStringLiteral("GenoTyp"), QStringLiteral("DBLookUpComboBoxGenoTyp"), listen.genotype,
                 QStringLiteral("LaufendeNummer"), QStringLiteral("Farbname"));
    DBGencode = f.edit(QStringLiteral("Gencode"), QStringLiteral("DBGencode"));
    DBBlutgruppe = f.edit(QStringLiteral("Blutgruppe"), QStringLiteral("DBBlutgruppe"));
    // The genetics captions live inside the group, so hiding the group hides them as well.
    auto* gen = new QGridLayout(GroupBoxGenetics);
    gen->addWidget(caption(QStringLiteral("Genotyp"), TagGenotype, DBLookUpComboBoxGenoTyp), 0, 0);
    gen->addWidget(DBLookUpComboBoxGenoTyp, 0, 1);
    gen->addWidget(caption(QStringLiteral("Gencode"), TagGeneCode, DBGencode), 1, 0);
    gen->addWidget(DBGencode, 1, 1);
    gen->addWidget(caption(QStringLiteral("Blutgruppe"), TagBloodGroup, DBBlutgruppe), 2, 0);
    gen->addWidget(DBBlutgruppe, 2, 1);
    g->addWidget(GroupBoxGenetics, r++, 0, 1, 4);

    // Titles (dog edition): the composed title text and the boxes of the catalogue.
    PanelDogTitles = new QWidget(this);
    PanelDogTitles->setObjectName(QStringLiteral("PanelHundTitel"));
    auto* titleColumn = new QVBoxLayout(PanelDogTitles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    LabelTitles = new QLabel(PanelDogTitles);
    LabelTitles->setObjectName(QStringLiteral("LabelTitel"));
    LabelTitles->setWordWrap(true);
    // Built with no buddy, then moved into the title panel so it hides and shows with that panel.
    QLabel* titleCaption = caption(QStringLiteral("Titel"), TagTitle, nullptr);
    titleCaption->setParent(PanelDogTitles);
    title->addWidget(titleCaption);
    title->addWidget(LabelTitles, 1);
    titleColumn->addLayout(title);
    ScrollBoxTitel = new QScrollArea(PanelDogTitles);
    ScrollBoxTitel->setObjectName(QStringLiteral("ScrollBoxTitel"));
    ScrollBoxTitel->setWidgetResizable(true);
    // Boxes are added to TitleBoxHost elsewhere; here only the frame is set up. There is no
    // horizontal scrolling, so the boxes must fit the width.
    ScrollBoxTitel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four rows of boxes in view; a longer catalogue scrolls.
    ScrollBoxTitel->setFixedHeight(4 * (fontMetrics().height() + 8) + 6);
    TitleBoxHost = new QWidget;
    TitleBoxHost->setObjectName(QStringLiteral("TitleBoxHost"));
    auto* boxes = new QGridLayout(TitleBoxHost);
    boxes->setContentsMargins(3, 2, 3, 2);
    boxes->setVerticalSpacing(2);
    ScrollBoxTitel->setWidget(TitleBoxHost);
    titleColumn->addWidget(ScrollBoxTitel);
    g->addWidget(PanelDogTitles, r++, 0, 1, 4);

    // Title grades of the cat edition, one group per show organisation on the pages "Titel Normal"
    // (entire) and "Titel Kastrat" (neutered); stored as "1" to "6" in the animal's record.
    PageControlTitel = new QTabWidget(this);
    PageControlTitel->setObjectName(QStringLiteral("PageControlTitel"));
    const QStringList wcf = {QStringLiteral("&Ch."),        QStringLiteral("&Int.Ch."),
                             QStringLiteral("&Gr.Int.Ch."), QStringLiteral("&Euro.Ch."),
                             QStringLiteral("G&r.Er.Ch."),  QStringLiteral("&World Ch.")};
    const QStringList tica = {QStringLiteral("&CH"),  QStringLiteral("&GRC"), QStringLiteral("&DGC"),
                              QStringLiteral("&TGC"), QStringLiteral("&QGC"), QStringLiteral("&SGC")};
    // CFA has only two grades; the "-" items fill positions 3 to 6, so every group has six items
    // matching the six stored values.
    const QStringList cfa = {QStringLiteral("&CH"), QStringLiteral("&GC"), QStringLiteral("-"),
                             QStringLiteral("-"),   QStringLiteral("-"),   QStringLiteral("-")};
    const QStringList grades = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    struct Grade {
        const char* field;
        const char* organisation;
        const QStringList* items;
    };
    // Index page * 3 + k: page 0 takes entries 0–2 (TitelGer1, TitelUSA1, TitelUSA3) and page 1
    // takes 3–5. TitleGrades receives the same order.
    const Grade gradeGroups[6] = {{"TitelGer1", "WCF", &wcf},   {"TitelUSA1", "TICA", &tica},
                                  {"TitelUSA3", "CFA", &cfa},   {"TitelGer2", "WCF", &wcf},
                                  {"TitelUSA2", "TICA", &tica}, {"TitelUSA4", "CFA", &cfa}};
    for (int page = 0; page < 2; ++page) {
        auto* sheet = new QWidget;
        sheet->setObjectName(page == 0 ? QStringLiteral("TabSheetTitelNormal")
                                       : QStringLiteral("TabSheetTitelKastrat"));
        auto* row = new QHBoxLayout(sheet);
        for (int k = 0; k < 3; ++k) {
            const Grade& grade = gradeGroups[page * 3 + k];
            // The group's title is the organisation, and each group is bound to its own title
            // field.
            auto* group = new qv::DBRadioGroup(QString::fromLatin1(grade.organisation), sheet);
            group->setObjectName(QStringLiteral("DBRadioGroup") + QLatin1String(grade.field));
            group->setItems(*grade.items);
            group->setValues(grades);
            group->setDataSource(ds);
            group->setDataField(QLatin1String(grade.field));
            TitleGrades[page * 3 + k] = group;
            row->addWidget(group);
        }
        PageControlTitel->addTab(sheet, page == 0 ? QStringLiteral("Titel Normal")
                                                  : QStringLiteral("Titel Kastrat"));
    }
    g->addWidget(PageControlTitel, r++, 0, 1, 4);

    // Starts with no text. It is flat, left-aligned and italic, so it reads as a line of text
    // rather than a button.
    ButtonInfo = knopf("ButtonInfo", QString(), TagInfo);
    ButtonInfo->setFlat(true);
    ButtonInfo->setStyleSheet(QStringLiteral("text-align: left; font-style: italic;"));
    ButtonInfo->setToolTip(QStringLiteral("Bemerkung"));
    g->addWidget(ButtonInfo, r++, 0, 1, 4);
    // A stretch row after the last used row keeps the rows packed at the top when the group is
    // taller than its content.
    g->setRowStretch(r, 1);

    // --- parents ----------------------------------------------------------------------------------------
    auto* parents = new QGroupBox(QStringLiteral("Eltern"), this);
    parents->setObjectName(QStringLiteral("GroupBoxEltern"));
    setTag(parents, TagParents);
    // The parent names are display-only fields; the pointing-hand cursor marks them as clickable.
    DBVater = displayField("DBVater");
    DBMutter = displayField("DBMutter");
    DBVater->setCursor(Qt::PointingHandCursor);
    DBMutter->setCursor(Qt::PointingHandCursor);
    Suchem = knopf("Suchem", QStringLiteral("Vater suchen"), TagSearchMale);
    Suchew = knopf("Suchew", QStringLiteral("Mutter suchen"), TagSearchFemale);
    auto* e = new QGridLayout(parents);
    e->addWidget(caption(QStringLiteral("Vater"), TagFather, nullptr), 0, 0);
    e->addWidget(DBVater, 0, 1);
    e->addWidget(Suchem, 0, 2);
    e->addWidget(caption(QStringLiteral("Mutter"), TagMother, nullptr), 1, 0);
    e->addWidget(DBMutter, 1, 1);
    e->addWidget(Suchew, 1, 2);
    e->setColumnStretch(1, 1);

    // --- inbreeding and traits (dog edition) -------------------------------------------------------------
    GroupBoxInbreeding = new QGroupBox(QStringLiteral("Inzucht / Merkmale"), this);
    GroupBoxInbreeding->setObjectName(QStringLiteral("GroupBoxInzucht"));
    setTag(GroupBoxInbreeding, TagInbreeding);
    InzuchtAnz = displayField("InzuchtAnz");
    AhnenverlustAnz = displayField("AhnenverlustAnz");
    InzuchtExakt = displayField("InzuchtExakt");
    // Starts as a one-row memo, then wraps to the widget width without a scroll bar. The height is
    // fixed to one line plus 14 pixels, so longer trait text is cut off in view.
    MemoMerkmale = displayMemo("MemoMerkmale", 1);
    MemoMerkmale->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoMerkmale->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMerkmale->setFixedHeight(MemoMerkmale->fontMetrics().lineSpacing() + 14);
    auto* iz = new QGridLayout(GroupBoxInbreeding);
    iz->addWidget(caption(QStringLiteral("Inzuchtkoeffizient"), TagInbreedingShown, nullptr), 0, 0);
    iz->addWidget(InzuchtAnz, 0, 1);
    iz->addWidget(caption(QStringLiteral("Ahnenverlust"), TagAncestorLossShown, nullptr), 0, 2);
    iz->addWidget(AhnenverlustAnz, 0, 3);
    // The quick figure counts paths over the standard generations; breed clubs give this one.
    iz->addWidget(caption(QStringLiteral("Alle Generationen"), kTagExactShown, nullptr), 1, 0);
    iz->addWidget(InzuchtExakt, 1, 1);
    iz->addWidget(caption(QStringLiteral("Merkmale"), TagTraits, nullptr), 2, 0);
    iz->addWidget(MemoMerkmale, 2, 1, 1, 3);

    // --- breeder and owner ------------------------------------------------------------------------------
    auto addressGroup = [this](const QString& title, int tag, const char* name, QPlainTextEdit*& memo,
                               QPushButton*& search, const char* searchName, int searchTag, QPushButton*& neu,
                               const char* newName, int newTag) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        setTag(box, tag);
        // The const char* name is compared by content with the Latin-1 string. Only
        // "GroupBoxZuechter" gets the memo name "AdresseZuechter"; any other group name gives
        // "AdresseBesitzer".
        memo =
            displayMemo(name == QLatin1String("GroupBoxZuechter") ? "AdresseZuechter" : "AdresseBesitzer", 5);
        search = knopf(searchName, QStringLiteral("Aus Adressendatei suchen"), searchTag);
        neu = knopf(newName, QStringLiteral("Adressen"), newTag);
        auto* l = new QGridLayout(box);
        l->addWidget(memo, 0, 0, 1, 2);
        l->addWidget(search, 1, 0);
        l->addWidget(neu, 1, 1);
        return box;
    };
    QGroupBox* breeder = addressGroup(QStringLiteral("Züchter"), TagBreeder, "GroupBoxZuechter",
                                      AdresseZuechter, AdrSucheZuechter, "AdrSucheZuechter", TagAddressSearch,
                                      ButtonNewBreeder, "AdrNeuZuechter", TagAddressNew);
    QGroupBox* owner = addressGroup(QStringLiteral("Besitzer"), TagOwner, "GroupBoxBesitzer", AdresseBesitzer,
                                    AdrSuchenBesitzer, "AdrSuchenBesitzer", TagAddressSearchOwner,
                                    ButtonNewOwner, "AdrNeuBesitzer", TagAddressNewOwner);

    // A fixed 150 × 120 frame that starts disabled and shows "kein Bild".
    ImageStammdaten = new QLabel(this);
    ImageStammdaten->setObjectName(QStringLiteral("ImageStammdaten"));
    ImageStammdaten->setFrameShape(QFrame::StyledPanel);
    ImageStammdaten->setAlignment(Qt::AlignCenter);
    ImageStammdaten->setFixedSize(150, 120);
    ImageStammdaten->setText(QStringLiteral("kein Bild"));
    ImageStammdaten->setEnabled(false);
    setTag(ImageStammdaten, TagPicture);

    // Breeder and owner one above the other, the picture beside them: the page then fits the client
    // area beside the animal list on a screen 1280 pixels wide.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(parents);
    rechts->addWidget(GroupBoxInbreeding);
    auto* addresses = new QGridLayout;
    addresses->addWidget(breeder, 0, 0);
    addresses->addWidget(owner, 1, 0);
    // The picture spans both address rows in column 1, anchored top-right. Column 0 takes the
    // spare width.
    addresses->addWidget(ImageStammdaten, 0, 1, 2, 1, Qt::AlignTop | Qt::AlignRight);
    addresses->setColumnStretch(0, 1);
    rechts->addLayout(addresses);
    rechts->addStretch(1);

    // Side by side where the window is wide enough, one above the other where it is not (the page then
    // scrolls): see scroller().
    m_mainLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    // When side by side, extra width splits 11 : 10 between the animal group and the right column.
    m_mainLayout->addWidget(tier, 11);
    m_mainLayout->addLayout(rechts, 10);
    // Both are kept for fitToWidth, which measures them to choose the direction.
    m_animalGroup = tier;
    m_rightColumn = rechts;

    // Choice lists take the width of a short entry, not of the longest breed or colour name.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
    }
    // With an empty age and no death, the age label, the death mark and the death date all start
    // hidden.
    showAge(QString(), false);
    // The page starts in the dog layout; a cat caller must call dogLayout(false).
    dogLayout(true);
}

void MasterDataPage::dogLayout(bool dog) {
    // Cat-only elements stay in the window; the dog edition only hides them.
    GroupBoxGenetics->setVisible(!dog);
    PageControlTitel->setVisible(!dog);
    RFCodeEdit->setVisible(!dog);
    LabelRFCode->setVisible(!dog);
    // Dog-only elements.
    for (QWidget* w :
         {static_cast<QWidget*>(GroupBoxInbreeding), static_cast<QWidget*>(PanelDogTitles),
          static_cast<QWidget*>(DBLookupComboBoxFellart), static_cast<QWidget*>(DBRute),
          static_cast<QWidget*>(DBTattoo), static_cast<QWidget*>(DBSize), static_cast<QWidget*>(DBWeight),
          static_cast<QWidget*>(DBzzlDatum->parentWidget()), static_cast<QWidget*>(LabelBreedingBanDate)})
        w->setVisible(dog);
    // Captions of these fields are found through their buddy, because their pointers are not kept.
    // A caption with any other buddy, or none, is untouched.
    for (QLabel* l : findChildren<QLabel*>())
        if (QWidget* b = l->buddy(); b && (b == DBLookupComboBoxFellart || b == DBRute || b == DBTattoo ||
                                           b == DBSize || b == DBWeight))
            l->setVisible(dog);
}

// The age shows only when the animal is not dead and the text is non-empty; the death mark and
// death date show only when tod is set. For example, ("3 J.", true) hides the age and shows the
// cross and date.
void MasterDataPage::showAge(const QString& currentAge, bool tod) {
    LabelCurrentAge->setText(currentAge);
    LabelCurrentAge->setVisible(!tod && !currentAge.isEmpty());
    LabelDeathMark->setVisible(tod);
    DBDeathDisplay->setVisible(tod);
}

namespace {

// The scroll area that holds the master-data page on its tab: it tells the page the width it has.
class PageScroller : public QScrollArea {
public:
    // Taking the page as widget makes the area resize it with its own width (widgetResizable), and
    // the page becomes the area's child.
    explicit PageScroller(MasterDataPage* page) : m_page(page) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(page);
    }

protected:
    // The layout direction is chosen from the new width, two pixels less, before the base class
    // resizes the page. The page is then laid out once in the right direction.
    void resizeEvent(QResizeEvent* event) override {
        m_page->fitToWidth(event->size().width() - 2);
        QScrollArea::resizeEvent(event);
    }

private:
    MasterDataPage* m_page;
};

} // namespace

// The returned area has no parent; the caller places it, for instance on a tab. This should be
// called once, since each call moves the page into a new area.
QScrollArea* MasterDataPage::scroller() {
    return new PageScroller(this);
}

// Side by side needs the animal group's minimum hint plus the right column's minimum size plus
// spacing and left/right margins. For example, 520 + 480 + 6 + 9 + 9 = 1024: a width of 1000
// stacks the halves, and 1024 or more puts them side by side.
void MasterDataPage::fitToWidth(int width) {
    const int spacing = m_mainLayout->spacing() + m_mainLayout->contentsMargins().left() +
                        m_mainLayout->contentsMargins().right();
    const int sideBySide =
        m_animalGroup->minimumSizeHint().width() + m_rightColumn->minimumSize().width() + spacing;
    const auto direction = width >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it changes, so resizes within one mode do not trigger a
    // relayout.
    if (m_mainLayout->direction() != direction) m_mainLayout->setDirection(direction);
}
