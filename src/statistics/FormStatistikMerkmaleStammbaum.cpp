/*
 * Shows one animal with its colour and traits and, on "Auswertung", walks its pedigree upward from
 * its father and mother over the set number of generations, filtered by colour and by all, chosen
 * or no traits, then lists the result as text that can also be printed. The animal comes from the
 * program's current animal or from a search, and setAnimal reloads its name, colour and trait
 * labels from the register. The walk runs on the GUI thread inside BitBtnAuswertungClick; its
 * callback pumps events and returns m_cancel, so "Abbruch" and closing the window can stop it.
 * m_running blocks a second walk, a change of animal and clearing of the output while a walk is
 * under way, and a close requested meanwhile is carried out once the walk returns.
 */
#include "FormStatistikMerkmaleStammbaum.h"

#include "StatisticsReports.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qv::statistics;
using Kind = qv::MessageService::Kind;

namespace {

// Consecutive tag numbers from TagForm = 6600, so TagAnimalCaption is 6601 and TagCancel is 6617;
// inserting an entry shifts every tag after it.
enum Tag {
    TagForm = 6600,
    TagAnimalCaption,
    TagColourCaption,
    TagTraitsCaption,
    TagSearch,
    TagGenerations,
    TagColourChoice,
    TagModeBox,
    TagModeTraits, // the two buttons take the rows after the box
    TagModeColour,
    TagAllTraits,
    TagTraitList,
    TagRun,
    TagPrint,
    TagHelp,
    TagBack,
    TagWait,
    TagCancel,
};
// Text number for the first colour entry, which stands for no colour filter.
constexpr int kTextAllColours = 1508;
constexpr int kHelpTopic = 210;
// Message numbers passed to m_services.message.
constexpr int msgNoTrait = 123, msgWalkFailed = 124, msgAskCancel = 176, msgCancelled = 177;

} // namespace

TFormStatistikMerkmaleStammbaum::TFormStatistikMerkmaleStammbaum(qv::ProgramServices& services,
                                                                 QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Statistik der Merkmale eines Stammbaumes"));
    qv::setTag(this, TagForm);
    // The window is deleted once a close is accepted; closeEvent refuses the close during a walk
    // because the walk's callback still uses this.
    setAttribute(Qt::WA_DeleteOnClose);

    using qv::tagged;
    LabelName = tagged(new QLabel(this), 0, "DBTextName");
    LabelFarbe = tagged(new QLabel(this), 0, "DBTextFarbe");
    LabelMerkmale = tagged(new QLabel(this), 0, "LabelMerkmale");
    LabelMerkmale->setWordWrap(true);
    for (QLabel* l : {LabelName, LabelFarbe})
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    BitBtnSuchen =
        qv::makeButton(QStringLiteral("Hund zur Berechnung suchen"), TagSearch, "BitBtnSuchen", this);
    SpinGenerationen = tagged(new QSpinBox(this), 0, "EditGenerationen");
    // Zero generations is allowed; the start value comes from the program settings.
    SpinGenerationen->setRange(0, 10000);
    SpinGenerationen->setValue(m_services.settings().StatistikGenerationen);
    ComboFarbe = tagged(new QComboBox(this), 0, "ComboFarbe");
    ComboFarbe->setMinimumWidth(220);
    auto* modeBox = tagged(new QGroupBox(QStringLiteral("Suche"), this), TagModeBox, "RadioGroupSuche");
    RadioMerkmalFarbe = tagged(new QRadioButton(QStringLiteral("Suche nach Merkmal / Farbe"), modeBox), 0,
                               "RadioMerkmalFarbe");
    RadioNurFarbe =
        tagged(new QRadioButton(QStringLiteral("Suche nur nach Farbe"), modeBox), 0, "RadioNurFarbe");
    RadioMerkmalFarbe->setChecked(true);
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(RadioMerkmalFarbe);
    modeLayout->addWidget(RadioNurFarbe);
    CheckAlleMerkmale = tagged(new QCheckBox(QStringLiteral("Suche nach allen Merkmalen "), this),
                               TagAllTraits, "CheckBoxAlleMerkmale");
    CheckAlleMerkmale->setChecked(true);
    ListMerkmale = tagged(new QListWidget(this), TagTraitList, "ListBoxMerkmale");
    // Several traits can be chosen at once; the list starts disabled because "all traits" starts
    // checked.
    ListMerkmale->setSelectionMode(QAbstractItemView::MultiSelection);
    ListMerkmale->setEnabled(false);
    BitBtnAuswertung = qv::makeButton(QStringLiteral("Auswertung"), TagRun, "BitBtnAuswertung", this);
    BitBtnDruck = qv::makeButton(QStringLiteral("Druck"), TagPrint, "BitBtnDruck", this);
    BitBtnHilfe = qv::makeButton(QStringLiteral("Hilfe"), TagHelp, "BitBtnHilfe", this);
    BitBtnZurueck = qv::makeButton(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck", this);
    PanelWarten = new QWidget(this);
    PanelWarten->setObjectName(QStringLiteral("PanelWarten"));
    auto* wait = new QHBoxLayout(PanelWarten);
    wait->setContentsMargins(0, 0, 0, 0);
    wait->addWidget(tagged(new QLabel(QStringLiteral("Bitte warten! Auswertung läuft"), PanelWarten), TagWait,
                           "LabelWarten"));
    BitBtnAbbruch = qv::makeButton(QStringLiteral("Abbruch"), TagCancel, "BitBtnAbbruch", PanelWarten);
    wait->addWidget(BitBtnAbbruch);
    wait->addStretch();
    // Shown only while a walk runs.
    PanelWarten->hide();
    MemoAusgabe = tagged(new QPlainTextEdit(this), 0, "MemoAusgabe");
    MemoAusgabe->setReadOnly(true);
    MemoAusgabe->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* animal = new QGridLayout;
    animal->addWidget(tagged(new QLabel(QStringLiteral("Hund:"), this), TagAnimalCaption, "LabelKatze"), 0,
                      0);
    animal->addWidget(LabelName, 0, 1);
    animal->addWidget(BitBtnSuchen, 0, 2);
    animal->addWidget(tagged(new QLabel(QStringLiteral("Farbe:"), this), TagColourCaption, "LabelFarbeTitel"),
                      1, 0);
    animal->addWidget(LabelFarbe, 1, 1);
    animal->addWidget(
        tagged(new QLabel(QStringLiteral("Merkmale:"), this), TagTraitsCaption, "LabelMerkmaleTitel"), 2, 0);
    animal->addWidget(LabelMerkmale, 2, 1, 1, 2);
    animal->setColumnStretch(1, 1);

    auto* choice = new QGridLayout;
    choice->addWidget(
        tagged(new QLabel(QStringLiteral("Generationen"), this), TagGenerations, "LabelGenerationen"), 0, 0);
    choice->addWidget(SpinGenerationen, 0, 1);
    choice->addWidget(tagged(new QLabel(QStringLiteral("Farbe"), this), TagColourChoice, "LabelFarbeWahl"), 1,
                      0);
    choice->addWidget(ComboFarbe, 1, 1);
    choice->addWidget(modeBox, 2, 0, 1, 2);
    choice->addWidget(CheckAlleMerkmale, 3, 0, 1, 2);
    choice->setRowStretch(4, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(choice);
    middle->addWidget(ListMerkmale, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnAuswertung);
    buttons->addWidget(BitBtnDruck);
    buttons->addStretch();
    buttons->addWidget(BitBtnHilfe);
    buttons->addWidget(BitBtnZurueck);

    auto* l = new QVBoxLayout(this);
    l->addLayout(animal);
    l->addLayout(middle);
    l->addWidget(PanelWarten);
    l->addWidget(MemoAusgabe, 1);
    l->addLayout(buttons);

    connect(BitBtnSuchen, &QPushButton::clicked, this, &TFormStatistikMerkmaleStammbaum::BitBtnSuchenClick);
    connect(BitBtnAuswertung, &QPushButton::clicked, this,
            &TFormStatistikMerkmaleStammbaum::BitBtnAuswertungClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &TFormStatistikMerkmaleStammbaum::BitBtnAbbruchClick);
    connect(BitBtnDruck, &QPushButton::clicked, this, &TFormStatistikMerkmaleStammbaum::BitBtnDruckClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(kHelpTopic, this); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, &QWidget::close);
    connect(RadioMerkmalFarbe, &QRadioButton::toggled, this,
            &TFormStatistikMerkmaleStammbaum::RadioModusClick);
    // The list is usable only in trait mode with "all traits" off; any change of input clears the
    // output, since it no longer matches the choices.
    connect(CheckAlleMerkmale, &QCheckBox::toggled, this, [this](bool all) {
        ListMerkmale->setEnabled(!all && RadioMerkmalFarbe->isChecked());
        clearOutput();
    });
    connect(ComboFarbe, &QComboBox::currentIndexChanged, this, &TFormStatistikMerkmaleStammbaum::clearOutput);
    connect(ListMerkmale, &QListWidget::itemSelectionChanged, this,
            &TFormStatistikMerkmaleStammbaum::clearOutput);
    // Follows the program's current animal while the window is open.
    connect(&m_services, &qv::ProgramServices::currentAnimalChanged, this,
            &TFormStatistikMerkmaleStammbaum::currentAnimalChanged);

    loadLists();
    setMinimumSize(760, 560);
    m_services.translate(this);
    // Only positive numbers are taken as an animal.
    if (m_services.currentAnimal() > 0) setAnimal(m_services.currentAnimal());
}

void TFormStatistikMerkmaleStammbaum::loadLists() {
    try {
        // This entry sits at index 0, which BitBtnAuswertungClick and report read as no colour
        // filter.
        ComboFarbe->addItem(m_services.text(kTextAllColours, QStringLiteral("alle Farben")));
        qv::Query colours(
            m_services.database(),
            QStringLiteral("SELECT Farbname, Rasseinfo FROM %1 ORDER BY Farbname, LaufendeNummer")
                .arg(qv::tables::farbe));
        colours.open();
        for (const auto& r : colours.rows()) {
            const QString breed = r[1].toString().trimmed();
            // A colour with breed information is shown as "(breed) colour", e.g. Farbname "Rot"
            // with Rasseinfo "X" gives "(X) Rot"; a breed of only blanks counts as none.
            ComboFarbe->addItem(breed.isEmpty() ? r[0].toString()
                                                : QLatin1Char('(') + r[1].toString() + QStringLiteral(") ") +
                                                      r[0].toString());
        }
        qv::Query traits(
            m_services.database(),
            QStringLiteral("SELECT Bezeichnung FROM %1 ORDER BY Bezeichnung").arg(qv::tables::merkmale));
        traits.open();
        for (const auto& r : traits.rows())
            ListMerkmale->addItem(r[0].toString());
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::farbe, this);
    }
}

void TFormStatistikMerkmaleStammbaum::clearOutput() {
    // While a walk runs the memo is kept, so input changes made during processEvents do not wipe
    // it.
    if (!m_running) MemoAusgabe->clear();
}

void TFormStatistikMerkmaleStammbaum::setAnimal(int number) {
    // Ignored during a walk, so the labels and m_chosen stay in step with the walk and its
    // printout.
    if (m_running) return;
    m_animal = number;
    clearOutput();
    try {
        qv::Query q(m_services.database(),
                    QStringLiteral("SELECT Name, FellFarbe FROM %1 WHERE LaufendeNummer = :n")
                        .arg(qv::tables::catstamm));
        q.bindValue(QStringLiteral("n"), number);
        q.open();
        // An unknown number leaves both labels empty.
        LabelName->setText(q.isEmpty() ? QString() : q.value(0).toString());
        LabelFarbe->setText(q.isEmpty() ? QString() : q.value(1).toString());
        m_colour = LabelFarbe->text();
        qv::Query t(m_services.database(),
                    QStringLiteral("SELECT M.Bezeichnung FROM %1 K, %2 M WHERE K.Katze = :n AND "
                                   "K.Merkmal = M.LaufendeNummer ORDER BY K.LaufendeNummer")
                        .arg(qv::tables::katzemerkmal, qv::tables::merkmale));
        t.bindValue(QStringLiteral("n"), number);
        t.open();
        QString traits;
        for (const auto& r : t.rows())
            traits += QStringLiteral("- ") + r[0].toString() + QStringLiteral(" -");
        LabelMerkmale->setText(traits);
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::catstamm, this);
    }
}

void TFormStatistikMerkmaleStammbaum::currentAnimalChanged(int number) {
    // Zero, negative and unchanged numbers are ignored, so a repeated notice does not clear the
    // output.
    if (number > 0 && number != m_animal) setAnimal(number);
}

void TFormStatistikMerkmaleStammbaum::BitBtnSuchenClick() {
    qv::AnimalSearchRequest request;
    request.mode = 1;
    if (const auto hit = m_services.searchAnimal(request, this)) setAnimal(hit->number);
}

void TFormStatistikMerkmaleStammbaum::RadioModusClick() {
    const bool traits = RadioMerkmalFarbe->isChecked();
    // In colour-only mode both the all-traits check and the list are disabled.
    CheckAlleMerkmale->setEnabled(traits);
    ListMerkmale->setEnabled(traits && !CheckAlleMerkmale->isChecked());
    clearOutput();
}

void TFormStatistikMerkmaleStammbaum::BitBtnAuswertungClick() {
    if (m_running) return;
    MemoAusgabe->clear();
    m_chosen.clear();
    const bool colourOnly = RadioNurFarbe->isChecked();
    // When traits are picked by hand at least one must be selected; otherwise the user is told and
    // no walk starts.
    if (!colourOnly && !CheckAlleMerkmale->isChecked()) {
        for (QListWidgetItem* item : ListMerkmale->selectedItems())
            m_chosen << item->text();
        if (m_chosen.isEmpty()) {
            m_services.message(msgNoTrait, Kind::Information, qv::MessageService::Ok, {}, this);
            return;
        }
    }
    WalkOptions o;
    o.generations = SpinGenerationen->value();
    o.colourOnly = colourOnly;
    o.allTraits = CheckAlleMerkmale->isChecked();
    o.chosen = m_chosen;
    // Index 0 leaves o.colour empty; the two literal names of the all-colours entry are also
    // skipped if they turn up at another index.
    if (ComboFarbe->currentIndex() > 0) {
        const QString c = ComboFarbe->currentText();
        if (c != QLatin1String("alle Farben") && c != QLatin1String("all colours")) o.colour = c;
    }

    // State is set before the walk because processEvents inside it can deliver clicks, animal
    // changes and close requests, which all check m_running or m_cancel.
    m_running = true;
    m_cancel = false;
    PanelWarten->show();
    BitBtnAuswertung->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    WalkResult result;
    bool failed = false;
    try {
        // The register is loaded anew for each run; if m_animal is not in it, father and mother
        // stay 0 for the walk.
        WalkRegister animals;
        animals.load(m_services.database());
        int father = 0, mother = 0;
        if (const WalkAnimal* a = animals.animal(m_animal)) {
            father = a->father;
            mother = a->mother;
        }
        // The interface stays responsive during the walk; "Abbruch" sets the flag the walk polls.
        result = walkPedigree(father, mother, animals, o, [this] {
            QApplication::processEvents();
            return m_cancel;
        });
    } catch (const std::bad_alloc&) {
        failed = true;
    } catch (const std::exception& e) {
        failed = true;
        m_services.storageError(e, qv::tables::catstamm, this);
    }
    // The cursor, panel and button are restored on every path before the result is looked at.
    QApplication::restoreOverrideCursor();
    m_running = false;
    PanelWarten->hide();
    BitBtnAuswertung->setEnabled(true);
    // A close refused during the walk is repeated here; since the window is deleted on close,
    // nothing after it may touch members.
    if (m_closeAfterRun) {
        close();
        return;
    }
    if (failed) {
        m_services.message(msgWalkFailed, Kind::Error, qv::MessageService::Ok, {}, this);
        return;
    }
    // A flag set after the walk's last poll still counts as a cancel, so no partial output is
    // shown.
    if (result.cancelled || m_cancel) {
        m_services.message(msgCancelled, Kind::Information, qv::MessageService::Ok, {}, this);
        return;
    }
    // outputLines turns message numbers into texts through the callback; its lines are joined by
    // newlines into the memo.
    MemoAusgabe->setPlainText(
        outputLines(result, [this](int n) { return m_services.messageText(n); }).join(u'\n'));
}

void TFormStatistikMerkmaleStammbaum::BitBtnAbbruchClick() {
    // This dialog runs inside the walk's processEvents call; only "Yes" sets the flag, and the
    // walk stops at its next poll.
    if (!m_running) return;
    if (m_services.message(msgAskCancel, Kind::Information, qv::MessageService::Yes | qv::MessageService::No,
                           {}, this) == qv::MessageService::Yes)
        m_cancel = true;
}

// Built from what the window shows now: the labels, the spin box, the colour entry, the memo lines
// and m_chosen from the last "Auswertung" rather than the list's current selection.
qv::ReportDefinition TFormStatistikMerkmaleStammbaum::report() const {
    PedigreeReportData d;
    d.animal = LabelName->text();
    d.colour = LabelFarbe->text();
    d.traits = LabelMerkmale->text();
    d.generations = SpinGenerationen->value();
    // Index 0 leaves chosenColour empty, like the walk's colour filter.
    if (ComboFarbe->currentIndex() > 0) d.chosenColour = ComboFarbe->currentText();
    d.colourOnly = RadioNurFarbe->isChecked();
    d.allTraits = CheckAlleMerkmale->isChecked();
    d.chosenTraits = m_chosen;
    d.output = MemoAusgabe->toPlainText().split(u'\n');
    d.printLeft = m_services.settings().Drucklinks;
    d.printTop = m_services.settings().Druckoben;
    d.makerSite = m_services.settings().MakerPage;
    d.languageBase = m_services.languageBase();
    d.text = [this](int n, const QString& german) { return m_services.text(n, german); };
    return pedigreeStatisticsReport(d);
}

void TFormStatistikMerkmaleStammbaum::BitBtnDruckClick() {
    try {
        // Any error while building or showing the printout is shown with the exception's text.
        m_services.preview(report().layout(), this);
    } catch (const std::exception& e) {
        m_services.messageBox(QString::fromUtf8(e.what()), Kind::Error, qv::MessageService::Ok, this);
    }
}

void TFormStatistikMerkmaleStammbaum::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The program is told each time this window becomes the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_services.windowActivated(this);
}

void TFormStatistikMerkmaleStammbaum::closeEvent(QCloseEvent* event) {
    // Closing during a walk sets the cancel flag and asks BitBtnAuswertungClick to close
    // afterwards; the event is ignored so the window survives until the walk returns.
    if (m_running) {
        m_closeAfterRun = true;
        m_cancel = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
