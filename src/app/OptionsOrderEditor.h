#pragma once
// The editor of an item order (the items shown or printed per ancestor): the chosen items in their
// order on the left, which can be dragged up and down; "Hinzufügen" shows the items not chosen beside
// them; "O&K" moves the selected items not chosen to the end of the chosen list and "&Entfernen" moves
// selected chosen items back. The lists show the item names in the interface language; the order is
// handed in and out as the stored text of the item keys.

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace qv::options {

class OrderEditor : public QWidget {
    Q_OBJECT
public:
    // keys: every item's stored key; names: the names shown, in the same order.
    OrderEditor(const QStringList& keys, const QStringList& names, QWidget* parent = nullptr);

    void setOrder(const QString& stored);
    QString order() const;
    QStringList chosenKeys() const;

    QListWidget* chosen = nullptr;
    QListWidget* available = nullptr;
    QPushButton* showAvailable = nullptr; // "Hinzufügen"
    QPushButton* add = nullptr;           // "O&K"
    QPushButton* remove = nullptr;        // "&Entfernen"

    static constexpr int TagAdd = 6493;
    static constexpr int TagTake = 6494;
    static constexpr int TagRemove = 6495;

    // Moves the selected items of one list to the end of the other, keeping their order.
    void addSelected();
    void removeSelected();

private:
    void fillAvailable();
    QStringList m_keys;
    QStringList m_names;
};

} // namespace qv::options
