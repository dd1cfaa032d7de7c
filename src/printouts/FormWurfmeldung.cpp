/*
 * Builds the litter registration dialog, fills it once from the register and prints whatever its
 * boxes hold at the moment of a click. The constructor creates every edit box through one helper
 * that records it in m_edits under its object name. fill() and values() then reach the litter,
 * father and mother boxes by composed names such as "EditVaterChip" rather than through members.
 * Parent rows come from the ParentFields table, and parentValue() maps the same name suffixes onto
 * RegistrationParent members, so a row added to one table needs its entry in the other. The puppy
 * grid is read back row by row on each print or preview, so every change the user made is printed.
 */
#include "FormWurfmeldung.h"

#include "LitterRegistrationReport.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/Translator.h"
#include "register/LitterPrintouts.h"
#include "storage/Catalogue.h"
#include "storage/TableNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qv::registrationtags;

namespace {

// Passed to the help service by the Hilfe button.
constexpr int HelpTopic = 7400;
constexpr int GridRows = 10; // the grid shows at least this many rows, and every puppy

// One row of a parent's group: the label text, its translation tag and the name suffix that
// parentValue() also knows.
struct FieldSpec {
    const char* label;
    int tag;
    const char* name; // the box is "Edit" + prefix + name
};

// Both parents walk this list in this order. The constructor leaves out Fax for the father and
// Mitgl.Nr. for the mother, so each parent gets twelve boxes. fill() and values() skip the absent
// ones because edit() finds no box for them.
const FieldSpec ParentFields[] = {
    {"Name", TagName, "Name"},
    {"Rasse", TagBreed, "Rasse"},
    {"Farbe", TagColour, "Farbe"},
    {"Zuchtb.-Nr.", TagStudBook, "Zuchtbuch"},
    {"Geb.Dat.", TagBorn, "GebDat"},
    {"Chip-Nr.", TagChip, "Chip"},
    {"Besitzer", TagOwner, "Besitzer"},
    {"Straße", TagStreet, "Strasse"},
    {"Plz/Ort", TagTown, "PlzOrt"},
    {"Telefon", TagPhone, "Telefon"},
    {"Fax", TagFax, "Fax"}, // the mother only
    {"Zwinger-Nr.", TagKennelNumber, "ZwingerNr"},
    {"Mitgl.Nr.", TagMemberNumber, "MitglNr"}, // the father only
};

// Returns a pointer to the member of p named by a ParentFields suffix, or nullptr for a name not
// in the map. fill() and values() dereference it directly, which holds because every ParentFields
// name has an entry here.
QString* parentValue(qv::RegistrationParent& p, const QString& name) {
    // Built once on the first call; each value is a pointer to a QString member, applied to p with
    // .* below.
    static const QMap<QString, QString qv::RegistrationParent::*> members{
        {QStringLiteral("Name"), &qv::RegistrationParent::name},
        {QStringLiteral("Rasse"), &qv::RegistrationParent::breed},
        {QStringLiteral("Farbe"), &qv::RegistrationParent::colour},
        {QStringLiteral("Zuchtbuch"), &qv::RegistrationParent::studBook},
        {QStringLiteral("GebDat"), &qv::RegistrationParent::born},
        {QStringLiteral("Chip"), &qv::RegistrationParent::chip},
        {QStringLiteral("Besitzer"), &qv::RegistrationParent::owner},
        {QStringLiteral("Strasse"), &qv::RegistrationParent::street},
        {QStringLiteral("PlzOrt"), &qv::RegistrationParent::town},
        {QStringLiteral("Telefon"), &qv::RegistrationParent::phone},
        {QStringLiteral("Fax"), &qv::RegistrationParent::fax},
        {QStringLiteral("ZwingerNr"), &qv::RegistrationParent::kennelNumber},
        {QStringLiteral("MitglNr"), &qv::RegistrationParent::memberNumber}};
    const auto it = members.constFind(name);
    return it == members.cend() ? nullptr : &(p.*(*it));
}

const char* const LitterFields[][2] = {{"Deckdatum", "Deckdatum"},
                                       {"Geburtsdatum", "Geburtsdatum"},
                                       {"Jungtiere m./w.", "Anzahl"},
                                       {"Mitgliedsnummer", "Mitgliedsnummer"},
                                       {"Zwingername", "Zwingername"}};
const int LitterTags[] = {TagMating, TagBirth, TagCount, TagMembership, TagKennel};

} // namespace

TformWurfmeldung::TformWurfmeldung(qv::ProgramServices& services, QWidget* parent, qint64 litter)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("FormWurfmeldung"));
    qv::setTag(this, TagCaption);
    setWindowTitle(QStringLiteral("Wurfmeldung"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto makeEdit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit") + name);
        m_edits.insert(e->objectName(), e);
        return e;
    };
    auto makeLabel = [this](const char* text, int tag, const QString& name, QLineEdit* buddy) {
        auto* l = qv::tagged(new QLabel(QString::fromUtf8(text), this), tag);
        l->setObjectName(QStringLiteral("Label") + name);
        l->setBuddy(buddy);
        return l;
    };

    // The litter.
    auto* litterBox = new QGridLayout;
    // Five litter fields in a grid of three columns: field i goes to column i % 3, its label to
    // row i / 3 * 2 and its box to the row below. So fields 0 to 2 take rows 0 and 1, and fields 3
    // and 4 (member number and kennel name) take rows 2 and 3.
    for (int i = 0; i < 5; ++i) {
        const QString name = QLatin1String(LitterFields[i][1]);
        QLineEdit* e = makeEdit(name);
        QLabel* l = makeLabel(LitterFields[i][0], LitterTags[i], name, e);
        litterBox->addWidget(l, i / 3 * 2, i % 3);
        litterBox->addWidget(e, i / 3 * 2 + 1, i % 3);
    }
    // The labels are found by the name makeLabel gave them ("Label" + name); only these two date
    // labels get the click filter.
    LabelDeckdatum = findChild<QLabel*>(QStringLiteral("LabelDeckdatum"));
    LabelGeburtsdatum = findChild<QLabel*>(QStringLiteral("LabelGeburtsdatum"));
    LabelDeckdatum->installEventFilter(this);
    LabelGeburtsdatum->installEventFilter(this);
    layout->addLayout(litterBox);

    // Father and mother side by side.
    auto* parents = new QHBoxLayout;
    // false first, so the father's group is added first and stands on the left.
    for (const bool mother : {false, true}) {
        auto* group =
            qv::tagged(new QGroupBox(mother ? QStringLiteral("Mutter") : QStringLiteral("Vater"), this),
                       mother ? TagMother : TagFather);
        group->setObjectName(mother ? QStringLiteral("GroupMutter") : QStringLiteral("GroupVater"));
        auto* g = new QGridLayout(group);
        int row = 0;
        for (const FieldSpec& f : ParentFields) {
            // The father has no fax box and the mother no member number box, matching the cells
            // the printed form gives each parent.
            if ((f.tag == TagFax && !mother) || (f.tag == TagMemberNumber && mother)) continue;
            const QString name =
                (mother ? QStringLiteral("Mutter") : QStringLiteral("Vater")) + QLatin1String(f.name);
            QLineEdit* e = makeEdit(name);
            // The mother's owner box shows the value read from the register but cannot be edited,
            // while the father's can.
            if (mother && f.tag == TagOwner) e->setReadOnly(true);
            g->addWidget(makeLabel(f.label, f.tag, name, e), row, 0);
            g->addWidget(e, row++, 1);
        }
        parents->addWidget(group);
    }
    layout->addLayout(parents);

    // The puppies.
    layout->addWidget(
        qv::tagged(new QLabel(QStringLiteral("Jungtiere"), this), TagPuppies, "LabelJungtiere"));
    // Starts with GridRows empty rows for typing; fill() raises the count when the litter has more
    // puppies.
    GridJungtiere = new QTableWidget(GridRows, 5, this);
    GridJungtiere->setObjectName(QStringLiteral("GridJungtiere"));
    const int headerTags[] = {TagPuppyName, TagSex, TagBreed, TagEyes, TagCoat};
    const char* const headers[] = {"Name max 24 Zeichen", "Geschl.", "Rasse", "Augenfarbe",
                                   "Fellfarbe und Zeichnung"};
    QStringList headerTexts;
    // Each header text is looked up by its tag, with the German text passed along.
    for (int i = 0; i < 5; ++i)
        headerTexts << m_services.text(headerTags[i], QString::fromUtf8(headers[i]));
    GridJungtiere->setHorizontalHeaderLabels(headerTexts);
    GridJungtiere->horizontalHeader()->setStretchLastSection(true);
    // The fifth column gets no width here; it stretches over the remaining space.
    for (const auto& [column, width] :
         {std::pair{0, 200}, std::pair{1, 80}, std::pair{2, 160}, std::pair{3, 100}})
        GridJungtiere->setColumnWidth(column, width);
    // Leaves room for about six rows before the grid has to scroll.
    GridJungtiere->setMinimumHeight(GridJungtiere->verticalHeader()->defaultSectionSize() * 6);
    layout->addWidget(GridJungtiere, 1);

    // The buttons.
    auto* buttons = new QGridLayout;
    auto button = [this](const char* text, int tag, const char* name) {
        return qv::tagged(new QPushButton(QString::fromUtf8(text), this), tag, name);
    };
    ButtonDrucken = button("&Drucken", TagPrint, "ButtonDrucken");
    ButtonDruckvorschau = button("&Druckvorschau", TagPreview, "ButtonDruckvorschau");
    ButtonDruckvorschauDEKZV = button("Druckvorschau 1. DEKZV", TagPreviewDekzv, "ButtonDruckvorschauDEKZV");
    ButtonDruckenDEKZV = button("Drucken 1. DEKZV", TagPrintDekzv, "ButtonDruckenDEKZV");
    ButtonDruckenDRU = button("Drucken D.R.U.", TagPrintDru, "ButtonDruckenDRU");
    ButtonDruckvorschauDRU = button("Druckvorschau D.R.U.", TagPreviewDru, "ButtonDruckvorschauDRU");
    ButtonZurueck = button("&Zurück", TagClose, "ButtonZurueck");
    ButtonHilfe = button("&Hilfe", TagHelp, "ButtonHilfe");
    buttons->addWidget(ButtonDrucken, 0, 0);
    buttons->addWidget(ButtonDruckvorschau, 1, 0);
    buttons->addWidget(ButtonDruckenDEKZV, 0, 1);
    buttons->addWidget(ButtonDruckvorschauDEKZV, 1, 1);
    buttons->addWidget(ButtonDruckenDRU, 0, 2);
    buttons->addWidget(ButtonDruckvorschauDRU, 1, 2);
    buttons->setColumnStretch(3, 1);
    buttons->addWidget(ButtonHilfe, 0, 4);
    buttons->addWidget(ButtonZurueck, 1, 4);
    layout->addLayout(buttons);
    using qv::registrationforms::Dekzv;
    using qv::registrationforms::Dru;
    using qv::registrationforms::General;
    // Each pair prints or previews the same values and differs only in the form number: General,
    // Dekzv or Dru.
    connect(ButtonDrucken, &QPushButton::clicked, this, [this] { print(General); });
    connect(ButtonDruckvorschau, &QPushButton::clicked, this, [this] { preview(General); });
    connect(ButtonDruckenDEKZV, &QPushButton::clicked, this, [this] { print(Dekzv); });
    connect(ButtonDruckvorschauDEKZV, &QPushButton::clicked, this, [this] { preview(Dekzv); });
    connect(ButtonDruckenDRU, &QPushButton::clicked, this, [this] { print(Dru); });
    connect(ButtonDruckvorschauDRU, &QPushButton::clicked, this, [this] { preview(Dru); });
    // Closing also frees the dialog because of WA_DeleteOnClose.
    connect(ButtonZurueck, &QPushButton::clicked, this, &QWidget::close);
    connect(ButtonHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(HelpTopic, this); });

    m_services.translate(this);

    // The form from the register: the animal window's pending input first.
    if (qv::AnimalWindow* animals = m_services.animalWindow()) animals->postInput();
    // The animal window's current animal is taken as the female.
    const int female = m_services.currentAnimal();
    // A litter of 0 or less is asked from qv::shownLitter. If that is still not positive,
    // readLitterRegistration picks her latest litter.
    if (litter <= 0) litter = qv::shownLitter(m_services);
    // The wait cursor is restored after the try block, both when reading succeeds and when it
    // throws a std::exception.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        qv::LitterRegistrationOptions o;
        o.english = !m_services.german();
        // Without global data no composed title is set, and the mother's name is shown alone.
        if (TDatenGlobal* global = m_services.globalData())
            o.composedTitle = [global](qint64 animal) { return global->GetTitel(int(animal)); };
        // A female of 0 or less, or one not in the register, leaves every box empty, but the club
        // name is still read.
        if (female > 0)
            if (const auto data = qv::readLitterRegistration(m_services.database(), female, litter, o))
                fill(*data);
        // The club name heads the general form only; the clubs' forms print their own names.
        m_club = qv::ownClubName(m_services.database());
    } catch (const std::exception& e) {
        // A storage error is reported against the litter book's file, and the dialog still opens
        // with whatever was filled before the error.
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::wurfbuch), this);
    }
    QGuiApplication::restoreOverrideCursor();
    // At least 900 by 720 pixels, larger when the layout asks for more.
    resize(sizeHint().expandedTo(QSize(900, 720)));
}

// nullptr for a name never created, such as "EditVaterFax", since QMap::value returns a
// default-constructed pointer.
QLineEdit* TformWurfmeldung::edit(const QString& name) const {
    return m_edits.value(name);
}

void TformWurfmeldung::fill(const qv::LitterRegistration& d) {
    edit(QStringLiteral("EditDeckdatum"))->setText(d.mating);
    edit(QStringLiteral("EditGeburtsdatum"))->setText(d.birth);
    edit(QStringLiteral("EditAnzahl"))->setText(d.count);
    edit(QStringLiteral("EditMitgliedsnummer"))->setText(d.membership);
    edit(QStringLiteral("EditZwingername"))->setText(d.kennel);
    for (const bool mother : {false, true}) {
        // A copy, because parentValue needs a non-const parent.
        qv::RegistrationParent p = mother ? d.mother : d.father;
        const QString prefix =
            QStringLiteral("Edit") + (mother ? QStringLiteral("Mutter") : QStringLiteral("Vater"));
        for (const FieldSpec& f : ParentFields)
            if (QLineEdit* e = edit(prefix + QLatin1String(f.name))) {
                e->setText(*parentValue(p, QLatin1String(f.name)));
                e->setCursorPosition(0); // a long value shows its beginning
            }
    }
    // Example: a litter of 12 gets 12 rows, while one of 4 keeps 10 rows with rows 4 to 9 empty.
    GridJungtiere->setRowCount(std::max<int>(GridRows, d.puppies.size()));
    for (int row = 0; row < d.puppies.size(); ++row) {
        const qv::RegistrationPuppy& puppy = d.puppies[row];
        const QString cells[] = {puppy.name, puppy.sex, puppy.breed, puppy.eyes, puppy.colour};
        for (int col = 0; col < 5; ++col)
            GridJungtiere->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
}

qv::LitterRegistration TformWurfmeldung::values() const {
    qv::LitterRegistration d;
    d.mating = edit(QStringLiteral("EditDeckdatum"))->text();
    d.birth = edit(QStringLiteral("EditGeburtsdatum"))->text();
    d.count = edit(QStringLiteral("EditAnzahl"))->text();
    d.membership = edit(QStringLiteral("EditMitgliedsnummer"))->text();
    d.kennel = edit(QStringLiteral("EditZwingername"))->text();
    for (const bool mother : {false, true}) {
        // A reference, so the writes through parentValue land in d.
        qv::RegistrationParent& p = mother ? d.mother : d.father;
        const QString prefix =
            QStringLiteral("Edit") + (mother ? QStringLiteral("Mutter") : QStringLiteral("Vater"));
        // The father's Fax and the mother's MitglNr have no box, so they stay empty in the result.
        for (const FieldSpec& f : ParentFields)
            if (QLineEdit* e = edit(prefix + QLatin1String(f.name)))
                *parentValue(p, QLatin1String(f.name)) = e->text();
    }
    // Rows the user left empty are not printed.
    for (int row = 0; row < GridJungtiere->rowCount(); ++row) {
        QString cells[5];
        // A row counts when any of its five cells holds non-blank text. Example: a row with only a
        // sex typed is printed, a row of spaces is not. Blank rows in between are dropped, so the
        // printed numbering closes up.
        bool any = false;
        for (int col = 0; col < 5; ++col) {
            // Cells never typed into have no item, hence the null check.
            const QTableWidgetItem* item = GridJungtiere->item(row, col);
            cells[col] = item ? item->text() : QString();
            any = any || !cells[col].trimmed().isEmpty();
        }
        if (any) d.puppies << qv::RegistrationPuppy{cells[0], cells[1], cells[2], cells[3], cells[4]};
    }
    return d;
}

// values() is taken at the click, so changes made after opening are printed; m_club only heads the
// general form.
void TformWurfmeldung::print(int form) {
    m_services.printDirect(
        qv::litterRegistrationReport(values(), form, m_club, qv::litterReportOptions(m_services)).layout());
}

void TformWurfmeldung::preview(int form) {
    m_services.preview(
        qv::litterRegistrationReport(values(), form, m_club, qv::litterReportOptions(m_services)).layout(),
        this);
}

bool TformWurfmeldung::eventFilter(QObject* watched, QEvent* event) {
    // Clicking the labels of the two dates moves the focus to their boxes.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == LabelDeckdatum || watched == LabelGeburtsdatum)) {
        // The press is consumed, so the label does nothing further with it.
        static_cast<QLabel*>(watched)->buddy()->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
