#pragma once
// One table of per-animal records as the pages of the animal window keep them: a detail of the current
// animal (it shows and adds only that animal's rows, new rows carry the animal), created first when the
// register lacks it, a save question before every post unless saving without asking is set, and the
// table flushed after each post. A key without auto-increment gets the next free number when a new row
// is posted, so two new rows never share a key.

#include "controls/ProgramServices.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qv {
class DataSource;
class ProgramServices;
class Table;
} // namespace qv

class AnimalDetail {
public:
    struct Layout {
        QString table;       // catalogue name
        QString index;       // the order, empty: primary key
        QString animalField; // the field holding the animal's record number
        QString numberedKey; // an integer key numbered here (empty: the table numbers its rows)
        std::function<void(qv::Table&)> prepare = {}; // before opening: calculated fields
        // The master's fields the rows follow ("Katze;Wurftag" for a litter's rows); empty: the animal's
        // record number. animalField then names the matching fields of the rows, the first one decides
        // whether a row belongs to a master.
        QString masterFields = {};
    };

    // animal: the animal window's data source on catstamm, or the master the layout names (may be null:
    // nothing is linked).
    AnimalDetail(qv::ProgramServices& services, qv::DataSource* animal, const Layout& layout, QWidget* owner);
    ~AnimalDetail(); // posts pending input

    qv::Table& table() const { return *m_table; }
    qv::DataSource* dataSource() const { return m_ds; }
    bool isOpen() const;
    // Pending input posted (with the save question; a No drops it); false when input stays because its
    // post failed.
    bool postPending();
    // Whether the current animal is a stored record rows can belong to.
    bool animalStored() const;
    // Appends a row for the current animal after posting pending input; false when nothing was appended.
    bool append();
    // Asks message 28 and deletes the current row; false when nothing was deleted.
    bool deleteCurrent();
    void cancel();
    // The animal search (mode 2, started from `control`) for the other animal of a row (the mated female,
    // the litter's sire): its number goes into `field` of the current row, or of a new one when there is
    // none. The chosen animal, or nothing when the search was cancelled or the row cannot take it.
    std::optional<qv::AnimalChoice> chooseAnimalInto(const QString& field, const QString& control);
    QString fileName() const;

    // Called when the save question was answered No and the input went (the page's undo button).
    std::function<void()> onRefused;
    // Called after every post.
    std::function<void()> onPosted;

private:
    void assignKey();

    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    Layout m_layout;
    QWidget* m_owner;
    std::unique_ptr<qv::Table> m_table;
    qv::DataSource* m_ds = nullptr;
};
