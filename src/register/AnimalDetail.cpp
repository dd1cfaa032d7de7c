/*
 * Binds one per-animal table to the animal window. The constructor creates the table when the
 * register lacks it and opens it. It then links the table as a detail of the animal's data source
 * and turns auto-edit on only while the animal is stored. The beforePost hook is the single gate
 * for every post: it refuses rows without an animal or a save confirmation, and it numbers new
 * rows. The afterPost hook flushes the table and calls onPosted. The public actions (append,
 * chooseAnimalInto, deleteCurrent) each check the table is open and report storage errors to the
 * error dialog instead of throwing.
 */
#include "AnimalDetail.h"

#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QWidget>

using qv::MessageService;

AnimalDetail::AnimalDetail(qv::ProgramServices& services, qv::DataSource* animal, const Layout& layout,
                           QWidget* owner)
    : m_services(services), m_animal(animal), m_layout(layout), m_owner(owner) {
    // The table is created before the data source so the source can wrap it; the table is owned
    // here, the source by the services.
    m_table = std::make_unique<qv::Table>(services.database(), layout.table);
    m_ds = services.dataSource(m_table.get(), owner);
    // Both refusals cancel the row and then throw Abort to stop the post. The checks run before
    // assignKey so a refused row uses up no number.
    m_table->beforePost = [this](qv::Table& t) {
        // A row that belongs to no animal is no input.
        if (qv::Field& link = t.fieldByName(m_layout.animalField.section(u';', 0, 0));
            link.isNull() || link.asInteger() <= 0) {
            t.cancel();
            if (onRefused) onRefused();
            throw qv::Abort();
        }
        if (!m_services.settings().speichern &&
            m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                               {}, m_owner) != MessageService::Yes) {
            t.cancel();
            if (onRefused) onRefused();
            throw qv::Abort();
        }
        if (t.state() == qv::Table::State::Insert) assignKey();
    };
    // onPosted is called even when flushing fails, after the error has been shown.
    QObject::connect(m_table.get(), &qv::Table::afterPost, owner, [this] {
        try {
            m_table->flushBuffers();
        } catch (const std::exception& e) {
            m_services.storageError(e, fileName(), m_owner);
        }
        if (onPosted) onPosted();
    });
    try {
        // A register from before the table gets it now; a table that exists is never replaced.
        if (!services.database().tableExists(layout.table)) services.database().createTable(layout.table);
        // prepare runs before open so calculated fields exist when the table opens.
        if (layout.prepare) layout.prepare(*m_table);
        if (!layout.index.isEmpty()) m_table->setIndexName(layout.index);
        m_table->open();
        // Without a master field list the rows follow the animal's record number.
        if (animal && animal->table())
            m_table->setMasterSource(animal->table(),
                                     layout.masterFields.isEmpty() ? QStringLiteral("LaufendeNummer")
                                                                   : layout.masterFields,
                                     layout.animalField);
    } catch (const std::exception& e) {
        // A failure here is reported and construction goes on, so the table may be closed; every
        // public action checks isOpen first.
        services.storageError(e, fileName(), owner);
    }
    // Until a new animal is saved there is no record its rows could belong to: typing edits nothing.
    if (animal) {
        QObject::connect(animal, &qv::DataSource::stateChanged, owner,
                         [this] { m_ds->setAutoEdit(animalStored()); });
        QObject::connect(animal, &qv::DataSource::dataChanged, owner,
                         [this] { m_ds->setAutoEdit(animalStored()); });
    }
    m_ds->setAutoEdit(animalStored());
}

AnimalDetail::~AnimalDetail() {
    try {
        // Exceptions are swallowed because a destructor must not throw; input whose post fails is
        // lost.
        if (m_table->isOpen()) m_table->close(); // posts pending input
    } catch (...) {
    }
}

QString AnimalDetail::fileName() const {
    return qv::catalogue::fileNameOf(m_layout.table);
}

bool AnimalDetail::isOpen() const {
    return m_table->isOpen();
}

bool AnimalDetail::postPending() {
    if (!m_table->isOpen() || !m_ds->isEditing()) return true;
    // A post stopped by a No (or a row that is no input) dropped the input: nothing stays pending.
    m_ds->post();
    // A refused post cancels the input, so it counts as success; only a failed post leaves the
    // source editing.
    return !m_ds->isEditing();
}

bool AnimalDetail::animalStored() const {
    qv::Table* animal = m_animal ? m_animal->table() : nullptr;
    // A new animal in Insert state has no record number yet, so rows for it could not be linked.
    return animal && animal->isOpen() && !animal->isEmpty() && animal->state() != qv::Table::State::Insert;
}

bool AnimalDetail::append() {
    if (!m_table->isOpen() || !animalStored()) return false;
    // Pending input is posted first, so appending never throws away a row being edited.
    if (!postPending()) return false;
    try {
        m_table->append();
        return true;
    } catch (const std::exception& e) {
        m_services.storageError(e, fileName(), m_owner);
        return false;
    }
}

std::optional<qv::AnimalChoice> AnimalDetail::chooseAnimalInto(const QString& field, const QString& control) {
    if (!m_table->isOpen() || !animalStored() || !m_animal || !m_animal->table()) return std::nullopt;
    qv::Table* animal = m_animal->table();
    // The search starts in mode 2 from the current animal's number and name.
    const auto choice = m_services.searchAnimal(
        {2, control, animal->fieldByName(QStringLiteral("LaufendeNummer")).asInteger(),
         animal->fieldByName(QStringLiteral("Name")).asString()},
        m_owner);
    if (!choice || choice->number <= 0) return std::nullopt;
    // Choosing on an empty book starts a row.
    if (!m_ds->isEditing() && (m_table->isEmpty() ? !append() : !m_ds->edit())) return std::nullopt;
    m_table->fieldByName(field).setAsInteger(choice->number);
    return choice;
}

bool AnimalDetail::deleteCurrent() {
    if (!m_table->isOpen()) return false;
    // A new unsaved row counts even while the table still reads as empty.
    if (m_table->state() != qv::Table::State::Insert && m_table->isEmpty()) return false;
    if (m_services.message(28, MessageService::Kind::Warning, MessageService::Yes | MessageService::No, {},
                           m_owner) != MessageService::Yes)
        return false;
    try {
        // A new row not yet saved just goes.
        if (m_table->state() == qv::Table::State::Insert) {
            m_table->cancel();
            return true;
        }
        // Unposted edits are dropped before the delete, so they are never posted by it.
        if (m_ds->isEditing()) m_table->cancel();
        if (m_table->isEmpty()) return false;
        m_table->deleteRecord();
        m_table->flushBuffers();
        return true;
    } catch (const std::exception& e) {
        m_services.storageError(e, fileName(), m_owner);
        return false;
    }
}

void AnimalDetail::cancel() {
    if (m_ds->isEditing()) m_ds->cancel();
}

void AnimalDetail::assignKey() {
    if (m_layout.numberedKey.isEmpty()) return;
    qv::Field& key = m_table->fieldByName(m_layout.numberedKey);
    // A key that already holds a positive number is kept, so a row posted again keeps its number.
    if (!key.isNull() && key.asInteger() > 0) return;
    // Inside the post, so the number read here is the one stored.
    key.setAsInteger(int(qv::nextNumber(m_services.database(), m_layout.table, m_layout.numberedKey)));
}
