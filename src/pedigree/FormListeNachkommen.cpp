/*
 * Shows a lazily filled descendant tree with the selected animal's data in a read-only memo beside
 * it. Baumanlegen rebuilds the tree for one animal: the root and its direct offspring, each
 * offspring carrying a placeholder child. TreeView1Expanding swaps that placeholder for the real
 * offspring the first time an entry is opened, and TreeView1Change refreshes the memo through
 * showData. The m_filling flag is shared by both fill paths so that events processed mid-fill
 * cannot start another fill, and m_queries counts the offspring queries run since the last
 * rebuild.
 */
#include "FormListeNachkommen.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qv::descendants;

namespace {

enum Tag { TagForm = 6710, TagZurueck = 6703, TagHilfe = 6704, TagDrucken = 6702 };

// Item data role holding the animal number parsed from the entry text, or 0 when the text yields
// none.
constexpr int NumberRole = Qt::UserRole + 1;

// The tree's four icons: female, male, unknown sex, and the plain mark of placeholders.
QIcon icon(int kind) {
    // Built once per kind on first use and cached for the process; kind indexes four-entry arrays,
    // so it must lie in 0..3. IconNone draws an unfilled square, every other kind a filled circle.
    static QIcon icons[4];
    if (icons[kind].isNull()) {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        const QColor colours[4] = {QColor(0xc0, 0x40, 0x60), QColor(0x30, 0x60, 0xb0),
                                   QColor(0x80, 0x80, 0x80), QColor(0xb0, 0xb0, 0xb0)};
        g.setPen(colours[kind].darker(130));
        g.setBrush(kind == IconNone ? QBrush(Qt::NoBrush) : QBrush(colours[kind]));
        if (kind == IconNone)
            g.drawRect(3, 3, 8, 8);
        else
            g.drawEllipse(2, 2, 10, 10);
        icons[kind] = QIcon(p);
    }
    return icons[kind];
}

} // namespace

TFormListeNachkommen::TFormListeNachkommen(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services),
      m_texts(treeTexts(services.settings().Sprache == TSprache::Englisch)) {
    setObjectName(QStringLiteral("FormListeNachkommen"));
    setWindowTitle(QStringLiteral("Liste der Nachkommen"));
    qv::setTag(this, TagForm);
    // Closing through Zurück therefore also destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true); // no per-row measuring while painting
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);

    auto* drucken = qv::makeButton(QStringLiteral("Drucken"), TagDrucken, "BitBtnDrucken", this);
    drucken->hide(); // the tree has no printout
    auto* hilfe = qv::makeButton(QStringLiteral("&Hilfe"), TagHilfe, "BitBtnHilfe", this);
    auto* zurueck = qv::makeButton(QStringLiteral("&Zurück"), TagZurueck, "BitBtnZurueck", this);
    connect(hilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(HilfeThema, this); });
    connect(zurueck, &QPushButton::clicked, this, &QWidget::close);

    auto* main = new QHBoxLayout;
    main->addWidget(m_tree, 3);
    main->addWidget(m_memo, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(drucken);
    buttons->addWidget(hilfe);
    buttons->addWidget(zurueck);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    connect(m_tree, &QTreeWidget::itemExpanded, this, &TFormListeNachkommen::TreeView1Expanding);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeView1Change(item); });
    // The tree follows the animal window: each change of its animal rebuilds from scratch.
    connect(&services, &qv::ProgramServices::currentAnimalChanged, this,
            [this](int number) { Baumanlegen(number); });

    m_services.translate(this);
    Baumanlegen();
}

void TFormListeNachkommen::Baumanlegen() {
    Baumanlegen(m_services.currentAnimal());
}

void TFormListeNachkommen::setEntry(QTreeWidgetItem* item, const QString& text, int kind) {
    item->setText(0, text);
    item->setIcon(0, icon(kind));
    // Placeholder and "none" entries have texts without a number, so they store 0, which
    // TreeView1Expanding and TreeView1Change both treat as no animal.
    const std::optional<int> number = entryNumber(text);
    item->setData(0, NumberRole, number ? *number : 0);
}

QTreeWidgetItem* TFormListeNachkommen::addEntry(QTreeWidgetItem* parent, const Child& child) {
    auto* item = new QTreeWidgetItem(parent);
    setEntry(item, entryText(child.name, child.number), iconFor(child.sex));
    // The placeholder gives the new entry an expand indicator without querying its offspring;
    // TreeView1Expanding recognises it by its text.
    setEntry(new QTreeWidgetItem(item), placeholderText(), IconNone);
    return item;
}

void TFormListeNachkommen::Baumanlegen(int animal) {
    // A rebuild requested while a fill runs (for example from processEvents below) is dropped, not
    // queued.
    if (m_filling) return;
    m_filling = true;
    {
        // Blocked so clearing does not emit currentItemChanged into TreeView1Change with items
        // being deleted.
        const QSignalBlocker block(m_tree);
        m_tree->clear();
        m_memo->clear();
        m_queries = 0;
    }
    m_root = animal;
    qv::Database& db = m_services.database();
    // A number of 0 or below, or one not found in the register, leaves the tree and memo empty.
    const std::optional<Child> self = animal > 0 ? animalOf(db, animal) : std::nullopt;
    QTreeWidgetItem* root = nullptr;
    if (self) {
        root = new QTreeWidgetItem(m_tree);
        setEntry(root, entryText(self->name, self->number), iconFor(self->sex));
        showData(animal);
        const QVector<Child> children = offspringOf(db, animal, self->sex);
        ++m_queries;
        QTreeWidgetItem* last = nullptr;
        for (qsizetype i = 0; i < children.size(); ++i) {
            last = addEntry(root, children[i]);
            // Keeps the window painting while a sire with many offspring is listed; the filling
            // flag keeps those events from opening or rebuilding the tree meanwhile.
            if (i % 200 == 199) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (last) {
            m_tree->setCurrentItem(last);
            m_tree->setCurrentItem(root);
        }
        // This emits itemExpanded, but TreeView1Expanding returns at once because m_filling is
        // still set.
        root->setExpanded(true);
    }
    // The "none" entry is a second top-level item beside the root, added only when the root exists
    // and got no offspring.
    if (m_tree->topLevelItemCount() == 1 && root && root->childCount() == 0) {
        auto* none = new QTreeWidgetItem(m_tree);
        setEntry(none, m_texts.KeineVorhanden, IconNone);
    }
    if (root) m_tree->setCurrentItem(root);
    m_filling = false;
}

void TFormListeNachkommen::TreeView1Expanding(QTreeWidgetItem* item) {
    if (!item || m_filling) return;
    const int number = item->data(0, NumberRole).toInt();
    // Placeholder and "none" entries carry 0 and cannot be opened.
    if (number <= 0) return;
    const std::optional<Child> self = animalOf(m_services.database(), number);
    if (!self) return; // no longer in the register
    showData(number);
    // Only the memo is refreshed for the root, since Baumanlegen already listed its children.
    if (!item->parent()) return; // the root's children are already there
    QTreeWidgetItem* first = item->childCount() > 0 ? item->child(0) : nullptr;
    // Any first child other than the placeholder means this entry was filled before, so no query
    // runs.
    if (!first || first->text(0) != placeholderText()) {
        m_tree->setCurrentItem(item);
        return; // opened before
    }
    m_filling = true;
    const QVector<Child> children = offspringOf(m_services.database(), number, self->sex);
    ++m_queries;
    if (children.isEmpty()) {
        setEntry(first, m_texts.KeineVorhanden, IconNone);
    } else {
        // The placeholder item is reused as the first child. With three offspring: the placeholder
        // becomes offspring 1 and gets its own placeholder, and offspring 2 and 3 come from
        // addEntry, giving three openable entries.
        setEntry(first, entryText(children.first().name, children.first().number),
                 iconFor(children.first().sex));
        setEntry(new QTreeWidgetItem(first), placeholderText(), IconNone);
        for (qsizetype i = 1; i < children.size(); ++i)
            addEntry(item, children[i]);
    }
    m_filling = false;
    m_tree->setCurrentItem(item);
}

void TFormListeNachkommen::TreeView1Change(QTreeWidgetItem* item) {
    // A null item (the tree emptied) clears the memo.
    const int number = item ? item->data(0, NumberRole).toInt() : 0;
    if (number > 0 && animalOf(m_services.database(), number))
        showData(number);
    else
        m_memo->clear();
}

void TFormListeNachkommen::showData(int number) {
    m_memo->clear();
    TDatenGlobal* global = m_services.globalData();
    // Without global data the memo stays empty rather than partly filled.
    if (!global) return;
    m_memo->setPlainText(memoLines(m_services.database(), *global, number, m_texts).join(QLatin1Char('\n')));
    // Setting the text leaves the cursor at the end; this scrolls the memo back to its first line.
    m_memo->moveCursor(QTextCursor::Start);
}
