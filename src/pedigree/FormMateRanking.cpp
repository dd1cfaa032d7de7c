/*
 * Shows the possible mating partners of one animal, ranked by the inbreeding their offspring would
 * have, and passes a chosen pair on to the inbreeding window. setAnimal fixes the animal and its
 * sex, and m_male decides in every later step which of the pair is father and which is mother.
 * BitBtnRankClick turns the filter controls into a MateFilter and lets RegisterKinship rank the
 * partners. It then adds the standard-generation figure from TFormInzuchtberechnung for the shown
 * rows only, and each row's items carry the partner's number in Qt::UserRole. BitBtnMatingClick
 * reads that number back and starts the calculation in TFormInzuchtgrad.
 */
#include "FormMateRanking.h"

#include "ExactInbreeding.h"
#include "FormInzuchtberechnung.h"
#include "FormInzuchtgrad.h"
#include "Meldungen.h"
#include "RegisterKinship.h"
#include "StoragePedigreeSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Translation tags of the window's texts; the enum counts up from TagForm, so inserting an entry
// shifts every later tag.
enum Tag {
    TagForm = 5860,
    TagAnimalCaption,
    TagChoose,
    TagBreed,
    TagAlive,
    TagStatusCaption,
    TagMinAgeCaption,
    TagMaxAgeCaption,
    TagYears,
    TagLimitCaption,
    TagRank,
    TagMating,
    TagHelp,
    TagBack,
    TagColumns, // the grid's five column titles
    // TagColumns reserves five consecutive tags, one per grid column title, so the result text
    // starts five past it.
    TagResult = TagColumns + 5,
    TagAll,
};
// Topic passed to showHelp by the help button.
constexpr int kHelpTopic = 181;
// Number of grid columns; the titles list, the cell list in BitBtnRankClick and the column loops
// all assume five.
constexpr int kColumnCount = 5;

} // namespace

TFormMateRanking::TFormMateRanking(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Partnerwahl"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    using qv::tagged;
    EditAnimal = new QLineEdit(this);
    EditAnimal->setObjectName(QStringLiteral("EditTier"));
    EditAnimal->setReadOnly(true);
    BitBtnChoose = qv::makeButton(QStringLiteral("Tier &wählen"), TagChoose, "BitBtnWaehlen", this);
    CheckBreed = tagged(new QCheckBox(QStringLiteral("nur gleiche &Rasse"), this), TagBreed, "CheckRasse");
    CheckBreed->setChecked(true);
    CheckAlive = tagged(new QCheckBox(QStringLiteral("nur &lebende Tiere"), this), TagAlive, "CheckLebend");
    CheckAlive->setChecked(true);
    // The word for "alle" is shared by the status combo's first entry and the limit spin box's
    // zero value.
    const QString all = m_services.text(TagAll, QStringLiteral("alle"));
    // Builds a spin box ranging from 0 to max; Qt shows the special text in place of the minimum,
    // so 0 stands for "no filter" or "no limit", and BitBtnRankClick treats it that way.
    const auto spin = [&](const char* name, int max, int value, const QString& special) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, max);
        s->setValue(value);
        s->setSpecialValueText(special);
        return s;
    };
    // The statuses as the register names them ("Eigene", "Fremdrüde", ...).
    ComboStatus = new QComboBox(this);
    ComboStatus->setObjectName(QStringLiteral("ComboStatus"));
    ComboStatus->setMinimumWidth(160);
    // Data 0 marks "alle"; BitBtnRankClick sets a status filter only for data above 0.
    ComboStatus->addItem(all, 0);
    try {
        qv::Query statuses(
            m_services.database(),
            QStringLiteral("SELECT Nummer, Status FROM %1 ORDER BY Nummer").arg(qv::tables::status));
        statuses.open();
        // Statuses with a blank name are skipped, and each entry's data is its Nummer.
        for (const auto& row : statuses.rows())
            if (!row[1].toString().trimmed().isEmpty())
                ComboStatus->addItem(row[1].toString(), row[0].toInt());
    } catch (const std::exception&) {
        // Without the status list only "alle" is offered.
    }
    // Minimum age defaults to 1 year and has no special text, so 0 shows as a plain 0 yet still
    // means no lower limit.
    SpinMinAge = spin("SpinMinAlter", 30, 1, {});
    // Maximum age 0 shows "–" and means no upper limit; the default is 10 years.
    SpinMaxAge = spin("SpinMaxAlter", 30, 10, QStringLiteral("–"));
    // Limit 0 shows "alle" and ranks every partner into the grid.
    SpinLimit = spin("SpinAnzahl", 100000, 50, all);
    BitBtnRank = qv::makeButton(QStringLiteral("&Berechnen"), TagRank, "BitBtnBerechnen", this);
    BitBtnRank->setDefault(true);

    Grid = new QTableWidget(0, kColumnCount, this);
    Grid->setObjectName(QStringLiteral("GridPartner"));
    const QStringList titles{QStringLiteral("Rang"), QStringLiteral("Name"), QStringLiteral("Geb.-Datum"),
                             QStringLiteral("Inzucht alle Gen."), QStringLiteral("Inzucht Std.-Gen.")};
    for (int c = 0; c < kColumnCount; ++c) {
        // Each title is looked up by its own tag, with the German text as fallback.
        auto* item = new QTableWidgetItem(m_services.text(TagColumns + c, titles[c]));
        Grid->setHorizontalHeaderItem(c, item);
    }
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    // Rows are a little taller than the font, 6 pixels more than its line height.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    // Only the name column stretches; the others get the fixed widths set below.
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid->setColumnWidth(0, 50);
    Grid->setColumnWidth(2, 100);
    Grid->setColumnWidth(3, 130);
    Grid->setColumnWidth(4, 130);
    LabelResult = new QLabel(this);
    LabelResult->setObjectName(QStringLiteral("LabelErgebnis"));
    BitBtnMating =
        qv::makeButton(QStringLiteral("&Verpaarung berechnen"), TagMating, "BitBtnVerpaarung", this);
    BitBtnHelp = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe", this);
    BitBtnBack = qv::makeButton(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck", this);

    auto* filters = new QGridLayout;
    const auto caption = [&](const QString& text, int tag, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        qv::setTag(l, tag);
        if (buddy) l->setBuddy(buddy);
        return l;
    };
    filters->addWidget(caption(QStringLiteral("&Tier"), TagAnimalCaption, EditAnimal), 0, 0);
    filters->addWidget(EditAnimal, 0, 1, 1, 3);
    filters->addWidget(BitBtnChoose, 0, 4);
    filters->addWidget(CheckBreed, 1, 1);
    filters->addWidget(CheckAlive, 1, 2);
    filters->addWidget(caption(QStringLiteral("&Status"), TagStatusCaption, ComboStatus), 1, 3);
    filters->addWidget(ComboStatus, 1, 4);
    filters->addWidget(caption(QStringLiteral("Alter &von"), TagMinAgeCaption, SpinMinAge), 2, 0);
    auto* ages = new QHBoxLayout;
    ages->addWidget(SpinMinAge);
    ages->addWidget(caption(QStringLiteral("&bis"), TagMaxAgeCaption, SpinMaxAge));
    ages->addWidget(SpinMaxAge);
    ages->addWidget(caption(QStringLiteral("Jahre"), TagYears, nullptr));
    ages->addStretch();
    filters->addLayout(ages, 2, 1, 1, 2);
    filters->addWidget(caption(QStringLiteral("&Anzahl"), TagLimitCaption, SpinLimit), 2, 3);
    filters->addWidget(SpinLimit, 2, 4);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnRank);
    buttons->addWidget(BitBtnMating);
    buttons->addStretch();
    buttons->addWidget(BitBtnHelp);
    buttons->addWidget(BitBtnBack);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filters);
    l->addWidget(Grid, 1);
    l->addWidget(LabelResult);
    l->addLayout(buttons);

    connect(BitBtnChoose, &QPushButton::clicked, this, &TFormMateRanking::BitBtnChooseClick);
    connect(BitBtnRank, &QPushButton::clicked, this, &TFormMateRanking::BitBtnRankClick);
    connect(BitBtnMating, &QPushButton::clicked, this, &TFormMateRanking::BitBtnMatingClick);
    // A double click on any cell acts like "Verpaarung berechnen" for the row it selects.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { BitBtnMatingClick(); });
    connect(BitBtnHelp, &QPushButton::clicked, this, [this] { m_services.showHelp(kHelpTopic); });
    connect(BitBtnBack, &QPushButton::clicked, this, &QWidget::close);
    setMinimumSize(780, 500);
    // Translation runs after all tagged widgets exist; the current animal is then taken over if
    // there is one.
    m_services.translate(this);
    if (m_services.currentAnimal() > 0) setAnimal(m_services.currentAnimal());
}

// Sets the animal whose partners are ranked, clears any earlier ranking and reads the name and sex
// that BitBtnMatingClick and BitBtnRankClick use.
void TFormMateRanking::setAnimal(int number) {
    // m_animal is stored before the query, so it changes even when the read fails.
    m_animal = number;
    Grid->setRowCount(0);
    LabelResult->clear();
    try {
        qv::Query q(m_services.database(),
                    QStringLiteral("SELECT Name, Geschlecht FROM %1 WHERE LaufendeNummer = :n")
                        .arg(qv::tables::catstamm));
        q.bindValue(QStringLiteral("n"), number);
        q.open();
        // An unknown number leaves the name empty and the sex empty, which counts as female below.
        EditAnimal->setText(q.isEmpty() ? QString() : q.value(0).toString());
        const QString sex = q.isEmpty() ? QString() : q.value(1).toString();
        // Sex codes '1' and '3' count as male; any other value, empty included, makes the animal
        // the mother of each planned pair.
        m_male = sex == u'1' || sex == u'3';
    } catch (const std::exception& e) {
        m_services.storageError(e, QStringLiteral("catstamm"), this);
    }
}

void TFormMateRanking::BitBtnChooseClick() {
    qv::AnimalSearchRequest request;
    request.mode = 1;
    request.activeControl = QStringLiteral("EditTier");
    // A cancelled search returns no hit and leaves the current animal unchanged.
    if (const auto hit = m_services.searchAnimal(request, this)) setAnimal(hit->number);
}

// Ranks all partners under the current filters and fills the grid with the top rows, each with its
// rank, name, birth date, exact inbreeding and quick figure.
void TFormMateRanking::BitBtnRankClick() {
    // Without a chosen animal there is nothing to rank.
    if (m_animal <= 0) return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Grid->setRowCount(0);
    try {
        QElapsedTimer timer;
        timer.start();
        qv::RegisterKinship kinship(m_services.database());
        qv::MateFilter filter;
        filter.sameBreed = CheckBreed->isChecked();
        filter.aliveOnly = CheckAlive->isChecked();
        // Only checked or non-zero filters are set; unset fields of MateFilter keep their
        // defaults.
        if (ComboStatus->currentData().toInt() > 0) filter.status = ComboStatus->currentData().toInt();
        if (SpinMinAge->value() > 0) filter.minAge = SpinMinAge->value();
        if (SpinMaxAge->value() > 0) filter.maxAge = SpinMaxAge->value();
        const std::vector<qv::MateCandidate> ranked = kinship.rankMates(m_animal, filter);
        // With limit 50 and 12 candidates 12 rows are shown; with 200 candidates 50 are shown;
        // limit 0 shows all of them.
        const int shown =
            SpinLimit->value() > 0 ? qMin<int>(SpinLimit->value(), int(ranked.size())) : int(ranked.size());
        // The quick figure for the rows shown, as the animal window gives it.
        qv::StoragePedigreeSource source(m_services.database());
        // The quick-figure engine reads the pedigree through StoragePedigreeSource and gets its
        // message texts from MeldungHolen.
        TFormInzuchtberechnung engine(
            source, [](int n) { return qv::MeldungHolen(n); }, QLocale());
        // Messages from the engine are dropped so a failing pair does not raise a dialog inside
        // the loop.
        engine.message = [](qv::MessageKind, const QString&) {};
        const int generations = m_services.settings().InzuchtStdgenerationen;
        Grid->setRowCount(shown);
        for (int r = 0; r < shown; ++r) {
            const qv::MateCandidate& c = ranked[r];
            const qv::KinshipAnimal* a = kinship.animal(c.number);
            // The chosen animal is the father when male, else the mother; the candidate fills the
            // other place.
            const int father = m_male ? m_animal : c.number, mother = m_male ? c.number : m_animal;
            // When Berechne fails the quick-figure cell stays empty.
            const QString quick = engine.Berechne(0, father, mother, generations, false)
                                      ? engine.Inzuchtkoeffizientkurz
                                      : QString();
            const QStringList cells{QString::number(r + 1), c.name,
                                    a ? qv::Field::dateText(a->born) : QString(),
                                    qv::exactInbreedingText(c.exact), quick};
            for (int col = 0; col < kColumnCount; ++col) {
                auto* item = new QTableWidgetItem(cells[col]);
                // Every column but the name is right-aligned.
                if (col != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Each item of the row carries the partner's number; BitBtnMatingClick reads it
                // from column 1.
                item->setData(Qt::UserRole, c.number);
                Grid->setItem(r, col, item);
            }
        }
        // Selecting the first row lets "Verpaarung berechnen" work at once.
        if (shown) Grid->selectRow(0);
        // The count is of all ranked partners, not the shown rows, and the time includes the quick
        // figures.
        LabelResult->setText(m_services.text(TagResult, QStringLiteral("%1 mögliche Partner, %2 ms"))
                                 .arg(ranked.size())
                                 .arg(timer.elapsed()));
    } catch (const std::invalid_argument& e) {
        LabelResult->setText(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        m_services.storageError(e, QStringLiteral("catstamm"), this);
    }
    // Reached after either handler as well, so the busy cursor is restored after a caught error
    // too.
    QApplication::restoreOverrideCursor();
}

// Sends the selected row's partner and the chosen animal, ordered by sex, to the inbreeding window
// and starts its calculation there.
void TFormMateRanking::BitBtnMatingClick() {
    const int row = Grid->currentRow();
    // Needs a current row that has an item in the name column, which holds the partner's number
    // and name.
    if (row < 0 || !Grid->item(row, 1)) return;
    const int partner = Grid->item(row, 1)->data(Qt::UserRole).toInt();
    auto* dialog =
        qobject_cast<TFormInzuchtgrad*>(m_services.openWindow(QLatin1String(TFormInzuchtgrad::WindowName)));
    // Nothing is changed while that window is still computing, so a running calculation keeps its
    // pair.
    if (!dialog || dialog->isComputing()) return;
    dialog->setCalculationMode(1);
    // Numbers and names are set for father and mother alike by m_male, so the pair matches the one
    // used for the quick figure.
    dialog->SatznummerVater = m_male ? m_animal : partner;
    dialog->SatznummerMutter = m_male ? partner : m_animal;
    dialog->Vatername->setText(m_male ? EditAnimal->text() : Grid->item(row, 1)->text());
    dialog->Muttername->setText(m_male ? Grid->item(row, 1)->text() : EditAnimal->text());
    dialog->BitBtnBerechnungClick();
}
