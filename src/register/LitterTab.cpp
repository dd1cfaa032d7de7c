/*
 * A record tab that shows and edits the litters of the animal in the given data source, together
 * with their weighings, puppies and puppy health details. Three AnimalDetail objects form a chain:
 * litters follow the animal, weighings follow the current litter, and additions follow the current
 * puppy. Between litters and additions sits a read-only puppy table whose master is the litter
 * table. Changes to the litter data source refresh puppy visibility and the weight curve, and
 * changes to the puppy source refresh the picture. Pending input is posted child-first: additions,
 * then weighings, then litters.
 */
#include "LitterTab.h"

#include "AnimalDetail.h"
#include "AnimalPictures.h"
#include "BreedingDates.h"
#include "WeightCurveView.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qv::breeding;
using qv::MessageService;

namespace {
// Text and widget tags with consecutive values starting at 3640, so each enumerator's value
// depends on its position and inserting one shifts every value after it.
enum Tag {
    TagHeatStart = 3640,
    TagMating,
    TagFirst,
    TagSecond,
    TagExpected,
    TagBirthDay,
    TagSire,
    TagSearchSire,
    TagRemark,
    TagDesignation,
    TagAdd,
    TagDelete,
    TagUndo,
    TagHelp,
    TagTabLitterData,
    TagTabWeights,
    TagTabPuppies,
    TagLitterSize,
    TagStillborn,
    TagDied,
    TagFosterMother,
    TagFinalCount,
    TagRemaining,
    TagPutDown,
    TagCondition,
    TagInspected,
    TagBy,
    TagAccepted,
    TagGestation,
    TagDays,
    TagDate,
    TagPuppy,
    TagAge,
    TagWeighingAdd,
    TagWeighingDelete,
    TagName,
    TagSex,
    TagOwner,
    TagSummary,
    TagBirthWeight,
    TagHandOverWeight,
    TagJaw,
    TagHernia,
    TagTesticles,
    TagFurtherDefects,
    TagNoPicture,
    TagMean,
    TagNoWeights,
    TagGrams,
};
constexpr int TagNavigator = 3180; // the animal window's navigator hints
constexpr int HelpBreedingBook = 143;

// Builds a navigator bar that only moves between records and marks them; adding, deleting and
// undoing go through the panel's own buttons.
TDBNavigatorSpec* recordBar(qv::DataSource* source, const char* name, QWidget* parent) {
    auto* bar = new TDBNavigatorSpec(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setHints(TDBNavigatorSpec::programHints());
    bar->setVisibleButtons(navButtons({nbFirst, nbPrior, nbNext, nbLast, nbMark, nbGoto}));
    bar->setAligned(true);
    bar->setDataSource(source);
    qv::setTag(bar, TagNavigator);
    return bar;
}

// Read-only edit for fields that are computed or looked up and must not be typed into.
qv::DBEdit* readOnlyEdit(qv::DataSource* ds, const QString& field, const char* name, QWidget* parent) {
    auto* e = new qv::DBEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDataSource(ds);
    e->setDataField(field);
    e->setReadOnly(true);
    return e;
}

// Reads the first ten characters of a stored value as an ISO date, so any time part after them is
// ignored; a value that does not parse gives a null QDate.
QDate dateOf(const QVariant& stored) {
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}
} // namespace

// Construction order matters: litters first, then weighings (whose master is the litter source),
// then puppies, then additions (which need m_dsPuppies). Only after all the pages exist are the
// signals connected that touch the puppy widgets and the curve.
LitterTab::LitterTab(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent)
    : QWidget(parent), m_services(services), m_animal(animal) {
    setObjectName(QStringLiteral("TabWuerfe"));
    // The litter table gets a sire name lookup and three calculated fields, all filled from the
    // two mating dates, the birth day and the configured gestation length.
    m_litters = std::make_unique<AnimalDetail>(
        services, animal,
        AnimalDetail::Layout{
            qv::tables::wurfbuch,
            QStringLiteral("KatzeIdx"),
            QStringLiteral("Katze"),
            {},
            [this](qv::Table& t) {
                // KaterName is looked up in catstamm by matching Kater against LaufendeNummer, and
                // the sire edit shows this name.
                t.addLookupField(QStringLiteral("KaterName"), QStringLiteral("Kater"), qv::tables::catstamm,
                                 QStringLiteral("LaufendeNummer"), QStringLiteral("Name"));
                t.addCalculatedField(QStringLiteral("Wurftermin"), qv::FieldType::Date);
                t.addCalculatedField(QStringLiteral("Wurftermin2"), qv::FieldType::Date);
                t.addCalculatedField(QStringLiteral("Traechtigkeit"), qv::FieldType::Integer);
                // Each calculated field is written only when litterDates produced a value, so a
                // missing mating date leaves its expected date empty instead of invalid.
                t.onCalcFields = [this](qv::Table& w) {
                    const LitterDates d =
                        litterDates(w.fieldByName(QStringLiteral("Decktermin")).asDate(),
                                    w.fieldByName(QStringLiteral("Decktermin2")).asDate(),
                                    w.fieldByName(QStringLiteral("Wurftag")).asDate(), gestation());
                    if (d.expected.isValid())
                        w.fieldByName(QStringLiteral("Wurftermin")).setAsDate(d.expected);
                    if (d.expected2.isValid())
                        w.fieldByName(QStringLiteral("Wurftermin2")).setAsDate(d.expected2);
                    if (d.gestation)
                        w.fieldByName(QStringLiteral("Traechtigkeit")).setAsInteger(*d.gestation);
                };
            }},
        this);
    // Weighings are keyed by the litter's Katze and Wurftag, held in the jungtier fields
    // Mutterkatze and Wurfdatum; updateCurve queries by the same pair.
    m_weighings = std::make_unique<AnimalDetail>(
        services, m_litters->dataSource(),
        AnimalDetail::Layout{qv::tables::jungtier, QStringLiteral("MutterkatzeDatum"),
                             QStringLiteral("Mutterkatze;Wurfdatum"), QStringLiteral("LaufendeNummer"),
                             [this](qv::Table& t) {
                                 // Alter is a 15-character text built from the birth date and the
                                 // weighing date.
                                 t.addCalculatedField(QStringLiteral("Alter"), qv::FieldType::String, 15);
                                 t.onCalcFields = [this](qv::Table& j) {
                                     const QDate born = j.fieldByName(QStringLiteral("Wurfdatum")).asDate();
                                     const QDate weighed =
                                         j.fieldByName(QStringLiteral("Wiegedatum")).asDate();
                                     // Uses the global data object when one exists, and otherwise
                                     // falls back to the static age formatter with the same mode
                                     // 3.
                                     const QString age =
                                         m_services.globalData()
                                             ? m_services.globalData()->alterBerechnen(3, {}, weighed, born)
                                             : TDatenGlobal::alterText(3, {}, weighed, born, {});
                                     j.fieldByName(QStringLiteral("Alter")).setAsString(age);
                                 };
                             },
                             QStringLiteral("Katze;Wurftag")},
        this);
    // Weighings belong to a birth day: without one nothing is edited or stored.
    qv::Table& w = m_weighings->table();
    // Guard shared by edit, insert and post: it warns with message 30, drops any pending edit or
    // insert, and throws qv::Abort so the table operation stops.
    auto refuse = [this](qv::Table& t) {
        if (litterHasBirthDay()) return;
        m_services.message(30, MessageService::Kind::Warning, MessageService::Ok, {}, this);
        // Cancelling before the throw leaves the table in browse state, so a refused row does not
        // stay pending.
        if (t.state() == qv::Table::State::Edit || t.state() == qv::Table::State::Insert) t.cancel();
        throw qv::Abort();
    };
    w.beforeEdit = refuse;
    w.beforeInsert = refuse;
    // The existing beforePost handler is captured before it is replaced, so it still runs, but
    // only after the birth-day check passes.
    w.beforePost = [refuse, inner = w.beforePost](qv::Table& t) {
        refuse(t);
        if (inner) inner(t);
    };
    // The curve reads stored rows, so it is refreshed after each successful post.
    m_weighings->onPosted = [this] { updateCurve(); };

    // Must come before m_additions is built, because the additions take m_dsPuppies as their
    // master source.
    preparePuppies();
    m_additions = std::make_unique<AnimalDetail>(
        services, m_dsPuppies,
        AnimalDetail::Layout{qv::tables::stammzusatz, QStringLiteral("TierIdx"), QStringLiteral("Tier"), {}},
        this);

    // Built before the tab pages; it creates DBEditKater, WurfbuchSuche and the litter buttons
    // that later methods use.
    QWidget* fields = litterFields();
    TabSetWurf = new QTabWidget(this);
    TabSetWurf->setObjectName(QStringLiteral("TabSetWurf"));
    // Each page gets its tag before it is added, so the tab text can be matched to its translation
    // tag.
    auto addTab = [this](QWidget* page, const QString& text, int tag) {
        qv::setTag(page, tag);
        TabSetWurf->addTab(page, text);
    };
    addTab(litterDataTab(), QStringLiteral("Wurfdaten"), TagTabLitterData);
    addTab(weightsTab(), QStringLiteral("Gewichte"), TagTabWeights);
    addTab(puppiesTab(), QStringLiteral("Jungtiere"), TagTabPuppies);
    // The puppies are those of the stored litter: its pending input is posted first.
    connect(TabSetWurf, &QTabWidget::currentChanged, this, [this](int index) {
        // TabPuppies is compared against the tab index, so it must match the order of the addTab
        // calls above.
        if (index == TabPuppies) m_litters->postPending();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(TabSetWurf, 1);

    // Each litter change shows the puppy widgets only when a litter exists and redraws the curve
    // for the new current litter.
    connect(m_litters->dataSource(), &qv::DataSource::dataChanged, this, [this] {
        showPuppies(m_litters->isOpen() && !m_litters->table().isEmpty());
        updateCurve();
    });
    connect(m_dsPuppies, &qv::DataSource::dataChanged, this, [this] { showPuppyPicture(); });
    // Sets the initial state for the record current at construction, since no dataChanged has
    // fired yet.
    showPuppies(m_litters->isOpen() && !m_litters->table().isEmpty());
    updateCurve();
}

// Teardown goes detail-first: the additions, which follow the puppies, go before the puppy table
// is closed, and the weighings go last.
LitterTab::~LitterTab() {
    // The additions and weighings follow tables that go before them.
    m_additions.reset();
    // A failing close is swallowed because an exception must not escape a destructor.
    try {
        if (m_puppies && m_puppies->isOpen()) m_puppies->close();
    } catch (...) {
    }
    m_weighings.reset();
}

// Gestation length in days, as stored in the program settings.
int LitterTab::gestation() const {
    return m_services.settings().TageTraechtigkeit;
}

// Translated text for a tag, with the German text as fallback.
QString LitterTab::title(int tag, const QString& german) const {
    return m_services.text(tag, german);
}

// --- the puppies
// ---------------------------------------------------------------------------------------------

void LitterTab::preparePuppies() {
    // The puppy list is a read-only view of catstamm with four display-only calculated fields,
    // filled by puppyCalcFields.
    m_puppies = std::make_unique<qv::Table>(m_services.database(), qv::tables::catstamm);
    m_puppies->setReadOnly(true);
    m_puppies->addCalculatedField(QStringLiteral("NameTitel"), qv::FieldType::String, 120);
    m_puppies->addCalculatedField(QStringLiteral("GeschlAnzeige"), qv::FieldType::String, 5);
    m_puppies->addCalculatedField(QStringLiteral("BesitzerAnzeige"), qv::FieldType::String, 90);
    m_puppies->addCalculatedField(QStringLiteral("AnzeigefuerDruck"), qv::FieldType::String, SummaryLength);
    m_puppies->onCalcFields = [this](qv::Table& t) { puppyCalcFields(t); };
    // The data source is created before open so the grid and additions can bind to it even if
    // opening fails.
    m_dsPuppies = m_services.dataSource(m_puppies.get(), this);
    try {
        // The index on mother and birth date must be set before open and before the master link,
        // which matches Katze;Wurftag to Mutter;GebDatum.
        m_puppies->setIndexName(QStringLiteral("IDXMutterGebDatum"));
        m_puppies->open();
        // Without an open litter table there is no master link; the puppy table then stays open
        // but unfiltered.
        if (m_litters->isOpen())
            m_puppies->setMasterSource(&m_litters->table(), QStringLiteral("Katze;Wurftag"),
                                       QStringLiteral("Mutter;GebDatum"));
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
    }
}

// Runs for each puppy row the table calculates; the owner and summary parts each run their own
// database query per call.
void LitterTab::puppyCalcFields(qv::Table& t) {
    const int number = t.fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
    const QString name = t.fieldByName(QStringLiteral("Name")).asString();
    // Titles come first, separated by a single space; for example titles "CH" and name "Mia" give
    // "CH Mia", and no titles give just "Mia".
    const QString titles = m_services.globalData() ? m_services.globalData()->GetTitel(number) : QString();
    t.fieldByName(QStringLiteral("NameTitel")).setAsString(titles.isEmpty() ? name : titles + u' ' + name);

    const bool german = m_services.german();
    const QString sex = t.fieldByName(QStringLiteral("Geschlecht")).asString();
    static const QStringList de{QStringLiteral("m"), QStringLiteral("w"), QStringLiteral("m/k"),
                                QStringLiteral("w/k")};
    static const QStringList en{QStringLiteral("m"), QStringLiteral("f"), QStringLiteral("m/k"),
                                QStringLiteral("f/k")};
    // Codes 1 to 4 index the lists: 2 shows "w" in German and "f" otherwise, and 3 shows "m/k" in
    // both. Any other code leaves the field unset.
    const int s = sex.toInt();
    if (s >= 1 && s <= 4)
        t.fieldByName(QStringLiteral("GeschlAnzeige")).setAsString((german ? de : en)[s - 1]);

    QString owner;
    // Status 1 shows the user's own name; otherwise a positive Besitzer number is looked up in the
    // address table.
    if (t.fieldByName(QStringLiteral("Status")).asInteger() == 1) {
        const qv::OwnData own = m_services.ownData();
        owner = own.firstName + u' ' + own.name;
    } else if (const int address = t.fieldByName(QStringLiteral("Besitzer")).asInteger(); address > 0) {
        qv::Query q(
            m_services.database(),
            QStringLiteral("SELECT Vorname, Name FROM %1 WHERE LaufendeNr = :n").arg(qv::tables::adr_dat));
        q.bindValue(QStringLiteral("n"), address);
        q.open();
        if (!q.isEmpty()) owner = TDatenGlobal::Anzeige(q.value(0).toString(), q.value(1).toString());
    }
    // Trimming removes the stray space that an empty first or last name would leave.
    t.fieldByName(QStringLiteral("BesitzerAnzeige")).setAsString(owner.trimmed());

    t.fieldByName(QStringLiteral("AnzeigefuerDruck"))
        .setAsString(summaryOf(number, t.fieldByName(QStringLiteral("FellFarbe")).asString(),
                               t.fieldByName(QStringLiteral("Bemerkung")).asString()));
}

// Collects the puppy's feature abbreviations in the order they were recorded and passes them, with
// the colour and each remark line, to puppySummary.
QString LitterTab::summaryOf(int puppy, const QString& colour, const QString& remark) {
    QStringList abbreviations;
    qv::Query q(m_services.database(),
                QStringLiteral("SELECT m.Kuerzel FROM %1 k JOIN %2 m ON m.LaufendeNummer = k.Merkmal "
                               "WHERE k.Katze = :n ORDER BY k.LaufendeNummer")
                    .arg(qv::tables::katzemerkmal, qv::tables::merkmale));
    q.bindValue(QStringLiteral("n"), puppy);
    q.open();
    for (const auto& row : q.rows())
        abbreviations << row.value(0).toString();
    // The width function is created on first use from the font in effect at that moment; later
    // font changes do not update it.
    if (!m_width) {
        const QFontMetrics fm(font());
        m_width = [fm](const QString& s) { return fm.horizontalAdvance(s); };
    }
    // Remarks are split at line breaks, so each line reaches puppySummary as a separate entry.
    return puppySummary(colour, abbreviations, remark.split(u'\n'), m_width);
}

// Hides the grid, the detail panel and the picture together when no litter is current.
void LitterTab::showPuppies(bool visible) {
    DBGridJungtiere->setVisible(visible);
    PanelJungtier->setVisible(visible);
    ImageJungtier->setVisible(visible);
}

// The label is cleared first, so an empty puppy list or a query error leaves no stale picture.
void LitterTab::showPuppyPicture() {
    ImageJungtier->clear();
    // Without an open, non-empty puppy table there is no current puppy whose pictures could be
    // read.
    if (!m_puppies->isOpen() || m_puppies->isEmpty()) return;
    const int puppy = m_puppies->fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
    QStringList paths;
    QVector<bool> exists;
    try {
        qv::Query q(m_services.database(),
                    QStringLiteral("SELECT Bildpfad FROM %1 WHERE KatzeNr = :n ORDER BY LaufendeNr")
                        .arg(qv::tables::bilder));
        q.bindValue(QStringLiteral("n"), puppy);
        q.open();
        for (const auto& row : q.rows()) {
            // Stored paths are resolved against the database data directory, and an existence flag
            // is kept at the same index for each path.
            paths << qv::pictures::resolvedPath(row.value(0).toString(), m_services.database().dataDir());
            exists << QFileInfo(paths.last()).isFile();
        }
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilder), this);
        // After a reported error the label stays blank and no picture is chosen.
        return;
    }
    // printPictureIndex chooses among the existing files using the puppy's Feld2 value; a negative
    // index means none qualifies.
    const int index =
        qv::pictures::printPictureIndex(exists, m_puppies->fieldByName(QStringLiteral("Feld2")).asInteger());
    const QPixmap picture = index >= 0 ? QPixmap(paths[index]) : QPixmap();
    // A file that exists but fails to load also gives a null pixmap, so it shows the same "not
    // found" text.
    if (picture.isNull())
        ImageJungtier->setText(title(TagNoPicture, QStringLiteral("Bild nicht gefunden")));
    else
        ImageJungtier->setPixmap(
            picture.scaled(ImageJungtier->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// --- layout ------------------------------------------------------------------------------------------------

QWidget* LitterTab::litterFields() {
    // Header panel above the tabs, showing the litter's dates, sire, designation and remark, plus
    // its navigator and command buttons.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PanelWurfbuch"));
    qv::DataSource* ds = m_litters->dataSource();
    qv::FieldEditors f(m_services, ds, page);
    qv::DBDateEdit* heat = f.date(QStringLiteral("BeginnRollig"), QStringLiteral("DBEditBeginnRollig"),
                                  QStringLiteral("BitBtnBeginnRollig"));
    qv::DBDateEdit* mating = f.date(QStringLiteral("Decktermin"), QStringLiteral("DBEditDecktermin1"),
                                    QStringLiteral("BitBtnDecktermin1"));
    qv::DBDateEdit* mating2 = f.date(QStringLiteral("Decktermin2"), QStringLiteral("DBEditDecktermin2"),
                                     QStringLiteral("BitBtnDecktermin2"));
    qv::DBDateEdit* birth = f.date(QStringLiteral("Wurftag"), QStringLiteral("DBEditWurftag"),
                                   QStringLiteral("BitBtnWurftagWurf"));
    // Expected birth dates are calculated fields, so they are shown read-only.
    qv::DBEdit* expected = readOnlyEdit(ds, QStringLiteral("Wurftermin"), "DBEditWurftermin1", page);
    qv::DBEdit* expected2 = readOnlyEdit(ds, QStringLiteral("Wurftermin2"), "DBEditWurftermin2", page);
    // The sire field is a lookup and cannot be typed in; it changes only through the search
    // button.
    qv::DBEdit* sire = DBEditKater = readOnlyEdit(ds, QStringLiteral("KaterName"), "DBEditKater", page);
    WurfbuchSuche = qv::makeButton(QStringLiteral("Deckkater suchen"), TagSearchSire, "WurfbuchSuche", page);
    qv::DBEdit* designation = f.edit(QStringLiteral("Wurfbez"), QStringLiteral("DBEditWurfbez"));
    qv::DBMemo* remark = f.memo(QStringLiteral("Bemerkung"), QStringLiteral("DBMemoWurfbuch"));
    remark->setMaximumHeight(52);
    // Both expected-date edits are capped at 110 pixels so they fit side by side in one grid cell.
    for (QWidget* e : {static_cast<QWidget*>(expected), static_cast<QWidget*>(expected2)})
        e->setMaximumWidth(110);

    // Six columns: label, value, stretch, label, value, stretch. The row counter advances only on
    // the last widget of each row.
    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(f.label(QStringLiteral("Beginn Rolligkeit"), TagHeatStart, heat), r, 0);
    grid->addWidget(heat, r, 1, Qt::AlignLeft);
    grid->addWidget(f.label(QStringLiteral("Deckkater"), TagSire, sire), r, 3);
    auto* sireRow = new QHBoxLayout;
    sireRow->addWidget(sire, 1);
    sireRow->addWidget(WurfbuchSuche);
    // The sire row spans columns 4 and 5 so the search button sits right of the name.
    grid->addLayout(sireRow, r++, 4, 1, 2);
    auto* matingLabel = new QLabel(QStringLiteral("Decktermin"), page);
    matingLabel->setObjectName(QStringLiteral("LabelDecktermin"));
    qv::setTag(matingLabel, TagMating);
    grid->addWidget(matingLabel, r, 0);
    auto* first = f.label(QStringLiteral("1."), TagFirst, mating);
    auto* second = f.label(QStringLiteral("2."), TagSecond, mating2);
    auto* matings = new QHBoxLayout;
    matings->addWidget(first);
    matings->addWidget(mating);
    matings->addSpacing(12);
    matings->addWidget(second);
    matings->addWidget(mating2);
    matings->addStretch();
    grid->addLayout(matings, r, 1, 1, 2);
    grid->addWidget(f.label(QStringLiteral("Wurfbezeichnung"), TagDesignation, designation), r, 3);
    grid->addWidget(designation, r++, 4, 1, 2);
    grid->addWidget(f.label(QStringLiteral("Wurftermin"), TagExpected, expected), r, 0);
    auto* expectedRow = new QHBoxLayout;
    expectedRow->addWidget(expected);
    expectedRow->addSpacing(12);
    expectedRow->addWidget(expected2);
    expectedRow->addStretch();
    grid->addLayout(expectedRow, r, 1, 1, 2);
    grid->addWidget(f.label(QStringLiteral("Wurftag"), TagBirthDay, birth), r, 3);
    grid->addWidget(birth, r++, 4, Qt::AlignLeft);
    grid->addWidget(f.label(QStringLiteral("Bemerkung"), TagRemark, remark), r, 0, Qt::AlignTop);
    grid->addWidget(remark, r++, 1, 1, 5);
    // Columns 2 and 5 take the extra width, so the value columns keep their size.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);

    // The navigator is tagged with the animal window's hint texts.
    DBNavigatorWurfbuch = recordBar(ds, "DBNavigatorWurfbuch", page);
    BitBtnWurfNeu = qv::makeButton(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnWurfNeu", page);
    BitBtnWurfLoeschen = qv::makeButton(QStringLiteral("L&öschen"), TagDelete, "BitBtnWurfLoeschen", page);
    BitBtnWurfRueckgaengig =
        qv::makeButton(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnWurfRueckgaengig", page);
    auto* help = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnWurfHilfe", page);
    connect(BitBtnWurfNeu, &QPushButton::clicked, this, [this] { litterAdd(); });
    connect(BitBtnWurfLoeschen, &QPushButton::clicked, this, [this] { litterDelete(); });
    connect(BitBtnWurfRueckgaengig, &QPushButton::clicked, this, [this] { litterUndo(); });
    connect(WurfbuchSuche, &QPushButton::clicked, this, [this] { chooseMale(); });
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpBreedingBook, this); });
    // Undo starts disabled and is enabled only once the litter source is editing or a command
    // makes a change.
    BitBtnWurfRueckgaengig->setEnabled(false);
    // This handler only enables undo; disabling it is left to the posted, refused, undo and delete
    // paths.
    connect(ds, &qv::DataSource::stateChanged, BitBtnWurfRueckgaengig, [this] {
        if (m_litters->dataSource()->isEditing()) BitBtnWurfRueckgaengig->setEnabled(true);
    });
    // After a refused or successful post there is nothing left to undo; a post also means a stored
    // litter exists, so the puppies are shown.
    m_litters->onRefused = [this] { BitBtnWurfRueckgaengig->setEnabled(false); };
    m_litters->onPosted = [this] {
        BitBtnWurfRueckgaengig->setEnabled(false);
        showPuppies(true);
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorWurfbuch);
    buttons->addStretch();
    for (QPushButton* b : {BitBtnWurfNeu, BitBtnWurfLoeschen, BitBtnWurfRueckgaengig, help})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return page;
}

// The page has no parent until addTab takes it; its left column holds the litter counts and its
// right column the mother's condition and inspection data.
QWidget* LitterTab::litterDataTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabWurfdaten"));
    qv::DataSource* ds = m_litters->dataSource();
    qv::FieldEditors f(m_services, ds, page);
    auto* grid = new QGridLayout(page);
    struct Count {
        const char* field;
        const char* name;
        const char* text;
        int tag;
    };
    // One label and one narrow edit per entry, placed in rows 0 to 6 in this order.
    const Count counts[] = {
        {"Wurfstaerke", "DBEditWurfstaerke", "Wurfstärke", TagLitterSize},
        {"Totgeboren", "DBEditTotgeboren", "Totgeboren", TagStillborn},
        {"Verendet", "DBEditVerendet", "Gestorben", TagDied},
        {"Ammenaufzucht", "DBEditAmmenaufzucht", "Ammenaufzucht", TagFosterMother},
        {"Endabnahme", "DBEditEndabnahme", "Endabnahme", TagFinalCount},
        {"Verblieben", "DBEditVerblieben", "Verblieben", TagRemaining},
        {"Eingeschlaefert", "DBEditEingeschlaefert", "Eingeschläfert", TagPutDown},
    };
    int r = 0;
    for (const Count& c : counts) {
        qv::DBEdit* e = f.edit(QLatin1String(c.field), QLatin1String(c.name));
        e->setMaximumWidth(60);
        grid->addWidget(f.label(QString::fromUtf8(c.text), c.tag, e), r, 0);
        grid->addWidget(e, r++, 1, Qt::AlignLeft);
    }
    // Gestation length is calculated, so it is read-only, with a "days" label after it; the empty
    // row after it takes any extra height.
    qv::DBEdit* gestation = readOnlyEdit(ds, QStringLiteral("Traechtigkeit"), "DBEditTraechtigkeit", page);
    gestation->setMaximumWidth(60);
    grid->addWidget(f.label(QStringLiteral("Trächtigkeitsdauer"), TagGestation, gestation), r, 0);
    auto* gestationRow = new QHBoxLayout;
    gestationRow->addWidget(gestation);
    auto* days = new QLabel(QStringLiteral("Tage"), page);
    days->setObjectName(QStringLiteral("LabelTage"));
    qv::setTag(days, TagDays);
    gestationRow->addWidget(days);
    gestationRow->addStretch();
    grid->addLayout(gestationRow, r++, 1);
    grid->setRowStretch(r, 1);

    qv::DBMemo* condition = f.memo(QStringLiteral("Verfassung"), QStringLiteral("DBMemoVerfassung"));
    qv::DBDateEdit* inspected = f.date(QStringLiteral("Besichtam"), QStringLiteral("DBEditBesichtam"),
                                       QStringLiteral("BitBtnBesichtam"));
    qv::DBEdit* inspector = f.edit(QStringLiteral("Besichtvon"), QStringLiteral("DBEditBesichtvon"));
    qv::DBDateEdit* accepted = f.date(QStringLiteral("Abnahmeam"), QStringLiteral("DBEditAbnahmeam"),
                                      QStringLiteral("BitBtnAbnahmeam"));
    qv::DBEdit* acceptor = f.edit(QStringLiteral("Abnahmevon"), QStringLiteral("DBEditAbnahmevon"));
    // The condition memo spans rows 0 to 3 and columns 3 to 5; inspection and acceptance share
    // rows 4 and 5 with their "by" fields.
    grid->addWidget(f.label(QStringLiteral("Verfassung der Mutter"), TagCondition, condition), 0, 2,
                    Qt::AlignTop);
    grid->addWidget(condition, 0, 3, 4, 3);
    grid->addWidget(f.label(QStringLiteral("Besichtigt am"), TagInspected, inspected), 4, 2);
    grid->addWidget(inspected, 4, 3, Qt::AlignLeft);
    grid->addWidget(f.label(QStringLiteral("von"), TagBy, inspector), 4, 4);
    grid->addWidget(inspector, 4, 5);
    grid->addWidget(f.label(QStringLiteral("Abgenommen am"), TagAccepted, accepted), 5, 2);
    grid->addWidget(accepted, 5, 3, Qt::AlignLeft);
    grid->addWidget(f.label(QStringLiteral("von"), TagBy, acceptor), 5, 4);
    grid->addWidget(acceptor, 5, 5);
    grid->setColumnStretch(5, 1);
    return page;
}

// Weighings page: a grid with one column per puppy above the weight curve, split evenly, plus add
// and delete buttons.
QWidget* LitterTab::weightsTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabGewichte"));
    DBGridGewichte = new qv::DBGrid(page);
    DBGridGewichte->setObjectName(QStringLiteral("DBGridGewichte"));
    DBGridGewichte->setDataSource(m_weighings->dataSource());
    // Columns are the weighing date, then PuppyColumns weight columns named Katze1, Katze2 and so
    // on, headed "Katze 1" etc., then the calculated age.
    QList<qv::DBGridColumn> columns{
        qv::DBGridColumn(QStringLiteral("Wiegedatum"), title(TagDate, QStringLiteral("Datum")), 85)};
    const QString puppy = title(TagPuppy, QStringLiteral("Katze"));
    for (int i = 1; i <= PuppyColumns; ++i)
        columns << qv::DBGridColumn(QStringLiteral("Katze%1").arg(i),
                                    QStringLiteral("%1 %2").arg(puppy).arg(i), 58);
    columns << qv::DBGridColumn(QStringLiteral("Alter"), title(TagAge, QStringLiteral("Alter")), 70, true);
    DBGridGewichte->setColumns(columns);
    BitBtnGewichtNeu = qv::makeButton(QStringLiteral("Hinzufügen"), TagWeighingAdd, "BitBtnGewichtNeu", page);
    BitBtnGewichtLoeschen =
        qv::makeButton(QStringLiteral("Löschen"), TagWeighingDelete, "BitBtnGewichtLoeschen", page);
    connect(BitBtnGewichtNeu, &QPushButton::clicked, this, [this] { weighingAdd(); });
    connect(BitBtnGewichtLoeschen, &QPushButton::clicked, this, [this] { weighingDelete(); });

    // Created here, so updateCurve does nothing while m_curve is still null during construction.
    m_curve = new WeightCurveView(page);
    WeightCurveTexts texts;
    texts.days = title(TagDays, texts.days);
    texts.grams = title(TagGrams, QStringLiteral("Gewicht (g)"));
    texts.mean = title(TagMean, texts.mean);
    // The puppy label keeps a %1 placeholder for the curve to fill; the other texts use the view's
    // defaults as fallback.
    texts.puppy = puppy + QStringLiteral(" %1");
    texts.empty = title(TagNoWeights, texts.empty);
    m_curve->setTexts(texts);

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("SplitterGewichte"));
    splitter->addWidget(DBGridGewichte);
    splitter->addWidget(m_curve);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnGewichtNeu);
    buttons->addWidget(BitBtnGewichtLoeschen);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    return page;
}

// Puppies page: a read-only, row-select grid of the calculated display fields, with the current
// puppy's additions panel and picture below it.
QWidget* LitterTab::puppiesTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabJungtiere"));
    DBGridJungtiere = new qv::DBGrid(page);
    DBGridJungtiere->setObjectName(QStringLiteral("DBGridJungtiere"));
    DBGridJungtiere->setDataSource(m_dsPuppies);
    DBGridJungtiere->setReadOnly(true);
    DBGridJungtiere->setRowSelect(true);
    DBGridJungtiere->setColumns(
        {qv::DBGridColumn(QStringLiteral("NameTitel"), title(TagName, QStringLiteral("Name")), 200),
         qv::DBGridColumn(QStringLiteral("GeschlAnzeige"), title(TagSex, QStringLiteral("Geschl.")), 50),
         qv::DBGridColumn(QStringLiteral("BesitzerAnzeige"), title(TagOwner, QStringLiteral("Besitzer")),
                          150),
         qv::DBGridColumn(QStringLiteral("AnzeigefuerDruck"),
                          title(TagSummary, QStringLiteral("Farbe, Merkmale")), 260)});
    DBGridJungtiere->horizontalHeader()->setStretchLastSection(true);

    PanelJungtier = new QWidget(page);
    PanelJungtier->setObjectName(QStringLiteral("PanelJungtier"));
    qv::FieldEditors f(m_services, m_additions->dataSource(), PanelJungtier);
    qv::DBEdit* birthWeight = f.edit(QStringLiteral("Gebgewicht"), QStringLiteral("DBEditGebgewicht"));
    qv::DBEdit* handOverWeight = f.edit(QStringLiteral("Abggewicht"), QStringLiteral("DBEditAbggewicht"));
    // An empty string is put first in each item list so a field can be left without a defect.
    auto choice = [&f](const char* field, const char* name, QStringList items) {
        qv::DBComboBox* c = f.choice(QLatin1String(field), QLatin1String(name), false);
        items.prepend(QString());
        c->setItems(items);
        return c;
    };
    qv::DBComboBox* jaw =
        choice("Kieferfehler", "DBComboBoxKiefer",
               {QStringLiteral("Hasenscharte"), QStringLiteral("Wolfsrachen"), QStringLiteral("HS mit WR"),
                QStringLiteral("Vorbiss"), QStringLiteral("Rückbiss"), QStringLiteral("Zangengebiss"),
                QStringLiteral("Kreuzbiss")});
    qv::DBComboBox* hernia =
        choice("Bruch", "DBComboBoxBruch",
               {QStringLiteral("Nabelbruch Verdacht"), QStringLiteral("Nabelbruch leicht"),
                QStringLiteral("Nabelbruch mittel"), QStringLiteral("Nabelbruch schwer"),
                QStringLiteral("Leistenbruch Verdacht"), QStringLiteral("Leistenbruch leicht"),
                QStringLiteral("Leistenbruch mittel"), QStringLiteral("Leistenbruch schwer")});
    qv::DBComboBox* testicles =
        choice("Hoden", "DBComboBoxHoden",
               {QStringLiteral("nur ein Hoden im Skrotum"), QStringLiteral("kein Hoden im Skrotum")});
    qv::DBEdit* further = f.edit(QStringLiteral("WeitereFehler"), QStringLiteral("DBEditWeitereFehler"));
    auto* grid = new QGridLayout(PanelJungtier);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each row holds two label and editor pairs: weights, jaw and hernia, then testicles and other
    // defects.
    qv::FieldEditors::addRow(
        grid, 0,
        {{f.label(QStringLiteral("Geburtsgewicht (g)"), TagBirthWeight, birthWeight), birthWeight},
         {f.label(QStringLiteral("Abgabegewicht (g)"), TagHandOverWeight, handOverWeight), handOverWeight}});
    qv::FieldEditors::addRow(grid, 1,
                             {{f.label(QStringLiteral("Kieferfehler"), TagJaw, jaw), jaw},
                              {f.label(QStringLiteral("Bruch"), TagHernia, hernia), hernia}});
    qv::FieldEditors::addRow(
        grid, 2,
        {{f.label(QStringLiteral("Hoden"), TagTesticles, testicles), testicles},
         {f.label(QStringLiteral("Weitere Fehler"), TagFurtherDefects, further), further}});

    // The fixed 180 by 150 size is the box that showPuppyPicture scales pictures into.
    ImageJungtier = new QLabel(page);
    ImageJungtier->setObjectName(QStringLiteral("ImageJungtier"));
    ImageJungtier->setFixedSize(180, 150);
    ImageJungtier->setAlignment(Qt::AlignCenter);
    ImageJungtier->setFrameShape(QFrame::StyledPanel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(PanelJungtier, 1);
    bottom->addWidget(ImageJungtier);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGridJungtiere, 1);
    layout->addLayout(bottom);
    return page;
}

// --- commands ----------------------------------------------------------------------------------------------

bool LitterTab::postPending() {
    // Children are posted before their masters; the first failure stops the rest and returns
    // false.
    for (AnimalDetail* d : {m_additions.get(), m_weighings.get(), m_litters.get()})
        if (!d->postPending()) return false;
    return true;
}

// Undo is enabled only when append actually started a new record.
void LitterTab::litterAdd() {
    if (m_litters->append()) BitBtnWurfRueckgaengig->setEnabled(true);
}

// Undo is disabled whatever the outcome, and the puppy area is hidden once no litter is left.
void LitterTab::litterDelete() {
    m_litters->deleteCurrent();
    BitBtnWurfRueckgaengig->setEnabled(false);
    if (!m_litters->isOpen() || m_litters->table().isEmpty()) showPuppies(false);
}

// Drops the pending litter change; the data source then shows the stored values again.
void LitterTab::litterUndo() {
    m_litters->cancel();
    BitBtnWurfRueckgaengig->setEnabled(false);
}

// If nothing is chosen, nothing changes; otherwise the chosen name appears in the read-only sire
// edit and undo is enabled.
void LitterTab::chooseMale() {
    const auto choice = m_litters->chooseAnimalInto(QStringLiteral("Kater"), QStringLiteral("WurfbuchSuche"));
    if (!choice) return;
    DBEditKater->setText(choice->name);
    BitBtnWurfRueckgaengig->setEnabled(true);
}

// False for a closed or empty litter table, and for a litter whose Wurftag is empty or invalid.
bool LitterTab::litterHasBirthDay() {
    qv::Table& t = m_litters->table();
    if (!t.isOpen() || t.isEmpty()) return false;
    return t.fieldByName(QStringLiteral("Wurftag")).asDate().isValid();
}

// The litter is posted first so the new weighing refers to a stored litter; the birth-day guard
// then decides whether the insert may go ahead.
void LitterTab::weighingAdd() {
    if (!m_litters->postPending()) return;
    m_weighings->append();
}

// The curve is redrawn only when a row was actually deleted.
void LitterTab::weighingDelete() {
    if (m_weighings->deleteCurrent()) updateCurve();
}

// Reads the current litter's stored weighings straight from the database, ordered by date, and
// passes them with the birth day to weightCurve.
void LitterTab::updateCurve() {
    if (!m_curve) return;
    QVector<Weighing> rows;
    QDate birth;
    qv::Table& t = m_litters->table();
    // A litter being inserted is not stored yet, so it is skipped; birth then stays a null date
    // and the curve gets no rows.
    if (t.isOpen() && !t.isEmpty() && t.state() != qv::Table::State::Insert) {
        birth = t.fieldByName(QStringLiteral("Wurftag")).asDate();
        if (birth.isValid()) {
            try {
                QStringList columns;
                for (int i = 1; i <= PuppyColumns; ++i)
                    columns << QStringLiteral("Katze%1").arg(i);
                // The select lists Wiegedatum followed by Katze1 to Katze PuppyColumns, so the
                // value at index i in a row is the weight for puppy i.
                qv::Query q(
                    m_services.database(),
                    QStringLiteral("SELECT Wiegedatum, %1 FROM %2 WHERE Mutterkatze = :m AND Wurfdatum = :d "
                                   "ORDER BY Wiegedatum")
                        .arg(columns.join(QStringLiteral(", ")), qv::tables::jungtier));
                q.bindValue(QStringLiteral("m"), t.fieldByName(QStringLiteral("Katze")).asInteger());
                // The birth day is bound as an ISO string, the same form that dateOf reads back.
                q.bindValue(QStringLiteral("d"), birth.toString(Qt::ISODate));
                q.open();
                for (const auto& row : q.rows()) {
                    // Weights are kept as text, one per puppy column, including empty ones, so
                    // each row has PuppyColumns entries.
                    Weighing w{dateOf(row.value(0)), {}};
                    for (int i = 1; i <= PuppyColumns; ++i)
                        w.weights << row.value(i).toString();
                    rows << w;
                }
            } catch (const std::exception& e) {
                // Rows read before an error are still drawn, and the error names the weighings
                // file.
                m_services.storageError(e, m_weighings->fileName(), this);
            }
        }
    }
    // Also runs with an invalid birth day and no rows, so the view is reset when there is nothing
    // to show.
    m_curve->setData(weightCurve(birth, rows));
}
