/*
 * Builds a fixed-size window with one check box per table group, kept in m_boxes under the group's
 * name, and rebuilds the indexes of the checked groups when Start is clicked. The run is
 * synchronous. Start disables itself and runs IndexReconstruction over the checked groups while
 * the busy bar follows each group. It then restores the buttons, keeps the result and its closing
 * message for lastResult and lastMessage, and shows the message. Once anything was rebuilt, it
 * asks the services to end the program for a restart.
 */
#include "FormIndexrekonstruktion.h"

#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The check boxes as the window shows them, in two columns.
const char* const kBoxOrder[] = {"Katzen",        "Zwingerregister", "Adressenverwaltung",
                                 "Buchführung",   "Apotheke",        "Augenfarbe",
                                 "Ausstellungen", "Farbe",           "Katzennamen",
                                 "Rasse",         "Sprache",         "Vereine",
                                 "Top Katzen",    "Merkmale",        "Status",
                                 "Titel",         "Farb-/Gencode"};

// Builds a check box's object name by dropping spaces, slashes and hyphens: "Top Katzen" gives
// "CheckBoxTopKatzen", and "Farb-/Gencode" gives "CheckBoxFarbGencode".
QString objectNameFor(const QString& group) {
    QString name = group;
    name.remove(u' ').remove(u'/').remove(u'-');
    return QStringLiteral("CheckBox") + name;
}

} // namespace

TFormIndexrekonstruktion::TFormIndexrekonstruktion(ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("FormIndexrekonstruktion"));
    setWindowTitle(QStringLiteral("Indexrekonstruktion"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* groups = new QGroupBox(QStringLiteral("Tabellen"), this);
    auto* grid = new QGridLayout(groups);
    int i = 0;
    for (const char* g : kBoxOrder) {
        const QString group = QString::fromUtf8(g);
        auto* box = new QCheckBox(group, groups);
        box->setObjectName(objectNameFor(group));
        m_boxes.insert(group, box);
        // Fills two columns row by row: box i goes to row i / 2, column i % 2, so the 17 groups
        // take nine rows and "Farb-/Gencode" (i = 16) sits alone at row 8, column 0.
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    // The colour/gene code table belongs to the other edition; the titles are rebuilt here.
    m_boxes.value(QStringLiteral("Farb-/Gencode"))->hide();
    m_boxes.value(QStringLiteral("Titel"))->show();

    Animate = new QProgressBar(this);
    Animate->setObjectName(QStringLiteral("Animate"));
    // A range of 0 to 0 makes the bar a busy indicator without a value, since the run only reports
    // whether a group is running.
    Animate->setRange(0, 0);
    Animate->setTextVisible(false);
    Animate->setVisible(false);

    BitBtnStart = new QPushButton(QStringLiteral("&Start"), this);
    BitBtnStart->setObjectName(QStringLiteral("BitBtnStart"));
    BitBtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    BitBtnAbbruch->setObjectName(QStringLiteral("BitBtnAbbruch"));
    BitBtnAbbruch->setEnabled(false);
    BitBtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtnHilfe->setObjectName(QStringLiteral("BitBtnHilfe"));
    BitBtnZurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    BitBtnZurueck->setObjectName(QStringLiteral("BitBtnZurueck"));
    connect(BitBtnStart, &QPushButton::clicked, this, &TFormIndexrekonstruktion::BitBtnStartClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &TFormIndexrekonstruktion::BitBtnAbbruchClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, &TFormIndexrekonstruktion::ButtonHelpClick);
    connect(BitBtnZurueck, &QPushButton::clicked, this, &TFormIndexrekonstruktion::ButtonBackClick);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtnStart, BitBtnAbbruch, BitBtnHilfe, BitBtnZurueck})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groups);
    layout->addWidget(Animate);
    layout->addLayout(buttons);

    // A child window of fixed size.
    setFixedSize(sizeHint());
    m_services.translate(this);
}

// Collects names in the order of indexGroups(), not of the window; a group without a box here is
// skipped by the null check, and a hidden box still counts when it is checked.
QStringList TFormIndexrekonstruktion::checkedGroups() const {
    QStringList out;
    for (const IndexGroup& g : indexGroups())
        if (QCheckBox* box = m_boxes.value(g.name); box && box->isChecked()) out << g.name;
    return out;
}

void TFormIndexrekonstruktion::BitBtnAbbruchClick() {
    BitBtnStart->setEnabled(true);
    BitBtnAbbruch->setEnabled(false);
}

void TFormIndexrekonstruktion::ButtonHelpClick() {
    m_services.showHelp(1001, this);
}

void TFormIndexrekonstruktion::ButtonBackClick() {
    close();
}

void TFormIndexrekonstruktion::BitBtnStartClick() {
    BitBtnStart->setEnabled(false);
    BitBtnAbbruch->setEnabled(true);

    // The module reports storage errors through the services, with this window as parent and the
    // name of the failing file.
    TDataModuleIndex module(m_services.database());
    module.setErrorReporter([this](const std::exception& e, const QString& fileName) {
        m_services.storageError(e, fileName, this);
    });
    IndexReconstruction reconstruction(module);
    // The busy bar is visible exactly while a group reports itself running.
    reconstruction.onGroup = [this](const QString&, bool running) { Animate->setVisible(running); };
    // The list becomes a set for the run, so neither its order nor a repeated name reaches the
    // rebuild.
    const QStringList groups = checkedGroups();
    // Every group's failure is caught inside the run, so the buttons are always reset below.
    const IndexReconstruction::Result result =
        reconstruction.run(QSet<QString>(groups.begin(), groups.end()));

    Animate->setVisible(false);
    BitBtnStart->setEnabled(true);
    BitBtnAbbruch->setEnabled(false);

    m_lastResult = result;
    // The closing message is built in English only when the language base equals BaseEnglish.
    m_lastMessage = IndexReconstruction::finalMessage(result, m_services.languageBase() == BaseEnglish);
    m_services.messageBox(m_lastMessage, MessageService::Kind::Information, MessageService::Ok, this);
    // The program starts again on the rebuilt indexes.
    if (result.rebuilt) m_services.endForRestart();
}

} // namespace qv
