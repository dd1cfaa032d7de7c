/*
 * Builds the register check window, runs qv::PedigreeCheck over the program's database and lists
 * each finding as one row of a three-column table. The check reports its progress through a
 * callback that also pumps the event loop, so a click on "Abbruch" can set m_cancel while the
 * check is still running. m_running blocks a second start and makes "Zurück" do nothing during a
 * run. The findings stay in m_findings, so showFinding can map a table row back to its animal and
 * hand it to the animal window.
 */
#include "FormRegisterCheck.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/Translator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Text numbers run on from 6200, so TagColumns is 6205 and covers the three headers (6205 to
// 6207). That puts TagNone at 6208, TagFound at 6209, TagCancelled at 6210 and TagKinds at 6211;
// the row text for kind 2 is then looked up under 6213.
enum Tag {
    TagForm = 6200,
    TagCheck,
    TagCancel,
    TagHelp,
    TagBack,
    TagColumns, // "Art", "Tier", "Befund"
    TagNone = TagColumns + 3,
    TagFound,
    TagCancelled,
    TagKinds, // one row per kind of finding, in the order of CheckFinding::Kind
};
constexpr int kHelpTopic = 196;

// describeFinding writes in this language; any base other than English or Dutch gets German.
qv::CheckLanguage checkLanguage() {
    return qv::SprachBasis == qv::BaseEnglish ? qv::CheckLanguage::English
           : qv::SprachBasis == qv::BaseDutch ? qv::CheckLanguage::Dutch
                                              : qv::CheckLanguage::German;
}

// Fallback names of the kinds of finding, indexed by int(CheckFinding::Kind), so their order must
// follow that enum. They are used when m_services.text has no translation for TagKinds + kind.
const char* const kKindNames[] = {"Registerdatei",
                                  "Schleife",
                                  "Vater weiblich",
                                  "Mutter männlich",
                                  "Elterntier nach Nachkomme geboren",
                                  "Elterntier zu jung",
                                  "Elterntier zu alt",
                                  "Elterntier fehlt",
                                  "Zuchtbuchnummer doppelt",
                                  "Wahrscheinlich doppelt"};

} // namespace

TFormRegisterCheck::TFormRegisterCheck(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Registerprüfung"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);
    BitBtnCheck = qv::makeButton(QStringLiteral("&Prüfen"), TagCheck, "BitBtnPruefen", this);
    BitBtnCancel = qv::makeButton(QStringLiteral("&Abbruch"), TagCancel, "BitBtnAbbruch", this);
    // Enabled only while a check runs; BitBtnCheckClick switches it on and off.
    BitBtnCancel->setEnabled(false);
    BitBtnHelp = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe", this);
    BitBtnBack = qv::makeButton(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck", this);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("ProgressBar"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName(QStringLiteral("GridBefunde"));
    Grid->setHorizontalHeaderLabels({m_services.text(TagColumns, QStringLiteral("Art")),
                                     m_services.text(TagColumns + 1, QStringLiteral("Tier")),
                                     m_services.text(TagColumns + 2, QStringLiteral("Befund"))});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 240);
    Grid->setColumnWidth(1, 220);
    LabelResult = new QLabel(this);
    LabelResult->setObjectName(QStringLiteral("LabelErgebnis"));

    auto* top = new QHBoxLayout;
    top->addWidget(BitBtnCheck);
    top->addWidget(BitBtnCancel);
    top->addWidget(Progress, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelResult, 1);
    bottom->addWidget(BitBtnHelp);
    bottom->addWidget(BitBtnBack);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(Grid, 1);
    l->addLayout(bottom);
    setMinimumSize(820, 480);

    connect(BitBtnCheck, &QPushButton::clicked, this, &TFormRegisterCheck::BitBtnCheckClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFormRegisterCheck::BitBtnCancelClick);
    // Both signals also pass the column, which the lambdas ignore; only the row matters for
    // showFinding.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { showFinding(row); });
    connect(Grid, &QTableWidget::cellActivated, this, [this](int row) { showFinding(row); });
    connect(BitBtnHelp, &QPushButton::clicked, this, [this] { m_services.showHelp(kHelpTopic); });
    connect(BitBtnBack, &QPushButton::clicked, this, [this] {
        // During a run the window stays open; the run has to be ended with "Abbruch" first.
        if (!m_running) close();
    });
    m_services.translate(this);
}

void TFormRegisterCheck::BitBtnCheckClick() {
    // The callback below processes events, so a second click could arrive while the check runs;
    // this guard ignores it.
    if (m_running) return;
    m_running = true;
    m_cancel = false;
    BitBtnCheck->setEnabled(false);
    BitBtnCancel->setEnabled(true);
    Grid->setRowCount(0);
    LabelResult->clear();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        qv::PedigreeCheck check(m_services.database());
        // Called with a percentage. The callback returns false once "Abbruch" has set m_cancel.
        m_findings = check.run([this](int percent) {
            Progress->setValue(percent);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // The first call handles only non-input events, such as repainting the bar; this
            // second one also delivers clicks.
            QApplication::processEvents(); // lets "Abbruch" be clicked
            return !m_cancel;
        });
        // describeFinding gets this lambda to turn the animal numbers in a finding into names.
        const auto name = [&check](int n) { return check.animalName(n); };
        Grid->setRowCount(int(m_findings.size()));
        for (int r = 0; r < int(m_findings.size()); ++r) {
            const qv::CheckFinding& f = m_findings[r];
            const int kind = int(f.kind);
            Grid->setItem(
                r, 0,
                new QTableWidgetItem(m_services.text(TagKinds + kind, QString::fromUtf8(kKindNames[kind]))));
            // An animal of 0 means the finding has no single animal, and the cell stays empty.
            Grid->setItem(r, 1, new QTableWidgetItem(f.animal ? check.animalName(f.animal) : QString()));
            Grid->setItem(r, 2, new QTableWidgetItem(qv::describeFinding(f, checkLanguage(), name)));
            // The tooltip shows the whole description when the last column is too narrow for it.
            Grid->item(r, 2)->setToolTip(Grid->item(r, 2)->text());
        }
        // A cancelled run still lists the findings made so far, and the label counts them, e.g.
        // "Abgebrochen: 3 Befunde bis hier".
        if (m_cancel)
            LabelResult->setText(
                m_services.text(TagCancelled, QStringLiteral("Abgebrochen: %1 Befunde bis hier"))
                    .arg(m_findings.size()));
        else if (m_findings.empty())
            LabelResult->setText(
                m_services.text(TagNone, QStringLiteral("Keine Befunde: Register in Ordnung.")));
        else
            LabelResult->setText(
                m_services.text(TagFound, QStringLiteral("%1 Befunde")).arg(m_findings.size()));
        // Selecting the first row lets Enter (cellActivated) open its animal straight away.
        if (!m_findings.empty()) Grid->selectRow(0);
    } catch (const std::exception& e) {
        // A storage error is reported against "catstamm"; any rows already filled in stay in the
        // table.
        m_services.storageError(e, QStringLiteral("catstamm"), this);
    }
    // These steps run after a success and after a caught error alike, so the cursor and buttons
    // are always reset.
    QApplication::restoreOverrideCursor();
    // After a cancel the bar stays where the check stopped, e.g. at 40; otherwise it is set to
    // full.
    Progress->setValue(m_cancel ? Progress->value() : 100);
    BitBtnCheck->setEnabled(true);
    BitBtnCancel->setEnabled(false);
    m_running = false;
}

void TFormRegisterCheck::BitBtnCancelClick() {
    m_cancel = true;
    BitBtnCancel->setEnabled(false);
}

// Rows outside m_findings, findings without an animal (0 or less) and a missing animal window are
// all ignored.
void TFormRegisterCheck::showFinding(int row) {
    if (row < 0 || row >= int(m_findings.size())) return;
    const int animal = m_findings[row].animal;
    if (animal <= 0) return;
    if (qv::AnimalWindow* w = m_services.animalWindow()) {
        w->showAnimal(animal);
        // The top-level window holding the animal view is shown and raised above this one.
        if (QWidget* window = w->window()) {
            window->show();
            window->raise();
        }
    }
}
