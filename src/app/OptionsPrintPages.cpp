// The pages of the options dialog about pedigrees, their printout, printing in general, the breeding
// book, the matings, the statistics and the inbreeding computation.
#include "FOptionen.h"

#include "OptionsOrderEditor.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Tag numbers for this file's controls. TagTop, TagLeft, TagWidth, TagHeight, TagLoadPicture,
// TagDeletePicture and TagDefaults are each given to more than one control below.
constexpr int TagPedigreeTabs = 6488; // "Anzeige" and "Druck" follow
constexpr int TagLongPicture = 6491;
constexpr int TagGestation = 6497;
constexpr int TagNextHeat = 6498;
constexpr int TagTolerance = 6499;
constexpr int TagHandOver = 6500;
constexpr int TagOvulation = 6501;
constexpr int TagPictureResolution = 6529;
constexpr int TagMargins = 6530;
constexpr int TagLeft = 6531;
constexpr int TagRight = 6532;
constexpr int TagTop = 6533;
constexpr int TagBottom = 6534;
constexpr int TagPicture = 6535;
constexpr int TagWidth = 6536;
constexpr int TagHeight = 6537;
constexpr int TagAncestorPictures = 6538;
constexpr int TagTitleRed = 6539;
constexpr int TagRepeated = 6540;
constexpr int TagPrintGenerations = 6541;
constexpr int TagOwner = 6542;
constexpr int TagLogo = 6543;
constexpr int TagLoadPicture = 6544;
constexpr int TagDeletePicture = 6545;
constexpr int TagBackground = 6546;
constexpr int TagDefaults = 6547;
constexpr int TagStatisticsGenerations = 6548;
constexpr int TagInbreedingAuto = 6549;
constexpr int TagStartPage = 6492;
constexpr int TagInbreedingGenerations = 6496;
constexpr int TagPedigreeGenerations = 6517;
constexpr int TagWithAncestors = 6522;

// Makes a titled group box with an object name and a tag; used for the margin, logo and background
// groups.
QGroupBox* group(const QString& title, int tag, const char* name, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    qv::setTag(g, tag);
    return g;
}

// Makes the fixed 80 by 80 framed label that shows a picture. showPicture scales every picture to
// this size.
QLabel* preview(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(80, 80);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Builds the pedigree page, where one order editor serves both tabs and pedigreeTabChanged swaps
// the stored orders of "Anzeige" and "Druck" in and out of it. The keys come from
// tsysteminfo::pedigreeItems, and the shown names come from pedigreeItemNames for m_german, in the
// same order.
QWidget* TFOptionen::buildPedigreePage() {
    auto* page = new QWidget;
    PedigreeTabs = new QTabBar(page);
    PedigreeTabs->setObjectName(QStringLiteral("TabSetStammbaum"));
    qv::setTag(PedigreeTabs, TagPedigreeTabs);
    PedigreeTabs->addTab(QStringLiteral("Anzeige"));
    PedigreeTabs->addTab(QStringLiteral("Druck"));
    PedigreeOrder = new qv::options::OrderEditor(tsysteminfo::pedigreeItems(),
                                                 qv::options::pedigreeItemNames(m_german), page);
    PedigreeOrder->setObjectName(QStringLiteral("PedigreeOrder"));
    LongPedigreePicture =
        checkBox(QStringLiteral("Stammbaum lang Bild"), TagLongPicture, "CheckBoxLangBild", page);
    // Connected after the editor exists, since the handler reads and writes its order.
    connect(PedigreeTabs, &QTabBar::currentChanged, this, &TFOptionen::pedigreeTabChanged);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PedigreeTabs);
    layout->addWidget(PedigreeOrder, 1);
    layout->addWidget(LongPedigreePicture);
    return page;
}

// The tab shown last is kept as the dynamic property shownTab on the tab bar; without that
// property, tab 0 counts as shown. The editor must really hold that tab's order, because its
// content is written into that tab's variable.
void TFOptionen::pedigreeTabChanged(int tab) {
    // The list being left is stored first; the other order is shown. Called with the current tab, it
    // only stores.
    static const char* const shownProperty = "shownTab";
    const int shown =
        PedigreeTabs->property(shownProperty).isValid() ? PedigreeTabs->property(shownProperty).toInt() : 0;
    if (shown == 0)
        stammbaumTmpAnzeige = PedigreeOrder->order();
    else
        StammbaumTmpDrucken = PedigreeOrder->order();
    // Example: with "Anzeige" shown and "Druck" clicked, the editor's order goes into
    // stammbaumTmpAnzeige, the editor is loaded from StammbaumTmpDrucken, and shownTab becomes 1.
    if (tab != shown) PedigreeOrder->setOrder(tab == 0 ? stammbaumTmpAnzeige : StammbaumTmpDrucken);
    // The property is updated last, after the store above has used the old value.
    PedigreeTabs->setProperty(shownProperty, tab);
}

// Builds the breeding book page: five day counts, each added by numberEdit as a labelled row of
// the form.
QWidget* TFOptionen::buildBreedingBookPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    GestationDays = numberEdit(form, QStringLiteral("Berechnung Geburtstermin (Tage)"), TagGestation,
                               "EditTraechtigkeit", page);
    NextHeatDays =
        numberEdit(form, QStringLiteral("nächste Rolligkeit (Tage)"), TagNextHeat, "EditRolligkeit", page);
    HeatTolerance = numberEdit(form, QStringLiteral("+/- (Tage)"), TagTolerance, "EditPlusMinus", page);
    HandOverDays =
        numberEdit(form, QStringLiteral("Abgabetermin (Tage)"), TagHandOver, "EditAbgabetermin", page);
    OvulationDays = numberEdit(form, QStringLiteral("Ovulation (Tage)"), TagOvulation, "EditOvulation", page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

// Builds the pedigree printout page. The left side holds the general values and margins, the right
// side holds the picture sizes and the logo and background pictures, and a button loads the
// default values.
QWidget* TFOptionen::buildPedigreePrintPage() {
    auto* page = new QWidget;
    auto* general = new QFormLayout;
    PictureResolution = numberEdit(general, QStringLiteral("Bild Auflösung"), TagPictureResolution,
                                   "EditBildAufloesung", page);
    PrintGenerations = numberEdit(general, QStringLiteral("Anzahl Generationen für Druck (3-6)"),
                                  TagPrintGenerations, "EditGenerationen", page);
    // printGenerationsLeft runs when editing of the generation count ends, on Return or when the
    // field loses focus.
    connect(PrintGenerations, &QLineEdit::editingFinished, this, &TFOptionen::printGenerationsLeft);
    TitleRed = checkBox(QStringLiteral("Titel /Name Rot"), TagTitleRed, "CheckBoxTitelRot", page);
    RepeatedColoured =
        checkBox(QStringLiteral("doppelte Tiere farbig"), TagRepeated, "CheckBoxDoppelte", page);
    OwnerInHeader = checkBox(QStringLiteral("Besitzer in Stammbaumkopf"), TagOwner, "CheckBoxBesitzer", page);

    QGroupBox* margins =
        group(QStringLiteral("Druckbegrenzung"), TagMargins, "GroupBoxDruckbegrenzung", page);
    auto* marginForm = new QFormLayout(margins);
    MarginLeft =
        numberEdit(marginForm, QStringLiteral("Linker Rand"), TagLeft, "EditLinkerRand", margins, margins);
    MarginRight =
        numberEdit(marginForm, QStringLiteral("Rechter Rand"), TagRight, "EditRechterRand", margins, margins);
    MarginTop =
        numberEdit(marginForm, QStringLiteral("Oberer Rand"), TagTop, "EditObererRand", margins, margins);
    MarginBottom = numberEdit(marginForm, QStringLiteral("Unterer Rand"), TagBottom, "EditUntererRand",
                              margins, margins);

    // The plain picture and the ancestor picture settings sit side by side in two columns, each
    // with its check box above its width and height fields.
    auto* pictures = new QWidget(page);
    auto* pictureGrid = new QGridLayout(pictures);
    pictureGrid->setContentsMargins(0, 0, 0, 0);
    Picture = checkBox(QStringLiteral("Bild"), TagPicture, "CheckBoxBild", pictures);
    auto* pictureForm = new QFormLayout;
    PictureWidth = numberEdit(pictureForm, QStringLiteral("Breite"), TagWidth, "EditBildBreite", pictures);
    PictureHeight = numberEdit(pictureForm, QStringLiteral("Höhe"), TagHeight, "EditBildHoehe", pictures);
    AncestorPictures = checkBox(QStringLiteral("Bild in 1. und 2. Generation"), TagAncestorPictures,
                                "CheckBoxGenBild", pictures);
    auto* ancestorForm = new QFormLayout;
    AncestorPictureWidth =
        numberEdit(ancestorForm, QStringLiteral("Breite"), TagWidth, "EditGenBildBreite", pictures);
    AncestorPictureHeight =
        numberEdit(ancestorForm, QStringLiteral("Höhe"), TagHeight, "EditGenBildHoehe", pictures);
    pictureGrid->addWidget(Picture, 0, 0);
    pictureGrid->addLayout(pictureForm, 1, 0);
    pictureGrid->addWidget(AncestorPictures, 0, 1);
    pictureGrid->addLayout(ancestorForm, 1, 1);

    QGroupBox* logo = group(QStringLiteral("Logo für Stammbaum"), TagLogo, "GroupBoxLogo", page);
    LogoPath = new QLabel(logo);
    LogoPath->setObjectName(QStringLiteral("LabelLogo"));
    LogoPreview = preview(logo, "ImageLogo");
    auto* logoForm = new QFormLayout;
    LogoWidth = numberEdit(logoForm, QStringLiteral("Breite"), TagWidth, "EditLogoBreite", logo, logo);
    LogoHeight = numberEdit(logoForm, QStringLiteral("Höhe"), TagHeight, "EditLogoHoehe", logo, logo);
    QPushButton* logoLoad =
        qv::makeButton(QStringLiteral("Bild laden"), TagLoadPicture, "ButtonLogoLaden", logo);
    QPushButton* logoDelete =
        qv::makeButton(QStringLiteral("Bild löschen"), TagDeletePicture, "ButtonLogoLoeschen", logo);
    // Each button works on its own pair of path and preview labels, so the logo and the background
    // share the same two handlers.
    connect(logoLoad, &QPushButton::clicked, this, [this] { choosePicture(LogoPath, LogoPreview); });
    connect(logoDelete, &QPushButton::clicked, this, [this] { clearPicture(LogoPath, LogoPreview); });
    // The path spans the top row and the preview takes rows 1 and 2 at the left. The empty,
    // stretched column 3 pushes the rest to the left.
    auto* logoGrid = new QGridLayout(logo);
    logoGrid->addWidget(LogoPath, 0, 0, 1, 3);
    logoGrid->addWidget(LogoPreview, 1, 0, 2, 1);
    logoGrid->addLayout(logoForm, 1, 1);
    logoGrid->addWidget(logoLoad, 1, 2);
    logoGrid->addWidget(logoDelete, 2, 2);
    logoGrid->setColumnStretch(3, 1);

    QGroupBox* background =
        group(QStringLiteral("Hintergrund für Stammbaum"), TagBackground, "GroupBoxHintergrund", page);
    BackgroundPath = new QLabel(background);
    BackgroundPath->setObjectName(QStringLiteral("LabelHintergrund"));
    BackgroundPreview = preview(background, "ImageHintergrund");
    QPushButton* backLoad =
        qv::makeButton(QStringLiteral("Bild laden"), TagLoadPicture, "ButtonHintergrundLaden", background);
    QPushButton* backDelete = qv::makeButton(QStringLiteral("Bild löschen"), TagDeletePicture,
                                             "ButtonHintergrundLoeschen", background);
    connect(backLoad, &QPushButton::clicked, this,
            [this] { choosePicture(BackgroundPath, BackgroundPreview); });
    connect(backDelete, &QPushButton::clicked, this,
            [this] { clearPicture(BackgroundPath, BackgroundPreview); });
    // Same arrangement as the logo group without size fields, so the empty stretched column is
    // column 2.
    auto* backGrid = new QGridLayout(background);
    backGrid->addWidget(BackgroundPath, 0, 0, 1, 2);
    backGrid->addWidget(BackgroundPreview, 1, 0, 2, 1);
    backGrid->addWidget(backLoad, 1, 1);
    backGrid->addWidget(backDelete, 2, 1);
    backGrid->setColumnStretch(2, 1);

    QPushButton* defaults = qv::makeButton(QStringLiteral("Grundeinstellung laden"), TagDefaults,
                                           "ButtonGrundeinstellungStammbaum", page);
    connect(defaults, &QPushButton::clicked, this, &TFOptionen::loadPedigreePrintDefaults);

    auto* left = new QVBoxLayout;
    left->addLayout(general);
    left->addWidget(TitleRed);
    left->addWidget(RepeatedColoured);
    left->addWidget(OwnerInHeader);
    left->addWidget(margins);
    left->addWidget(defaults, 0, Qt::AlignLeft);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(pictures);
    right->addWidget(logo);
    right->addWidget(background);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    return page;
}

// Resets the pedigree print values to fixed defaults: the four margins, the three picture sizes,
// the picture resolution and two check boxes. The generation count, the doubled-animal colouring,
// both picture check boxes, and the logo and background files keep their current values.
void TFOptionen::loadPedigreePrintDefaults() {
    MarginLeft->setText(QStringLiteral("10"));
    MarginRight->setText(QStringLiteral("125"));
    MarginTop->setText(QStringLiteral("0"));
    MarginBottom->setText(QStringLiteral("40"));
    PictureWidth->setText(QStringLiteral("250"));
    PictureHeight->setText(QStringLiteral("250"));
    AncestorPictureWidth->setText(QStringLiteral("200"));
    AncestorPictureHeight->setText(QStringLiteral("200"));
    LogoWidth->setText(QStringLiteral("250"));
    LogoHeight->setText(QStringLiteral("250"));
    TitleRed->setChecked(true);
    PictureResolution->setText(QStringLiteral("18"));
    OwnerInHeader->setChecked(true);
}

// Asks for a JPEG or BMP file, starting from the current path. An empty answer keeps both the path
// and the preview.
void TFOptionen::choosePicture(QLabel* path, QLabel* preview) {
    qv::FileRequest r;
    r.kind = qv::FileRequest::Kind::Open;
    r.caption = QStringLiteral("Bild laden");
    r.start = path->text();
    r.filter = QStringLiteral("Jpeg (*.jpg);;Bmp (*.bmp)");
    const QString file = m_services.chooseFile(r, this);
    if (!file.isEmpty()) showPicture(path, preview, file);
}

// Removes the picture by emptying both labels; no file is touched.
void TFOptionen::clearPicture(QLabel* path, QLabel* preview) {
    path->clear();
    preview->clear();
}

// The path text is set even when the file cannot be read as a picture. In that case the preview is
// cleared rather than keeping an older picture.
void TFOptionen::showPicture(QLabel* path, QLabel* preview, const QString& file) {
    path->setText(file);
    const QPixmap picture(file);
    if (picture.isNull())
        preview->clear();
    else
        preview->setPixmap(picture.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Builds the general print page with the top and left margins and a button that sets them to 7 and
// 10.
QWidget* TFOptionen::buildPrintPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    PrintTop = numberEdit(form, QStringLiteral("Oberer Rand"), TagTop, "EditDruckOben", page);
    PrintLeft = numberEdit(form, QStringLiteral("Linker Rand"), TagLeft, "EditDruckLinks", page);
    QPushButton* defaults = qv::makeButton(QStringLiteral("Grundeinstellung laden"), TagDefaults,
                                           "ButtonGrundeinstellungDruck", page);
    connect(defaults, &QPushButton::clicked, this, &TFOptionen::loadPrintDefaults);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(defaults, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

void TFOptionen::loadPrintDefaults() {
    PrintTop->setText(QStringLiteral("7"));
    PrintLeft->setText(QStringLiteral("10"));
}

// Builds the statistics page, which has only the generation count.
QWidget* TFOptionen::buildStatisticsPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    StatisticsGenerations = numberEdit(form, QStringLiteral("Anzahl Generationen"), TagStatisticsGenerations,
                                       "EditStatistikGenerationen", page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

// Builds the mating page: a single order editor over tsysteminfo::matingItems. It has no tabs, so
// its order is set and read directly.
QWidget* TFOptionen::buildMatingPage() {
    auto* page = new QWidget;
    MatingOrder = new qv::options::OrderEditor(tsysteminfo::matingItems(),
                                               qv::options::matingItemNames(m_german), page);
    MatingOrder->setObjectName(QStringLiteral("MatingOrder"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MatingOrder, 1);
    return page;
}

// Builds the inbreeding page: automatic computation, the start tab, two generation counts with
// their own handlers, and the "mit Vorfahren" box.
QWidget* TFOptionen::buildInbreedingPage() {
    auto* page = new QWidget;
    InbreedingAuto =
        checkBox(QStringLiteral("Automatische Berechnung"), TagInbreedingAuto, "CheckBoxInzuchtAuto", page);
    InbreedingStartPage = new QComboBox(page);
    InbreedingStartPage->setObjectName(QStringLiteral("ComboBoxStartregister"));
    // The six start tabs are added in a fixed order, so the combo index runs from 0 for
    // Inzuchtkoeffizient to 5 for Stammbaum.
    InbreedingStartPage->addItems({QStringLiteral("Inzuchtkoeffizient"), QStringLiteral("Ahnenverlust"),
                                   QStringLiteral("Vorfahren"), QStringLiteral("Info"),
                                   QStringLiteral("Top Katzen / Klonanalyse"), QStringLiteral("Stammbaum")});
    auto* form = new QFormLayout;
    form->addRow(label(QStringLiteral("Startregister"), TagStartPage, page), InbreedingStartPage);
    InbreedingGenerations = numberEdit(form, QStringLiteral("Generationen in der Inzucht"),
                                       TagInbreedingGenerations, "EditInzuchtGenerationen", page);
    InbreedingPedigreeGenerations = numberEdit(form, QStringLiteral("Generationen in den Stammdaten"),
                                               TagPedigreeGenerations, "EditInzuchtStdGenerationen", page);
    // Both handlers run when the field is confirmed or loses focus, not on each key press.
    connect(InbreedingGenerations, &QLineEdit::editingFinished, this, &TFOptionen::inbreedingGenerationsLeft);
    connect(InbreedingPedigreeGenerations, &QLineEdit::editingFinished, this,
            &TFOptionen::pedigreeInbreedingGenerationsLeft);
    InbreedingWithAncestors =
        checkBox(QStringLiteral("mit Vorfahren"), TagWithAncestors, "CheckBoxMitVorfahren", page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(InbreedingAuto);
    layout->addLayout(form);
    layout->addWidget(InbreedingWithAncestors);
    layout->addStretch();
    return page;
}
