/*
 * Shows a kennel register in a record window: a field page and a grid page over the kennels table,
 * and a gallery over the entries table for a kennel's animal categories. The same class serves the
 * shared register and, through TFormZwingerregisterPrivat, a private one; that flag picks the
 * tables, the help topic, whether tables are created on demand and how buttons and picture marks
 * show. m_dataEntry is fixed once in the constructor and decides whether both tables are writable.
 * The data source's dataChanged refreshes the category buttons, homepage link and gallery;
 * mayClose finishes gallery and pending edits before closing the tables.
 */
#include "FormZwingerregister.h"

#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/AddressLinks.h"
#include "office/KennelGallery.h"
#include "office/ZwinSuchDlg.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/StorageError.h"
#include "storage/Table.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using qv::MessageService;
namespace kennel = qv::kennel;

namespace {

// The values run on from 6100 in declaration order, so TagFormPrivate is 6129. TagNavigator is
// pinned at 6180 outside that run, so a member added above it shifts the tags up to TagFormPrivate
// but not the navigator's.
enum Tag {
    TagForm = 6100,
    TagPageFields,
    TagPageTable,
    TagKennel,
    TagBreed,
    TagBreeder,
    TagStreet,
    TagPostcodeCity,
    TagCountry,
    TagColours,
    TagClub,
    TagPhone,
    TagFax,
    TagEmail,
    TagHomepage,
    TagMobile,
    TagStudMales,
    TagBreedingFemales,
    TagYoungAnimals,
    TagCopyAddress,
    TagWriteMail,
    TagAdd,
    TagUndo,
    TagDelete,
    TagSearch,
    TagHelp,
    TagClose,
    TagSort,
    TagAnimals,
    TagFormPrivate,
    TagNavigator = 6180, // hints 6181-6194
};

// BitBtnHilfeClick picks one of the two help topics by m_private; the Msg numbers are passed to
// services().message.
constexpr int HelpShared = 20;
constexpr int HelpPrivate = 25;
constexpr int MsgCannotOpen = 11;
constexpr int MsgDelete = 28;
constexpr int MsgSave = 29;
constexpr int MsgCopied = 172;
constexpr int MsgBreederExists = 173;

// The small picture shown beside a category that has a photo.
QPixmap pictureMark() {
    // The frame is drawn at half-pixel offsets so its one-pixel antialiased outline lands on whole
    // pixels of the 22×16 map; a filled circle and a polygon follow over it.
    QPixmap pm(22, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 225, 245));
    p.drawRect(QRectF(0.5, 0.5, 21, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(16, 5), 2.5, 2.5);
    p.setBrush(QColor(70, 140, 70));
    p.drawPolygon(
        QPolygonF({QPointF(1, 15), QPointF(8, 6), QPointF(13, 11), QPointF(16, 8), QPointF(21, 15)}));
    return pm;
}

} // namespace

// The shared register, judged by the process's own command-line arguments.
TFormZwingerregister::TFormZwingerregister(qv::ProgramServices& services, QWidget* parent)
    : TFormZwingerregister(services, false, QCoreApplication::arguments(), parent) {}

// The shared register, judged by the arguments the caller passes instead of the process's own.
TFormZwingerregister::TFormZwingerregister(qv::ProgramServices& services, const QStringList& arguments,
                                           QWidget* parent)
    : TFormZwingerregister(services, false, arguments, parent) {}

// m_tables is chosen in the initialiser list because the tables below are made from it. For the
// private register m_dataEntry is always true.
TFormZwingerregister::TFormZwingerregister(qv::ProgramServices& services, bool privateRegister,
                                           const QStringList& arguments, QWidget* parent)
    : qv::RecordWindow(services, parent), m_private(privateRegister),
      m_tables(privateRegister ? kennel::RegisterTables::privateRegister()
                               : kennel::RegisterTables::shared()) {
    // The shared register is decided once: editable only when the program was started for data entry.
    m_dataEntry = m_private || kennel::dataEntryRequested(arguments);
    setObjectName(m_private ? QStringLiteral("FormZwingerregisterPrivat")
                            : QStringLiteral("FormZwingerregister"));
    setCaption(m_private ? QStringLiteral("Zwingerregister Privat") : QStringLiteral("Zwingerregister"));
    qv::setTag(this, m_private ? TagFormPrivate : TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    qv::Database& db = services.database();
    m_kennels = std::make_unique<qv::Table>(db, m_tables.kennels);
    m_entries = std::make_unique<qv::Table>(db, m_tables.entries);
    // Read-only is set before the tables open in openTables.
    m_kennels->setReadOnly(!m_dataEntry);
    m_entries->setReadOnly(!m_dataEntry);

    // The order matters: build creates the widgets that connectKennelEvents, translate and
    // setSortChoices use, and the sort list is filled after translation.
    build();
    connectKennelEvents();
    services.translate(this);
    setSortChoices();
    // Setting the index from code does not emit activated, so no sorting runs here; the first
    // sortBy(0) comes from openTables once the table is open.
    ComboBox1->setCurrentIndex(0);
    setEditingButtonsVisible(m_dataEntry);
    // Only the shared register in data entry shows the gallery's entry buttons from the start; the
    // private register switches them on in CategoryClick.
    m_gallery->setEntryButtonsVisible(m_dataEntry && !m_private);
    openTables();

    // Fits the window to the client size the services report, or uses 980×620 when they report
    // none.
    if (const std::optional<QSize> s = services.clientSize())
        resize(s->width() - 7, s->height() - 59);
    else
        resize(980, 620);
    // Paired with showAnimalList(true) in mayClose under the same setting.
    if (services.settings().Anzeigen) services.showAnimalList(false);
    // Runs after openTables, so the category buttons and the link show the first kennel's state.
    updateCategories();
    showHomepage();
}

TFormZwingerregister::~TFormZwingerregister() {
    // The tables close before the widgets that show them go; the window no longer reacts to them.
    QObject::disconnect(dataSource(), nullptr, this, nullptr);
    for (qv::Table* t : {m_kennels.get(), m_entries.get()}) {
        QObject::disconnect(t, nullptr, this, nullptr);
        // The callbacks are cleared as well as the signals, because closing the tables in the
        // resets below could still call them.
        t->beforePost = nullptr;
        t->onNewRecord = nullptr;
    }
    // The search dialog was given m_tables and this window and goes before the tables.
    m_search.reset();
    m_kennels.reset();
    m_entries.reset();
}

// Passes no arguments, since the private register always allows data entry.
TFormZwingerregisterPrivat::TFormZwingerregisterPrivat(qv::ProgramServices& services, QWidget* parent)
    : TFormZwingerregister(services, true, {}, parent) {}

// ---------------------------------------------------------------------------------------------------
// building

void TFormZwingerregister::build() {
    // The kennels table becomes the record table before any editor, grid or navigator below is
    // made from dataSource() or navigator().
    setRecordTable(m_kennels.get());

    auto* sortLabel = new QLabel(QStringLiteral("&Sortierung"), this);
    qv::setTag(sortLabel, TagSort);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    sortLabel->setBuddy(ComboBox1);
    // activated fires only on a choice made by the user, so setCurrentIndex from code never
    // re-sorts.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

    const auto button = [this](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnSuche = button(QStringLiteral("&Suche"), TagSearch, "BitBtnSuche");
    connect(BitBtnSuche, &QPushButton::clicked, this, [this] { BitBtnSucheClick(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* fields = fieldsPage();
    QWidget* table = tablePage();
    PageControl1->addTab(fields, QStringLiteral("&Felder"));
    PageControl1->addTab(table, QStringLiteral("&Tabelle"));
    qv::setTag(fields, TagPageFields);
    qv::setTag(table, TagPageTable);
    watchPages(PageControl1);

    m_gallery = new KennelGallery(services(), *m_entries, this);
    connect(m_gallery->BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckGalerieClick(); });
    // Index 0 is the tab pages and index 1 the gallery; galleryOpen compares against the gallery.
    Stack = new QStackedWidget(this);
    Stack->addWidget(PageControl1);
    Stack->addWidget(m_gallery);

    TDBNavigatorSpec* nav = navigator();
    qv::setTag(nav, TagNavigator);
    nav->setFixedHeight(26);
    BitBtnHinzufuegen = button(QStringLiteral("H&inzufügen"), TagAdd, "BitBtnHinzufuegen");
    BitBtnRueckgaengig = button(QStringLiteral("R&ückgängig"), TagUndo, "BitBtnRueckgaengig");
    BitBtnLoeschen = button(QStringLiteral("L&öschen"), TagDelete, "BitBtnLoeschen");
    BitBtnHilfe = button(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe");
    BitBtnEnde = button(QStringLiteral("&Zurück"), TagClose, "BitBtnEnde");
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { BitBtnHinzufuegenClick(); });
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, [this] { BitBtnLoeschenClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnEnde, &QPushButton::clicked, this, [this] { close(); });
    setEditButtons({BitBtnRueckgaengig});

    auto* top = new QHBoxLayout;
    top->addWidget(sortLabel);
    top->addWidget(ComboBox1);
    top->addSpacing(12);
    top->addWidget(BitBtnSuche);
    top->addStretch();
    auto* bar = new QHBoxLayout;
    bar->addWidget(nav);
    bar->addSpacing(10);
    for (QPushButton* b : {BitBtnHinzufuegen, BitBtnRueckgaengig, BitBtnLoeschen})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(BitBtnHilfe);
    bar->addWidget(BitBtnEnde);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(Stack, 1);
    l->addLayout(bar);
}

QWidget* TFormZwingerregister::fieldsPage() {
    auto* page = new QWidget;
    qv::FieldEditors f(services(), dataSource(), page);
    DBEditZwinger = f.edit(QStringLiteral("Zwinger"), QStringLiteral("DBEditZwinger"));
    qv::DBEdit* breed = f.edit(QStringLiteral("Rasse"), QStringLiteral("DBEditRasse"));
    qv::DBEdit* breeder = f.edit(QStringLiteral("Züchter"), QStringLiteral("DBEditZuechter"));
    qv::DBEdit* street = f.edit(QStringLiteral("Strasse"), QStringLiteral("DBEditStrasse"));
    qv::DBEdit* postcode = f.edit(QStringLiteral("PLZ"), QStringLiteral("DBEditPLZ"));
    qv::DBEdit* city = f.edit(QStringLiteral("Ort"), QStringLiteral("DBEditOrt"));
    qv::DBEdit* land = f.edit(QStringLiteral("Land"), QStringLiteral("DBEditLand"));
    qv::DBEdit* club = f.edit(QStringLiteral("Verein"), QStringLiteral("DBEditVerein"));
    qv::DBEdit* colours = f.edit(QStringLiteral("Zuchtfarbe"), QStringLiteral("DBEditZuchtfarbe"));
    qv::DBEdit* phone = f.edit(QStringLiteral("Telefon"), QStringLiteral("DBEditTelefon"));
    qv::DBEdit* fax = f.edit(QStringLiteral("Telefax"), QStringLiteral("DBEditTelefax"));
    qv::DBEdit* mobile = f.edit(QStringLiteral("Handy"), QStringLiteral("DBEditHandy"));
    qv::DBEdit* email = f.edit(QStringLiteral("EMail"), QStringLiteral("DBEditEMail"));
    qv::DBEdit* homepage = f.edit(QStringLiteral("Homepage"), QStringLiteral("DBEditHomepage"));
    postcode->setMaximumWidth(70);

    BitBtnEMail = new QPushButton(QStringLiteral("E-Mail schreiben"), page);
    BitBtnEMail->setObjectName(QStringLiteral("BitBtnEMail"));
    qv::setTag(BitBtnEMail, TagWriteMail);
    connect(BitBtnEMail, &QPushButton::clicked, this, [this] { BitBtnEMailClick(); });
    // A single space, the same text showHomepage sets when there is no homepage.
    LabelHome = new QLabel(QStringLiteral(" "), page);
    LabelHome->setObjectName(QStringLiteral("LabelHome"));
    LabelHome->setTextFormat(Qt::RichText);
    LabelHome->setCursor(Qt::PointingHandCursor);
    // The link's target "#" is ignored; LabelHomeClick reads the Homepage field again.
    connect(LabelHome, &QLabel::linkActivated, this, [this] { LabelHomeClick(); });
    // Typing in the homepage field updates the link at once, before any post.
    connect(homepage, &QLineEdit::textChanged, this, [this] { showHomepage(); });

    auto* g = new QGridLayout;
    // Columns 1 and 3 hold the editors and take the extra width; the labels sit in columns 0 and
    // 2, and LabelHome and the mail button fill the free cells of column 3.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setHorizontalSpacing(10);
    using Row = qv::FieldEditors::Row;
    auto* place = new QHBoxLayout;
    place->addWidget(postcode);
    place->addWidget(city, 1);
    auto* placeBox = new QWidget(page);
    placeBox->setLayout(place);
    place->setContentsMargins(0, 0, 0, 0);
    qv::FieldEditors::addRow(
        g, 0,
        {Row{f.label(QStringLiteral("&Zwinger"), TagKennel, DBEditZwinger), DBEditZwinger},
         Row{f.label(QStringLiteral("&Telefon"), TagPhone, phone), phone}});
    qv::FieldEditors::addRow(g, 1,
                             {Row{f.label(QStringLiteral("&Rasse"), TagBreed, breed), breed},
                              Row{f.label(QStringLiteral("Tele&fax"), TagFax, fax), fax}});
    qv::FieldEditors::addRow(g, 2,
                             {Row{f.label(QStringLiteral("Z&üchter"), TagBreeder, breeder), breeder},
                              Row{f.label(QStringLiteral("H&andy"), TagMobile, mobile), mobile}});
    qv::FieldEditors::addRow(g, 3,
                             {Row{f.label(QStringLiteral("S&traße"), TagStreet, street), street},
                              Row{f.label(QStringLiteral("&E-Mail"), TagEmail, email), email}});
    // The label's buddy is the postcode editor, but the cell holds placeBox with postcode and city
    // side by side.
    qv::FieldEditors::addRow(g, 4,
                             {Row{f.label(QStringLiteral("&PLZ / Ort"), TagPostcodeCity, postcode), placeBox},
                              Row{f.label(QStringLiteral("H&omepage"), TagHomepage, homepage), homepage}});
    qv::FieldEditors::addRow(g, 5, {Row{f.label(QStringLiteral("&Land"), TagCountry, land), land}});
    g->addWidget(LabelHome, 5, 3);
    qv::FieldEditors::addRow(g, 6, {Row{f.label(QStringLiteral("&Verein"), TagClub, club), club}});
    auto* mail = new QHBoxLayout;
    mail->addStretch();
    mail->addWidget(BitBtnEMail);
    g->addLayout(mail, 6, 3);
    qv::FieldEditors::addRow(g, 7,
                             {Row{f.label(QStringLiteral("Zucht&farbe"), TagColours, colours), colours, 3}});

    auto* animals = new QGroupBox(QStringLiteral("Zuchttiere"), page);
    animals->setObjectName(QStringLiteral("GroupBoxZuchttiere"));
    qv::setTag(animals, TagAnimals);
    auto* a = new QHBoxLayout(animals);
    // The marker label is returned through mark, so updateCategories can later show or hide it for
    // its category.
    const auto category = [&](const QString& text, int tag, const char* name, const char* marker,
                              QLabel*& mark) {
        auto* b = new QPushButton(text, animals);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        b->setMinimumWidth(130);
        mark = new QLabel(animals);
        mark->setObjectName(QString::fromLatin1(marker));
        mark->setPixmap(pictureMark());
        mark->setFixedSize(24, 18);
        mark->setToolTip(QStringLiteral("Bild"));
        a->addWidget(b);
        a->addWidget(mark);
        a->addSpacing(16);
        return b;
    };
    ButtonDeckkater = category(QStringLiteral("&Deckkater"), TagStudMales, "ButtonDeckkater",
                               "ImageDeckkater", MarkerDeckkater);
    ButtonZuchtkatze = category(QStringLiteral("Z&uchtkatze"), TagBreedingFemales, "ButtonZuchtkatze",
                                "ImageZuchtkatze", MarkerZuchtkatze);
    ButtonJungtiere = category(QStringLiteral("&Jungtiere"), TagYoungAnimals, "ButtonJungtiere",
                               "ImageJungtiere", MarkerJungtiere);
    a->addStretch();
    // Each button passes its category constant; CategoryClick maps it back to the button for the
    // gallery heading.
    connect(ButtonDeckkater, &QPushButton::clicked, this, [this] { CategoryClick(kennel::StudMale); });
    connect(ButtonZuchtkatze, &QPushButton::clicked, this, [this] { CategoryClick(kennel::BreedingFemale); });
    connect(ButtonJungtiere, &QPushButton::clicked, this, [this] { CategoryClick(kennel::YoungAnimals); });

    ButtonUebernahmeAdresse = new QPushButton(QStringLiteral("Zwinger in Adressendatei übernehmen"), page);
    ButtonUebernahmeAdresse->setObjectName(QStringLiteral("ButtonUebernahmeAdresse"));
    qv::setTag(ButtonUebernahmeAdresse, TagCopyAddress);
    connect(ButtonUebernahmeAdresse, &QPushButton::clicked, this, [this] { ButtonUebernahmeAdresseClick(); });
    auto* copy = new QHBoxLayout;
    copy->addWidget(ButtonUebernahmeAdresse);
    copy->addStretch();

    auto* l = new QVBoxLayout(page);
    l->addLayout(g);
    l->addSpacing(10);
    l->addWidget(animals);
    l->addLayout(copy);
    l->addStretch();
    return page;
}

QWidget* TFormZwingerregister::tablePage() {
    auto* page = new QWidget;
    DBGrid1 = new qv::DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(dataSource());
    // These two columns are computed: each cell calls yesNoColumn with the row's id, and each call
    // runs a categoryMarks query on the entries table.
    qv::DBGridColumn animals(QStringLiteral("Katzeninfo"), QStringLiteral("Zuchttiere"), 75, true);
    animals.text = [this](qint64 id) { return yesNoColumn(id, false); };
    qv::DBGridColumn picture(QStringLiteral("Bild"), QStringLiteral("Bild"), 50, true);
    picture.text = [this](qint64 id) { return yesNoColumn(id, true); };
    DBGrid1->setColumns({
        {QStringLiteral("Zwinger"), QStringLiteral("Zwinger"), 170},
        {QStringLiteral("Rasse"), QStringLiteral("Rasse"), 150},
        {QStringLiteral("Züchter"), QStringLiteral("Züchter"), 160},
        {QStringLiteral("PLZ"), QStringLiteral("PLZ"), 55},
        {QStringLiteral("Ort"), QStringLiteral("Ort"), 120},
        {QStringLiteral("Land"), QStringLiteral("Land"), 95},
        {QStringLiteral("Verein"), QStringLiteral("Verein"), 150},
        {QStringLiteral("Telefon"), QStringLiteral("Telefon"), 110},
        animals,
        picture,
    });
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBGrid1);
    return page;
}

// Returns an empty cell when the entries table is closed or the query throws; unlike
// updateCategories it shows no message.
QString TFormZwingerregister::yesNoColumn(qint64 kennelNumber, bool pictures) const {
    if (!m_entries || !m_entries->isOpen()) return {};
    try {
        const kennel::CategoryMarks marks =
            kennel::categoryMarks(services().database(), m_tables.entries, kennelNumber);
        return kennel::yesNo(pictures ? marks.anyPicture() : marks.anyEntry(), services().languageBase());
    } catch (const std::exception&) {
        return {};
    }
}

void TFormZwingerregister::connectKennelEvents() {
    qv::Table& t = *m_kennels;
    // With the speichern setting off, every post asks first; any answer other than Yes cancels the
    // edit and throws qv::Abort, which stops the post.
    t.beforePost = [this](qv::Table& tab) {
        if (!services().settings().speichern &&
            services().message(MsgSave, MessageService::Kind::Warning,
                               MessageService::Yes | MessageService::No, {}, this) != MessageService::Yes) {
            tab.cancel();
            throw qv::Abort();
        }
    };
    // After each post the kennels table's buffers are flushed; a failure is reported with the
    // table's file name.
    connect(&t, &qv::Table::afterPost, this, [this] {
        try {
            m_kennels->flushBuffers();
        } catch (const std::exception& e) {
            reportStorageError(e, *m_kennels);
        }
    });
    // Each change of the current record refreshes the category buttons and the homepage link, and
    // moves an open gallery to the new kennel.
    connect(dataSource(), &qv::DataSource::dataChanged, this, [this] {
        updateCategories();
        showHomepage();
        if (galleryOpen()) m_gallery->followKennel(currentKennel());
    });
}

// Returns false on any failure. The private register reports it as MsgCannotOpen with the file
// name after a space; the shared register reports the storage error itself.
bool TFormZwingerregister::openTable(qv::Table& table) {
    try {
        // The private register makes its tables when they are first needed.
        if (m_private) kennel::createWhenMissing(services().database(), table.tableName());
        table.open();
        return true;
    } catch (const std::exception& e) {
        if (m_private)
            services().message(MsgCannotOpen, MessageService::Kind::Error, MessageService::Ok,
                               QStringLiteral(" ") + qv::catalogue::fileNameOf(table.tableName()), this);
        else
            reportStorageError(e, table);
        return false;
    }
}

// Entries open first, so kennels' first sort and updateCategories can use them. The range with
// equal bounds {0, 0} limits the entries to the key (0, 0), and 0 is what currentKennel returns
// for no kennel.
void TFormZwingerregister::openTables() {
    if (openTable(*m_entries)) {
        try {
            m_entries->setIndexName(QStringLiteral("ZwingerName"));
            const QVariantList none{0, 0};
            m_entries->setRange(none, none);
        } catch (const std::exception& e) {
            reportStorageError(e, *m_entries);
        }
    }
    // The first sort runs only when the kennels table opened; sortBy checks this too.
    if (openTable(*m_kennels)) sortBy(0);
}

void TFormZwingerregister::setSortChoices() {
    // Keeps the chosen position across a new list, e.g. after a language change; an index of -1
    // becomes 0, and the blocker keeps the rebuild from emitting signals.
    const int current = std::max(0, ComboBox1->currentIndex());
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(kennel::sortChoices(services().languageBase()));
    ComboBox1->setCurrentIndex(current);
}

void TFormZwingerregister::setEditingButtonsVisible(bool visible) {
    for (QPushButton* b : {BitBtnHinzufuegen, BitBtnRueckgaengig, BitBtnLoeschen})
        b->setVisible(visible);
}

void TFormZwingerregister::reportStorageError(const std::exception& e, const qv::Table& table) {
    reportError(e, qv::catalogue::fileNameOf(table.tableName()));
}

// ---------------------------------------------------------------------------------------------------
// state

qint64 TFormZwingerregister::currentKennel() const {
    if (!m_kennels->isOpen() || m_kennels->state() == qv::Table::State::Insert || m_kennels->isEmpty())
        return 0;
    return m_kennels->fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt();
}

bool TFormZwingerregister::galleryOpen() const {
    return Stack->currentWidget() == m_gallery;
}

// Works out, for the current kennel, which category buttons are enabled and which picture marks
// show.
void TFormZwingerregister::updateCategories() {
    const std::array<QPushButton*, kennel::CategoryCount> buttons{ButtonDeckkater, ButtonZuchtkatze,
                                                                  ButtonJungtiere};
    const std::array<QLabel*, kennel::CategoryCount> markers{MarkerDeckkater, MarkerZuchtkatze,
                                                             MarkerJungtiere};
    kennel::CategoryMarks marks;
    // With no kennel or closed entries, marks stays default-constructed.
    const qint64 k = currentKennel();
    if (k && m_entries->isOpen()) {
        try {
            marks = kennel::categoryMarks(services().database(), m_tables.entries, k);
        } catch (const std::exception& e) {
            reportStorageError(e, *m_entries);
        }
    }
    for (int i = 0; i < kennel::CategoryCount; ++i) {
        // Read-only, a category without entries has nothing to show; entering data, every category
        // can be filled.
        buttons[i]->setEnabled(m_dataEntry || marks.entries[i]);
        // The three cases: shared and read-only enables only categories with entries and marks
        // those with pictures; shared in data entry enables all and shows no marks; private
        // enables all and marks those with pictures.
        markers[i]->setVisible((!m_dataEntry || m_private) && marks.pictures[i]);
    }
}

// An empty or blank homepage gives a single space; otherwise the escaped text becomes a link with
// target "#", e.g. "a&b" shows as "a&amp;b".
void TFormZwingerregister::showHomepage() {
    const QString page = m_kennels->isOpen() && !m_kennels->isEmpty()
                             ? m_kennels->fieldByName(QStringLiteral("Homepage")).asString().trimmed()
                             : QString();
    LabelHome->setText(page.isEmpty() ? QStringLiteral(" ")
                                      : QStringLiteral("<a href=\"#\">%1</a>").arg(page.toHtmlEscaped()));
}

// ---------------------------------------------------------------------------------------------------
// activation

void TFormZwingerregister::showEvent(QShowEvent* e) {
    qv::RecordWindow::showEvent(e);
    // m_activated makes the frame hookup and first FormActivate happen only on the first show.
    if (m_activated) return;
    m_activated = true;
    // As a child of the main window the window is activated through its frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // Only the change from inactive to active counts, so a state change that keeps
                    // the window active does not call FormActivate again.
                    if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) FormActivate();
                });
    FormActivate();
}

void TFormZwingerregister::FormActivate() {
    // The private register translates again and rebuilds the sort list on each activation; the
    // shared read-only register refreshes its categories; the shared register in data entry does
    // nothing.
    if (m_private) {
        services().translate(this);
        setSortChoices();
    } else if (!m_dataEntry) {
        updateCategories();
    }
}

// ---------------------------------------------------------------------------------------------------
// commands

void TFormZwingerregister::BitBtnHinzufuegenClick() {
    if (!m_kennels->isOpen()) return;
    // An open gallery is closed first; if it stays open because its editing could not finish, or
    // postPending() returns false, nothing is added.
    if (galleryOpen()) BitBtnZurueckGalerieClick();
    if (galleryOpen() || !postPending()) return;
    try {
        m_kennels->append();
    } catch (const std::exception& e) {
        reportStorageError(e, *m_kennels);
        return;
    }
    BitBtnRueckgaengig->setEnabled(true);
    // Focus goes to the first field on the field page, or to the grid on the table page.
    if (PageControl1->currentIndex() == 0)
        DBEditZwinger->setFocus();
    else
        DBGrid1->setFocus();
}

void TFormZwingerregister::BitBtnRueckgaengigClick() {
    // Cancels through the data source, so it also covers edits made in the grid or fields.
    dataSource()->cancel();
    BitBtnRueckgaengig->setEnabled(false);
}

void TFormZwingerregister::BitBtnLoeschenClick() {
    if (!m_kennels->isOpen()) return;
    if (services().message(MsgDelete, MessageService::Kind::Warning, MessageService::Yes | MessageService::No,
                           {}, this) != MessageService::Yes)
        return;
    try {
        // A record being inserted is discarded rather than deleted; an empty table leaves nothing
        // to delete.
        if (m_kennels->state() == qv::Table::State::Insert)
            m_kennels->cancel();
        else if (!m_kennels->isEmpty())
            m_kennels->deleteRecord();
    } catch (const std::exception& e) {
        reportStorageError(e, *m_kennels);
    }
    BitBtnRueckgaengig->setEnabled(false);
}

void TFormZwingerregister::CategoryClick(int category) {
    // Needs both tables open, a finished pending post and a real kennel (not 0).
    if (!m_kennels->isOpen() || !m_entries->isOpen() || !postPending()) return;
    const qint64 k = currentKennel();
    if (!k) return;
    const QPushButton* b = category == kennel::StudMale         ? ButtonDeckkater
                           : category == kennel::BreedingFemale ? ButtonZuchtkatze
                                                                : ButtonJungtiere;
    QString title = b->text();
    // Strips the mnemonic, e.g. "&Deckkater" becomes "Deckkater", giving a heading such as
    // "<kennel> – Deckkater".
    title.remove(QLatin1Char('&'));
    m_gallery->setHeading(
        QStringLiteral("%1 – %2").arg(m_kennels->fieldByName(QStringLiteral("Zwinger")).asString(), title));
    Stack->setCurrentWidget(m_gallery);
    // The sort choice is locked while the gallery shows; BitBtnZurueckGalerieClick unlocks it.
    ComboBox1->setEnabled(false);
    m_gallery->showCategory(k, category);
    // The private register swaps its button sets while the gallery shows, and the return swaps
    // them back.
    if (m_private) {
        m_gallery->setEntryButtonsVisible(true);
        setEditingButtonsVisible(false);
    }
    m_gallery->DBGridInfo->setFocus();
}

void TFormZwingerregister::BitBtnZurueckGalerieClick() {
    // The gallery stays when its editing cannot be finished. On return, categories and the grid
    // are reloaded because the gallery may have changed entries and pictures.
    if (!m_gallery->finishEditing()) return;
    Stack->setCurrentWidget(PageControl1);
    ComboBox1->setEnabled(true);
    if (m_private) {
        m_gallery->setEntryButtonsVisible(false);
        setEditingButtonsVisible(true);
    }
    updateCategories();
    DBGrid1->gridModel()->reload();
}

void TFormZwingerregister::BitBtnSucheClick() {
    if (!m_kennels->isOpen() || !postPending()) return;
    // The dialog is made on first use and reused afterwards; a returned 0 means no kennel was
    // chosen.
    if (!m_search) m_search = std::make_unique<TZwinSuchDlg>(services(), m_tables, this);
    const qint64 number = m_search->chooseKennel();
    if (number) moveToKennel(number);
}

bool TFormZwingerregister::moveToKennel(qint64 number) {
    try {
        // Returns whether a record with this number was found; an error is reported and counts as
        // not found.
        return m_kennels->locate(QStringLiteral("LaufendeNummer"), {number});
    } catch (const std::exception& e) {
        reportStorageError(e, *m_kennels);
        return false;
    }
}

void TFormZwingerregister::ComboBox1Change() {
    sortBy(ComboBox1->currentIndex());
}

// Sorts by the index named for the choice in the list kennel::sortIndexes returns; a choice past
// its end gives an empty name and nothing happens.
void TFormZwingerregister::sortBy(int choice) {
    const QString index = kennel::sortIndexes().value(choice);
    if (index.isEmpty() || !m_kennels->isOpen()) return;
    try {
        try {
            m_kennels->setIndexName(index);
            // Another order only moves the cursor; the table page shows the new order.
            DBGrid1->gridModel()->reload();
            return;
        } catch (const qv::EngineError& e) {
            // Any engine error other than a missing index goes on to the report below.
            if (e.code() != qv::EngineCode::IndexNotFound) throw;
        }
        // A register without this order gets its index now; that needs the table to itself.
        const qv::TableDef* def = qv::catalogue::find(m_tables.kennels);
        const qv::IndexDef* ix = def ? def->index(index) : nullptr;
        if (!ix) return;
        const qint64 current = currentKennel();
        m_kennels->close();
        // Adding the index needs exclusive use, so the table closes and reopens exclusively; on
        // failure it reopens shared before rethrowing, so the window keeps a usable table.
        m_kennels->setExclusive(true);
        try {
            m_kennels->open();
            // The index fields are joined with ';', e.g. fields A and B give "A;B".
            m_kennels->addIndex(ix->name, ix->fields.join(u';'));
        } catch (...) {
            m_kennels->close();
            m_kennels->setExclusive(false);
            m_kennels->open();
            throw;
        }
        m_kennels->close();
        m_kennels->setExclusive(false);
        m_kennels->open();
        m_kennels->setIndexName(index);
        // Reopening loses the position, so the kennel current before is found again by its number.
        if (current) m_kennels->locate(QStringLiteral("LaufendeNummer"), {current});
        DBGrid1->gridModel()->reload();
    } catch (const qv::Abort&) {
    } catch (const std::exception& e) {
        reportStorageError(e, *m_kennels);
    }
}

// Copies the current kennel's address into the address book; the callback shows MsgBreederExists
// and answers true only for Yes.
void TFormZwingerregister::ButtonUebernahmeAdresseClick() {
    if (!m_kennels->isOpen() || m_kennels->isEmpty() || !postPending()) return;
    try {
        const kennel::CopyResult r =
            kennel::copyToAddressBook(services().database(), kennel::kennelAddress(*m_kennels), [this] {
                return services().message(MsgBreederExists, MessageService::Kind::Information,
                                          MessageService::Yes | MessageService::No, {},
                                          this) == MessageService::Yes;
            });
        // Confirmation appears only when the outcome is Copied.
        if (r.outcome == kennel::CopyOutcome::Copied)
            services().message(MsgCopied, MessageService::Kind::Information, MessageService::Ok, {}, this);
    } catch (const std::exception& e) {
        // Errors are reported against the address file, not the kennels table.
        services().storageError(e, qv::catalogue::fileNameOf(QStringLiteral("adr_dat")), this);
    }
}

void TFormZwingerregister::BitBtnEMailClick() {
    if (!m_kennels->isOpen() || m_kennels->isEmpty()) return;
    // When qv::mailUrl returns an empty URL nothing is opened.
    const QUrl url = qv::mailUrl(m_kennels->fieldByName(QStringLiteral("EMail")).asString().trimmed());
    if (!url.isEmpty()) services().openUrl(url);
}

void TFormZwingerregister::LabelHomeClick() {
    if (!m_kennels->isOpen() || m_kennels->isEmpty()) return;
    // The URL is optional; without one nothing opens.
    const auto url = qv::homepageUrl(m_kennels->fieldByName(QStringLiteral("Homepage")).asString().trimmed());
    if (url) services().openUrl(*url);
}

void TFormZwingerregister::BitBtnHilfeClick() {
    services().showHelp(m_private ? HelpPrivate : HelpShared, this);
}

// ---------------------------------------------------------------------------------------------------
// closing

bool TFormZwingerregister::mayClose() {
    // Returns false while gallery editing or a pending post cannot be finished. A failure closing
    // either table is reported against the kennels table, and closing still goes ahead.
    if (!m_gallery->finishEditing() || !postPending()) return false;
    try {
        if (m_kennels->isOpen()) m_kennels->close();
        if (m_entries->isOpen()) m_entries->close();
    } catch (const std::exception& e) {
        reportStorageError(e, *m_kennels);
    }
    // Undoes the hiding of the animal list from the constructor under the same setting, then lets
    // the services fit the windows when Fenstergroesse is set.
    if (services().settings().Anzeigen) services().showAnimalList(true);
    if (services().settings().Fenstergroesse) services().fitWindows();
    return true;
}
