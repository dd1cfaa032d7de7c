/*
 * Builds every reference-list window from one ReferenceLayout. The constructor creates the table
 * the layout names, hands it to the base and builds the widgets. It then hooks the table:
 * beforePost runs the derived checkPost, the save question and the numbering of a new key;
 * onNewRecord calls newRow; afterPost flushes the table's buffers. The constructor does not open
 * the table; openTable does, once the derived window is built. Closing runs through mayClose,
 * which posts, closes the table, sets m_closed and calls tableClosed, which tells the services
 * which list changed.
 */
#include "ReferenceWindow.h"

#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

ReferenceWindow::ReferenceWindow(ProgramServices& services, ReferenceLayout layout, QWidget* parent)
    : RecordWindow(services, parent), m_layout(std::move(layout)) {
    setObjectName(m_layout.formName);
    setCaption(m_layout.caption);
    setTag(this, m_layout.formTag);
    // The window deletes itself once closed; the destructor closes the table if it is still open.
    setAttribute(Qt::WA_DeleteOnClose);
    m_table = std::make_unique<Table>(services.database(), m_layout.table);
    // Set before build, so the editors and the grid bind to a data source that already follows the
    // table.
    setRecordTable(m_table.get());
    build();

    // The order matters: the derived checks run first, then the save question, then the numbering.
    // A refusal cancels the input and throws Abort, which stops the post.
    m_table->beforePost = [this](Table& t) {
        checkPost(t);
        // The question is skipped while the setting speichern is on; any answer but Yes, such as
        // No or a closed dialog, drops the input.
        if (!this->services().settings().speichern &&
            this->services().message(refmsg::Save, MessageService::Kind::Warning,
                                     MessageService::Yes | MessageService::No, {},
                                     this) != MessageService::Yes) {
            t.cancel();
            throw Abort();
        }
        // Inside the post, so the number read here is the one stored.
        if (!m_layout.numberedKey.isEmpty() && t.state() == Table::State::Insert)
            t.fieldByName(m_layout.numberedKey)
                .setAsInteger(int(nextNumber(t.database(), m_layout.table, m_layout.numberedKey)));
    };
    m_table->onNewRecord = [this](Table& t) { newRow(t); };
    // The post is already done, so a flush error is reported here and not thrown.
    connect(m_table.get(), &Table::afterPost, this, [this] {
        try {
            m_table->flushBuffers();
        } catch (const std::exception& e) {
            reportError(e, m_table->tableName());
        }
    });
    // From here on the base enables "R&ückgängig" only while there is input to post.
    setEditButtons({BitBtnRueckgaengig});
}

ReferenceWindow::~ReferenceWindow() {
    try {
        if (m_table->isOpen()) m_table->close();
    } catch (...) {
        // The window is gone; an error here was already reported when the input was posted.
    }
}

QPushButton* ReferenceWindow::makeButton(const QString& text, int tag, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    setTag(b, tag);
    return b;
}

void ReferenceWindow::build() {
    auto* main = new QHBoxLayout(this);
    QWidget* fieldsPage = nullptr;
    if (m_layout.fieldsPage) {
        fieldsPage = new QWidget;
        fieldsPage->setObjectName(QStringLiteral("TabSheetFelder"));
        auto* v = new QVBoxLayout(fieldsPage);
        m_fieldsGrid = new QGridLayout;
        // The editors are made on the fields page and bound to the window's data source.
        FieldEditors editors(services(), dataSource(), fieldsPage);
        int row = 0;
        for (const ReferenceField& f : m_layout.fields) {
            // The field's type chooses the editor: an edit box, a memo, a date with its calendar button.
            QWidget* edit = editors.editor(f.field, QStringLiteral("DBEdit") + f.field);
            QLabel* label = editors.label(f.label, f.tag, edit);
            label->setObjectName(QStringLiteral("Label") + f.field);
            if (qobject_cast<DBDateEdit*>(edit)) {
                // A date keeps its box and calendar button together at the left.
                m_fieldsGrid->addWidget(label, row, 0);
                m_fieldsGrid->addWidget(edit, row++, 1, Qt::AlignLeft);
            } else {
                FieldEditors::addRow(m_fieldsGrid, row++, {{label, edit}});
            }
            // Kept in layout order, so first() in focusFirstInput is the first field of the
            // layout.
            m_editors << qMakePair(f.field, static_cast<QWidget*>(edit));
        }
        // Column 1 holds the editors and takes the spare width.
        m_fieldsGrid->setColumnStretch(1, 1);
        v->addLayout(m_fieldsGrid);
        v->addStretch();
        // Only a window with a fields page makes a navigator; a window with only the grid has
        // none.
        setTag(navigator(), reftags::Navigator);
        v->addWidget(navigator());
    }
    QWidget* tablePage = nullptr;
    if (m_layout.tablePage) {
        m_grid = new DBGrid;
        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->setDataSource(dataSource());
        QList<DBGridColumn> columns;
        for (const ReferenceField& f : m_layout.fields) {
            QString title = services().text(f.tag, f.label);
            // Accelerator marks are stripped for the header: "&Name" becomes "Name".
            title.remove(QLatin1Char('&'));
            columns << DBGridColumn(f.field, title, f.gridWidth);
        }
        m_grid->setColumns(columns);
        m_grid->horizontalHeader()->setStretchLastSection(true);
        tablePage = m_grid;
    }
    // Tabs appear only when both pages exist; the fields page is index 0, which focusFirstInput
    // relies on.
    if (fieldsPage && tablePage) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        setTag(m_pages, reftags::Pages);
        m_pages->addTab(fieldsPage, QStringLiteral("&Felder"));
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("TabSheetTabelle"));
        auto* hl = new QVBoxLayout(holder);
        hl->addWidget(tablePage);
        m_pages->addTab(holder, QStringLiteral("&Tabelle"));
        watchPages(m_pages);
        main->addWidget(m_pages, 1);
    } else {
        // With a single page there is no tab widget: m_pages stays null and the page fills the
        // window.
        QWidget* only = fieldsPage ? fieldsPage : tablePage;
        only->setParent(this);
        main->addWidget(only, 1);
    }

    BitBtnHinzufuegen = makeButton(QStringLiteral("H&inzufügen"), reftags::Add, "BitBtnHinzufuegen");
    BitBtnRueckgaengig = makeButton(QStringLiteral("R&ückgängig"), reftags::Undo, "BitBtnRueckgaengig");
    BitBtnLoeschen = makeButton(QStringLiteral("L&öschen"), reftags::Delete, "BitBtnLoeschen");
    BitBtnHilfe = makeButton(QStringLiteral("&Hilfe"), reftags::Help, "BitBtnHilfe");
    BitBtnZurueck = makeButton(QStringLiteral("&Zurück"), reftags::Back, "BitBtnZurueck");
    // Escape triggers the undo button.
    BitBtnRueckgaengig->setShortcut(QKeySequence(Qt::Key_Escape));
    BitBtnZurueck->setDefault(true);
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { BitBtnHinzufuegenClick(); });
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });
    m_buttons = new QVBoxLayout;
    // Item i of the combo is sortChoices[i], the index that sortBy receives.
    if (!m_layout.sortChoices.isEmpty()) {
        ComboBoxSortierung = new QComboBox(this);
        ComboBoxSortierung->setObjectName(QStringLiteral("ComboBoxSortierung"));
        for (const SortChoice& c : m_layout.sortChoices)
            ComboBoxSortierung->addItem(MessageService::inLanguage(c.german, c.english, c.dutch));
        auto* sortLabel = new QLabel(QStringLiteral("Sortierung nach"), this);
        setTag(sortLabel, m_layout.sortTag);
        sortLabel->setBuddy(ComboBoxSortierung);
        auto* sortRow = new QHBoxLayout;
        sortRow->addWidget(sortLabel);
        sortRow->addWidget(ComboBoxSortierung);
        m_buttons->addLayout(sortRow);
        // activated fires only on a user's choice, not when code sets the current index.
        connect(ComboBoxSortierung, qOverload<int>(&QComboBox::activated), this,
                [this](int i) { sortBy(i); });
    }
    for (QPushButton* b : {BitBtnHinzufuegen, BitBtnRueckgaengig, BitBtnLoeschen, BitBtnHilfe})
        m_buttons->addWidget(b);
    m_buttons->addStretch();
    m_buttons->addWidget(BitBtnZurueck);
    main->addLayout(m_buttons);
    resize(m_layout.size);
}

QWidget* ReferenceWindow::editorOf(const QString& field) const {
    // The first case-insensitive match wins; null when the field has no editor.
    for (const auto& [name, editor] : m_editors)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return editor;
    return nullptr;
}

void ReferenceWindow::openTable() {
    try {
        // The index is set before opening; an empty index leaves the table's own order.
        m_table->setIndexName(m_layout.index);
        m_table->open();
    } catch (const std::exception& e) {
        // Reported, not rethrown, so the derived window carries on building.
        reportError(e, m_table->tableName());
    }
}

void ReferenceWindow::sortBy(int choice) {
    // An out-of-range choice or a closed table leaves the order as it is.
    if (choice < 0 || choice >= m_layout.sortChoices.size() || !m_table->isOpen()) return;
    const QString index = m_layout.sortChoices[choice].index;
    try {
        // False leaves the order as it is.
        if (!dataSource()->checkBrowseMode()) return;
        bool present = false;
        for (const IndexDef& ix : m_table->indexDefs())
            present = present || ix.name.compare(index, Qt::CaseInsensitive) == 0;
        if (!present) {
            // A register from before this order lacks the index: it is made once, then used.
            const TableDef* def = catalogue::find(m_layout.table);
            const IndexDef* ix = def ? def->index(index) : nullptr;
            // An index the catalogue does not know leaves the order as it is.
            if (!ix) return;
            // The table is closed while the index is added and opened again afterwards.
            m_table->close();
            services().database().addIndex(m_layout.table, *ix);
            m_table->open();
        }
        m_table->setIndexName(index);
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        reportError(e, catalogue::fileNameOf(m_layout.table));
    }
}

void ReferenceWindow::focusFirstInput() {
    // The fields page counts as shown when there are no tabs or tab 0 is current.
    const bool onFields = m_layout.fieldsPage && (!m_pages || m_pages->currentIndex() == 0);
    if (onFields && !m_editors.isEmpty()) {
        m_editors.first().second->setFocus();
        return;
    }
    if (m_grid) {
        m_grid->setFocus();
        const int row = m_grid->gridModel()->currentRow();
        // Selects column 0 of the current row so that keys act on it; with no current row (-1)
        // only the focus moves.
        if (row >= 0) m_grid->setCurrentIndex(m_grid->model()->index(row, 0));
    }
}

void ReferenceWindow::BitBtnHinzufuegenClick() {
    if (!m_table->isOpen()) return;
    try {
        if (!dataSource()->checkBrowseMode()) return;
        // insertRows puts the new row before the current one; otherwise it goes at the end.
        if (m_layout.insertRows)
            m_table->insert();
        else
            m_table->append();
    } catch (const Abort&) {
        return;
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
        return;
    }
    // Enabled at once, before anything is typed, so the empty new row can be undone.
    BitBtnRueckgaengig->setEnabled(true);
    focusFirstInput();
}

void ReferenceWindow::BitBtnRueckgaengigClick() {
    // Discards the pending input, or a row that is not yet stored.
    dataSource()->cancel();
    BitBtnRueckgaengig->setEnabled(false);
}

void ReferenceWindow::BitBtnLoeschenClick() {
    if (!m_table->isOpen() || m_table->isEmpty()) return;
    if (!mayDelete()) return;
    int used = 0;
    try {
        // A row being inserted is not stored yet, so no usage is counted for it.
        used = m_table->state() == Table::State::Insert ? 0 : usageCount();
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
        return;
    }
    // With 3 users, message 300 is shown with " 3" appended; with none, message 28.
    const int answer = used > 0 ? services().message(refmsg::EntryInUse, MessageService::Kind::Warning,
                                                     MessageService::Yes | MessageService::No,
                                                     QStringLiteral(" %1").arg(used), this)
                                : services().message(refmsg::Delete, MessageService::Kind::Warning,
                                                     MessageService::Yes | MessageService::No, {}, this);
    if (answer != MessageService::Yes) return;
    try {
        if (m_table->state() == Table::State::Insert) {
            m_table->cancel(); // a row not yet stored goes by undoing it
        } else {
            // An edit is cancelled first, so the stored row is the one deleted.
            if (m_table->state() == Table::State::Edit) m_table->cancel();
            m_table->deleteRecord();
            m_table->flushBuffers();
        }
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
    }
    // Disabled even after an error or when only an insert was undone.
    BitBtnRueckgaengig->setEnabled(false);
}

void ReferenceWindow::BitBtnHilfeClick() {
    services().showHelp(m_layout.helpTopic, this);
}

void ReferenceWindow::BitBtnZurueckClick() {
    close();
}

bool ReferenceWindow::mayClose() {
    // m_closed makes a second call, as from closeEvent after the window has already closed,
    // succeed without posting again.
    if (m_closed) return true;
    if (!postPending()) return false;
    try {
        // Abort keeps the window open; other errors are reported, and the window closes anyway.
        if (m_table->isOpen()) m_table->close();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
    }
    m_closed = true;
    // Reached once per window, since m_closed is set first.
    tableClosed();
    return true;
}

void ReferenceWindow::tableClosed() {
    // Passes the layout's table name to the services.
    services().referenceTableChanged(m_layout.table);
}

} // namespace qv
