/*
 * Extends the reference window for traits with a colour swatch, a "Farbe laden" button, a print
 * button, a leading number column and a background colour for each grid row. The swatch follows
 * the current row through the data source's dataChanged and fieldChanged signals. The window's
 * hooks apply the trait rules: checkPost stops edits to fixed traits and rows without a name,
 * mayDelete refuses to delete fixed traits, newRow starts rows as white and usageCount counts the
 * animals that carry the trait. Printing posts pending input first, then previews a report built
 * from the traits read from the database.
 */
#include "FormMerkmale.h"

#include "ReferenceRules.h"
#include "TraitListReport.h"
#include "controls/Colours.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;

namespace {
// TagAbbreviation, TagColour and TagNumber follow TagName as 5457 to 5459.
enum Tag { TagForm = 5455, TagName, TagAbbreviation, TagColour, TagNumber };
constexpr int HelpTopic = 115;
// The stored number for white that new rows get; colourFromNumber turns numbers like this into a
// QColor.
constexpr int White = 0xFFFFFF;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FormMerkmale");
    l.caption = QStringLiteral("Merkmale");
    l.formTag = TagForm;
    l.table = qv::tables::merkmale;
    l.fields = {{QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), TagName, 260},
                {QStringLiteral("Kuerzel"), QStringLiteral("Kürzel"), TagAbbreviation, 100}};
    l.helpTopic = HelpTopic;
    l.size = QSize(600, 400);
    return l;
}
} // namespace

TFormMerkmale::TFormMerkmale(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    ShapeFarbe = new QFrame(this);
    ShapeFarbe->setObjectName(QStringLiteral("ShapeFarbe"));
    ShapeFarbe->setFrameShape(QFrame::Box);
    ShapeFarbe->setFixedSize(48, 24);
    ShapeFarbe->setAutoFillBackground(true);
    BitBtnFarbeLaden = makeButton(QStringLiteral("Farbe laden"), qv::reftags::LoadColour, "BitBtnFarbeLaden");
    BitBtnDrucken = makeButton(QStringLiteral("&Drucken"), qv::reftags::Print, "BitBtnDrucken");
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(ShapeFarbe);
    colourRow->addWidget(BitBtnFarbeLaden);
    colourRow->addStretch();
    // The colour row goes into the first free row of the fields grid, in column 1.
    fieldsGrid()->addLayout(colourRow, fieldsGrid()->rowCount(), 1);
    // Printing is inserted before the last two widgets of the button column.
    buttonColumn()->insertWidget(buttonColumn()->count() - 2, BitBtnDrucken);
    connect(BitBtnFarbeLaden, &QPushButton::clicked, this, [this] { FarbeLadenClick(); });
    connect(BitBtnDrucken, &QPushButton::clicked, this, [this] { BitBtnDruckenClick(); });

    // Each row of the grid in the colour of its trait.
    QList<qv::DBGridColumn> columns = grid()->columns();
    // Prepending makes the number the grid's first column, ahead of the layout's fields.
    columns.prepend(qv::DBGridColumn(QStringLiteral("LaufendeNummer"),
                                     services.text(TagNumber, QStringLiteral("Nr.")), 50, true));
    grid()->setColumns(columns);
    // Rows with no farbe value keep the grid's default colours.
    grid()->setCellStyleCallback(
        [](const qv::DBGridRow& row, const qv::DBGridColumn&, qv::DBGridCellStyle& style) {
            const QVariant colour = row.value(QStringLiteral("farbe"));
            if (!colour.isValid() || colour.isNull()) return;
            style.background = qv::colourFromNumber(colour.toInt());
            // qGray weighs red, green and blue as 11, 16 and 5 out of 32. Pure blue gives 39,
            // below 110, so the text is white; yellow gives 215, so the text is black.
            style.foreground = qGray(style.background.rgb()) < 110 ? Qt::white : Qt::black;
        });
    connect(dataSource(), &qv::DataSource::dataChanged, this, [this] { showColour(); });
    connect(dataSource(), &qv::DataSource::fieldChanged, this, [this] { showColour(); });
    openTable();
    // The swatch is drawn once for the first row, because no change signal fires at open.
    showColour();
    services.translate(this);
}

qint64 TFormMerkmale::currentNumber() const {
    // Returns 0 for a closed table, an empty table or a row being inserted, so a new row never
    // takes a stored trait's number.
    if (!table().isOpen() || table().isEmpty() || table().state() == qv::Table::State::Insert) return 0;
    return table().fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt();
}

void TFormMerkmale::showColour() {
    QColor c = Qt::white;
    // The swatch stays white when there is no row or the colour is null.
    if (table().isOpen() && !table().isEmpty()) {
        const qv::Field& f = table().fieldByName(QStringLiteral("farbe"));
        if (!f.isNull()) c = qv::colourFromNumber(f.asInteger());
    }
    QPalette p = ShapeFarbe->palette();
    p.setColor(QPalette::Window, c);
    ShapeFarbe->setPalette(p);
}

void TFormMerkmale::FarbeLadenClick() {
    if (!table().isOpen() || table().isEmpty()) return;
    // For a fixed trait the user is told, any pending edit is undone, and the colour dialog never
    // opens.
    if (qv::reference::isFixedTrait(currentNumber())) {
        services().message(qv::refmsg::FixedTraitChanged, MessageService::Kind::Information,
                           MessageService::Ok, {}, this);
        dataSource()->cancel();
        return;
    }
    // The dialog starts from the current colour. A cancel, or a row that cannot go into edit, ends
    // the click without changes.
    const std::optional<QColor> chosen = services().chooseColour(
        qv::colourFromNumber(table().fieldByName(QStringLiteral("farbe")).asInteger()), this);
    if (!chosen || !dataSource()->edit()) return;
    try {
        // The colour is only written into the row, not posted; posting still goes through
        // checkPost.
        table().fieldByName(QStringLiteral("farbe")).setAsInteger(qv::numberFromColour(*chosen));
    } catch (const std::exception& e) {
        dataSource()->handleError(e);
    }
    // The swatch is refreshed even after a failed write, so it shows what the row now holds.
    showColour();
}

// Margins, the maker page and the language base come from the settings and services; readTraits
// reads every trait again from the database.
qv::ReportDefinition TFormMerkmale::report() const {
    qv::TraitReportOptions o;
    o.drucklinks = services().settings().Drucklinks;
    o.druckoben = services().settings().Druckoben;
    o.makerSite = services().settings().MakerPage;
    o.languageBase = services().languageBase();
    return qv::traitListReport(qv::readTraits(services().database()), o);
}

void TFormMerkmale::BitBtnDruckenClick() {
    // Pending input is posted first, so the report read from the database includes it; a refusal
    // cancels printing.
    if (!postPending()) return;
    try {
        services().preview(report().layout(), this);
    } catch (const std::exception& e) {
        reportError(e, table().tableName());
    }
}

void TFormMerkmale::checkPost(qv::Table& t) {
    // Only edits of a stored row are checked against the fixed traits. A row being inserted yields
    // number 0 from currentNumber.
    if (t.state() == qv::Table::State::Edit && qv::reference::isFixedTrait(currentNumber())) {
        services().message(qv::refmsg::FixedTraitChanged, MessageService::Kind::Information,
                           MessageService::Ok, {}, this);
        t.cancel();
        throw qv::Abort();
    }
    if (t.fieldByName(QStringLiteral("Bezeichnung")).asString().trimmed().isEmpty()) {
        // A trait is known by its name: without one the input stays for the user to complete or undo.
        services().messageBox(
            MessageService::inLanguage(QStringLiteral("Bitte geben Sie eine Bezeichnung ein."),
                                       QStringLiteral("Please enter a name for the trait."),
                                       QStringLiteral("Voer een omschrijving in.")),
            MessageService::Kind::Information, MessageService::Ok, this);
        // Unlike the fixed-trait case, nothing is cancelled here: Abort stops the post and leaves
        // the input in the row.
        throw qv::Abort();
    }
}

bool TFormMerkmale::mayDelete() {
    // A fixed trait is refused with a message; every other trait may go on to the window's delete
    // steps.
    if (!qv::reference::isFixedTrait(currentNumber())) return true;
    services().message(qv::refmsg::FixedTraitDeleted, MessageService::Kind::Information, MessageService::Ok,
                       {}, this);
    return false;
}

// Counts by the row's running number, which is 0 while a row is being inserted.
int TFormMerkmale::usageCount() {
    return qv::reference::animalsWithTrait(services().database(), currentNumber());
}

void TFormMerkmale::newRow(qv::Table& t) {
    // Every new trait starts as white until a colour is loaded.
    t.fieldByName(QStringLiteral("farbe")).setAsInteger(White);
}
