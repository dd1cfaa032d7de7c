/*
 * Shows the pedigree page: build fills 62 PedigreeBox labels from the walk of PedigreeBoxes and
 * lays them out one column per generation. Boxes report press, click and hover through their
 * callbacks and their context menu through the page's event filter; press and context menu store
 * the box number in MemoNr, which the menu commands read. A click on a new-entry box hands the
 * parent letter and child number to the global data and starts KatzeNewausStb. "Stammbaum laden"
 * moves the window to a box's animal and keeps the previous one in MerkerStamm for "Rücksprung".
 */
#include "PedigreePage.h"

#include "CatStamm.h"
#include "controls/Colours.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "storage/Query.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

using namespace qv;
using MS = qv::MessageService;

namespace {

enum Tag {
    TagLoad = 6331,
    TagBack = 6332,
    TagHintNew = 6333,  // "Tier neu aufnehmen/suchen"
    TagHintLoad = 6334, // "alle Tierdaten laden"
};

constexpr int MinHeightFifth = 480; // client height from which the fifth generation is shown
constexpr int MaxTraits = 7;
constexpr int TraitSize = 7;

} // namespace

// --- one box ---------------------------------------------------------------------------------------------

PedigreeBox::PedigreeBox(int number, QWidget* parent) : QLabel(parent), m_number(number) {
    setObjectName(QStringLiteral("Stammbaum%1").arg(number));
    // The border is painted with the markers, so that the markers' room can be kept free of text.
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(3, 1, 1, 1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus); // box 1 takes the focus when a new ancestor was saved
    setBoxColour(std::nullopt);
}

// autoFillBackground makes the label paint this Window colour; no colour means white.
void PedigreeBox::setBoxColour(std::optional<int> colour) {
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour ? colourFromNumber(*colour) : QColor(Qt::white));
    setPalette(p);
}

void PedigreeBox::setNewEntry(bool on) {
    newEntry = on;
    QPalette p = palette();
    p.setColor(QPalette::WindowText,
               on ? QColor(Qt::blue) : QApplication::palette().color(QPalette::WindowText));
    setPalette(p);
}

// The text starts 3 pixels after the strip: fillMarkers' width 22 puts it at 25, its width 3 for
// an animal without a top colour at 6, where a light grey strip is painted.
void PedigreeBox::setMarkerWidth(int width) {
    topWidth = width;
    setContentsMargins(width + 3, 1, 1, 1);
}

void PedigreeBox::paintEvent(QPaintEvent* event) {
    // The label paints background and text first, so border and markers lie on top; the rectangle
    // is shrunk by one so its outline falls on the widget's last pixel row and column.
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(newEntry ? QColor(Qt::blue) : QColor(Qt::darkGray));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (topWidth > 0)
        painter.fillRect(QRect(1, 1, topWidth, height() - 2),
                         topColour ? colourFromNumber(*topColour) : QColor(Qt::lightGray));
    // The trait shapes stand in a row at the bottom right, the "more" marker after them.
    int x = width() - 3 - (traitColours.size() + (more ? 1 : 0)) * (TraitSize + 2);
    const int y = height() - TraitSize - 3;
    // Example, width 200 with three traits and "more": x starts at 200 − 3 − 4 × 9 = 161, the
    // shapes sit at 161, 170 and 179, the "+" at 188 up to 197.
    for (int colour : traitColours) {
        painter.setPen(Qt::black);
        painter.setBrush(colourFromNumber(colour));
        painter.drawEllipse(QRect(x, y, TraitSize, TraitSize));
        x += TraitSize + 2;
    }
    if (more) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y - 3, TraitSize + 2, TraitSize + 4), Qt::AlignCenter, QStringLiteral("+"));
    }
}

void PedigreeBox::mousePressEvent(QMouseEvent* event) {
    // The page hears of every press, of any button, before the label does; only a left press can
    // become a click.
    if (pressed) pressed(this);
    m_down = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void PedigreeBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        m_down && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_down = false;
    QLabel::mouseReleaseEvent(event);
    // A click needs both the left press and the release on the box; the callback comes last, after
    // m_down is cleared.
    if (click && clicked) clicked(this);
}

void PedigreeBox::enterEvent(QEnterEvent* event) {
    if (hovered) hovered(this);
    QLabel::enterEvent(event);
}

// --- the page --------------------------------------------------------------------------------------------

PedigreePage::PedigreePage(ProgramServices& services, TCatStamm& window, QWidget* parent)
    : QWidget(parent), m_services(services), m_window(window) {
    marker = pedboxes::newEntryMarker(services.german());
    for (int n = 1; n <= pedboxes::BoxCount; ++n) {
        auto* b = new PedigreeBox(n, this);
        // MemoNr follows every press, so the context menu commands act on the box last pressed or
        // right-clicked.
        b->pressed = [this](PedigreeBox* x) { StammbaumMouseDown(x->number()); };
        b->clicked = [this](PedigreeBox* x) { StammbaumClick(x->number()); };
        b->hovered = [this](PedigreeBox* x) { StammbaumMouseMove(x->number()); };
        b->installEventFilter(this);
        m_boxes << b;
    }
    m_model.resize(pedboxes::BoxCount);

    PanelStammbaumInfo = new QLabel(this);
    PanelStammbaumInfo->setObjectName(QStringLiteral("PanelStammbaumInfo"));
    PanelStammbaumInfo->setFrameShape(QFrame::Panel);
    PanelStammbaumInfo->setFrameShadow(QFrame::Raised);
    PanelStammbaumInfo->setAutoFillBackground(true);
    PanelStammbaumInfo->setMargin(6);
    QPalette p = PanelStammbaumInfo->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    PanelStammbaumInfo->setPalette(p);
    PanelStammbaumInfo->installEventFilter(this);
    // The panel stays hidden until a box's lines are shown; the event filter hides it again when
    // it is clicked.
    PanelStammbaumInfo->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Laden = PopupMenu1->addAction(QStringLiteral("Stammbaum laden"));
    Laden->setObjectName(QStringLiteral("Laden"));
    setTag(Laden, TagLoad);
    Ruecksprung = PopupMenu1->addAction(QStringLiteral("Rücksprung"));
    Ruecksprung->setObjectName(QStringLiteral("Ruecksprung"));
    setTag(Ruecksprung, TagBack);
    // Rücksprung starts disabled; PopupMenu1Popup enables it each time the menu opens while a jump
    // back is stored.
    Ruecksprung->setEnabled(false);
    connect(Laden, &QAction::triggered, this, &PedigreePage::LadenClick);
    connect(Ruecksprung, &QAction::triggered, this, &PedigreePage::RuecksprungClick);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &PedigreePage::PopupMenu1Popup);
}

bool PedigreePage::fifthGenerationShown() const {
    return height() >= MinHeightFifth;
}

void PedigreePage::clearBoxes() {
    for (PedigreeBox* b : m_boxes) {
        b->clear();
        b->lines.clear();
        b->setNewEntry(false);
        b->setToolTip({});
        b->setBoxColour(std::nullopt);
        b->topColour.reset();
        b->setMarkerWidth(0);
        b->traitColours.clear();
        b->more = false;
    }
    m_model = QVector<pedboxes::Box>(pedboxes::BoxCount);
}

QVector<int> PedigreePage::pedigreeColours() {
    QVector<int> colours;
    // A storage error is reported and leaves the list short or empty; an empty list makes
    // repeatColours give every repeat grey.
    try {
        Query q(m_services.database(),
                QStringLiteral("SELECT Farbe FROM %1 ORDER BY LaufendeNummer").arg(tables::stbfarbe));
        q.open();
        for (const auto& r : q.rows())
            colours << r.value(0).toInt();
    } catch (const std::exception& e) {
        m_services.storageError(e, tables::stbfarbe, this);
    }
    return colours;
}

void PedigreePage::fillMarkers(PedigreeBox* b, int animal) {
    const std::optional<int> top = m_services.topAnimalColour(animal);
    b->topColour = top;
    b->setMarkerWidth(top ? 22 : 3);
    Query q(m_services.database(),
            QStringLiteral("SELECT m.farbe FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                           "WHERE k.Katze = :n ORDER BY k.LaufendeNummer")
                .arg(tables::katzemerkmal, tables::merkmale));
    q.bindValue(QStringLiteral("n"), animal);
    q.open();
    const auto& rows = q.rows();
    // Traits come in their katzemerkmal order; only the first 7 are kept, and an eighth or more
    // sets the "+" marker.
    for (int i = 0; i < rows.size() && i < MaxTraits; ++i)
        b->traitColours << rows[i].value(0).toInt();
    b->more = rows.size() > MaxTraits;
}

void PedigreePage::build() {
    // The wait cursor is restored at the end even after a storage error, since the catch does not
    // return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PanelStammbaumInfo->hide();
    clearBoxes();
    TDatenGlobal* global = m_services.globalData();
    try {
        Table& t = *m_window.DBCatStamm();
        const int number = m_window.currentNumber();
        pedboxes::Parents parents;
        // The parents come from the window's record, so unsaved input shows; a closed or empty
        // table leaves both 0, giving new-entry boxes 1 and 2 for a current animal.
        if (t.isOpen() && !t.isEmpty()) {
            parents.father = t.fieldByName(QStringLiteral("Vater")).asInteger();
            parents.mother = t.fieldByName(QStringLiteral("Mutter")).asInteger();
        }
        m_model = pedboxes::walk(number, parents, pedboxes::registerParents(m_services.database()));
        for (int n = 1; n <= pedboxes::BoxCount; ++n) {
            const pedboxes::Box& m = m_model[n - 1];
            PedigreeBox* b = m_boxes[n - 1];
            if (m.isAnimal()) {
                if (global) {
                    quint8 titleNumber = 0;
                    bool hasTitle = false;
                    global->Katzendaten(TDatenGlobal::KindPedigreeBox, m.animal, titleNumber,
                                        !m_services.german(), pedboxes::generation(n), hasTitle);
                    b->lines = global->daten;
                } else {
                    // Without global data a box holds only "{number}", which numberFromLines still
                    // reads back for "Stammbaum laden".
                    b->lines = {QStringLiteral("{%1}").arg(m.animal)};
                }
                if (n <= pedboxes::MarkedBoxes) fillMarkers(b, m.animal);
                b->setText(b->lines.join(QLatin1Char('\n')));
            } else if (m.isNewEntry()) {
                b->setNewEntry(true);
                // The line, for example "NEUAUFNAHME{M57}" for a missing mother of animal 57, is
                // what StammbaumClick parses.
                b->lines = {pedboxes::newEntryLine(marker, m.newEntry, m.child)};
                b->setText(b->lines.first());
            }
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, tables::catstamm, this);
    }
    layoutBoxes();

    const pedboxes::RepeatColours repeats = pedboxes::repeatColours(m_model, pedigreeColours());
    for (int i = 0; i < pedboxes::BoxCount; ++i)
        if (repeats.colour[i]) m_boxes[i]->setBoxColour(repeats.colour[i]);
    QApplication::restoreOverrideCursor();
    // The repeat message appears only while neuesTier is set, and clears it, so it is shown once.
    if (repeats.found && m_window.neuesTier) {
        m_window.neuesTier = false;
        m_services.messageBox(m_services.messageText(170) + QLatin1Char('\n') + m_services.messageText(178),
                              MS::Kind::Error, MS::Ok, this);
    }
}

void PedigreePage::layoutBoxes() {
    const bool fifth = fifthGenerationShown();
    const int columns = fifth ? 5 : 4;
    const int w = width() / columns;
    const int h = height();
    for (int n = 1; n <= pedboxes::BoxCount; ++n) {
        const int g = pedboxes::generation(n);
        PedigreeBox* b = m_boxes[n - 1];
        // A page lower than MinHeightFifth hides boxes 31 to 62 and splits the width into four
        // columns.
        if (g == 5 && !fifth) {
            b->hide();
            continue;
        }
        // Example: box 5 is generation 2 of four boxes, index 5 − 3 = 2, so it spans h·2/4 to
        // h·3/4 in the second column; the 2- and 1-pixel cuts leave gaps.
        const int inGeneration = 1 << g;          // boxes of the generation
        const int index = n - (inGeneration - 1); // 0-based position from the top
        const int top = h * index / inGeneration;
        const int bottom = h * (index + 1) / inGeneration;
        b->setGeometry((g - 1) * w, top, w - 2, bottom - top - 1);
        b->show();
    }
}

void PedigreePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBoxes();
}

void PedigreePage::StammbaumMouseMove(int n) {
    PedigreeBox* b = box(n);
    if (!b) return;
    b->setToolTip(b->newEntry ? m_services.text(TagHintNew, QStringLiteral("Tier neu aufnehmen/suchen"))
                              : m_services.text(TagHintLoad, QStringLiteral("alle Tierdaten laden")));
}

void PedigreePage::showInfo(PedigreeBox* b) {
    PanelStammbaumInfo->setText(b->lines.join(QLatin1Char('\n')));
    PanelStammbaumInfo->adjustSize();
    QPoint at = b->geometry().topLeft();
    const QSize size = PanelStammbaumInfo->size();
    // The panel starts at the box's top-left corner and moves left or up to stay within the page
    // width and 20 pixels above its bottom, never past the top-left corner.
    if (at.x() + size.width() > width()) at.setX(std::max(0, width() - size.width()));
    if (at.y() + size.height() > height() - 20) at.setY(std::max(0, height() - 20 - size.height()));
    PanelStammbaumInfo->move(at);
    PanelStammbaumInfo->raise();
    PanelStammbaumInfo->show();
}

void PedigreePage::StammbaumClick(int n) {
    PedigreeBox* b = box(n);
    if (!b) return;
    MemoNr = quint8(n);
    if (!b->newEntry) {
        // A box that is no new entry shows its lines in the panel; an empty box does nothing.
        if (!b->lines.isEmpty()) showInfo(b);
        return;
    }
    TDatenGlobal* global = m_services.globalData();
    if (global && global->NeuausStb) {
        m_services.messageBox(m_services.messageText(221) + QLatin1Char(' ') + m_services.messageText(222),
                              MS::Kind::Information, MS::Ok, this);
        return;
    }
    const std::optional<pedboxes::NewEntryRef> ref = pedboxes::parseNewEntry(b->lines.value(0));
    // A line that parseNewEntry cannot read, or no global data, gives message 221 alone, while a
    // set NeuausStb above adds 222.
    if (!ref || !global) {
        m_services.message(221, MS::Kind::Information, MS::Ok, {}, this);
        return;
    }
    // KatzeNewausStb starts with VMZeiger and CatNr already set from the line: "NEW RECORD{M57}"
    // gives 'M' and 57.
    global->VMZeiger = ref->vm;
    global->CatNr = ref->child;
    m_window.KatzeNewausStb();
}

void PedigreePage::PopupMenu1Popup() {
    Ruecksprung->setEnabled(MerkerStamm > 0);
}

void PedigreePage::LadenClick() {
    if (m_services.newAncestorLock(this)) return;
    PedigreeBox* b = box(MemoNr);
    // The box is the one in MemoNr; new-entry and empty boxes give 0 and load nothing.
    const int number = b ? pedboxes::numberFromLines(b->lines) : 0;
    if (number <= 0) return;
    // The previous animal is stored only after position succeeds and replaces any earlier one, so
    // loading twice jumps back to the animal before the second load.
    const int before = m_window.currentNumber();
    if (!m_window.position(number)) return;
    MerkerStamm = before;
    MerkerAnzeige = before;
    m_services.animalListChanged(number);
    m_services.announceCurrentAnimal(number);
    build();
}

void PedigreePage::RuecksprungClick() {
    if (MerkerStamm <= 0) return;
    if (m_services.newAncestorLock(this)) return;
    if (!m_window.position(MerkerStamm)) return;
    // The main list returns to its own earlier animal when one was stored; the markers clear only
    // after the window moved, so a failed jump can be repeated.
    m_services.animalListChanged(MerkerAnzeige > 0 ? MerkerAnzeige : MerkerStamm);
    m_services.announceCurrentAnimal(MerkerStamm);
    MerkerStamm = 0;
    MerkerAnzeige = 0;
    build();
    m_window.TitelKatzeNeu(false);
}

bool PedigreePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelStammbaumInfo && event->type() == QEvent::MouseButtonPress) {
        PanelStammbaumInfo->hide();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // A right click on a box selects it in MemoNr and opens the menu at the mouse; the event
        // is consumed so the label shows no menu of its own.
        if (auto* b = dynamic_cast<PedigreeBox*>(watched)) {
            MemoNr = quint8(b->number());
            PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
