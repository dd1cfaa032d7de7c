/*
 * Edits two tables in one window: the record table (`qv::tables::eigen`) through the window's own
 * data source, and the club table (`qv::tables::zusatz`) through `m_dsClub`, each with its own
 * field editors. A breed combo and an editable colour combo beside them hold the defaults for new
 * animals; "O&K" writes these into the settings and closes. Closing runs `mayClose`, which posts
 * the record edit first. The `beforePost` hook there may ask whether to save and, on refusal, sets
 * `m_refused` so the window stays open once. Only after both posts are the tables closed and the
 * main window told to reread the data.
 */
#include "Anwenderdaten.h"

#include "controls/DBEdit.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "register/ReferenceRules.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;

namespace {
// Only `TagForm` has an explicit value; every later tag counts up from it, so inserting or
// reordering an entry shifts the tags of all entries after it.
enum Tag {
    TagForm = 5740,
    TagCustomer,
    TagName,
    TagFirstName,
    TagStreet,
    TagCity,
    TagCountry,
    TagPhone,
    TagFax,
    TagEmail,
    TagKennel,
    TagClub,
    TagMember,
    TagKennelNumber,
    TagBreed,
    TagColour,
    TagOk,
    TagUndo,
    TagHelp,
};
// The help topic given to `showHelp`, and the message number of the save question asked before a
// post.
constexpr int HelpTopic = 80;
constexpr int MsgSave = 33;
} // namespace

TAnwenderdaten::TAnwenderdaten(qv::ProgramServices& services, QWidget* parent)
    : qv::RecordWindow(services, parent), m_services(services) {
    setObjectName(QStringLiteral("Anwenderdaten"));
    setCaption(QStringLiteral("Anwenderdaten"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    m_own = std::make_unique<qv::Table>(services.database(), qv::tables::eigen);
    m_club = std::make_unique<qv::Table>(services.database(), qv::tables::zusatz);
    setRecordTable(m_own.get());
    m_dsClub = services.dataSource(m_club.get(), this);
    // With the `speichern` setting on, every post goes ahead without a question. Otherwise any
    // answer but Yes cancels the edit, marks `m_refused` for `mayClose` and throws `qv::Abort` so
    // the post does not complete.
    m_own->beforePost = [this](qv::Table& t) {
        if (m_services.settings().speichern) return;
        if (m_services.message(MsgSave, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, this) != MessageService::Yes) {
            m_refused = true;
            t.cancel();
            throw qv::Abort();
        }
    };
    // Buffers are flushed after each post; a failure is reported here under the record table's
    // file name instead of escaping the signal.
    connect(m_own.get(), &qv::Table::afterPost, this, [this] {
        try {
            m_own->flushBuffers();
        } catch (const std::exception& e) {
            reportError(e, qv::catalogue::fileNameOf(qv::tables::eigen));
        }
    });

    auto* grid = new QGridLayout;
    int row = 0;
    // Builds an editor for `field` named `"DBEdit"` plus the field name, with a tagged label as
    // its buddy, in the next grid row; `row` is captured by reference, so the calls run top to
    // bottom in call order.
    auto line = [&](qv::FieldEditors& f, const char* field, const char* caption, int tag) {
        qv::DBEdit* e = f.edit(QLatin1String(field), QStringLiteral("DBEdit") + QLatin1String(field));
        qv::FieldEditors::addRow(grid, row++, {{f.label(QString::fromUtf8(caption), tag, e), e}});
        return e;
    };
    qv::FieldEditors own(services, dataSource(), this);
    // Editors built from this object write to the club table, which is posted separately in
    // `mayClose` and without the save question.
    qv::FieldEditors club(services, m_dsClub, this);
    line(own, "Update", "Kunden-Nr.", TagCustomer);
    line(own, "Name", "Name", TagName);
    line(own, "Vorname", "Vorname", TagFirstName);
    line(own, "Strasse", "&Straße", TagStreet);
    {
        qv::DBEdit* plz = own.edit(QStringLiteral("PLZ"), QStringLiteral("DBEditPLZ"));
        qv::DBEdit* ort = own.edit(QStringLiteral("Ort"), QStringLiteral("DBEditOrt"));
        // The postcode box is capped at the width of nine zeros plus 12 pixels; the city box gets
        // stretch 1 and takes the rest of the row.
        plz->setMaximumWidth(plz->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
        auto* both = new QHBoxLayout;
        both->addWidget(plz);
        both->addWidget(ort, 1);
        // The "&Ort" label's buddy is the postcode box, so its mnemonic lands on the postcode
        // rather than the city.
        grid->addWidget(own.label(QStringLiteral("&Ort"), TagCity, plz), row, 0);
        grid->addLayout(both, row++, 1);
    }
    line(own, "Land", "&Land", TagCountry);
    line(own, "Telefon", "&Telefon", TagPhone);
    line(own, "Telefax", "T&elefax", TagFax);
    line(own, "EMail", "e-m&ail", TagEmail);
    line(own, "Zwinger", "&Zwinger", TagKennel);
    line(club, "Verein", "&Verein", TagClub);
    line(club, "Mitgliedsnummer", "&Mitgl.nr.", TagMember);
    line(club, "Zwingernummer", "&Zwingernr.", TagKennelNumber);

    // The defaults of new animals: breed and colour (free text from the colour list).
    DBLookupComboBoxRasse = new QComboBox(this);
    DBLookupComboBoxRasse->setObjectName(QStringLiteral("DBLookupComboBoxRasse"));
    ComboBoxFarbe = new QComboBox(this);
    ComboBoxFarbe->setObjectName(QStringLiteral("ComboBoxFarbe"));
    ComboBoxFarbe->setEditable(true);
    // `NoInsert` keeps typed colours out of the list. The filter goes on both the combo and its
    // line edit, because an editable combo's key presses reach the line edit.
    ComboBoxFarbe->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxFarbe->installEventFilter(this);
    ComboBoxFarbe->lineEdit()->installEventFilter(this);
    auto* breedLabel = new QLabel(QStringLiteral("&Zuchtrasse"), this);
    qv::setTag(breedLabel, TagBreed);
    breedLabel->setBuddy(DBLookupComboBoxRasse);
    auto* colourLabel = new QLabel(QStringLiteral("Zuchtfarbe"), this);
    qv::setTag(colourLabel, TagColour);
    colourLabel->setBuddy(ComboBoxFarbe);
    grid->addWidget(breedLabel, row, 0);
    grid->addWidget(DBLookupComboBoxRasse, row++, 1);
    grid->addWidget(colourLabel, row, 0);
    grid->addWidget(ComboBoxFarbe, row++, 1);
    grid->setColumnStretch(1, 1);

    BitBtnZurueck = new QPushButton(QStringLiteral("O&K"), this);
    BitBtnZurueck->setObjectName(QStringLiteral("BitBtnZurueck"));
    BitBtnZurueck->setToolTip(QStringLiteral("Fenster schließen"));
    BitBtnZurueck->setDefault(true);
    qv::setTag(BitBtnZurueck, TagOk);
    BitBtnRueckgaengig = new QPushButton(QStringLiteral("R&ückgängig"), this);
    BitBtnRueckgaengig->setObjectName(QStringLiteral("BitBtnRueckgaengig"));
    BitBtnRueckgaengig->setToolTip(QStringLiteral("Eingabe rückgängig"));
    BitBtnRueckgaengig->setShortcut(QKeySequence(Qt::Key_Escape));
    qv::setTag(BitBtnRueckgaengig, TagUndo);
    BitBtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtnHilfe->setObjectName(QStringLiteral("BitBtnHilfe"));
    qv::setTag(BitBtnHilfe, TagHelp);
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    setEditButtons({BitBtnRueckgaengig});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnZurueck);
    buttons->addWidget(BitBtnRueckgaengig);
    buttons->addWidget(BitBtnHilfe);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);
    resize(480, 520);

    // Opening: the own data, the club data, the breed list and the colour list.
    try {
        m_own->open();
        m_club->open();
        qv::Query breeds(
            services.database(),
            QStringLiteral("SELECT RCode, RName FROM %1 ORDER BY RName, RCode").arg(qv::tables::rasse));
        breeds.open();
        // The empty first entry carries code 0, the value stored when no default breed is chosen.
        DBLookupComboBoxRasse->addItem(QString(), 0);
        for (const auto& r : breeds.rows())
            DBLookupComboBoxRasse->addItem(r[1].toString(), r[0].toInt());
        QStringList entries = qv::reference::colourEntries(services.database());
        entries.sort();
        ComboBoxFarbe->addItems(entries);
    } catch (const std::exception& e) {
        reportError(e, qv::catalogue::fileNameOf(qv::tables::eigen));
    }
    // When the stored breed code is not in the list, `findData` gives -1 and `std::max` turns it
    // into 0, the empty entry.
    DBLookupComboBoxRasse->setCurrentIndex(
        std::max(0, DBLookupComboBoxRasse->findData(services.settings().RasseStandardeinstellung)));
    // Clearing the index before setting the text shows the stored colour even when it is not one
    // of the list entries.
    ComboBoxFarbe->setCurrentIndex(-1);
    ComboBoxFarbe->setEditText(services.settings().FarbeStandardeinstellung);
    services.translate(this);
}

TAnwenderdaten::~TAnwenderdaten() = default;

bool TAnwenderdaten::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key in the colour box empties it: its text and its entries.
    if ((watched == ComboBoxFarbe || watched == ComboBoxFarbe->lineEdit()) &&
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ComboBoxFarbe->clear();
        ComboBoxFarbe->setEditText(QString());
        // Consuming the key stops the line edit from also deleting a character. The cleared
        // entries stay gone while this window is open.
        return true;
    }
    return qv::RecordWindow::eventFilter(watched, event);
}

void TAnwenderdaten::BitBtnZurueckClick() {
    // Each setting is written only when it differs from the stored value. The breed is the
    // selected item's code, 0 for the empty entry; the colour is the edited text, which may not be
    // from the list.
    tsysteminfo& s = m_services.settings();
    const int breed = DBLookupComboBoxRasse->currentData().toInt();
    if (breed != s.RasseStandardeinstellung) {
        s.RasseStandardeinstellung = breed;
        s.saveDefaultBreed();
    }
    const QString colour = ComboBoxFarbe->currentText();
    if (colour != s.FarbeStandardeinstellung) {
        s.FarbeStandardeinstellung = colour;
        s.saveDefaultColour();
    }
    close();
}

void TAnwenderdaten::BitBtnRueckgaengigClick() {
    // Only the record edit is cancelled; pending changes in the club fields remain.
    dataSource()->cancel();
    BitBtnRueckgaengig->setEnabled(false);
}

void TAnwenderdaten::BitBtnHilfeClick() {
    m_services.showHelp(HelpTopic, this);
}

bool TAnwenderdaten::mayClose() {
    // Once closing has succeeded, later calls return at once without posting again.
    if (m_closed) return true;
    // Reset before posting, so only the answer to this post can keep the window open.
    m_refused = false;
    if (dataSource()->isEditing()) dataSource()->post();
    // "No" to the save question dropped the edit: the window stays open this once, and the club data
    // wait for the next "O&K".
    if (m_refused) {
        BitBtnRueckgaengig->setEnabled(false);
        return false;
    }
    if (dataSource()->isEditing()) return false; // the register refused the post; the error was shown
    try {
        // The club table is posted without asking. A failure here is reported, but the window
        // still closes.
        if (m_dsClub->isEditing()) m_dsClub->post();
        if (m_own->isOpen()) m_own->close();
        if (m_club->isOpen()) m_club->close();
    } catch (const std::exception& e) {
        reportError(e, qv::catalogue::fileNameOf(qv::tables::eigen));
    }
    m_closed = true;
    // The main window reads the own data again (its caption, owner lines and club data).
    m_services.ownDataChanged();
    return true;
}
