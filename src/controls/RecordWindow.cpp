/*
 * Keeps a window's record-editing state in step with its data source. The constructor creates a
 * DataSource owned by the window, sends its storage errors to the services' handler, and connects
 * its state and field signals to updateEditState. updateEditState then sets the window's modified
 * mark, the edit buttons and modifiedChanged from the source's editing state. postPending is the
 * one gate before leaving input: page changes and closeEvent (through mayClose) call it, and false
 * keeps the page or the window. The navigator bar is made on the first navigator() call and calls
 * recordMoved after each click.
 */
#include "RecordWindow.h"

#include "ProgramServices.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTabWidget>

namespace qv {

RecordWindow::RecordWindow(ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    // Parented to the window, so Qt deletes it with the window.
    m_source = new DataSource(this);
    m_source->setErrorHandler(m_services.storageErrorHandler(this));
    connect(m_source, &DataSource::stateChanged, this, &RecordWindow::updateEditState);
    connect(m_source, &DataSource::fieldChanged, this, &RecordWindow::updateEditState);
}

RecordWindow::~RecordWindow() = default;

TDBNavigatorSpec* RecordWindow::navigator() {
    // Later calls return the same bar.
    if (!m_navigator) {
        m_navigator = new TDBNavigatorSpec(this);
        m_navigator->setObjectName(QStringLiteral("DBNavigatorSpec1"));
        m_navigator->setDataSource(m_source);
        m_navigator->setHints(TDBNavigatorSpec::programHints());
        m_navigator->setAligned(true);
        // Every window of the program shows the same six buttons and jumps by 50 records; inserting,
        // deleting and posting are the window's own buttons.
        m_navigator->setVisibleButtons(navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto}));
        m_navigator->setJump(50);
        // The button kind is ignored: every click, mark included, ends in recordMoved.
        connect(m_navigator, &TDBNavigatorSpec::OnClick, this, [this](TNavigateBtn) { recordMoved(); });
    }
    return m_navigator;
}

Table* RecordWindow::recordTable() const {
    return m_source->table();
}

void RecordWindow::setRecordTable(Table* table) {
    m_source->setTable(table);
    // Refreshes the buttons and caption at once for the new table.
    updateEditState();
}

bool RecordWindow::isModified() const {
    return m_source->isEditing();
}

bool RecordWindow::postPending() {
    Table* table = recordTable();
    // Nothing to post counts as success: with no table, a closed table or no edit in progress,
    // post is never called.
    if (!table || !table->isOpen() || !m_source->isEditing()) return true;
    return m_source->post();
}

void RecordWindow::watchPages(QTabWidget* pages) {
    m_pages = pages;
    m_previousPage = pages->currentIndex();
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Ignores the currentChanged that the switch back below raises, so the refused input is
        // not posted a second time.
        if (m_switchingBack) return;
        if (!postPending()) {
            // The refused input stays on the page it was typed on.
            m_switchingBack = true;
            m_pages->setCurrentIndex(m_previousPage);
            m_switchingBack = false;
            return;
        }
        // Updated only after a successful post, so it always names a page that was left with
        // nothing pending.
        m_previousPage = index;
    });
}

void RecordWindow::setEditButtons(QList<QAbstractButton*> buttons) {
    m_editButtons = std::move(buttons);
    updateEditState();
}

void RecordWindow::setCaption(const QString& caption) {
    m_caption = caption;
    // Qt shows the mark in place of "[*]" while the window is modified; a literal "[*]" is doubled.
    QString title = caption;
    // A caption "A[*]" becomes the title "A[**][*]"; the appended "[*]" is the mark itself.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[**]"));
    setWindowTitle(title + QStringLiteral("[*]"));
}

void RecordWindow::updateEditState() {
    const bool modified = isModified();
    setWindowModified(modified);
    // Enabled exactly while editing; code elsewhere may change them until the next update.
    for (QAbstractButton* b : m_editButtons)
        b->setEnabled(modified);
    // Emitted only on a change; m_modified starts false, so an unmodified first update emits
    // nothing.
    if (modified != m_modified) {
        m_modified = modified;
        emit modifiedChanged(modified);
    }
}

void RecordWindow::reportError(const std::exception& error, const QString& table) {
    m_services.storageError(error, table, this);
}

bool RecordWindow::mayClose() {
    return postPending();
}

void RecordWindow::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace qv
