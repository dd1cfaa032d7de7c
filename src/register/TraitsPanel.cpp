/*
 * Edits the trait rows of the current animal in the animal window's katzemerkmal table, which the
 * panel shares through m_traits. A second, read-only table of all traits (m_list) feeds the lookup
 * combo box. The beforePost hook rejects rows without a trait, asks the save question and stamps
 * the animal number. After a post or a delete the animal list is told the animal changed and
 * traitsChanged is emitted. The undo button is enabled whenever the data source starts editing,
 * and disabled by beforePost, by a delete and by undo itself.
 */
#include "TraitsPanel.h"

#include "controls/Colours.h"
#include "controls/DBGrid.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;

namespace {
enum Tag { TagAdd = 3320, TagDelete, TagUndo, TagTrait, TagColour, TagAbbreviation, TagName };

// The katzemerkmal file name that storage errors report for this panel's table.
QString fileName() {
    return qv::catalogue::fileNameOf(qv::tables::katzemerkmal);
}
} // namespace

TraitsPanel::TraitsPanel(qv::ProgramServices& services, qv::Table* traits, std::function<int()> animalNumber,
                         QWidget* parent)
    : QWidget(parent), m_services(services), m_traits(traits), m_animalNumber(std::move(animalNumber)) {
    setObjectName(QStringLiteral("PanelMerkmale"));
    // m_ds binds both the grid and the combo box to the animal's trait rows.
    m_ds = services.dataSource(traits, this);
    m_list = std::make_unique<qv::Table>(services.database(), qv::tables::merkmale);
    m_list->setReadOnly(true);
    // If opening the list fails, the error is reported and construction goes on. m_dsList is still
    // created on the unopened table.
    try {
        m_list->setIndexName(QStringLiteral("Bezeichnung"));
        m_list->open();
    } catch (const std::exception& e) {
        services.storageError(e, qv::catalogue::fileNameOf(qv::tables::merkmale), this);
    }
    m_dsList = new qv::DataSource(m_list.get(), this);

    traits->beforePost = [this](qv::Table& t) {
        // Disabled first because every path below ends the current edit: it is either cancelled or
        // posted.
        BitBtnMerkmalRueckgaengig->setEnabled(false);
        // A NULL or non-positive Merkmal cancels the row and throws Abort, so the post stops
        // without any message.
        if (t.fieldByName(QStringLiteral("Merkmal")).isNull() ||
            t.fieldByName(QStringLiteral("Merkmal")).asInteger() <= 0) {
            // A row without a trait is no input.
            t.cancel();
            throw qv::Abort();
        }
        // Only when the setting speichern is off is message 29 asked. Any answer other than Yes
        // throws the input away.
        if (!m_services.settings().speichern &&
            m_services.message(29, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                               {}, this) != MessageService::Yes) {
            t.cancel();
            throw qv::Abort();
        }
        // Katze is written only for a positive animal number; otherwise the field keeps its value.
        if (const int animal = m_animalNumber(); animal > 0)
            t.fieldByName(QStringLiteral("Katze")).setAsInteger(animal);
    };
    connect(traits, &qv::Table::afterPost, this, [this] {
        // A flush failure is reported, but the animal list and traitsChanged are still notified.
        try {
            m_traits->flushBuffers();
        } catch (const std::exception& e) {
            m_services.storageError(e, fileName(), this);
        }
        m_services.animalListChanged(m_animalNumber());
        emit traitsChanged();
    });
    connect(traits, &qv::Table::afterDelete, this, [this] {
        m_services.animalListChanged(m_animalNumber());
        emit traitsChanged();
    });

    // Column titles come from the services' text for each tag, with the German text passed along.
    auto title = [this](int tag, const QString& german) { return m_services.text(tag, german); };
    DBGridMerkmale = new qv::DBGrid(this);
    DBGridMerkmale->setObjectName(QStringLiteral("DBGridMerkmale"));
    DBGridMerkmale->setDataSource(m_ds);
    DBGridMerkmale->setReadOnly(true);
    // The current row is marked by the indicator; no selection colour hides the trait's colour square.
    DBGridMerkmale->setSelectionMode(QAbstractItemView::NoSelection);
    // Farbe, Kuerzel and MerkmalLookup are the traits table's lookup fields, so the grid shows
    // them but cannot edit them.
    DBGridMerkmale->setColumns(
        {qv::DBGridColumn(QStringLiteral("Farbe"), title(TagColour, QStringLiteral("Farbe")), 50, true),
         qv::DBGridColumn(QStringLiteral("Kuerzel"), title(TagAbbreviation, QStringLiteral("Kürzel")), 90,
                          true),
         qv::DBGridColumn(QStringLiteral("MerkmalLookup"), title(TagName, QStringLiteral("Merkmal")), 220,
                          true)});
    DBGridMerkmale->horizontalHeader()->setStretchLastSection(true);
    DBGridMerkmale->setCellStyleCallback(
        [](const qv::DBGridRow& row, const qv::DBGridColumn& column, qv::DBGridCellStyle& style) {
            // Only the Farbe column is styled. A NULL or invalid colour gives white, and the
            // foreground is set to the background so the stored number does not show.
            if (column.field != QStringLiteral("Farbe")) return;
            const QVariant colour = row.value(QStringLiteral("Farbe"));
            style.background = colour.isNull() || !colour.isValid() ? QColor(Qt::white)
                                                                    : qv::colourFromNumber(colour.toInt());
            style.foreground = style.background; // the square shows the colour, not the number
        });

    DBLookupComboBoxMerkmal = new qv::DBLookupComboBox(this);
    DBLookupComboBoxMerkmal->setObjectName(QStringLiteral("DBLookupComboBoxMerkmal"));
    DBLookupComboBoxMerkmal->setDataSource(m_ds);
    // The combo box writes the chosen trait's LaufendeNummer from the list into Merkmal and shows
    // the trait's Bezeichnung.
    DBLookupComboBoxMerkmal->setDataField(QStringLiteral("Merkmal"));
    DBLookupComboBoxMerkmal->setListSource(m_dsList);
    DBLookupComboBoxMerkmal->setKeyField(QStringLiteral("LaufendeNummer"));
    DBLookupComboBoxMerkmal->setListField(QStringLiteral("Bezeichnung"));
    auto* traitLabel = new QLabel(QStringLiteral("Merkmal"), this);
    qv::setTag(traitLabel, TagTrait);
    traitLabel->setBuddy(DBLookupComboBoxMerkmal);

    auto button = [this](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnMerkmalNeu = button(QStringLiteral("Hinzufügen"), TagAdd, "BitBtnMerkmalNeu");
    BitBtnMerkmalLoeschen = button(QStringLiteral("Löschen"), TagDelete, "BitBtnMerkmalLoeschen");
    BitBtnMerkmalRueckgaengig = button(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnMerkmalRueckgaengig");
    BitBtnMerkmalRueckgaengig->setEnabled(false);
    connect(BitBtnMerkmalNeu, &QPushButton::clicked, this, [this] { BitBtnMerkmalNeuClick(); });
    connect(BitBtnMerkmalLoeschen, &QPushButton::clicked, this, [this] { BitBtnMerkmalLoeschenClick(); });
    connect(BitBtnMerkmalRueckgaengig, &QPushButton::clicked, this,
            [this] { BitBtnMerkmalRueckgaengigClick(); });
    connect(m_ds, &qv::DataSource::stateChanged, this, [this] {
        // Only enables the button; the disabling happens in beforePost, in the delete handler and
        // in the undo handler.
        if (m_ds->isEditing()) BitBtnMerkmalRueckgaengig->setEnabled(true);
    });

    auto* chooser = new QHBoxLayout;
    chooser->addWidget(traitLabel);
    chooser->addWidget(DBLookupComboBoxMerkmal, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtnMerkmalNeu);
    buttons->addWidget(BitBtnMerkmalLoeschen);
    buttons->addWidget(BitBtnMerkmalRueckgaengig);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(DBGridMerkmale, 1);
    left->addLayout(chooser);
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addLayout(left, 1);
    main->addLayout(buttons);
}

TraitsPanel::~TraitsPanel() = default;

bool TraitsPanel::postPending() {
    // Nothing to post, when the table is closed or not editing, counts as success. Otherwise the
    // result of m_ds->post() is returned.
    if (!m_traits->isOpen() || !m_ds->isEditing()) return true;
    return m_ds->post();
}

void TraitsPanel::BitBtnMerkmalNeuClick() {
    // No row is added while the table is closed or no animal with a positive number is current.
    if (!m_traits->isOpen() || m_animalNumber() <= 0) return;
    // Pending input is posted first; if that is refused, no new row is started.
    if (!postPending()) return;
    try {
        m_traits->append();
    } catch (const std::exception& e) {
        m_services.storageError(e, fileName(), this);
        return;
    }
    // Focus goes to the combo box so the new row's trait is chosen first.
    BitBtnMerkmalRueckgaengig->setEnabled(true);
    DBLookupComboBoxMerkmal->setFocus();
}

void TraitsPanel::BitBtnMerkmalLoeschenClick() {
    if (!m_traits->isOpen() || m_traits->isEmpty()) return;
    // Message 28 must be answered Yes before anything is deleted.
    if (m_services.message(28, MessageService::Kind::Warning, MessageService::Yes | MessageService::No, {},
                           this) != MessageService::Yes)
        return;
    try {
        // An edit is cancelled before deleting. Cancelling an appended row can leave the table
        // empty, which is why emptiness is checked again.
        if (m_ds->isEditing()) m_traits->cancel();
        if (!m_traits->isEmpty()) {
            m_traits->deleteRecord();
            // Flushed immediately after the delete, and afterDelete then notifies the animal list.
            m_traits->flushBuffers();
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, fileName(), this);
    }
    // Disabled after any delete attempt, including a failed one.
    BitBtnMerkmalRueckgaengig->setEnabled(false);
}

void TraitsPanel::BitBtnMerkmalRueckgaengigClick() {
    // Discards the current edit; nothing was saved, so no notification is sent.
    m_ds->cancel();
    BitBtnMerkmalRueckgaengig->setEnabled(false);
}
