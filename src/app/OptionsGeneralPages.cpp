// The pages of the options dialog about the animal window, the animal list, the program in general,
// the reminders and the address book.
#include "FOptionen.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Tag numbers for the controls on these pages; a radio box is numbered first and its buttons
// follow it. So 6467 plus five sort buttons runs to 6472, and the next tag is 6473.
constexpr int TagAnimalSort = 6467; // its five buttons follow
constexpr int TagKennelSuffix = 6473;
constexpr int TagSearchOnNew = 6474;
constexpr int TagFitPicture = 6475;
constexpr int TagDefaults = 6476;
constexpr int TagDefaultBreed = 6477;
constexpr int TagDefaultColour = 6478;
constexpr int TagDefaultCoat = 6479;
constexpr int TagShowList = 6480;
// 6481 plus four list sort buttons reaches 6485, so the status group starts at 6486.
constexpr int TagListSort = 6481; // its four buttons follow
constexpr int TagStatus = 6486;
constexpr int TagStatusAll = 6487;
constexpr int TagTraitBeforeTop = 6502;
// Each of these three radio boxes is followed by two buttons, so their numbers step by three
// (6503, 6506, 6509), and the resolution label comes next at 6512.
constexpr int TagSaveMode = 6503;   // two buttons follow
constexpr int TagHintMode = 6506;   // two buttons follow
constexpr int TagWindowSize = 6509; // two buttons follow
constexpr int TagResolution = 6512;
constexpr int TagLanguage = 6513;
constexpr int TagWordProcessor = 6514;
constexpr int TagSearch = 6515;
constexpr int TagWarnExpiry = 6525;
constexpr int TagWarnDates = 6526;
constexpr int TagWarnVaccination = 6527;
constexpr int TagWarnDeworming = 6528;

// Builds an empty combo box for a default value. The first item has empty text and data 0, so
// index 0 stands for no default, and the entries read from the database follow from index 1.
QComboBox* choice(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(220);
    box->addItem(QString(), 0); // no choice
    return box;
}

} // namespace

// Builds the animal page: the sort choice on the left, and on the right three check boxes above
// the group of default breed, colour and coat. The combo boxes in that group are filled from the
// database.
QWidget* TFOptionen::buildMasterDataPage() {
    auto* page = new QWidget;
    QGroupBox* sort =
        radioBox(QStringLiteral("Sortierung"), TagAnimalSort,
                 {QStringLiteral("Name"), QStringLiteral("Rufname"), QStringLiteral("Zwinger / Name"),
                  QStringLiteral("Rasse / Name"), QStringLiteral("Status / Name")},
                 AnimalSort, "RadioGroupSortierung", page);
    KennelSuffix = checkBox(QStringLiteral("Zusatz bei Zwinger"), TagKennelSuffix, "CheckBoxZusatz", page);
    // Kept for the settings file; the page does not offer it.
    AllTitles = new QCheckBox(QStringLiteral("Titel: alle"), page);
    AllTitles->setObjectName(QStringLiteral("CheckBoxTitel"));
    AllTitles->setVisible(false);
    SearchOnNewAnimal =
        checkBox(QStringLiteral("Suche bei Neuaufnahme"), TagSearchOnNew, "CheckBoxSuche", page);
    FitPicture = checkBox(QStringLiteral("Bild anpassen"), TagFitPicture, "CheckBoxBildAnpassen", page);

    auto* defaults = new QGroupBox(QStringLiteral("Grundeinstellungen"), page);
    defaults->setObjectName(QStringLiteral("GroupBoxGrundeinstellungen"));
    qv::setTag(defaults, TagDefaults);
    DefaultBreed = choice("ComboBoxRasse", defaults);
    DefaultColour = choice("ComboBoxFarbe", defaults);
    DefaultCoat = choice("ComboBoxHaarart", defaults);
    qv::Database& db = m_services.database();
    // All three queries share one try block. An exception in any of them stops the filling at that
    // point, so the later boxes keep only their empty first item, and the error is reported once
    // through the program services.
    try {
        qv::Query breeds(
            db, QStringLiteral("SELECT RCode, RName FROM %1 ORDER BY RName, RCode").arg(qv::tables::rasse));
        breeds.open();
        // Breed items show the name and keep the code as int data. They are sorted by name, with
        // the code deciding between equal names.
        for (const QVector<QVariant>& r : breeds.rows())
            DefaultBreed->addItem(r[1].toString(), r[0].toInt());
        qv::Query colours(
            db, QStringLiteral("SELECT Farbname, Rasseinfo FROM %1 ORDER BY Farbname, LaufendeNummer")
                    .arg(qv::tables::farbe));
        colours.open();
        // Colour items carry text only, no data. A non-empty breed info is put in parentheses
        // before the colour name, so Farbname "rot" with Rasseinfo "BRI" shows as "(BRI) rot",
        // while an empty info shows just "rot".
        for (const QVector<QVariant>& r : colours.rows()) {
            const QString info = r[1].toString();
            DefaultColour->addItem(info.isEmpty()
                                       ? r[0].toString()
                                       : QStringLiteral("(") + info + QStringLiteral(") ") + r[0].toString());
        }
        qv::Query coats(db,
                        QStringLiteral("SELECT LaufendeNummer, Bezeichnung FROM %1 ORDER BY LaufendeNummer")
                            .arg(qv::tables::fellart));
        coats.open();
        // Coat items keep their running number as int data and stay in that number's order.
        for (const QVector<QVariant>& r : coats.rows())
            DefaultCoat->addItem(r[1].toString(), r[0].toInt());
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::rasse, this);
    }
    // Events of the three combo boxes pass through the dialog's own event filter before the boxes
    // receive them.
    for (QComboBox* box : {DefaultBreed, DefaultColour, DefaultCoat})
        box->installEventFilter(this);
    auto* form = new QFormLayout(defaults);
    form->addRow(label(QStringLiteral("Rasse"), TagDefaultBreed, defaults), DefaultBreed);
    form->addRow(label(QStringLiteral("Farbe"), TagDefaultColour, defaults), DefaultColour);
    form->addRow(label(QStringLiteral("Haarart"), TagDefaultCoat, defaults), DefaultCoat);

    auto* right = new QVBoxLayout;
    right->addWidget(KennelSuffix);
    right->addWidget(SearchOnNewAnimal);
    right->addWidget(FitPicture);
    right->addWidget(defaults);
    right->addStretch();
    // The sort group keeps its own height at the top, while the right column takes all spare width
    // (stretch 1).
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(sort, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    return page;
}

// Builds the list page: the show switch, the list sort choice, and a status group with an "alle"
// box and nine status boxes. The two toggled handlers below keep their enabled states consistent.
QWidget* TFOptionen::buildListPage() {
    auto* page = new QWidget;
    ShowList = checkBox(QStringLiteral("Anzeige"), TagShowList, "CheckBoxAnzeige", page);
    ListSortBox = radioBox(QStringLiteral("Sortierung"), TagListSort,
                           {QStringLiteral("Name"), QStringLiteral("Rufname"), QStringLiteral("Zwinger"),
                            QStringLiteral("Status")},
                           ListSort, "RadioGroupAuswahlSortierung", page);
    StatusBox = new QGroupBox(QStringLiteral("Status"), page);
    StatusBox->setObjectName(QStringLiteral("GroupBoxStatus"));
    qv::setTag(StatusBox, TagStatus);
    auto* statusLayout = new QVBoxLayout(StatusBox);
    StatusAll = checkBox(QStringLiteral("alle"), TagStatusAll, "CheckBoxAlle", StatusBox);
    statusLayout->addWidget(StatusAll);
    QStringList names;
    try {
        // Only the first nine statuses by Nummer are read, matching the nine boxes made below.
        qv::Query q(m_services.database(),
                    QStringLiteral("SELECT Status FROM %1 ORDER BY Nummer LIMIT 9").arg(qv::tables::status));
        q.open();
        for (const QVector<QVariant>& r : q.rows())
            names << r[0].toString();
    } catch (const std::exception& e) {
        // The page is still built after a failure, using only the status names read before the
        // exception.
        m_services.storageError(e, qv::tables::status, this);
    }
    // The boxes carry the names of the first nine statuses; boxes without a status are not shown.
    statusAnzahl = int(names.size());
    // All nine boxes are always made, and names.value(i) gives an empty caption past the end of
    // the list. With four statuses, boxes 1 to 4 show names and boxes 5 to 9 stay hidden.
    for (int i = 0; i < 9; ++i) {
        auto* b = new QCheckBox(names.value(i), StatusBox);
        b->setObjectName(QStringLiteral("CheckBoxStatus%1").arg(i + 1));
        b->setVisible(i < statusAnzahl);
        StatusBoxes << b;
        statusLayout->addWidget(b);
    }
    statusLayout->addStretch();
    // Connected only after StatusBoxes is filled, because both handlers walk it.
    connect(StatusAll, &QCheckBox::toggled, this, &TFOptionen::statusAllToggled);
    connect(ShowList, &QCheckBox::toggled, this, &TFOptionen::showListToggled);

    auto* left = new QVBoxLayout;
    left->addWidget(ShowList);
    left->addWidget(ListSortBox);
    left->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addWidget(StatusBox, 0, Qt::AlignTop);
    layout->addStretch();
    return page;
}

// Sets each status box from the "alle" box. When all is chosen, every box is unchecked and
// disabled; otherwise the boxes are enabled only while ShowList is checked. Hidden boxes get the
// same state but stay invisible.
void TFOptionen::statusAllToggled(bool all) {
    for (QCheckBox* b : StatusBoxes) {
        if (all) b->setChecked(false);
        b->setEnabled(!all && ShowList->isChecked());
    }
}

// Enables or disables the sort and status controls together. Turning the list off needs no per-box
// work, because disabling StatusBox disables the boxes inside it. Turning it on re-runs
// statusAllToggled, so each box again follows the current state of "alle".
void TFOptionen::showListToggled(bool show) {
    ListSortBox->setEnabled(show);
    StatusBox->setEnabled(show);
    StatusAll->setEnabled(show);
    if (show) statusAllToggled(StatusAll->isChecked());
}

// Builds the general page. The left column holds a check box and three two-way radio groups; the
// right column holds the resolution, language and word processor fields above the conversion box.
QWidget* TFOptionen::buildGeneralPage() {
    auto* page = new QWidget;
    TraitBeforeTop =
        checkBox(QStringLiteral("Merkmal vor Top Katze"), TagTraitBeforeTop, "CheckBoxMerkmalVorTop", page);
    QGroupBox* save =
        radioBox(QStringLiteral("Speichern"), TagSaveMode,
                 {QStringLiteral("A&utomatisch Speichern"), QStringLiteral("A&bfrage vor Speichern")},
                 SaveMode, "RadioGroupSpeichern", page);
    QGroupBox* hints =
        radioBox(QStringLiteral("Schnellhilfe"), TagHintMode,
                 {QStringLiteral("S&tatuszeile und Cursor"), QStringLiteral("nur &Statuszeile")}, HintMode,
                 "RadioGroupHilfe", page);
    QGroupBox* size = radioBox(QStringLiteral("Fenstergröße"), TagWindowSize,
                               {QStringLiteral("immer Standard"), QStringLiteral("Größe beibehalten")},
                               WindowSize, "RadioGroupFenster", page);

    Resolution = new QComboBox(page);
    Resolution->setObjectName(QStringLiteral("ComboBoxAufloesung"));
    // primaryScreen can return null when no screen is known; the resolution choices are then
    // computed for 1024 x 768.
    const QScreen* screen = QGuiApplication::primaryScreen();
    Resolution->addItems(
        qv::options::resolutionChoices(screen ? screen->availableGeometry().size() : QSize(1024, 768)));
    Language = new QComboBox(page);
    Language->setObjectName(QStringLiteral("ComboBoxSprache"));
    // The languages are added in a fixed order, so their indexes are 0 for Deutsch, 1 for Englisch
    // and 2 for Holländisch.
    Language->addItems(
        {QStringLiteral("Deutsch"), QStringLiteral("Englisch"), QStringLiteral("Holländisch")});
    WordProcessor = new QLineEdit(page);
    WordProcessor->setObjectName(QStringLiteral("EditTextverarbeitung"));
    WordProcessorSearch = qv::makeButton(QStringLiteral("suchen"), TagSearch, "ButtonSuchen", page);
    connect(WordProcessorSearch, &QPushButton::clicked, this, &TFOptionen::chooseWordProcessor);
    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(WordProcessor, 1);
    wordRow->addWidget(WordProcessorSearch);

    auto* form = new QFormLayout;
    form->addRow(label(QStringLiteral("Auflösung"), TagResolution, page), Resolution);
    form->addRow(label(QStringLiteral("Sprache / language"), TagLanguage, page), Language);
    form->addRow(label(QStringLiteral("Textverarb."), TagWordProcessor, page), wordRow);

    // The form takes rows 0 and 1 of column 1 and the conversion box takes rows 2 and 3. The empty
    // row 4 takes the spare height, keeping the controls at the top, and column 1 takes the spare
    // width.
    auto* grid = new QGridLayout(page);
    grid->addWidget(TraitBeforeTop, 0, 0);
    grid->addWidget(save, 1, 0);
    grid->addWidget(hints, 2, 0);
    grid->addWidget(size, 3, 0);
    grid->addLayout(form, 0, 1, 2, 1);
    grid->addWidget(buildConversionBox(), 2, 1, 2, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// Asks for the word processor's program file, starting from the current entry. An empty answer
// leaves the field unchanged.
void TFOptionen::chooseWordProcessor() {
    qv::FileRequest r;
    r.kind = qv::FileRequest::Kind::Open;
    r.caption = QStringLiteral("Textverarbeitung");
    r.start = WordProcessor->text();
    r.filter = QStringLiteral("Programmdatei (*)");
    const QString file = m_services.chooseFile(r, this);
    if (!file.isEmpty()) WordProcessor->setText(file);
}

// Builds the reminder page: four independent check boxes stacked at the top.
QWidget* TFOptionen::buildWarningsPage() {
    auto* page = new QWidget;
    WarnExpiry =
        checkBox(QStringLiteral("Verfallsdatum Medikamente"), TagWarnExpiry, "CheckBoxVerfallsdatum", page);
    WarnDates = checkBox(QStringLiteral("Termine"), TagWarnDates, "CheckBoxTermine", page);
    WarnVaccination = checkBox(QStringLiteral("Impfungen"), TagWarnVaccination, "CheckBoxImpfung", page);
    WarnDeworming = checkBox(QStringLiteral("Wurmkuren"), TagWarnDeworming, "CheckBoxWurmkur", page);
    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* b : {WarnExpiry, WarnDates, WarnVaccination, WarnDeworming})
        layout->addWidget(b);
    layout->addStretch();
    return page;
}

// Builds the address book page with a single check box. It has the same caption and tag number
// 6474 as the search box on the animal page, but its own object name.
QWidget* TFOptionen::buildAddressesPage() {
    auto* page = new QWidget;
    SearchOnNewAddress =
        checkBox(QStringLiteral("Suche bei Neuaufnahme"), TagSearchOnNew, "CheckBoxSucheAdresse", page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(SearchOnNewAddress);
    layout->addStretch();
    return page;
}
