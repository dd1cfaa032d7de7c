/*
 * Implements the order editor with two list widgets, whose items show a name and keep the item key
 * under Qt::UserRole. setOrder fills the chosen list from the stored text, then fills the
 * available list with every key not chosen; order turns the chosen keys, in their current row
 * order, back into text. The available list stays hidden until "Hinzufügen" is pressed, which also
 * enables "O&K". From then on, items move between the lists by the buttons or by a double click.
 */
#include "OptionsOrderEditor.h"

#include "OptionsValidation.h"
#include "controls/FieldEditors.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::options {

namespace {
constexpr int KeyRole = Qt::UserRole;

QListWidgetItem* item(const QString& key, const QString& name) {
    auto* i = new QListWidgetItem(name);
    i->setData(KeyRole, key);
    return i;
}

// The selected items of a list in list order, taken out of it.
QList<QListWidgetItem*> takeSelected(QListWidget* list) {
    QList<QListWidgetItem*> taken;
    // row advances only when nothing was taken, because takeItem moves the later rows up. With
    // rows 1 and 2 selected, row 1 is taken, the old row 2 becomes row 1, and it is tested and
    // taken next.
    for (int row = 0; row < list->count();) {
        if (list->item(row)->isSelected())
            taken << list->takeItem(row);
        else
            ++row;
    }
    return taken;
}
} // namespace

OrderEditor::OrderEditor(const QStringList& keys, const QStringList& names, QWidget* parent)
    : QWidget(parent), m_keys(keys), m_names(names) {
    chosen = new QListWidget(this);
    chosen->setObjectName(QStringLiteral("ListChosen"));
    chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chosen->setDragDropMode(QAbstractItemView::InternalMove);
    chosen->setDefaultDropAction(Qt::MoveAction);
    available = new QListWidget(this);
    available->setObjectName(QStringLiteral("ListAvailable"));
    available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    available->setVisible(false);

    showAvailable = makeButton(QStringLiteral("Hinzufügen"), TagAdd, "ButtonShowAvailable", this);
    add = makeButton(QStringLiteral("O&K"), TagTake, "ButtonTake", this);
    remove = makeButton(QStringLiteral("&Entfernen"), TagRemove, "ButtonRemove", this);
    add->setEnabled(false);
    connect(showAvailable, &QPushButton::clicked, this, [this] {
        available->setVisible(true);
        add->setEnabled(true);
    });
    connect(add, &QPushButton::clicked, this, &OrderEditor::addSelected);
    connect(remove, &QPushButton::clicked, this, &OrderEditor::removeSelected);
    // A double click adds the clicked item together with any items already selected in the
    // available list.
    connect(available, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        i->setSelected(true);
        addSelected();
    });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(showAvailable);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chosen, 1);
    layout->addLayout(buttons);
    layout->addWidget(available, 1);
}

void OrderEditor::setOrder(const QString& stored) {
    chosen->clear();
    for (const QString& key : options::chosenKeys(stored, m_keys))
        chosen->addItem(item(key, m_names.value(int(m_keys.indexOf(key)), key)));
    fillAvailable();
}

QStringList OrderEditor::chosenKeys() const {
    QStringList keys;
    for (int i = 0; i < chosen->count(); ++i)
        keys << chosen->item(i)->data(KeyRole).toString();
    return keys;
}

QString OrderEditor::order() const {
    return orderText(chosenKeys());
}

void OrderEditor::fillAvailable() {
    available->clear();
    const QStringList taken = chosenKeys();
    // Available items follow the order of m_keys, not the order in which they were removed.
    for (int i = 0; i < m_keys.size(); ++i)
        if (!taken.contains(m_keys[i])) available->addItem(item(m_keys[i], m_names.value(i, m_keys[i])));
}

void OrderEditor::addSelected() {
    for (QListWidgetItem* i : takeSelected(available))
        chosen->addItem(i);
    // The moved items may still be marked selected from the other list, so the selection in chosen
    // is cleared.
    chosen->clearSelection();
}

void OrderEditor::removeSelected() {
    // Removed items are deleted rather than moved. fillAvailable rebuilds the available list from
    // all keys, which also drops its previous selection.
    qDeleteAll(takeSelected(chosen));
    fillAvailable();
}

} // namespace qv::options
