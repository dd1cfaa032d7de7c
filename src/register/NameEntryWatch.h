#pragma once
// The animal window's checks of a typed name, kennel name and stud book number. On leaving the name
// field: the search on new entry (an animal of the same name may be taken instead of the new record),
// the animal search for a name with "%" while an ancestor is entered from the pedigree, and the kennel
// name derived from the name. On leaving the kennel field (and on every redisplay): the breeder found by
// the kennel name. On leaving a changed stud book number: the one other animal holding it.
//
// A field counts as left when the focus goes to another control of the animal window; leaving the name
// for the undo button checks nothing.

#include <QObject>
#include <QPointer>

class QWidget;
class TCatStamm;

namespace qv {
class ProgramServices;
}

class NameEntryWatch : public QObject {
    Q_OBJECT
public:
    NameEntryWatch(TCatStamm& window, qv::ProgramServices& services);

    // Leaving the name field.
    void nameLeft();
    // Leaving the kennel field; also part of the redisplay. Only for an animal without a breeder.
    void kennelLeft();
    // A changed stud book number was left.
    void studBookNumberLeft();

    // Looks a new record's name up in the register and offers the animal found; true when the existing
    // animal was taken (the new record is cancelled and the found animal shown).
    bool searchOnNewEntry(const QString& name);
    // Takes an existing animal instead of the new record, after the checks for a parent being entered
    // from the pedigree (its sex, and never the child or one of its descendants); false when refused.
    bool takeExisting(int number);

private:
    void focusMoved(QWidget* old, QWidget* now);
    void clearName();
    void showEverywhere(int number);

    TCatStamm& m_w;
    qv::ProgramServices& m_services;
    bool m_studBookChanged = false;
    bool m_busy = false; // a check is running (its dialogs move the focus)
    // The record whose name the name field got the focus for (-1: a new record): leaving the field
    // checks that record's name, never one that another command has shown meanwhile.
    int m_nameRecord = 0;
};
