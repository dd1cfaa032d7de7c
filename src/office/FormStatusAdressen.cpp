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
enum Tag { TagForm = 5175, TagHinzufuegen, TagLoeschen, TagRueckgaengig, TagHilfe, TagEnde };
constexpr int HilfeThema = 131;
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
    DBGrid1->setColumns({qv::DBGridColumn(QStringLiteral("Status"), QStringLiteral("Status"), 260)});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto knopf = [&](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnHinzufuegen = knopf(QStringLiteral("H&inzufügen"), TagHinzufuegen, "BitBtnHinzufuegen");
    BitBtnLoeschen = knopf(QStringLiteral("Löschen"), TagLoeschen, "BitBtnLoeschen");
    BitBtnRueckgaengig = knopf(QStringLiteral("R&ückgängig"), TagRueckgaengig, "BitBtnRueckgaengig");
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHilfe, "BitBtnHilfe");
    BitBtnEnde = knopf(QStringLiteral("&Zurück"), TagEnde, "BitBtnEnde");
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { BitBtnHinzufuegenClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { BitBtnEndeClick(); });

    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* b : {BitBtnHinzufuegen, BitBtnLoeschen, BitBtnRueckgaengig, BitBtnHilfe})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnEnde);
    auto* l = new QHBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(knoepfe);
    resize(420, 330);

    m_table->beforePost = [this](qv::Table& t) {
        if (m_services.settings().speichern) return;
        if (m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                               {}, this) != MessageService::Yes) {
            t.cancel();
            throw qv::Abort();
        }
    };
    setEditButtons({BitBtnRueckgaengig});
    try {
        m_table->open();
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
    }
    m_services.translate(this);
}

TFormStatusAdressen::~TFormStatusAdressen() {
    try {
        if (m_table->isOpen()) m_table->close(); // posts a pending edit
    } catch (...) {
    }
}

QString TFormStatusAdressen::listeVollText() {
    return MessageService::bilingual(
        QStringLiteral("Es können höchstens %1 Statusgruppen angelegt werden.").arg(MaxGruppen),
        QStringLiteral("At most %1 status groups can be created.").arg(MaxGruppen));
}

void TFormStatusAdressen::BitBtnHinzufuegenClick() {
    try {
        DataSourceStatus->checkBrowseMode();
        if (m_table->recordCount() > MaxGruppen - 1) {
            m_services.messageBox(listeVollText(), MessageService::Kind::Information, MessageService::Ok,
                                  this);
            return;
        }
        m_table->append();
        DBGrid1->setFocus();
        DBGrid1->edit(DBGrid1->model()->index(DBGrid1->gridModel()->currentRow(), 0));
    } catch (const std::exception& e) {
        reportError(e, m_table->tableName());
    }
}

void TFormStatusAdressen::BitBtnLoeschenClick() {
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
    DataSourceStatus->cancel();
    BitBtnRueckgaengig->setEnabled(false);
}

void TFormStatusAdressen::BitBtnHilfeClick() {
    m_services.showHelp(HilfeThema, this);
}

void TFormStatusAdressen::BitBtnEndeClick() {
    close();
}
