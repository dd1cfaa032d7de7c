/*
 * Runs checks of the animal window when focus leaves its name, kennel or stud book number field.
 * Leaving the name may find and take an already registered animal; otherwise it fills an empty
 * kennel from the name, then the breeder from the kennel. Leaving the kennel fills the breeder,
 * and leaving a changed stud book number offers to switch to another animal holding it. m_busy
 * blocks re-entry while a check's messages and record changes move focus. m_studBookChanged, set
 * by field changes and cleared by record changes, limits the stud book check to typed input.
 */
#include "NameEntryWatch.h"

#include "CatStamm.h"
#include "MasterDataPage.h"
#include "NameEntryChecks.h"

#include "controls/DBEdit.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace qv;
using MS = qv::MessageService;

NameEntryWatch::NameEntryWatch(TCatStamm& window, ProgramServices& services)
    : m_w(window), m_services(services) {
    // focusChanged reports every focus move in the application, hence the filtering in focusMoved.
    connect(qApp, &QApplication::focusChanged, this, &NameEntryWatch::focusMoved);
    DataSource* ds = m_w.animalDataSource();
    // Only a change of Zuchtbuchnummer1 marks the number as typed, so leaving its field runs the
    // check.
    connect(ds, &DataSource::fieldChanged, this, [this](int index) {
        if (m_w.DBCatStamm()->field(index).name() == QLatin1String("Zuchtbuchnummer1"))
            m_studBookChanged = true;
    });
    // Another record (or the stored one again): nothing typed here is left to check.
    connect(ds, &DataSource::dataChanged, this, [this] { m_studBookChanged = false; });
}

void NameEntryWatch::focusMoved(QWidget* old, QWidget* now) {
    // Only a move to another control of this window leaves a field (not a dialog or another window).
    if (m_busy || !old || !now || !m_w.isAncestorOf(now)) return;
    MasterDataPage* page = m_w.masterDataPage();
    const auto shownRecord = [this] {
        const Table& t = *m_w.DBCatStamm();
        return t.state() == Table::State::Insert ? -1 : m_w.currentNumber();
    };
    // Remembers which record was shown when focus entered the name field: -1 while inserting, else
    // the current number. Leaving the name runs the check only if the same record is still shown.
    // Entering the name on record 12 and then moving to 13 with the navigator runs no check, and
    // moving to the undo button runs none either.
    if (now == page->DBName) m_nameRecord = shownRecord();
    if (old == page->DBName) {
        if (now != m_w.ButtonUndo && m_nameRecord == shownRecord()) nameLeft();
    } else if (old == page->DBzwinger) {
        kennelLeft();
    } else if (old == page->DBZuchtbuchNr && m_studBookChanged) {
        studBookNumberLeft();
    }
}

void NameEntryWatch::nameLeft() {
    Table& t = *m_w.DBCatStamm();
    // Nothing to check on a closed table, or on an empty one unless a new record is being
    // inserted.
    if (!t.isOpen() || (t.isEmpty() && t.state() != Table::State::Insert)) return;
    // Held until return, so messages and focus moves caused below do not start a second check.
    QScopedValueRollback<bool> busy(m_busy, true);
    const tsysteminfo& settings = m_services.settings();
    TDatenGlobal* global = m_services.globalData();
    // Searches only for a new record and only with the SuchebeiNeuaufnahme setting. A true result
    // means an existing animal was taken and the new input is gone.
    if (t.state() == Table::State::Insert && settings.SuchebeiNeuaufnahme &&
        searchOnNewEntry(t.fieldByName(QStringLiteral("Name")).asString()))
        return;
    // A refused animal has cleared the name.
    const QString name = t.fieldByName(QStringLiteral("Name")).asString();
    // With a percent sign in a new name and NeuausStb set, the animal search opens instead of a
    // kennel being derived.
    if (t.state() == Table::State::Insert && global && global->NeuausStb && name.contains(QLatin1Char('%'))) {
        m_services.findAnimal();
        return;
    }
    if (!t.fieldByName(QStringLiteral("Zwinger")).asString().isEmpty()) return;
    // ZusatzBeiZwinger decides whether the connector word stays: for "Felix vom Sonnenhof", true
    // gives "vom Sonnenhof" and false gives "Sonnenhof".
    const QString kennel = nameentry::kennelFromName(name, settings.ZusatzBeiZwinger);
    if (kennel.isEmpty()) return;
    DataSource* ds = m_w.animalDataSource();
    if (!ds->isEditing() && !ds->edit()) return;
    try {
        t.fieldByName(QStringLiteral("Zwinger")).setAsString(kennel);
    } catch (const std::exception& e) {
        ds->handleError(e);
        return;
    }
    kennelLeft();
}

void NameEntryWatch::kennelLeft() {
    Table& t = *m_w.DBCatStamm();
    if (!t.isOpen() || (t.isEmpty() && t.state() != Table::State::Insert)) return;
    if (t.fieldByName(QStringLiteral("Züchter")).asInteger() >= 1) return;
    int breeder = 0;
    try {
        breeder = nameentry::breederOfKennel(m_services.database(),
                                             t.fieldByName(QStringLiteral("Zwinger")).asString());
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::adr_dat), &m_w);
        return;
    }
    QPlainTextEdit* memo = m_w.masterDataPage()->AdresseZuechter;
    // No breeder for this kennel, which includes an empty kennel, empties the address memo but
    // leaves the Züchter field as it is.
    if (breeder <= 0) {
        memo->clear();
        return;
    }
    DataSource* ds = m_w.animalDataSource();
    if (!ds->isEditing() && !ds->edit()) return;
    try {
        t.fieldByName(QStringLiteral("Züchter")).setAsInteger(breeder);
    } catch (const std::exception& e) {
        ds->handleError(e);
        return;
    }
    m_w.showAddress(memo, m_w.addressLines(breeder));
    m_w.setButtons(true);
}

// Returns true only when an existing animal was taken. A database error, no match, or the user
// keeping the new animal all return false, so nameLeft goes on.
bool NameEntryWatch::searchOnNewEntry(const QString& name) {
    int found = 0;
    try {
        found = nameentry::animalByName(m_services.database(), name);
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::catstamm), &m_w);
        return false;
    }
    if (found <= 0) return false;
    TDatenGlobal* global = m_services.globalData();
    if (m_services.keepNewAnimal(global && global->NeuausStb, &m_w)) return false;
    return takeExisting(found);
}

bool NameEntryWatch::takeExisting(int number) {
    TDatenGlobal* global = m_services.globalData();
    // Without global data the parent is blank and the child 0, so checkTake refuses nothing.
    const QChar parent = global ? global->VMZeiger : QLatin1Char(' ');
    const int child = global ? global->CatNr : 0;
    nameentry::TakeRefusal refusal = nameentry::TakeRefusal::None;
    try {
        refusal = nameentry::checkTake(m_services.database(), number, parent, child);
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::catstamm), &m_w);
        return false;
    }
    switch (refusal) {
    // Each refusal shows its message, clears the typed name and puts focus back on it.
    case nameentry::TakeRefusal::WrongSex:
        m_services.message(218, MS::Kind::Information, MS::Ok, {}, &m_w);
        clearName();
        return false;
    case nameentry::TakeRefusal::OwnAncestor:
        m_services.messageBox(m_services.messageText(225) + QLatin1Char(' ') + m_services.messageText(226),
                              MS::Kind::Error, MS::Ok, &m_w);
        clearName();
        return false;
    case nameentry::TakeRefusal::None:
        break;
    }
    // An ancestor entered from the pedigree: the animal found takes the new record's place and saving
    // links it.
    if (global && global->NeuausStb) {
        if (!m_w.takeExistingAsAncestor(number)) return false;
        showEverywhere(number);
        return true;
    }
    // The new record goes; the animal found is shown in its place.
    m_w.animalDataSource()->cancel();
    m_w.TitelEingabe = false;
    m_w.tagTmpNeueKatze = 0;
    if (!m_w.position(number)) return false;
    showEverywhere(number);
    return true;
}

void NameEntryWatch::clearName() {
    Table& t = *m_w.DBCatStamm();
    DataSource* ds = m_w.animalDataSource();
    // The name is cleared only while the record is being edited; focus returns to the name field
    // either way.
    if (ds->isEditing()) {
        try {
            t.fieldByName(QStringLiteral("Name")).clear();
        } catch (const std::exception& e) {
            ds->handleError(e);
        }
    }
    m_w.masterDataPage()->DBName->setFocus();
}

void NameEntryWatch::studBookNumberLeft() {
    // Reset first, so a check that stops early is not repeated the next time the field is left.
    m_studBookChanged = false;
    Table& t = *m_w.DBCatStamm();
    if (!t.isOpen()) return;
    const QString number = t.fieldByName(QStringLiteral("Zuchtbuchnummer1")).asString();
    if (number.isEmpty()) return;
    QScopedValueRollback<bool> busy(m_busy, true);
    int other = 0;
    try {
        other = nameentry::otherWithStudBookNumber(m_services.database(), number, m_w.currentNumber());
    } catch (const std::exception& e) {
        m_services.storageError(e, catalogue::fileNameOf(tables::catstamm), &m_w);
        return;
    }
    if (other <= 0) return;
    // Any answer but Yes keeps the current record and empties the number if it is being edited.
    if (m_services.message(143, MS::Kind::Information, MS::Yes | MS::No, {}, &m_w) != MS::Yes) {
        try {
            if (m_w.animalDataSource()->isEditing())
                t.fieldByName(QStringLiteral("Zuchtbuchnummer1")).clear();
        } catch (const std::exception& e) {
            m_w.animalDataSource()->handleError(e);
        }
        // Reset again after clearing, since clearing the field can report a change of
        // Zuchtbuchnummer1 and set the flag once more.
        m_studBookChanged = false;
        return;
    }
    // The other animal becomes current; the input here is dropped.
    m_w.TitelLaden();
    m_w.TitelEingabe = false;
    m_w.animalDataSource()->cancel();
    m_w.tagTmpNeueKatze = 0;
    m_studBookChanged = false;
    // The other animal is announced only when positioning on it succeeds.
    if (m_w.position(other)) showEverywhere(other);
}

void NameEntryWatch::showEverywhere(int number) {
    // The main window's list and every window that follows the current animal go along.
    m_services.animalListChanged(number);
    m_services.announceCurrentAnimal(number);
}
