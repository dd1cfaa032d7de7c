/*
 * Edits the list of address status groups in a grid bound to the status table through the record
 * window's data source. Adding is refused once MaxGroups records exist. A beforePost hook on the
 * table asks for confirmation unless the save setting is on, and a refusal cancels the edit and
 * throws qv::Abort. The undo button is registered as an edit button, and its handler cancels the
 * data source. The destructor closes the table and swallows any error from it.
 */
#include "FormStatusAdressen.h"
#include "storage/TableNames.h"

#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;

namespace {
// Tags for translation. Each one after TagForm is one more than the last: 5176 for add, up to 5180
// for close.
enum Tag { TagForm = 5175, TagAdd, TagDelete, TagUndo, TagHelp, TagClose };
constexpr int HelpTopic = 131;
} // namespace

TFormStatusAdressen::TFormStatusAdressen(qv::ProgramServices& services, QWidget* parent)
    : qv::RecordWindow(services, parent), m_services(services) {
    setObjectName(QStringLiteral("FormStatusAdressen"));
    setWindowTitle(QStringLiteral("Status Adressen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    m_table = std::make_unique<qv::Table>(services.database(), qv::tables::statusadressen);
    setRecordTable(m_table.get());
    DataSourceStatus = dataSource();
    DBGrid1 = new qv::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSourceStatus);
    // One column, stretched to the grid's width by the header setting below.
    DBGrid1->setColumns({qv::DBGridColumn(QStringLiteral("Status"), QStringLiteral("Status"), 260)});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto knopf = [&](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnHinzufuegen = knopf(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnHinzufuegen");
    BitBtnLoeschen = knopf(QStringLiteral("Löschen"), TagDelete, "BitBtnLoeschen");
    BitBtnRueckgaengig = knopf(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnRueckgaengig");
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    BitBtnEnde = knopf(QStringLiteral("&Zurück"), TagClose, "BitBtnEnde");
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtnHinzufuegen, BitBtnLoeschen, BitBtnRueckgaengig, BitBtnHilfe})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtnEnde);
    auto* l = new QHBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(buttons);
    resize(420, 330);

    // Runs before every post of the table. Throwing Abort after cancel stops the post, and the row
    // returns to its stored state.
    m_table->beforePost = [this](qv::Table& t) {
        if (m_services.settings().speichern) return;
        if (m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                               {}, this) != MessageService::Yes) {
            t.cancel();
            throw qv::Abort();
        }
    };
    // The undo button is handed to the record window as an edit button.
    setEditButtons({BitBtnRueckgaengig});
    try {
        m_table->open();
    } catch (const std::exception& e) {
        // An opening failure is reported with the table name, and the window still opens.
        reportError(e, m_table->tableName());
    }
    m_services.translate(this);
}

TFormStatusAdressen::~TFormStatusAdressen() {
    // Exceptions must not leave a destructor, so failures while closing are dropped.
    try {
        if (m_table->isOpen()) m_table->close(); // posts a pending edit
    } catch (...) {
    }
}

// Both language versions carry MaxGroups, so the text follows the constant.
QString TFormStatusAdressen::listFullText() {
    return MessageService::bilingual(
        QStringLiteral("Es können höchstens %1 Statusgruppen angelegt werden.").arg(MaxGroups),
        QStringLiteral("At most %1 status groups can be created.").arg(MaxGroups));
}

void TFormStatusAdressen::ButtonAddClick() {
    try {
        DataSourceStatus->checkBrowseMode();
        // With MaxGroups at 10, a count of 10 or more refuses, so at most ten rows exist. The
        // count is taken after checkBrowseMode.
        if (m_table->recordCount() > MaxGroups - 1) {
            m_services.messageBox(listFullText(), MessageService::Kind::Information, MessageService::Ok,
                                  this);
            return;
        }
        m_table->append();
        DBGrid1->setFocus();
        // Opens the editor on the first column of the grid's current row, which is the appended
        // record.
        DBGrid1->edit(DBGrid1->model()->index(DBGrid1->gridModel()->currentRow(), 0));
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
    }
}

void TFormStatusAdressen::ButtonDeleteClick() {
    // Nothing is asked when the table is empty.
    if (m_table->isEmpty()) return;
    if (m_services.message(28, MessageService::Kind::Warning, MessageService::Yes | MessageService::No, {},
                           this) != MessageService::Yes)
        return;
    try {
        m_table->deleteRecord();
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
    }
}

void TFormStatusAdressen::BitBtnRueckgaengigClick() {
    // Cancels through the data source and then disables the button until the record window enables
    // it again.
    DataSourceStatus->cancel();
    BitBtnRueckgaengig->setEnabled(false);
}

void TFormStatusAdressen::ButtonHelpClick() {
    m_services.showHelp(HelpTopic, this);
}

void TFormStatusAdressen::ButtonCloseClick() {
    close();
}
