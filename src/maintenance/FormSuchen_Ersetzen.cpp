/*
 * Implements the non-modal search and replace dialog for a DBGrid. start attaches it to a grid and
 * its table and watches presses in the grid. belegen sets it up for the grid's current column: it
 * creates a GridReplace for that field and chooses between replace mode (TMPArt 2) and search only
 * (1). A search or replace-all pass runs synchronously in runPass, which processes events between
 * records, so "Abbruch", closing the window or a click in the grid can set abbruch; a column
 * chosen during a pass is set up once the pass has ended. finished and found turn the outcome into
 * messages and button states. resetSearch returns the buttons to their starting state whenever the
 * texts, the options or the column change.
 */
#include "FormSuchen_Ersetzen.h"

#include "controls/DBGrid.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "storage/Table.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qv {

namespace {

// Tags from 6420 onward name this dialog's own controls. TagSearch also supplies the "Suchen" text
// that resetSearch puts back after "Weitersuchen".
enum Tag {
    TagForm = 6420,
    TagSearchLabel,
    TagReplaceLabel,
    TagIgnoreCase,
    TagWholeWord,
    TagReplace,
    TagReplaceAll,
    TagCancel,
    TagBack,
    // The rows the dialog names by their program numbers.
    TagReplaceColumn = 1515,
    TagNotice = 1517,
    TagNoticeColumn = 1518,
    TagSearch = 1521,
    TagSearchColumn = 1527,
    TagSearchNext = 1528,
    TagNoticeTable = 1593,
};

// Message numbers for m_services.message. For several replacements the count sits between two
// texts: 5 gives the text of 201, then " 5 ", then the text of 202.
enum Message {
    MessageNotFound = 200,
    MessageReplacedBefore = 201,
    MessageReplacedAfter = 202,
    MessageEnd = 203,
    MessageNoText = 204,
    MessageReplacedOne = 210,
};

} // namespace

TFormSuchen_Ersetzen::TFormSuchen_Ersetzen(ProgramServices& services, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Suchen / Ersetzen"));
    setTag(this, TagForm);
    setModal(false);
    const auto label = [this](const QString& text, int tag, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        // A tag of 0 means the label gets no tag. The two column labels are filled in later by
        // belegen.
        if (tag) setTag(l, tag);
        return l;
    };
    LabelSpalte = label({}, 0, "LabelSpalte");
    LabelSpaltenName = label({}, 0, "LabelSpaltenName");
    QFont bold = LabelSpaltenName->font();
    bold.setBold(true);
    LabelSpaltenName->setFont(bold);
    auto* searchLabel = label(QStringLiteral("Suchen nach:"), TagSearchLabel, "LabelSuchen");
    auto* replaceLabel = label(QStringLiteral("Ersetzen durch:"), TagReplaceLabel, "LabelErsetzen");
    EditSuchen = new QLineEdit(this);
    EditSuchen->setObjectName(QStringLiteral("EditSuchen"));
    EditErsetzen = new QLineEdit(this);
    EditErsetzen->setObjectName(QStringLiteral("EditErsetzen"));
    searchLabel->setBuddy(EditSuchen);
    replaceLabel->setBuddy(EditErsetzen);
    CheckBoxGross = new QCheckBox(QStringLiteral("Groß- / Kleinschreibung ignorieren"), this);
    CheckBoxGross->setObjectName(QStringLiteral("CheckBoxGross"));
    setTag(CheckBoxGross, TagIgnoreCase);
    CheckBoxWort = new QCheckBox(QStringLiteral("Nur ganzes Wort suchen"), this);
    CheckBoxWort->setObjectName(QStringLiteral("CheckBoxWort"));
    setTag(CheckBoxWort, TagWholeWord);
    PanelHinweis = new QWidget(this);
    PanelHinweis->setObjectName(QStringLiteral("PanelHinweis"));
    LabelHinweis = new QLabel(PanelHinweis);
    LabelHinweis->setObjectName(QStringLiteral("LabelHinweis"));
    LabelHinweis->setWordWrap(true);
    (new QVBoxLayout(PanelHinweis))->addWidget(LabelHinweis);

    BitBtnSuchen = makeButton(QStringLiteral("Suchen"), TagSearch, "BitBtnSuchen", this);
    BitBtnErsetzen = makeButton(QStringLiteral("Ersetzen"), TagReplace, "BitBtnErsetzen", this);
    BitBtnAlleErsetzen =
        makeButton(QStringLiteral("Alle ersetzen"), TagReplaceAll, "BitBtnAlleErsetzen", this);
    BitBtnAbbruch = makeButton(QStringLiteral("Abbruch"), TagCancel, "BitBtnAbbruch", this);
    BitBtnZurueck = makeButton(QStringLiteral("Zurück"), TagBack, "BitBtnZurueck", this);
    // As the default button, "Suchen" is pressed by Enter in either edit.
    BitBtnSuchen->setDefault(true);
    connect(BitBtnSuchen, &QPushButton::clicked, this, &TFormSuchen_Ersetzen::BitBtnSuchenClick);
    connect(BitBtnErsetzen, &QPushButton::clicked, this, &TFormSuchen_Ersetzen::BitBtnErsetzenClick);
    connect(BitBtnAlleErsetzen, &QPushButton::clicked, this, &TFormSuchen_Ersetzen::BitBtnAlleErsetzenClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &TFormSuchen_Ersetzen::BitBtnAbbruchClick);
    // "Zurück" goes through closeEvent, so it is refused while a pass runs.
    connect(BitBtnZurueck, &QPushButton::clicked, this, &QDialog::close);
    // Any change of what is searched starts the search anew.
    for (QLineEdit* e : {EditSuchen, EditErsetzen})
        connect(e, &QLineEdit::textChanged, this, &TFormSuchen_Ersetzen::resetSearch);
    for (QCheckBox* c : {CheckBoxGross, CheckBoxWort})
        connect(c, &QCheckBox::toggled, this, &TFormSuchen_Ersetzen::resetSearch);

    auto* column = new QHBoxLayout;
    column->addWidget(LabelSpalte);
    column->addWidget(LabelSpaltenName, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(searchLabel, 0, 0);
    fields->addWidget(EditSuchen, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(EditErsetzen, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtnSuchen, BitBtnErsetzen, BitBtnAlleErsetzen, BitBtnAbbruch, BitBtnZurueck})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(column);
    left->addLayout(fields);
    left->addWidget(CheckBoxGross);
    left->addWidget(CheckBoxWort);
    left->addWidget(PanelHinweis);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    EditSuchen->setMinimumWidth(260);

    m_services.translate(this);
    // No GridReplace exists yet, so "Suchen" stays disabled until start has called belegen.
    resetSearch();
}

TFormSuchen_Ersetzen::~TFormSuchen_Ersetzen() {
    abbruch = true;
    detach();
}

void TFormSuchen_Ersetzen::start(DBGrid* grid, int mode) {
    // Dropping the old watch first keeps repeated calls to start from leaving several press
    // connections.
    detach();
    TMPDBGrid = grid;
    TMPTable = grid ? grid->table() : nullptr;
    // Any mode other than ReplaceAllowed, e.g. 0 or 1, is treated as SearchOnly.
    startArt = mode == ReplaceAllowed ? ReplaceAllowed : SearchOnly;
    if (grid)
        // A click on a cell cancels a running search and sets the dialog up for the column clicked. Only the
        // user's clicks count: the grid also moves its current cell when the search moves the table.
        m_columnWatch = connect(grid, &QAbstractItemView::pressed, this, [this] {
            abbruch = true;
            // A running search ends first; the dialog is set up when it has.
            if (m_running)
                m_setUpAfterSearch = true;
            else
                belegen();
        });
    // The search begins at the first record.
    if (TMPTable && TMPTable->isOpen()) TMPTable->first();
    belegen();
}

// Replacing needs a writable grid and table, and a column that is neither read-only nor a text
// column. It also needs a field that exists, is a data field and is not AutoInc. An m_column
// outside the grid's columns skips the column test.
bool TFormSuchen_Ersetzen::fieldCanBeModified() const {
    if (!TMPDBGrid || !TMPTable || TMPDBGrid->isReadOnly() || TMPTable->isReadOnly()) return false;
    const QList<DBGridColumn> columns = TMPDBGrid->columns();
    if (m_column >= 0 && m_column < columns.size() && (columns[m_column].readOnly || columns[m_column].text))
        return false;
    Field* f = TMPTable->findField(feld);
    return f && f->kind() == Field::Kind::Data && f->type() != FieldType::AutoInc;
}

void TFormSuchen_Ersetzen::fitEditsToField() {
    QValidator* validator = nullptr;
    // Integer fields accept only digits and date fields only digits and dots; any other type gets
    // a null validator, which removes the previous one.
    if (Field* f = TMPTable ? TMPTable->findField(feld) : nullptr) {
        switch (f->type()) {
        case FieldType::Integer:
        case FieldType::Short:
        case FieldType::AutoInc:
            validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
            break;
        case FieldType::Date:
        case FieldType::DateTime:
            validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
            break;
        default:
            break;
        }
    }
    for (QLineEdit* e : {EditSuchen, EditErsetzen})
        e->setValidator(validator);
}

void TFormSuchen_Ersetzen::belegen() {
    // With no current cell the column is clamped to 0; with no grid it becomes -1 and feld stays
    // empty.
    m_column = TMPDBGrid ? std::max(TMPDBGrid->currentIndex().column(), 0) : -1;
    feld = TMPDBGrid ? TMPDBGrid->columnField(m_column) : QString();
    // Without a table or a field name there is no GridReplace, and resetSearch then leaves
    // "Suchen" disabled.
    m_replace = TMPTable && !feld.isEmpty() ? std::make_unique<GridReplace>(*TMPTable, feld) : nullptr;
    fitEditsToField();
    {
        // Clearing the edits would otherwise emit textChanged and call resetSearch once per edit;
        // it is called once at the end instead.
        const QSignalBlocker a(EditSuchen), b(EditErsetzen);
        EditSuchen->clear();
        EditErsetzen->clear();
    }
    // Replace mode needs both a ReplaceAllowed start and a field that can be modified.
    TMPArt = startArt == ReplaceAllowed && fieldCanBeModified() ? 2 : 1;
    const bool replacing = TMPArt == 2;
    BitBtnErsetzen->setVisible(replacing);
    BitBtnAlleErsetzen->setVisible(replacing);
    EditErsetzen->setEnabled(replacing);
    PanelHinweis->setVisible(!replacing);
    if (!replacing) {
        // A SearchOnly start is explained by the table not being editable; otherwise the column is
        // read-only.
        const QString why =
            startArt == SearchOnly
                ? m_services.text(TagNoticeTable, QStringLiteral("die Tabelle ist nicht editierbar."))
                : m_services.text(TagNoticeColumn, QStringLiteral("diese Spalte ist schreibgeschützt."));
        LabelHinweis->setText(m_services.text(TagNotice, QStringLiteral("Nur Suchen möglich:")) +
                              QLatin1Char('\n') + why);
    }
    LabelSpalte->setText(replacing ? m_services.text(TagReplaceColumn, QStringLiteral("Ersetzen in Spalte:"))
                                   : m_services.text(TagSearchColumn, QStringLiteral("Suchen in Spalte:")));
    // The dialog shows the column's header text, not the field name in feld.
    LabelSpaltenName->setText(TMPDBGrid && m_column >= 0
                                  ? TMPDBGrid->model()->headerData(m_column, Qt::Horizontal).toString()
                                  : QString());
    resetSearch();
}

void TFormSuchen_Ersetzen::resetSearch() {
    // Resetting clears GridReplace's position, so the next "Suchen" takes the options afresh.
    if (m_replace) m_replace->reset();
    BitBtnSuchen->setText(m_services.text(TagSearch, QStringLiteral("Suchen")));
    BitBtnSuchen->setEnabled(m_replace != nullptr);
    BitBtnErsetzen->setEnabled(false);
    BitBtnAlleErsetzen->setEnabled(false);
    BitBtnAbbruch->setEnabled(false);
}

void TFormSuchen_Ersetzen::BitBtnSuchenClick() {
    if (!m_replace || m_running) return;
    if (EditSuchen->text().isEmpty()) {
        m_services.message(MessageNoText, MessageService::Kind::Information, MessageService::Ok, {}, this);
        return;
    }
    // Options are read only when a search begins. Any later change to the texts or check boxes
    // calls resetSearch, so started() is false again and the new values are read.
    if (!m_replace->started())
        m_replace->setOptions({EditSuchen->text(), EditErsetzen->text(), CheckBoxGross->isChecked(),
                               CheckBoxWort->isChecked()});
    runPass(false);
}

void TFormSuchen_Ersetzen::finished(GridReplace::Outcome outcome) {
    // Found keeps the position for "Weitersuchen". NothingFound resets before its message.
    // EndReached and AllReplaced show theirs and then reach the reset after the switch.
    switch (outcome) {
    case GridReplace::Outcome::Found:
        found();
        return;
    case GridReplace::Outcome::Cancelled:
        return;
    case GridReplace::Outcome::NothingFound:
        resetSearch();
        m_services.message(MessageNotFound, MessageService::Kind::Information, MessageService::Ok, {}, this);
        return;
    case GridReplace::Outcome::EndReached:
        m_services.message(MessageEnd, MessageService::Kind::Information, MessageService::Ok, {}, this);
        break;
    case GridReplace::Outcome::AllReplaced:
        // One replacement has its own message; any other count is inserted between the two text
        // parts.
        if (m_replace->replacements() == 1)
            m_services.message(MessageReplacedOne, MessageService::Kind::Information, MessageService::Ok, {},
                               this);
        else
            m_services.message(MessageReplacedBefore, MessageService::Kind::Information, MessageService::Ok,
                               QLatin1Char(' ') + QString::number(m_replace->replacements()) +
                                   QLatin1Char(' ') + m_services.messageText(MessageReplacedAfter),
                               this);
        break;
    }
    resetSearch();
}

void TFormSuchen_Ersetzen::found() {
    moveOutOfTheWay();
    BitBtnSuchen->setText(m_services.text(TagSearchNext, QStringLiteral("Weitersuchen")));
    BitBtnSuchen->setEnabled(true);
    // Replacing is offered only in replace mode.
    BitBtnErsetzen->setEnabled(TMPArt == 2);
    BitBtnAlleErsetzen->setEnabled(TMPArt == 2);
    BitBtnAbbruch->setEnabled(false);
    BitBtnSuchen->setFocus();
}

// Scrolls the found cell into view. If the dialog covers the cell's rows, it moves above the cell,
// or below it when that would go above the grid. Example: cell 500 to 520, dialog 400 to 700 and
// 300 high gives y = 200; with the grid's top at 250 the dialog goes to 521.
void TFormSuchen_Ersetzen::moveOutOfTheWay() {
    if (!TMPDBGrid || !isVisible()) return;
    const QModelIndex cell = TMPDBGrid->model()->index(TMPDBGrid->gridModel()->currentRow(), m_column);
    TMPDBGrid->scrollTo(cell);
    const QRect rect = TMPDBGrid->visualRect(cell);
    if (!rect.isValid()) return;
    const QPoint top = TMPDBGrid->viewport()->mapToGlobal(rect.topLeft());
    const QPoint bottom = TMPDBGrid->viewport()->mapToGlobal(rect.bottomLeft());
    const QRect me = frameGeometry();
    // The dialog stays where it is when it does not overlap the cell vertically.
    if (bottom.y() < me.top() || top.y() > me.bottom()) return;
    int y = top.y() - me.height();
    if (y < TMPDBGrid->mapToGlobal(QPoint(0, 0)).y()) y = bottom.y() + 1;
    move(me.left(), y);
}

void TFormSuchen_Ersetzen::BitBtnErsetzenClick() {
    if (!m_replace || m_running) return;
    // Without a started search, "Ersetzen" searches first.
    if (!m_replace->started()) {
        BitBtnSuchenClick();
        return;
    }
    try {
        m_replace->replace();
    } catch (const std::exception& e) {
        resetSearch();
        // TMPTable is set here, because m_replace only exists when there is a table.
        m_services.storageError(e, TMPTable->tableName(), this);
        return;
    }
    // Both replace buttons stay off until the next search finds something.
    BitBtnErsetzen->setEnabled(false);
    BitBtnAlleErsetzen->setEnabled(false);
}

void TFormSuchen_Ersetzen::BitBtnAlleErsetzenClick() {
    if (!m_replace || m_running) return;
    // Replacing all starts from a found occurrence; otherwise this click only searches.
    if (!m_replace->started() || !m_replace->found()) {
        BitBtnSuchenClick();
        return;
    }
    runPass(true);
}

void TFormSuchen_Ersetzen::runPass(bool replaceAll) {
    BitBtnSuchen->setEnabled(false);
    BitBtnErsetzen->setEnabled(false);
    BitBtnAlleErsetzen->setEnabled(false);
    BitBtnAbbruch->setEnabled(true);
    abbruch = false;
    m_running = true;
    // "Abbruch" is read between records; the window stays usable meanwhile.
    const auto cancelled = [this] {
        QApplication::processEvents();
        return abbruch;
    };
    // This value is only kept if the try block throws, and then the return below discards it.
    GridReplace::Outcome outcome = GridReplace::Outcome::Cancelled;
    try {
        outcome = replaceAll ? m_replace->replaceAll(cancelled) : m_replace->search(cancelled);
    } catch (const std::exception& e) {
        // m_running is cleared before the error message, so the window can be closed again
        // afterwards.
        m_running = false;
        resetSearch();
        m_services.storageError(e, TMPTable ? TMPTable->tableName() : QString(), this);
        return;
    }
    m_running = false;
    // A pending column set-up replaces the pass's result, and its message is not shown.
    if (m_setUpAfterSearch) {
        m_setUpAfterSearch = false;
        belegen();
        return;
    }
    finished(outcome);
}

void TFormSuchen_Ersetzen::BitBtnAbbruchClick() {
    abbruch = true;
    // belegen clears both edits and resets the search for the grid's current column.
    belegen();
}

void TFormSuchen_Ersetzen::closeEvent(QCloseEvent* event) {
    // Closing during a search only stops it.
    if (m_running) {
        // Setting abbruch stops the pass; the window stays open until the user closes it again.
        abbruch = true;
        event->ignore();
        return;
    }
    detach();
    // Closing leaves the table on its first record.
    if (TMPTable && TMPTable->isOpen()) TMPTable->first();
    QDialog::closeEvent(event);
}

void TFormSuchen_Ersetzen::detach() {
    if (m_columnWatch) disconnect(m_columnWatch);
    // The reset handle makes a second call, e.g. from the destructor after closeEvent, disconnect
    // nothing.
    m_columnWatch = {};
}

} // namespace qv
