/*
 * Edits the stored top-animal slots of the topkatze table, one framed panel per row, taking at
 * most Plaetze rows in the order orderedIds returns. A panel's two buttons first make its row
 * current through goToSlot, which posts a pending change of another row before moving. They then
 * put the table in edit and set the Katze number or the Farbe number. showCurrentRow repaints only
 * the panel whose id matches the table's current row. The table's signals drive the rest:
 * stateChanged switches the undo button, afterCancel and afterPost clear the unposted name and
 * repaint, and afterPost flushes the buffers. beforePost can refuse a post, which postPending
 * reports as false so that the caller stops.
 */
#include "FormTopKatzen.h"

#include "controls/Colours.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;

namespace {

// Consecutive tags from 5700; all slot labels share TagTopKatze, and each kind of slot button
// shares one tag across all panels.
enum Tag { TagForm = 5700, TagTopKatze, TagKatzeLaden, TagFarbeLaden, TagRueckgaengig, TagHilfe, TagZurueck };
constexpr int HilfeThema = 101;
// showCurrentRow elides names to this width and puts the full name in the tooltip.
constexpr int NamensBreite = 280;

// KatzeName is not stored; the constructor adds it as a look-up that resolves the Katze number
// against catstamm.
const QString FeldKatze = QStringLiteral("Katze");
const QString FeldFarbe = QStringLiteral("Farbe");
const QString FeldKatzeName = QStringLiteral("KatzeName");

// The colour field of a slot, filled in its colour with a thin frame so that white stays visible.
class ColourSwatch : public QWidget {
public:
    explicit ColourSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(44, 31); }
    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour) {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), m_colour);
        p.setPen(palette().color(QPalette::Dark));
        // The rectangle is shrunk by one pixel at the right and bottom so that the frame's right
        // and bottom lines fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour = Qt::white;
};

} // namespace

TFormTopKatzen::TFormTopKatzen(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("FormTopKatzen"));
    setWindowTitle(QStringLiteral("TopKatzen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    // The table is only opened further down; the look-up maps Katze onto catstamm.LaufendeNummer
    // and yields that row's Name.
    m_table = std::make_unique<qv::Table>(services.database(), qv::tables::topkatze);
    m_table->addLookupField(FeldKatzeName, FeldKatze, qv::tables::catstamm, QStringLiteral("LaufendeNummer"),
                            QStringLiteral("Name"));

    auto knopf = [&](const QString& text, int tag, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(true); // Enter clicks the button that has the focus
        qv::setTag(b, tag);
        return b;
    };
    BitBtnRueckgaengig =
        knopf(QStringLiteral("R&ückgängig"), TagRueckgaengig, QStringLiteral("BitBtnRueckgaengig"));
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHilfe, QStringLiteral("BitBtnHilfe"));
    BitBtnZurueck = knopf(QStringLiteral("&Zurück"), TagZurueck, QStringLiteral("BitBtnZurueck"));
    BitBtnZurueck->setDefault(true);
    // stateChanged enables it again whenever the table is in Edit or Insert.
    BitBtnRueckgaengig->setEnabled(false);
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });

    // The save question before every post; No drops the change and stops whatever asked for the post.
    m_table->beforePost = [this](qv::Table& t) {
        // With speichern set, every post goes through without the question.
        if (m_services.settings().speichern) return;
        if (m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                               {}, this) != MessageService::Yes) {
            // The flag is needed because after the cancel the table is no longer editing, so
            // editing() alone would make postPending read the refusal as a successful post.
            m_postRefused = true;
            t.cancel();
            throw qv::Abort();
        }
    };
    connect(m_table.get(), &qv::Table::stateChanged, this,
            [this] { BitBtnRueckgaengig->setEnabled(editing()); });
    connect(m_table.get(), &qv::Table::afterCancel, this, [this] {
        // Cleared before the repaint so that the panel falls back to the row's look-up name
        // instead of the dropped or now-stored choice.
        m_chosenName.reset();
        showCurrentRow();
    });
    connect(m_table.get(), &qv::Table::afterPost, this, [this] {
        m_chosenName.reset();
        showCurrentRow();
        // The main window and the inbreeding analysis read the slots from the file.
        try {
            // A flush error is only reported; the post itself stands.
            m_table->flushBuffers();
        } catch (const std::exception& e) {
            reportError(e);
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a child window of fixed size
    try {
        m_table->open();
        const std::vector<qint64> ids = m_table->orderedIds();
        // Extra rows get no panel, and fewer rows give fewer panels; for example seven rows give
        // five panels and three rows give three. The panel is appended before gotoId and
        // showCurrentRow so that the matching slot already exists when the row is shown.
        for (size_t i = 0; i < ids.size() && m_slots.size() < Plaetze; ++i) {
            m_slots.append(makeSlot(ids[i]));
            layout->addWidget(m_slots.last().panel);
            m_table->gotoId(ids[i]);
            showCurrentRow();
        }
        // Leaves the table on its first row after the panels are filled; an exception keeps the
        // panels built so far.
        m_table->first();
    } catch (const std::exception& e) {
        reportError(e);
    }

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton* b : {BitBtnRueckgaengig, BitBtnHilfe, BitBtnZurueck})
        knoepfe->addWidget(b);
    layout->addSpacing(4);
    layout->addLayout(knoepfe);

    // Runs after every widget exists so that all tagged captions and buttons are translated.
    m_services.translate(this);
}

TFormTopKatzen::~TFormTopKatzen() {
    // Closing the window posted its change; a window destroyed without closing drops it quietly.
    m_table->disconnect(this);
    m_table->beforePost = nullptr;
}

TFormTopKatzen::Slot TFormTopKatzen::makeSlot(qint64 id) {
    // Numbering comes from the current slot count, so makeSlot must run before the slot is
    // appended; for the third slot nr is "3" and index is 2.
    const QString nr = QString::number(m_slots.size() + 1);
    Slot s;
    s.id = id;
    s.panel = new QFrame(this);
    s.panel->setObjectName(QStringLiteral("PanelTopKatze") + nr);
    s.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    s.panel->setFixedHeight(PanelHoehe);
    s.swatch = new ColourSwatch(s.panel);
    s.swatch->setObjectName(QStringLiteral("ShapeFarbe") + nr);
    s.label = new QLabel(QStringLiteral("Top Katze"), s.panel);
    s.label->setObjectName(QStringLiteral("LabelTopKatze") + nr);
    qv::setTag(s.label, TagTopKatze);
    s.number = new QLabel(s.panel);
    s.number->setObjectName(QStringLiteral("LabelNummer") + nr);
    // Wide enough for three digits of LaufendeNummer.
    s.number->setMinimumWidth(s.number->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    s.name = new QLabel(s.panel);
    s.name->setObjectName(QStringLiteral("DBTextName") + nr);
    s.name->setFixedWidth(NamensBreite);
    QFont bold = s.name->font();
    bold.setBold(true);
    s.name->setFont(bold);
    s.katzeLaden = new QPushButton(QStringLiteral("Katze laden"), s.panel);
    s.katzeLaden->setObjectName(QStringLiteral("PanelKatzeLaden") + nr);
    qv::setTag(s.katzeLaden, TagKatzeLaden);
    s.farbeLaden = new QPushButton(QStringLiteral("Farbe laden"), s.panel);
    s.farbeLaden->setObjectName(QStringLiteral("PanelFarbeLaden") + nr);
    qv::setTag(s.farbeLaden, TagFarbeLaden);
    for (QPushButton* b : {s.katzeLaden, s.farbeLaden})
        b->setAutoDefault(true);
    const int index = m_slots.size();
    // The index is captured by value; it stays valid because panels are never removed once built.
    connect(s.katzeLaden, &QPushButton::clicked, this, [this, index] { KatzeLadenClick(index); });
    connect(s.farbeLaden, &QPushButton::clicked, this, [this, index] { FarbeLadenClick(index); });

    auto* row = new QHBoxLayout(s.panel);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(s.swatch);
    row->addSpacing(6);
    row->addWidget(s.label);
    row->addWidget(s.number);
    row->addWidget(s.name);
    row->addWidget(s.katzeLaden);
    row->addWidget(s.farbeLaden);
    return s;
}

QColor TFormTopKatzen::swatchColour(int index) const {
    // The static cast holds because makeSlot always creates a ColourSwatch.
    return static_cast<ColourSwatch*>(m_slots.at(index).swatch)->colour();
}

bool TFormTopKatzen::editing() const {
    const qv::Table::State s = m_table->state();
    return s == qv::Table::State::Edit || s == qv::Table::State::Insert;
}

void TFormTopKatzen::showCurrentRow() {
    // A closed table gives id 0, and the loop skips id 0, so no panel changes.
    const qint64 id = m_table->isOpen() ? m_table->currentId() : 0;
    for (Slot& s : m_slots) {
        if (s.id != id || id == 0) continue;
        s.number->setText(m_table->fieldByName(QStringLiteral("LaufendeNummer")).asString());
        static_cast<ColourSwatch*>(s.swatch)->setColour(
            qv::colourFromNumber(m_table->fieldByName(FeldFarbe).asInteger()));
        // A chosen but unposted animal's name takes precedence over the look-up, which changes
        // only on post.
        const QString name = m_chosenName.value_or(m_table->fieldByName(FeldKatzeName).asString());
        s.name->setText(s.name->fontMetrics().elidedText(name, Qt::ElideRight, NamensBreite));
        s.name->setToolTip(name);
    }
}

QString TFormTopKatzen::animalName(int number) const {
    qv::Query q(m_services.database(),
                QStringLiteral("SELECT Name FROM %1 WHERE LaufendeNummer = :nr").arg(qv::tables::catstamm));
    q.bindValue(QStringLiteral("nr"), number);
    q.open();
    // An unknown number gives an empty name.
    return q.isEmpty() ? QString() : q.value(0).toString();
}

void TFormTopKatzen::reportError(const std::exception& error) {
    m_services.storageError(error, m_table->tableName(), this);
}

bool TFormTopKatzen::postPending() {
    // Nothing to post counts as success.
    if (!m_table->isOpen() || !editing()) return true;
    // Reset before posting because beforePost only ever sets it.
    m_postRefused = false;
    try {
        m_table->post();
    } catch (const std::exception& e) {
        // The change stays in the row; the user corrects it or takes it back.
        reportError(e);
        return false;
    }
    // Returns false both on a refusal and when the table is still editing after post.
    return !m_postRefused && !editing();
}

bool TFormTopKatzen::goToSlot(int index) {
    if (index < 0 || index >= m_slots.size() || !m_table->isOpen()) return false;
    const qint64 id = m_slots[index].id;
    // Staying on the same row posts nothing, so several changes to one slot collect in one edit.
    if (m_table->currentId() == id) return true;
    // A refused or failed post keeps the current row and cancels the action.
    if (!postPending()) return false;
    try {
        return m_table->gotoId(id);
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

void TFormTopKatzen::KatzeLadenClick(int index) {
    if (!goToSlot(index)) return;
    const std::optional<qv::AnimalChoice> choice =
        m_services.searchAnimal({0, m_slots[index].katzeLaden->objectName(), 0, {}}, this);
    // Cancelling the search leaves the row as it was.
    if (!choice) return;
    try {
        m_table->edit();
        m_table->fieldByName(FeldKatze).setAsInteger(choice->number);
        // Set only after the field was written, so a failed edit shows no unposted name.
        m_chosenName = animalName(choice->number);
    } catch (const std::exception& e) {
        reportError(e);
    }
    showCurrentRow();
}

void TFormTopKatzen::FarbeLadenClick(int index) {
    if (!goToSlot(index)) return;
    // The dialog starts from the colour the swatch paints now; cancelling changes nothing.
    const std::optional<QColor> colour = m_services.chooseColour(swatchColour(index), this);
    if (!colour) return;
    try {
        m_table->edit();
        // Stored as a number; showCurrentRow turns it back with colourFromNumber.
        m_table->fieldByName(FeldFarbe).setAsInteger(qv::numberFromColour(*colour));
    } catch (const std::exception& e) {
        reportError(e);
    }
    showCurrentRow();
}

void TFormTopKatzen::BitBtnRueckgaengigClick() {
    if (!m_table->isOpen()) return;
    try {
        // The cancel fires afterCancel, which repaints the panel, and stateChanged, which disables
        // this button.
        m_table->cancel();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void TFormTopKatzen::BitBtnHilfeClick() {
    m_services.showHelp(HilfeThema, this);
}

void TFormTopKatzen::BitBtnZurueckClick() {
    close();
}

void TFormTopKatzen::closeEvent(QCloseEvent* event) {
    // Save first, then let the main window read the saved colours; a refused save keeps the window.
    if (!postPending()) {
        event->ignore();
        return;
    }
    // Reached only after a successful post or when there was nothing to post.
    m_services.topAnimalsChanged();
    try {
        m_table->close();
    } catch (const std::exception& e) {
        reportError(e);
    }
    // The base accepts the event, and with WA_DeleteOnClose the window is then deleted.
    QWidget::closeEvent(event);
}

void TFormTopKatzen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape only undoes and is swallowed otherwise, so it never closes the window.
        if (BitBtnRueckgaengig->isEnabled()) BitBtnRueckgaengig->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter close through Zurück, which means posting first.
        BitBtnZurueck->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
