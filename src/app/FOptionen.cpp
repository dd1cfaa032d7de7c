// The dialog itself: its pages in the page set, the buttons, showing and taking the settings, and
// the checks of the number fields. The pages are built in OptionsGeneralPages.cpp and
// OptionsPrintPages.cpp.
#include "FOptionen.h"

#include "OptionsOrderEditor.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using qv::MessageService;
using qv::options::NumberField;

namespace {

// Tags for the three buttons, and numbers of the translated messages; messageOr falls back to the
// built-in German text for them.
constexpr int TagSave = 6464;
constexpr int TagBack = 6465;
constexpr int TagHelp = 6466;
constexpr int MessageBadNumber = 401;
constexpr int MessageOutOfRange = 402;
constexpr int MessageNotWritten = 405;

// The index names of the two sort choices, in the order of their buttons.
const QStringList& animalSortIndexes() {
    // The position in this list is the button id in the sort group: checkIndex turns a stored
    // index name into an id, and takeSettings turns the checked id back into a name. Reordering
    // the list changes what stored choices mean.
    static const QStringList names = {QStringLiteral("NameIdx"), QStringLiteral("RufnaIdx"),
                                      QStringLiteral("ZwinName"), QStringLiteral("RasseName"),
                                      QStringLiteral("StatusName")};
    return names;
}
const QStringList& listSortIndexes() {
    static const QStringList names = {QStringLiteral("NameIdx"), QStringLiteral("RufnaIdx"),
                                      QStringLiteral("ZwinName"), QStringLiteral("StatusName")};
    return names;
}

// Names are compared without regard to case, so "rufnaidx" checks button 1. An unknown or empty
// name leaves id 0, which checks the first button; if names repeated, the last match would win.
void checkIndex(QButtonGroup* group, const QStringList& names, const QString& index) {
    int id = 0;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(index, Qt::CaseInsensitive) == 0) id = i;
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// Button 0 stands for true and button 1 for false; WindowSize gets the negated flag, which matches
// takeSettings storing true for id 1.
void check(QButtonGroup* group, bool first) {
    if (QAbstractButton* b = group->button(first ? 0 : 1)) b->setChecked(true);
}

// Text that is not a whole number becomes 0; checkFields runs before takeSettings, so the fields
// read here have passed the check.
int wholeOf(const QLineEdit* edit) {
    return qv::options::wholeNumber(edit->text()).value_or(0);
}

// The page of the page set a control sits on.
QWidget* pageOf(QWidget* control, QTabWidget* pages) {
    // Walks up the parent chain until a widget is one of the pages; returns null when the control
    // sits on no page.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (pages->indexOf(w) >= 0) return w;
    return nullptr;
}

} // namespace

// The order must match the builders array in the constructor and the tag TagPage + i. The names
// are also the tab captions and what shows() tests.
const QStringList& TFOptionen::pageNames() {
    static const QStringList names = {
        QStringLiteral("Stammdaten"),      QStringLiteral("Auswahlfenster"), QStringLiteral("Stammbaum"),
        QStringLiteral("Wurfbuch"),        QStringLiteral("Allgemeines"),    QStringLiteral("Warnungen"),
        QStringLiteral("Druck-Stammbaum"), QStringLiteral("Adressen"),       QStringLiteral("Druck"),
        QStringLiteral("Statistiken"),     QStringLiteral("Verpaarung"),     QStringLiteral("Inzucht")};
    return names;
}

TFOptionen::TFOptionen(qv::ProgramServices& services, const QString& page, QWidget* parent)
    : QDialog(parent), m_services(services), m_page(page) {
    setObjectName(QStringLiteral("FOptionen"));
    qv::setTag(this, Tag);
    setWindowTitle(QStringLiteral("Systemparameter"));
    m_german = services.german();

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl"));
    using Builder = QWidget* (TFOptionen::*)();
    // There is one builder per entry of pageNames, in the same order; adding a page means changing
    // both lists.
    const Builder builders[] = {&TFOptionen::buildMasterDataPage,    &TFOptionen::buildListPage,
                                &TFOptionen::buildPedigreePage,      &TFOptionen::buildBreedingBookPage,
                                &TFOptionen::buildGeneralPage,       &TFOptionen::buildWarningsPage,
                                &TFOptionen::buildPedigreePrintPage, &TFOptionen::buildAddressesPage,
                                &TFOptionen::buildPrintPage,         &TFOptionen::buildStatisticsPage,
                                &TFOptionen::buildMatingPage,        &TFOptionen::buildInbreedingPage};
    for (int i = 0; i < pageNames().size(); ++i) {
        // Pages that are not shown are never built; showSettings and takeSettings test each page
        // with the same shows() call before touching its controls, and numberEdits skips null
        // edits.
        if (!shows(pageNames()[i])) continue;
        QWidget* p = (this->*builders[i])();
        // For example, "Druck-Stammbaum" becomes the object name "TabDruckStammbaum".
        p->setObjectName(QStringLiteral("Tab") + QString(pageNames()[i]).remove(u'-'));
        // The tag follows the index in pageNames, not the tab position, so it stays the same when
        // other pages are skipped.
        qv::setTag(p, TagPage + i);
        Pages->addTab(p, pageNames()[i]);
    }

    ButtonSave = qv::makeButton(QStringLiteral("&Speichern"), TagSave, "BitBtnSpeichern", this);
    ButtonBack = qv::makeButton(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck", this);
    ButtonHelp = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe", this);
    connect(ButtonSave, &QPushButton::clicked, this, [this] { SpeichernClick(); });
    connect(ButtonBack, &QPushButton::clicked, this, &TFOptionen::ZurueckClick);
    connect(ButtonHelp, &QPushButton::clicked, this, &TFOptionen::HilfeClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonBack);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);

    showSettings();
    services.translate(this);
    // In single-page mode the title is the translated text of Tag with the accelerator marks
    // removed.
    if (singlePage()) setWindowTitle(services.text(Tag, QStringLiteral("Systemparameter")).remove(u'&'));
}

TFOptionen::~TFOptionen() = default;

// --- showing the settings ---------------------------------------------------------------------------------

void TFOptionen::showSettings() {
    tsysteminfo& s = m_services.settings();
    if (shows(QStringLiteral("Stammdaten"))) {
        checkIndex(AnimalSort, animalSortIndexes(), s.indexStammdaten);
        KennelSuffix->setChecked(s.ZusatzBeiZwinger);
        AllTitles->setChecked(s.alleTitel);
        SearchOnNewAnimal->setChecked(s.SuchebeiNeuaufnahme);
        FitPicture->setChecked(s.BildAnpassen);
        // findData gives -1 when no item carries the stored breed; qMax then selects item 0.
        DefaultBreed->setCurrentIndex(qMax(0, DefaultBreed->findData(s.RasseStandardeinstellung)));
        // A stored colour that is not in the list is added, so it is shown and survives a save; an
        // empty colour selects item 0.
        const int colour = DefaultColour->findText(s.FarbeStandardeinstellung);
        if (colour < 0 && !s.FarbeStandardeinstellung.isEmpty())
            DefaultColour->addItem(s.FarbeStandardeinstellung);
        DefaultColour->setCurrentIndex(qMax(0, DefaultColour->findText(s.FarbeStandardeinstellung)));
        DefaultCoat->setCurrentIndex(qMax(0, DefaultCoat->findData(s.HaarartStandardeinstellung)));
    }
    if (shows(QStringLiteral("Auswahlfenster"))) {
        ShowList->setChecked(s.Anzeigen);
        checkIndex(ListSort, listSortIndexes(), s.index);
        // Each status box is set from the stored text by its number, counted from 1.
        const bool all = s.Status == QLatin1String("alle");
        StatusAll->setChecked(all);
        for (int i = 0; i < StatusBoxes.size(); ++i)
            StatusBoxes[i]->setChecked(qv::options::statusBoxChecked(s.Status, i + 1));
        // The handlers are called directly because setChecked emits toggled only when the state
        // changes, so a first show at the default state would skip them.
        statusAllToggled(all);
        showListToggled(s.Anzeigen);
    }
    if (shows(QStringLiteral("Stammbaum"))) {
        // Both orders are kept in temporaries while the single editor shows the one for the
        // current tab of PedigreeTabs.
        stammbaumTmpAnzeige = s.stammbaumAnzeige;
        StammbaumTmpDrucken = s.stammbaumDrucken;
        PedigreeOrder->setOrder(PedigreeTabs->currentIndex() == 0 ? stammbaumTmpAnzeige
                                                                  : StammbaumTmpDrucken);
        LongPedigreePicture->setChecked(s.StammbaumlangBild);
    }
    if (shows(QStringLiteral("Wurfbuch"))) {
        GestationDays->setText(QString::number(s.TageTraechtigkeit));
        NextHeatDays->setText(QString::number(s.TageNaechsteRolligkeit));
        HeatTolerance->setText(QString::number(s.TageNRplusMinus));
        HandOverDays->setText(QString::number(s.TagebisAbgabetermin));
        OvulationDays->setText(QString::number(s.TagebisOvulation));
    }
    if (shows(QStringLiteral("Allgemeines"))) {
        TraitBeforeTop->setChecked(s.MerkmalvorTop);
        check(SaveMode, s.speichern);
        check(HintMode, s.hilfe);
        check(WindowSize, !s.Fenstergroesse);
        // The same add-if-missing rule as the colour applies, so findText always finds the item
        // afterwards.
        const QString shown = qv::options::resolutionShown(s.Aufloesung);
        if (Resolution->findText(shown) < 0) Resolution->addItem(shown);
        Resolution->setCurrentIndex(Resolution->findText(shown));
        // The combo index equals the TSprache value, and takeSettings converts it back the same
        // way.
        Language->setCurrentIndex(int(s.Sprache));
        WordProcessor->setText(s.Textverarbeitung);
    }
    if (shows(QStringLiteral("Warnungen"))) {
        WarnExpiry->setChecked(s.WarnungVerfallsdatum);
        WarnDates->setChecked(s.WarnungTermine);
        WarnVaccination->setChecked(s.WarnungImpfung);
        WarnDeworming->setChecked(s.WarnungWurmkur);
    }
    if (shows(QStringLiteral("Druck-Stammbaum"))) {
        PictureResolution->setText(QString::number(s.BildAufloesung));
        MarginLeft->setText(QString::number(s.StammbaumLinkerRand));
        MarginRight->setText(QString::number(s.StammbaumRechterRand));
        MarginTop->setText(QString::number(s.StammbaumObererRand));
        MarginBottom->setText(QString::number(s.StammbaumUntererRand));
        Picture->setChecked(s.StammbaumBild);
        PictureWidth->setText(QString::number(s.StammbaumBildhorizontal));
        PictureHeight->setText(QString::number(s.StammbaumBildvertikal));
        AncestorPictures->setChecked(s.StammbaumGenBild);
        AncestorPictureWidth->setText(QString::number(s.StammbaumGenBildhorizontal));
        AncestorPictureHeight->setText(QString::number(s.StammbaumGenBildvertikal));
        TitleRed->setChecked(s.TitelRot);
        RepeatedColoured->setChecked(s.StbDoppelteFarbig);
        PrintGenerations->setText(QString::number(s.StammbaumGeneration));
        // Remembers the last valid text, which printGenerationsLeft restores after a bad entry.
        m_printGenerationsStored = PrintGenerations->text();
        OwnerInHeader->setChecked(s.stammbaumBesitzer);
        showPicture(LogoPath, LogoPreview, s.Stammbaumlogo);
        LogoWidth->setText(QString::number(s.StammbaumLogoBildhorizontal));
        LogoHeight->setText(QString::number(s.StammbaumLogoBildvertikal));
        showPicture(BackgroundPath, BackgroundPreview, s.StammbaumHintergrundbild);
    }
    if (shows(QStringLiteral("Adressen"))) SearchOnNewAddress->setChecked(s.SuchebeiNeuaufnahmeAdresse);
    if (shows(QStringLiteral("Druck"))) {
        PrintTop->setText(qv::IniFile::formatDecimal(s.Druckoben));
        PrintLeft->setText(qv::IniFile::formatDecimal(s.Drucklinks));
    }
    if (shows(QStringLiteral("Statistiken")))
        StatisticsGenerations->setText(QString::number(s.StatistikGenerationen));
    if (shows(QStringLiteral("Verpaarung"))) {
        VerpaarungTmpAnzeige = s.verpaarungAnzeige;
        MatingOrder->setOrder(VerpaarungTmpAnzeige);
    }
    if (shows(QStringLiteral("Inzucht"))) {
        InbreedingAuto->setChecked(s.InzuchtBerechnungAuto);
        // A stored page number outside the combo's range is clamped; with 3 items, 7 becomes 2 and
        // -1 becomes 0.
        InbreedingStartPage->setCurrentIndex(qBound(0, s.InzuchtFenster, InbreedingStartPage->count() - 1));
        InbreedingGenerations->setText(QString::number(s.Inzuchtgenerationen));
        InbreedingPedigreeGenerations->setText(QString::number(s.InzuchtStdgenerationen));
        InbreedingWithAncestors->setChecked(s.InzuchtmitVorfahren);
    }
    // TmpSpracheAlt is the language at opening; takeSettings compares against it to set
    // SpracheGeaendert.
    s.SpracheGeaendert = false;
    TmpSpracheAlt = s.Sprache;
}

// --- checking and taking the settings ---------------------------------------------------------------------

QVector<TFOptionen::NumberEdit> TFOptionen::numberEdits() const {
    using K = NumberField::Kind;
    // Each entry holds the edit, its display name, the kind and optional bounds, and a missing
    // bound leaves that side open. Edits of pages that were not built are skipped, and checkFields
    // relies on the error index pointing into this same vector.
    QVector<NumberEdit> edits;
    const auto add = [&edits, this](QLineEdit* e, K kind, std::optional<double> min = {},
                                    std::optional<double> max = {}) {
        if (e) edits.append({e, fieldName(e), kind, min, max});
    };
    add(GestationDays, K::Whole);
    add(NextHeatDays, K::Whole);
    // Kept in one byte: a larger count would be stored as another.
    add(HeatTolerance, K::Whole, 0, 255);
    add(HandOverDays, K::Whole);
    add(OvulationDays, K::Whole);
    add(PictureResolution, K::Whole);
    add(MarginLeft, K::Whole);
    add(MarginRight, K::Whole);
    add(MarginTop, K::Whole);
    add(MarginBottom, K::Whole);
    add(PictureWidth, K::Whole);
    add(PictureHeight, K::Whole);
    add(AncestorPictureWidth, K::Whole);
    add(AncestorPictureHeight, K::Whole);
    add(PrintGenerations, K::Whole, qv::options::PrintGenerationsMin, qv::options::PrintGenerationsMax);
    add(LogoWidth, K::Whole);
    add(LogoHeight, K::Whole);
    add(PrintTop, K::Decimal);
    add(PrintLeft, K::Decimal);
    add(StatisticsGenerations, K::Whole);
    // At least 3 generations with no upper limit; the pedigree count below must be from 3 to 10.
    add(InbreedingGenerations, K::Whole, 3);
    add(InbreedingPedigreeGenerations, K::Whole, 3, 10);
    return edits;
}

bool TFOptionen::checkFields() {
    // The two inbreeding counts put a bad value right, as they do when they are left.
    if (InbreedingGenerations) inbreedingGenerationsLeft();
    if (InbreedingPedigreeGenerations) pedigreeInbreedingGenerationsLeft();
    const QVector<NumberEdit> edits = numberEdits();
    QVector<NumberField> fields;
    for (const NumberEdit& e : edits)
        fields.append({e.name, e.edit->text(), e.kind, e.min, e.max});
    // firstInvalid reports the first failing field in the order numberEdits built; fields was
    // filled in that order, so error->index points into edits.
    const std::optional<qv::options::FieldError> error = qv::options::firstInvalid(fields);
    if (!error) return true;
    const NumberEdit& bad = edits[error->index];
    // Example: 300 in the heat tolerance field gives "between 0 and 255". A field with only a
    // minimum shows "…" as its upper bound, and a missing minimum is shown as 0.
    QString text;
    if (error->reason == qv::options::FieldError::Reason::NotANumber)
        text = messageOr(MessageBadNumber, QStringLiteral("Im Feld \"%1\" steht keine gültige Zahl: %2"))
                   .arg(bad.name, bad.edit->text());
    else
        text = messageOr(MessageOutOfRange,
                         QStringLiteral("Der Wert im Feld \"%1\" muss zwischen %2 und %3 liegen."))
                   .arg(bad.name, QString::number(bad.min.value_or(0)),
                        bad.max ? QString::number(*bad.max) : QStringLiteral("…"));
    // The page holding the field is shown first, so the focus and the selection land on a visible
    // control.
    if (QWidget* page = pageOf(bad.edit, Pages)) Pages->setCurrentWidget(page);
    m_services.messageBox(text, MessageService::Kind::Warning, MessageService::Ok, this);
    bad.edit->setFocus();
    bad.edit->selectAll();
    return false;
}

void TFOptionen::takeSettings() {
    tsysteminfo& s = m_services.settings();
    if (shows(QStringLiteral("Stammdaten"))) {
        // checkedId is -1 when no button is checked; qMax turns that into the first name.
        s.indexStammdaten = animalSortIndexes().value(qMax(0, AnimalSort->checkedId()));
        s.ZusatzBeiZwinger = KennelSuffix->isChecked();
        s.alleTitel = AllTitles->isChecked();
        s.SuchebeiNeuaufnahme = SearchOnNewAnimal->isChecked();
        s.BildAnpassen = FitPicture->isChecked();
        s.RasseStandardeinstellung = DefaultBreed->currentData().toInt();
        s.FarbeStandardeinstellung = DefaultColour->currentText();
        s.HaarartStandardeinstellung = DefaultCoat->currentData().toInt();
    }
    if (shows(QStringLiteral("Auswahlfenster"))) {
        s.Anzeigen = ShowList->isChecked();
        s.index = listSortIndexes().value(qMax(0, ListSort->checkedId()));
        QVector<bool> boxes;
        for (QCheckBox* b : StatusBoxes)
            boxes << b->isChecked();
        s.Status = qv::options::statusText(StatusAll->isChecked(), boxes);
    }
    if (shows(QStringLiteral("Stammbaum"))) {
        pedigreeTabChanged(PedigreeTabs->currentIndex()); // the list shown is stored first
        s.stammbaumAnzeige = stammbaumTmpAnzeige;
        s.stammbaumDrucken = StammbaumTmpDrucken;
        s.StammbaumlangBild = LongPedigreePicture->isChecked();
    }
    if (shows(QStringLiteral("Wurfbuch"))) {
        s.TageTraechtigkeit = wholeOf(GestationDays);
        s.TageNaechsteRolligkeit = wholeOf(NextHeatDays);
        // checkFields has held the value to 0–255, so the cast to one byte keeps it.
        s.TageNRplusMinus = quint8(wholeOf(HeatTolerance));
        s.TagebisAbgabetermin = wholeOf(HandOverDays);
        s.TagebisOvulation = wholeOf(OvulationDays);
    }
    if (shows(QStringLiteral("Allgemeines"))) {
        s.MerkmalvorTop = TraitBeforeTop->isChecked();
        // Button 0 means true for SaveMode and HintMode, while WindowSize stores true for button
        // 1, the reverse of what showSettings sets.
        s.speichern = SaveMode->checkedId() == 0;
        s.hilfe = HintMode->checkedId() == 0;
        s.Fenstergroesse = WindowSize->checkedId() == 1;
        s.Aufloesung = qv::options::resolutionStored(Resolution->currentText(), s.Aufloesung);
        s.Sprache = TSprache(Language->currentIndex());
        s.Textverarbeitung = WordProcessor->text();
    }
    if (shows(QStringLiteral("Warnungen"))) {
        s.WarnungVerfallsdatum = WarnExpiry->isChecked();
        s.WarnungTermine = WarnDates->isChecked();
        s.WarnungImpfung = WarnVaccination->isChecked();
        s.WarnungWurmkur = WarnDeworming->isChecked();
    }
    if (shows(QStringLiteral("Druck-Stammbaum"))) {
        s.BildAufloesung = wholeOf(PictureResolution);
        s.StammbaumLinkerRand = wholeOf(MarginLeft);
        s.StammbaumRechterRand = wholeOf(MarginRight);
        s.StammbaumObererRand = wholeOf(MarginTop);
        s.StammbaumUntererRand = wholeOf(MarginBottom);
        s.StammbaumBild = Picture->isChecked();
        s.StammbaumBildhorizontal = wholeOf(PictureWidth);
        s.StammbaumBildvertikal = wholeOf(PictureHeight);
        s.StammbaumGenBild = AncestorPictures->isChecked();
        s.StammbaumGenBildhorizontal = wholeOf(AncestorPictureWidth);
        s.StammbaumGenBildvertikal = wholeOf(AncestorPictureHeight);
        s.TitelRot = TitleRed->isChecked();
        s.StbDoppelteFarbig = RepeatedColoured->isChecked();
        s.StammbaumGeneration = wholeOf(PrintGenerations);
        s.stammbaumBesitzer = OwnerInHeader->isChecked();
        s.Stammbaumlogo = LogoPath->text();
        s.StammbaumLogoBildhorizontal = wholeOf(LogoWidth);
        s.StammbaumLogoBildvertikal = wholeOf(LogoHeight);
        s.StammbaumHintergrundbild = BackgroundPath->text();
    }
    if (shows(QStringLiteral("Adressen"))) s.SuchebeiNeuaufnahmeAdresse = SearchOnNewAddress->isChecked();
    if (shows(QStringLiteral("Druck"))) {
        // Text that is not a decimal number is stored as 0.
        s.Druckoben = qv::options::decimalNumber(PrintTop->text()).value_or(0);
        s.Drucklinks = qv::options::decimalNumber(PrintLeft->text()).value_or(0);
    }
    if (shows(QStringLiteral("Statistiken"))) s.StatistikGenerationen = wholeOf(StatisticsGenerations);
    if (shows(QStringLiteral("Verpaarung"))) {
        VerpaarungTmpAnzeige = MatingOrder->order();
        s.verpaarungAnzeige = VerpaarungTmpAnzeige;
    }
    if (shows(QStringLiteral("Inzucht"))) {
        s.InzuchtBerechnungAuto = InbreedingAuto->isChecked();
        s.InzuchtFenster = InbreedingStartPage->currentIndex();
        s.Inzuchtgenerationen = wholeOf(InbreedingGenerations);
        s.InzuchtStdgenerationen = wholeOf(InbreedingPedigreeGenerations);
        s.InzuchtmitVorfahren = InbreedingWithAncestors->isChecked();
    }
    // Set on every save; when the general page is hidden, Sprache stays unchanged and the flag is
    // false.
    s.SpracheGeaendert = s.Sprache != TmpSpracheAlt;
}

// --- buttons ------------------------------------------------------------------------------------------

bool TFOptionen::SpeichernClick() {
    // If any field is invalid, nothing is taken, the dialog stays open and false is returned.
    if (!checkFields()) return false;
    takeSettings();
    tsysteminfo& s = m_services.settings();
    // Uses the applySettings callback when one is set, and otherwise the settings' own apply.
    if (applySettings)
        applySettings();
    else
        s.applyWithoutWindow();
    m_services.fitWindows();
    // With one page the change holds for this run only.
    if (!singlePage() && !s.saveAll())
        m_services.messageBox(
            messageOr(MessageNotWritten,
                      QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: %1"))
                .arg(s.settingsFilePath()),
            MessageService::Kind::Error, MessageService::Ok, this);
    // A single-page dialog ends through accept, so its exec reports acceptance; the full dialog
    // simply closes, even after a failed write.
    if (singlePage())
        accept();
    else
        close();
    return true;
}

void TFOptionen::ZurueckClick() {
    if (singlePage())
        reject();
    else
        close();
}

void TFOptionen::HilfeClick() {
    m_services.showHelp(HelpTopic, this);
}

// --- checks on leaving a field --------------------------------------------------------------------------

void TFOptionen::printGenerationsLeft() {
    // Valid text is stored trimmed; invalid text is replaced by the last valid value, and message
    // 400 is shown.
    if (qv::options::printGenerationsValid(PrintGenerations->text())) {
        m_printGenerationsStored = PrintGenerations->text().trimmed();
        return;
    }
    PrintGenerations->setText(m_printGenerationsStored);
    m_services.message(400, MessageService::Kind::Information, MessageService::Ok, {}, this);
}

void TFOptionen::inbreedingGenerationsLeft() {
    // The text is always rewritten with the number the function returns for it, so invalid input
    // never stays in the field.
    InbreedingGenerations->setText(
        QString::number(qv::options::inbreedingGenerations(InbreedingGenerations->text())));
}

void TFOptionen::pedigreeInbreedingGenerationsLeft() {
    InbreedingPedigreeGenerations->setText(
        QString::number(qv::options::pedigreeInbreedingGenerations(InbreedingPedigreeGenerations->text())));
}

// --- keys -------------------------------------------------------------------------------------------

bool TFOptionen::eventFilter(QObject* watched, QEvent* event) {
    // Delete resets any watched combo box to item 0 and consumes the key; other keys and widgets
    // go on to QDialog.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete clears the choice of the default breed, colour and coat type.
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            box->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- controls of the pages --------------------------------------------------------------------------

QGroupBox* TFOptionen::radioBox(const QString& title, int tag, const QStringList& items, QButtonGroup*& group,
                                const char* name, QWidget* parent) {
    // The group belongs to the box. Buttons get the ids 0 to n-1 in item order, and these are the
    // ids that checkedId, check and checkIndex use.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    qv::setTag(box, tag);
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(QLatin1String(name) + QString::number(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return box;
}

QCheckBox* TFOptionen::checkBox(const QString& text, int tag, const char* name, QWidget* parent) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    qv::setTag(b, tag);
    return b;
}

QLabel* TFOptionen::label(const QString& text, int tag, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    qv::setTag(l, tag);
    return l;
}

// The label is the edit's buddy, so its mnemonic moves the focus to the edit. The pair is recorded
// in m_fieldNames so that messages can name the field.
QLineEdit* TFOptionen::numberEdit(QFormLayout* form, const QString& text, int tag, const char* name,
                                  QWidget* parent, QGroupBox* group) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(90);
    QLabel* l = label(text, tag, parent);
    l->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    l->setBuddy(edit);
    form->addRow(l, edit);
    m_fieldNames.insert(edit, {l, group});
    return edit;
}

QString TFOptionen::messageOr(int number, const QString& german) const {
    const QString text = m_services.messageText(number);
    // A translated text without %1 would lose the field name, so the German text is used instead;
    // an empty or missing translation also falls back.
    return text.contains(QLatin1String("%1")) ? text : german;
}

QString TFOptionen::fieldName(QLineEdit* edit) const {
    // An edit that is not in the map falls back to its object name. Example: label "&Top" in group
    // "Margins" gives "Margins – Top".
    const FieldCaption c = m_fieldNames.value(edit, {nullptr, nullptr});
    QString name = c.label ? c.label->text().remove(u'&') : edit->objectName();
    if (c.group) name = c.group->title().remove(u'&') + QStringLiteral(" – ") + name;
    return name;
}
