/*
 * Shows an eight-generation pedigree chart of one animal, the proband, inside a window held to the
 * main window's client area. showProband reads the proband's parents and picture, lets
 * EightGenerations fill the ancestor fields from m_source and hands them to PedigreeChart. A click
 * on a field opens a popup of that ancestor's data; a press remembers the field so the context
 * menu can load its pedigree, while m_memory keeps the probands shown so "Rücksprung" can return.
 * While open, the window hides the animal list and is pinned to the client area's corner and size;
 * closing shows the list again.
 */
#include "FormStammbaum.h"

#include "PedigreeChart.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/Translator.h"
#include "register/AnimalPictures.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/TableNames.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using qv::EightGenerations;

namespace {

// Translation tags of the window, its buttons and its menu entries, counted up from TagForm.
enum Tag {
    TagForm = 6300,
    TagKatzeLaden,
    TagHilfe,
    TagZurueck,
    TagStammbaumLaden,
    TagRuecksprung,
};
constexpr int HilfeThema = 19;
// Message number for a chart too large to fill.
constexpr int MeldungSpeichermangel = 360;

// The German captions of the chart, used while the language table lacks them.
QString germanCaption(int number) {
    switch (number) {
    case 1126:
        return QStringLiteral("Generation 1 Vater");
    case 1127:
        return QStringLiteral("Generation 1 Mutter");
    default: {
        const int generation = number < 1138 ? (number - 1128) / 2 + 2 : 7;
        const bool fathers = (number - 1128) % 2 == 0;
        return QStringLiteral("Generation %1 %2")
            .arg(generation)
            .arg(fathers ? QStringLiteral("väterlicherseits") : QStringLiteral("mütterlicherseits"));
    }
    }
}

} // namespace

TFormStammbaum::TFormStammbaum(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_source(services.database()) {
    setObjectName(QStringLiteral("FormStammbaum"));
    setWindowTitle(QStringLiteral("Stammbaum über 8 Generationen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    m_chart = new qv::PedigreeChart;
    // Chart captions come from the language table, with germanCaption as fallback.
    m_chart->setCaptionText([this](int n) { return m_services.text(n, germanCaption(n)); });
    ScrollBox1->setWidget(m_chart);
    ScrollBox1->setBackgroundRole(QPalette::Window);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    StammbaumLaden = PopupMenu1->addAction(QStringLiteral("Stammbaum laden"));
    StammbaumLaden->setObjectName(QStringLiteral("Stammbaumladen1"));
    qv::setTag(StammbaumLaden, TagStammbaumLaden);
    Ruecksprung = PopupMenu1->addAction(QStringLiteral("Rücksprung"));
    Ruecksprung->setObjectName(QStringLiteral("Ruecksprung1"));
    qv::setTag(Ruecksprung, TagRuecksprung);
    connect(StammbaumLaden, &QAction::triggered, this, [this] { StammbaumLadenClick(); });
    connect(Ruecksprung, &QAction::triggered, this, [this] { RuecksprungClick(); });
    // The menu's entries are enabled just before it shows, from the last pressed field and the
    // step-back memory.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });

    auto knopf = [this](const QString& text, int tag, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(true);
        qv::setTag(b, tag);
        return b;
    };
    BitBtn1 = knopf(QStringLiteral("&Katze laden"), TagKatzeLaden, QStringLiteral("BitBtn1"));
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHilfe, QStringLiteral("BitBtnHilfe"));
    BitBtnZurueck = knopf(QStringLiteral("&Zurück"), TagZurueck, QStringLiteral("BitBtnZurueck"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(ScrollBox1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnHilfe);
    knoepfe->addWidget(BitBtnZurueck);
    layout->addLayout(knoepfe);

    connect(m_chart, &qv::PedigreeChart::pressed, this,
            [this](int g, int k, Qt::MouseButton) { StbMouseDown(g, k); });
    connect(m_chart, &qv::PedigreeChart::clicked, this, [this](int g, int k) { StbClick(g, k); });
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(m_chart->mapToGlobal(at)); });

    // The animal list makes room first: the window takes the client area without it.
    if (services.settings().Anzeigen) services.showAnimalList(false);
    // 1100 × 700 is used when the client area's size is unknown.
    if (!fitToClientArea()) resize(1100, 700);

    services.translate(this);
    // The step-back memory starts empty, then holds the program's current animal as proband.
    m_memory.forget();
    m_memory.show(services.currentAnimal());
    showProband();
}

// Pins the window to the client area less 7 pixels of width and 59 of height, e.g. 1200 × 800
// gives 1193 × 741; returns false when the area is unknown.
bool TFormStammbaum::fitToClientArea() {
    // As large as the main window's client area allows, and no other size.
    const std::optional<QSize> area = m_services.clientSize();
    if (!area) return false;
    const QSize size(area->width() - 7, area->height() - 59);
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    return true;
}

TFormStammbaum::~TFormStammbaum() = default;

QString TFormStammbaum::resolve(const QString& stored) const {
    return qv::pictures::resolvedPath(stored, m_services.database().dataDir());
}

// Fills the global data's line list for an animal and returns it; without global data the lines
// are empty.
QStringList TFormStammbaum::animalLines(int kind, int number, int generation, const QString& indent) {
    TDatenGlobal* global = m_services.globalData();
    if (!global) return {};
    quint8 titleGrade = 0;
    bool titles = false;
    global->Katzendaten(kind, number, titleGrade, false, generation, titles, indent);
    return global->daten;
}

// Redraws the chart for the proband held by m_memory: its picture and lines, then every ancestor
// field from its parents.
void TFormStammbaum::showProband() {
    const int number = m_memory.current();
    const bool pictures = m_services.settings().StammbaumlangBild;
    m_chart->hidePopup();
    QString picture;
    int father = 0;
    int mother = 0;
    try {
        const QHash<int, qv::ChartAnimal> found =
            number > 0 ? m_source.read({number}, pictures) : QHash<int, qv::ChartAnimal>();
        if (auto it = found.constFind(number); it != found.constEnd()) {
            father = it->father;
            mother = it->mother;
            const int i = EightGenerations::pictureIndex(int(it->pictures.size()), it->printPicture);
            // A picture is used only when pictures are switched on and its resolved path is an
            // existing file.
            if (pictures && i >= 0) {
                const QString path = resolve(it->pictures[i]);
                if (QFileInfo(path).isFile()) picture = path;
            }
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::catstamm, this);
    }
    m_chart->setProbandPicture(picture);
    m_chart->setProbandLines(number > 0 ? animalLines(TDatenGlobal::KindPedigree, number, 1, {})
                                        : QStringList());

    EightGenerations::Result result = EightGenerations::Result::Filled;
    try {
        // Ancestor fields resolve their stored picture paths against the data directory, as for
        // the proband.
        result = m_generations.fill(father, mother, m_source, pictures,
                                    [this](const QString& stored) { return resolve(stored); });
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::catstamm, this);
    }
    // The chart gets the fields even after a failed fill.
    m_chart->setFields(m_generations);
    if (result == EightGenerations::Result::OutOfMemory)
        m_services.message(MeldungSpeichermangel, qv::MessageService::Kind::Error, qv::MessageService::Ok, {},
                           this);
}

// ---------------------------------------------------------------------------------------------------
// the chart

void TFormStammbaum::StbClick(int generation, int position) {
    QStringList lines;
    QString picture;
    const std::optional<int> number =
        EightGenerations::numberInText(m_generations.field(generation, position).text);
    if (number) {
        QString indent;
        // Beyond the generations that show pictures in the chart, the popup shows the animal's
        // first picture, and its lines are indented by PopupIndent spaces.
        if (generation > EightGenerations::PictureGenerations && m_services.settings().StammbaumlangBild) {
            try {
                const QString first = m_source.firstPicture(*number);
                const QString path = first.isEmpty() ? QString() : resolve(first);
                if (!path.isEmpty() && QFileInfo(path).isFile()) {
                    picture = path;
                    indent = QString(qv::PedigreeChart::PopupIndent, QLatin1Char(' '));
                }
            } catch (const std::exception& e) {
                m_services.storageError(e, qv::tables::bilder, this);
            }
        }
        lines = animalLines(TDatenGlobal::KindPedigreePopup, *number, generation, indent);
    }
    m_chart->showPopup(generation, position, lines, picture);
}

void TFormStammbaum::StbMouseDown(int generation, int position) {
    // Generation 0 is the proband, which cannot be loaded as a new proband; only ancestor fields
    // enable "Stammbaum laden".
    m_katzeladen = generation > 0;
    if (m_katzeladen) m_memoNr = m_generations.field(generation, position).text;
}

void TFormStammbaum::PopupMenu1Popup() {
    StammbaumLaden->setEnabled(m_katzeladen);
    Ruecksprung->setEnabled(m_memory.canGoBack());
}

void TFormStammbaum::StammbaumLadenClick() {
    // An empty field loads nothing and keeps the proband to step back to.
    if (const std::optional<int> number = EightGenerations::numberInText(m_memoNr)) {
        // The current proband is remembered before the switch so "Rücksprung" can return to it.
        m_memory.remember();
        m_memory.show(*number);
        showProband();
    }
}

void TFormStammbaum::RuecksprungClick() {
    if (m_memory.goBack()) showProband();
}

// ---------------------------------------------------------------------------------------------------
// buttons

void TFormStammbaum::BitBtn1Click() {
    qv::AnimalSearchRequest request;
    request.activeControl = BitBtn1->objectName();
    if (const std::optional<qv::AnimalChoice> choice = m_services.searchAnimal(request, this)) {
        // A search shows the chosen animal without remember(), unlike StammbaumLadenClick.
        m_memory.show(choice->number);
        showProband();
    }
}

void TFormStammbaum::BitBtnHilfeClick() {
    m_services.showHelp(HilfeThema, this);
}

// ---------------------------------------------------------------------------------------------------
// window

void TFormStammbaum::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The MDI frame's moves and resizes are watched from each show on, so eventFilter can pin the
    // window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->installEventFilter(this);
    if (m_shown) return;
    m_shown = true;
    // The view starts with the proband's picture near its top.
    ScrollBox1->verticalScrollBar()->setValue(EightGenerations::StartY);
    QTimer::singleShot(0, this,
                       [this] { ScrollBox1->verticalScrollBar()->setValue(EightGenerations::StartY); });
}

// Keeps the MDI frame at the client area's top left corner and refits the window when the frame is
// resized.
bool TFormStammbaum::eventFilter(QObject* watched, QEvent* event) {
    // The window stays where the main window put it, at the client area's corner.
    if (event->type() == QEvent::Move && watched == parentWidget()) {
        auto* frame = static_cast<QWidget*>(watched);
        if (frame->pos() != QPoint(0, 0)) frame->move(0, 0);
    }
    // Its size follows the client area, which the main window lays out anew when the list goes.
    if (event->type() == QEvent::Resize && watched == parentWidget()) fitToClientArea();
    return QWidget::eventFilter(watched, event);
}

void TFormStammbaum::closeEvent(QCloseEvent* event) {
    // The list and window sizes are restored only on the first close, even if closeEvent runs
    // again.
    if (!m_closed) {
        m_closed = true;
        if (m_services.settings().Anzeigen) m_services.showAnimalList(true);
        // Windows are refitted only when the window-size setting is off.
        if (!m_services.settings().Fenstergroesse) m_services.fitWindows();
    }
    QWidget::closeEvent(event);
}
