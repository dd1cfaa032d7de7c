/*
 * Shows the CFA show entry for the current animal and prints it. The constructor builds the blocks
 * for show, exhibitor, agent, cat, classes, yes/no choices, region and membership, then has them
 * translated. It saves the animal window's pending input and fills every field from
 * `readCfaEntry`. `entry()` and `setEntry()` map each field between the widgets and a `CfaEntry`
 * in both directions. The preview and print buttons take `entry()` as it stands, so edits made
 * here reach the printout without being stored. Yes/no groups use button ids 1 and 2 and regions
 * use 1 up to their count, with 0 meaning no choice.
 */
#include "FormMeldeformularCFA.h"

#include "CfaEntryReport.h"
#include "CfaEntryTags.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qv::cfatags;

namespace {

// A line edit with its object name and a length limit, 60 characters unless the caller gives
// another.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 60) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// `checkedId` is -1 when no button is checked, which falls to None like any id other than 1 or 2.
qv::cfa::YesNo yesNoOf(const QButtonGroup* g) {
    switch (g->checkedId()) {
    case 1:
        return qv::cfa::YesNo::Yes;
    case 2:
        return qv::cfa::YesNo::No;
    default:
        return qv::cfa::YesNo::None;
    }
}

// Checks the button with this id; an id the group lacks, such as 0 for no choice, clears every
// button instead.
void checkId(QButtonGroup* g, int id) {
    if (QAbstractButton* b = g->button(id)) {
        b->setChecked(true);
        return;
    }
    // No choice: an exclusive group lets none go only while it is not exclusive.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

// The inverse of `yesNoOf`: Yes gives 1, No gives 2, and None gives 0, which `checkId` turns into
// an empty group.
int idOf(qv::cfa::YesNo v) {
    return v == qv::cfa::YesNo::Yes ? 1 : v == qv::cfa::YesNo::No ? 2 : 0;
}

} // namespace

// Builds a titled box with "Ja" as id 1 and "Nein" as id 2, the ids `yesNoOf` and `idOf` depend
// on, and hands the button group back through `group`. The buttons are named after `name`, for
// example "RadioMitgliedJa".
QGroupBox* TFormMeldeformularCFA::yesNoGroup(const QString& title, int tag, const char* name,
                                             QButtonGroup*& group) {
    auto* box = qv::tagged(new QGroupBox(title, this), tag, name);
    auto* layout = new QHBoxLayout(box);
    group = new QButtonGroup(box);
    int id = 1;
    for (const char* text : {"Ja", "Nein"}) {
        auto* b = new QRadioButton(QString::fromLatin1(text), box);
        b->setObjectName(QLatin1String(name) + QString::fromLatin1(text));
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    return box;
}

TFormMeldeformularCFA::TFormMeldeformularCFA(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Anmeldeformular"));
    // The window and each captioned widget below carry the number of their text in the language
    // table, from `CfaEntryTags`.
    qv::setTag(this, Form);

    using qv::tagged;
    auto* heading = tagged(new QLabel(QStringLiteral("Anmeldeformular - Katzenausstellung CFA"), this),
                           Heading, "LabelKopf");
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() + 4);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // Caption and field in a grid row.
    const auto put = [this](QGridLayout* g, int row, int column, const QString& text, int tag, QWidget* field,
                            int span = 1) {
        auto* l = qv::tagged(new QLabel(text, this), tag);
        l->setBuddy(field);
        g->addWidget(l, row, column);
        g->addWidget(field, row, column + 1, 1, span);
    };

    // The show.
    auto* show = tagged(new QGroupBox(QStringLiteral("Ausstellung"), this), ShowGroup, "GroupAusstellung");
    auto* showGrid = new QGridLayout(show);
    EditADatum = edit(show, "EditADatum", 20);
    EditAOrt = edit(show, "EditAOrt");
    EditVerein = edit(show, "EditVerein");
    put(showGrid, 0, 0, QStringLiteral("Ausstellungsdatum:"), ShowDate, EditADatum);
    put(showGrid, 0, 2, QStringLiteral("Ausstellungsort:"), ShowPlace, EditAOrt);
    put(showGrid, 0, 4, QStringLiteral("Verein:"), Club, EditVerein);
    // Only the place and club fields widen with the window; the date field keeps its natural
    // width.
    showGrid->setColumnStretch(3, 1);
    showGrid->setColumnStretch(5, 1);

    // The exhibitor.
    auto* exhibitor =
        tagged(new QGroupBox(QStringLiteral("Aussteller"), this), ExhibitorGroup, "GroupAussteller");
    auto* exGrid = new QGridLayout(exhibitor);
    EditAussteller = edit(exhibitor, "EditAussteller", 90);
    // The exhibitor shows what the entry read holds and cannot be typed over here.
    EditAussteller->setReadOnly(true);
    EditTelefon = edit(exhibitor, "EditTelefon", 20);
    EditFax = edit(exhibitor, "EditFax", 20);
    EditStrasse = edit(exhibitor, "EditStrasse", 40);
    EditPLZ = edit(exhibitor, "EditPLZ", 8);
    EditOrt = edit(exhibitor, "EditOrt", 40);
    EditLand = edit(exhibitor, "EditLand", 30);
    put(exGrid, 0, 0, QStringLiteral("Aussteller:"), Exhibitor, EditAussteller, 3);
    put(exGrid, 1, 0, QStringLiteral("Telefon:"), Phone, EditTelefon);
    put(exGrid, 1, 2, QStringLiteral("Fax:"), Fax, EditFax);
    put(exGrid, 2, 0, QStringLiteral("Straße:"), Street, EditStrasse, 3);
    put(exGrid, 3, 0, QStringLiteral("PLZ:"), Zip, EditPLZ);
    put(exGrid, 3, 2, QStringLiteral("Ort:"), City, EditOrt);
    put(exGrid, 4, 0, QStringLiteral("Land:"), Country, EditLand, 3);
    exGrid->setColumnStretch(1, 1);
    exGrid->setColumnStretch(3, 1);

    // The agent.
    auto* agent = tagged(new QGroupBox(QStringLiteral("Vertreter"), this), AgentGroup, "GroupVertreter");
    auto* agGrid = new QGridLayout(agent);
    EditVertreter = edit(agent, "EditVertreter", 90);
    EditVTelefon = edit(agent, "EditVTelefon", 20);
    EditVStrasse = edit(agent, "EditVStrasse", 40);
    EditVPLZ = edit(agent, "EditVPLZ", 8);
    EditVOrt = edit(agent, "EditVOrt", 40);
    EditVLand = edit(agent, "EditVLand", 30);
    put(agGrid, 0, 0, QStringLiteral("Vertreter:"), Agent, EditVertreter, 3);
    put(agGrid, 1, 0, QStringLiteral("Telefon:"), Phone, EditVTelefon);
    put(agGrid, 1, 2, QStringLiteral("Land:"), Country, EditVLand);
    put(agGrid, 2, 0, QStringLiteral("Straße:"), Street, EditVStrasse, 3);
    put(agGrid, 3, 0, QStringLiteral("PLZ:"), Zip, EditVPLZ);
    put(agGrid, 3, 2, QStringLiteral("Ort:"), City, EditVOrt);
    agGrid->setColumnStretch(1, 1);
    agGrid->setColumnStretch(3, 1);

    // The cat.
    auto* cat = tagged(new QGroupBox(QStringLiteral("Katze"), this), CatGroup, "GroupKatze");
    auto* catGrid = new QGridLayout(cat);
    EditName = edit(cat, "EditName", 120);
    EditGebDatum = edit(cat, "EditGebDatum", 10);
    EditRasse = edit(cat, "EditRasse", 30);
    EditRegNr = edit(cat, "EditRegNr", 30);
    EditFarbe = edit(cat, "EditFarbe", 60);
    EditFarbklasse = edit(cat, "EditFarbklasse", 15);
    EditZuechter = edit(cat, "EditZuechter", 90);
    EditAugenfarbe = edit(cat, "EditAugenfarbe", 40);
    EditGeschlecht = edit(cat, "EditGeschlecht", 30);
    EditVater = edit(cat, "EditVater", 250);
    EditMutter = edit(cat, "EditMutter", 250);
    // The sex text ("Kastrat männlich") shows whole.
    EditGeschlecht->setMinimumWidth(
        EditGeschlecht->fontMetrics().horizontalAdvance(QStringLiteral("Kastrat männlich")) + 16);
    put(catGrid, 0, 0, QStringLiteral("Name der Katze:"), CatName, EditName, 3);
    put(catGrid, 1, 0, QStringLiteral("Geb.Datum:"), BirthDate, EditGebDatum);
    put(catGrid, 1, 2, QStringLiteral("CFA Reg.no.:"), Registration, EditRegNr);
    put(catGrid, 2, 0, QStringLiteral("Rasse:"), Breed, EditRasse);
    put(catGrid, 2, 2, QStringLiteral("Geschlecht:"), Sex, EditGeschlecht);
    put(catGrid, 3, 0, QStringLiteral("Farbe:"), Colour, EditFarbe);
    put(catGrid, 3, 2, QStringLiteral("Farbklassen no:"), ColourClass, EditFarbklasse);
    put(catGrid, 4, 0, QStringLiteral("Augenfarbe:"), EyeColour, EditAugenfarbe);
    put(catGrid, 5, 0, QStringLiteral("Züchter:"), Breeder, EditZuechter, 3);
    put(catGrid, 6, 0, QStringLiteral("Vater:"), Father, EditVater, 3);
    put(catGrid, 7, 0, QStringLiteral("Mutter:"), Mother, EditMutter, 3);
    // The stretch row below the mother field keeps the cat rows at the top when the block grows
    // taller.
    catGrid->setRowStretch(8, 1);
    catGrid->setColumnStretch(1, 3);
    catGrid->setColumnStretch(3, 2);

    // The classes in three columns.
    auto* classes = tagged(new QGroupBox(QStringLiteral("Klassen"), this), Classes, "GroupKlassen");
    auto* classRow = new QHBoxLayout(classes);
    // Builds one class column of check boxes, as many as `boxes` holds, so `captions` needs at
    // least that many entries. Each box gets its tag from `classTag` and the name "`name`_n",
    // counting from 1.
    const auto column = [&](const QString& title, int tag, const char* name, auto& boxes,
                            const auto& captions, int columnIndex) {
        auto* g = tagged(new QGroupBox(title, classes), tag, name);
        auto* l = new QVBoxLayout(g);
        l->setSpacing(2);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] =
                tagged(new QCheckBox(QString::fromLatin1(captions[i]), g), classTag(columnIndex, int(i)));
            boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i + 1));
            l->addWidget(boxes[i]);
        }
        l->addStretch(1);
        classRow->addWidget(g);
    };
    column(QStringLiteral("Non Championship"), NonChampionship, "GroupNonChampionship", CheckNonChampionship,
           qv::cfa::NonChampionshipClasses, 0);
    column(QStringLiteral("Championship"), Championship, "GroupChampionship", CheckChampionship,
           qv::cfa::ChampionshipClasses, 1);
    column(QStringLiteral("Premiership"), Premiership, "GroupPremiership", CheckPremiership,
           qv::cfa::PremiershipClasses, 2);

    // The yes/no choices and the cage.
    auto* choices = new QVBoxLayout;
    auto* yesNoRow = new QHBoxLayout;
    yesNoRow->addWidget(
        yesNoGroup(QStringLiteral("Verkäuflich"), ForSale, "RadioVerkaeuflich", Verkaeuflich));
    yesNoRow->addWidget(yesNoGroup(QStringLiteral("Extrakäfig"), ExtraCage, "RadioExtrakaefig", Extrakaefig));
    yesNoRow->addWidget(
        yesNoGroup(QStringLiteral("Pflegeplatz"), CarePlace, "RadioPflegeplatz", Pflegeplatz));
    choices->addLayout(yesNoRow);
    auto* cageRow = new QHBoxLayout;
    EditKaefigNeben = edit(this, "EditKaefigNeben");
    auto* cageLabel = tagged(new QLabel(QStringLiteral("Käfig neben:"), this), CageNext);
    cageLabel->setBuddy(EditKaefigNeben);
    cageRow->addWidget(cageLabel);
    cageRow->addWidget(EditKaefigNeben, 1);
    choices->addLayout(cageRow);

    // The region.
    auto* region = tagged(new QGroupBox(QStringLiteral("Nummer Ihrer Region"), this), Region, "RadioRegion");
    auto* regionGrid = new QGridLayout(region);
    // Button ids run from 1 so that 0 can stand for no region; three buttons per row, so the fifth
    // region (i = 4) sits in row 1, column 1.
    RadioRegion = new QButtonGroup(region);
    for (int i = 0; i < int(qv::cfa::Regions.size()); ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(qv::cfa::Regions[i]), region);
        b->setObjectName(QStringLiteral("Region%1").arg(i + 1));
        RadioRegion->addButton(b, i + 1);
        regionGrid->addWidget(b, i / 3, i % 3);
    }

    // The membership.
    auto* membership =
        tagged(new QGroupBox(QStringLiteral("Mitgliedschaft"), this), MembershipGroup, "GroupMitgliedschaft");
    auto* memGrid = new QGridLayout(membership);
    EditMitgliedschaft = edit(membership, "EditMitgliedschaft");
    EditIdnr = edit(membership, "EditIdnr", 30);
    put(memGrid, 0, 0, QStringLiteral("Ich bin Vereinsmitglied beim"), MembershipLine, EditMitgliedschaft);
    // The Ja/Nein group sits in column 2, between the club field (columns 0–1) and the Idnr.
    // caption and field (columns 3–4).
    memGrid->addWidget(yesNoGroup(QStringLiteral("Vereinsmitglied"), Member, "RadioMitglied", Mitglied), 0,
                       2);
    put(memGrid, 0, 3, QStringLiteral("Idnr.:"), IdNumber, EditIdnr);
    memGrid->setColumnStretch(1, 2);
    memGrid->setColumnStretch(4, 1);

    BitBtnPreview = qv::makeButton(QStringLiteral("&Druckvorschau"), Preview, "BitBtnPreview", this);
    BitBtnPrint = qv::makeButton(QStringLiteral("Drucken "), Print, "BitBtnOK", this);
    BitBtnHelp = qv::makeButton(QStringLiteral("&Hilfe"), Help, "BitBtnHilfe", this);
    BitBtnBack = qv::makeButton(QStringLiteral("&Zurück"), Back, "BitBtnZurueck", this);

    auto* blocks = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(exhibitor);
    left->addWidget(agent);
    // The exhibitor and agent column and the cat block share the width 4 to 5.
    blocks->addLayout(left, 4);
    blocks->addWidget(cat, 5);

    // The classes beside the choices and the region.
    auto* right = new QVBoxLayout;
    right->addLayout(choices);
    right->addWidget(region);
    auto* lower = new QHBoxLayout;
    lower->addWidget(classes, 1);
    lower->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnPreview);
    buttons->addWidget(BitBtnPrint);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnHelp);
    buttons->addWidget(BitBtnBack);

    auto* main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addWidget(show);
    main->addLayout(blocks);
    main->addLayout(lower);
    main->addWidget(membership);
    main->addLayout(buttons);

    // Every change to the club text replaces the membership line with it, including the change
    // `setEntry` makes.
    connect(EditVerein, &QLineEdit::textChanged, this,
            [this](const QString& text) { EditMitgliedschaft->setText(text); });
    connect(BitBtnPreview, &QPushButton::clicked, this, &TFormMeldeformularCFA::BitBtnPreviewClick);
    connect(BitBtnPrint, &QPushButton::clicked, this, &TFormMeldeformularCFA::BitBtnPrintClick);
    connect(BitBtnHelp, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpTopic, this); });
    connect(BitBtnBack, &QPushButton::clicked, this, &QDialog::reject);

    // Runs once every widget above exists, so all the tagged captions are present when the texts
    // are looked up.
    m_services.translate(this);

    // What the animal window holds unsaved is saved first (titles included), so the form shows it and its
    // save and undo buttons have nothing left to do.
    if (qv::AnimalWindow* animals = m_services.animalWindow()) animals->postInput();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qv::CfaReadOptions options;
    options.languageBase = m_services.languageBase();
    if (TDatenGlobal* global = m_services.globalData())
        options.titles = [global](int animal) { return global->GetTitel(animal); };
    std::optional<qv::CfaEntry> read;
    try {
        read = qv::readCfaEntry(m_services.database(), m_services.currentAnimal(), options);
    } catch (const std::exception& e) {
        // The wait cursor is lifted while the error is shown and set again afterwards, so the
        // restore at the end still balances the first override.
        QApplication::restoreOverrideCursor();
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // After a failed read, `read` is empty and the fields are filled from a default `CfaEntry`.
    setEntry(read.value_or(qv::CfaEntry{}));
    QApplication::restoreOverrideCursor();
}

// Reads every widget into a fresh `CfaEntry`; each class array is filled index by index from the
// check box array of the same column.
qv::CfaEntry TFormMeldeformularCFA::entry() const {
    qv::CfaEntry e;
    e.showDate = EditADatum->text();
    e.showPlace = EditAOrt->text();
    e.club = EditVerein->text();
    e.exhibitor = EditAussteller->text();
    e.phone = EditTelefon->text();
    e.fax = EditFax->text();
    e.street = EditStrasse->text();
    e.zip = EditPLZ->text();
    e.city = EditOrt->text();
    e.country = EditLand->text();
    e.catName = EditName->text();
    e.birthDate = EditGebDatum->text();
    e.breed = EditRasse->text();
    e.registration = EditRegNr->text();
    e.colour = EditFarbe->text();
    e.colourClass = EditFarbklasse->text();
    e.breeder = EditZuechter->text();
    e.eyeColour = EditAugenfarbe->text();
    e.sex = EditGeschlecht->text();
    e.father = EditVater->text();
    e.mother = EditMutter->text();
    e.agent = EditVertreter->text();
    e.agentPhone = EditVTelefon->text();
    e.agentStreet = EditVStrasse->text();
    e.agentZip = EditVPLZ->text();
    e.agentCity = EditVOrt->text();
    e.agentCountry = EditVLand->text();
    for (std::size_t i = 0; i < CheckNonChampionship.size(); ++i)
        e.nonChampionship[i] = CheckNonChampionship[i]->isChecked();
    for (std::size_t i = 0; i < CheckChampionship.size(); ++i)
        e.championship[i] = CheckChampionship[i]->isChecked();
    for (std::size_t i = 0; i < CheckPremiership.size(); ++i)
        e.premiership[i] = CheckPremiership[i]->isChecked();
    e.forSale = yesNoOf(Verkaeuflich);
    e.extraCage = yesNoOf(Extrakaefig);
    e.carePlace = yesNoOf(Pflegeplatz);
    e.cageNext = EditKaefigNeben->text();
    // With no region chosen, `checkedId` is -1, and `max` turns it into 0, the same "no region"
    // that `setEntry` clears the group with.
    e.region = std::max(0, RadioRegion->checkedId());
    e.membershipClub = EditMitgliedschaft->text();
    e.member = yesNoOf(Mitglied);
    e.idNumber = EditIdnr->text();
    return e;
}

// Fills every widget from the entry. Setting the club also overwrites the membership line through
// the connection above, so the order below matters.
void TFormMeldeformularCFA::setEntry(const qv::CfaEntry& e) {
    EditADatum->setText(e.showDate);
    EditAOrt->setText(e.showPlace);
    EditVerein->setText(e.club);
    EditAussteller->setText(e.exhibitor);
    EditTelefon->setText(e.phone);
    EditFax->setText(e.fax);
    EditStrasse->setText(e.street);
    EditPLZ->setText(e.zip);
    EditOrt->setText(e.city);
    EditLand->setText(e.country);
    EditName->setText(e.catName);
    EditGebDatum->setText(e.birthDate);
    EditRasse->setText(e.breed);
    EditRegNr->setText(e.registration);
    EditFarbe->setText(e.colour);
    EditFarbklasse->setText(e.colourClass);
    EditZuechter->setText(e.breeder);
    EditAugenfarbe->setText(e.eyeColour);
    EditGeschlecht->setText(e.sex);
    EditVater->setText(e.father);
    EditMutter->setText(e.mother);
    EditVertreter->setText(e.agent);
    EditVTelefon->setText(e.agentPhone);
    EditVStrasse->setText(e.agentStreet);
    EditVPLZ->setText(e.agentZip);
    EditVOrt->setText(e.agentCity);
    EditVLand->setText(e.agentCountry);
    for (std::size_t i = 0; i < CheckNonChampionship.size(); ++i)
        CheckNonChampionship[i]->setChecked(e.nonChampionship[i]);
    for (std::size_t i = 0; i < CheckChampionship.size(); ++i)
        CheckChampionship[i]->setChecked(e.championship[i]);
    for (std::size_t i = 0; i < CheckPremiership.size(); ++i)
        CheckPremiership[i]->setChecked(e.premiership[i]);
    checkId(Verkaeuflich, idOf(e.forSale));
    checkId(Extrakaefig, idOf(e.extraCage));
    checkId(Pflegeplatz, idOf(e.carePlace));
    EditKaefigNeben->setText(e.cageNext);
    // The region number is used directly as the button id; 0, or a number with no button, leaves
    // no region checked.
    checkId(RadioRegion, e.region);
    // After the club: the membership line keeps its own text.
    EditMitgliedschaft->setText(e.membershipClub);
    checkId(Mitglied, idOf(e.member));
    EditIdnr->setText(e.idNumber);
}

// Lays out the report from the fields as they stand and opens it in the preview; nothing typed
// here is saved.
void TFormMeldeformularCFA::BitBtnPreviewClick() {
    m_services.preview(
        qv::cfaEntryReport(entry(), qv::cfaReportOptions(m_services.settings(), m_services.languageBase()))
            .layout(),
        this);
}

// Builds the same report as the preview from the current fields and passes it to `printDirect`
// instead.
void TFormMeldeformularCFA::BitBtnPrintClick() {
    m_services.printDirect(
        qv::cfaEntryReport(entry(), qv::cfaReportOptions(m_services.settings(), m_services.languageBase()))
            .layout());
}
