#pragma once
// ReferenceWindow: the one implementation behind the windows that keep the small reference lists of the
// register (breeds, colours, eye colours, coat types, traits, name ideas) and the title catalogue. Each
// describes its table, order, fields and columns in a ReferenceLayout; the base builds
// - a fields page ("&Felder": an editor per field and the navigator) and a table page ("&Tabelle": the
//   grid), or only one of them;
// - the buttons "H&inzufügen", "R&ückgängig", "L&öschen", "&Hilfe", "&Zurück";
// - the save rule: unless the setting `speichern` is on every post asks message 29, No drops the input;
//   after a post the table is flushed and "R&ückgängig" disabled, any edit enables it;
// - deleting with message 28, or, when animals still use the entry, a question that says how many;
// - closing: pending input posted (a refused post keeps the window open), the table closed, and the
//   windows built on the list told (the animal window rebuilds its choice lists).
// A window adds its own checks (checkPost), its usage count and extra controls.

#include "controls/RecordWindow.h"

#include <QList>
#include <QString>
#include <memory>

class QComboBox;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace qv {

class DBGrid;
class FieldEditors;
class ProgramServices;
class Table;

// Numbers of the texts the reference windows share in the language table.
namespace reftags {
enum : int {
    Add = 5400,
    Undo,
    Delete,
    Help,
    Back,
    Pages, // the page control; its pages take the next two rows
    PageFields,
    PageTable,
    Save,
    LoadColour,
    Print,
    Navigator = 5330, // the navigator's hints, shared with the address book
};
} // namespace reftags

// Messages of the reference windows.
namespace refmsg {
enum : int {
    Delete = 28,
    Save = 29,
    FixedTraitChanged = 90,
    FixedTraitDeleted = 94,
    EntryInUse = 300, // "... used by animals ... delete anyway?" + the count
    DuplicateAbbreviation = 301,
    StatusInUse = 302, // statuses that animals use would be removed + the count
};
} // namespace refmsg

struct ReferenceField {
    QString field;
    QString label; // German caption with its accelerator
    int tag = 0;
    int gridWidth = 0; // pixels in the grid; 0 keeps the default
};

// An order the window offers in "Sortierung nach": its text in the three languages and its index.
struct SortChoice {
    QString german, english, dutch;
    QString index;
};

struct ReferenceLayout {
    QString formName; // object name, the name the main window opens it by
    QString caption;
    int formTag = 0;
    QString table;
    QString index; // order of the window; empty: the table's own order
    QList<ReferenceField> fields;
    bool fieldsPage = true;
    bool tablePage = true;
    bool insertRows = false; // "H&inzufügen" inserts before the current row instead of appending
    QString numberedKey; // a key field the table does not number: a new row gets the next number on saving
    int helpTopic = 0;
    QSize size = QSize(560, 360);
    QList<SortChoice> sortChoices; // empty: no "Sortierung nach"
    int sortTag = 0;               // the label's text in the language table
};

class ReferenceWindow : public RecordWindow {
    Q_OBJECT
public:
    ReferenceWindow(ProgramServices& services, ReferenceLayout layout, QWidget* parent = nullptr);
    ~ReferenceWindow() override;

    // Opens the table in the window's order; called by the derived window once it is built.
    void openTable();
    // Orders the list by the sort choice; an index a register lacks is made once, then used.
    void sortBy(int choice);
    QComboBox* ComboBoxSortierung = nullptr;

    // Handlers.
    void BitBtnHinzufuegenClick();
    void BitBtnRueckgaengigClick();
    void BitBtnLoeschenClick();
    void BitBtnHilfeClick();
    void BitBtnZurueckClick();

    Table& table() const { return *m_table; }
    const ReferenceLayout& layoutSpec() const { return m_layout; }
    QTabWidget* pages() const { return m_pages; }
    DBGrid* grid() const { return m_grid; }
    QWidget* editorOf(const QString& field) const;
    // The size the window opens with in the main window.
    QSize sizeHint() const override { return m_layout.size.expandedTo(minimumSizeHint()); }

    QPushButton* BitBtnHinzufuegen = nullptr;
    QPushButton* BitBtnRueckgaengig = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
    QPushButton* BitBtnHilfe = nullptr;
    QPushButton* BitBtnZurueck = nullptr;

protected:
    // Checks of the derived window before the save question; throw Abort (after cancelling) to refuse.
    virtual void checkPost(Table& table) { Q_UNUSED(table); }
    // Before the deletion question; false refuses (the window has said why).
    virtual bool mayDelete() { return true; }
    // How many animals use the current entry; 0 when none or the list is not used by animals.
    virtual int usageCount() { return 0; }
    // A new row was made; fill what the table does not fill itself.
    virtual void newRow(Table& table) { Q_UNUSED(table); }
    // After the window closed its table.
    virtual void tableClosed();

    bool mayClose() override;

    // The fields page's grid of labels and editors, for windows that add controls of their own.
    QGridLayout* fieldsGrid() const { return m_fieldsGrid; }
    QVBoxLayout* buttonColumn() const { return m_buttons; }
    QPushButton* makeButton(const QString& text, int tag, const char* name);

private:
    void build();
    void focusFirstInput();

    ReferenceLayout m_layout;
    std::unique_ptr<Table> m_table;
    QTabWidget* m_pages = nullptr;
    DBGrid* m_grid = nullptr;
    QGridLayout* m_fieldsGrid = nullptr;
    QVBoxLayout* m_buttons = nullptr;
    QList<QPair<QString, QWidget*>> m_editors;
    bool m_closed = false;
};

} // namespace qv
