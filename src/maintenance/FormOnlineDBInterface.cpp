/*
 * Shows the animal table in a read-only grid and, by a mode set once through the "Modus" property,
 * exports it to a CSV file, uploads chosen data and pictures to an online database, or lets the
 * user edit and search it. Computed grid columns come from CsvExport::displayFields and are cached
 * per animal in m_display until an upload clears them. The CSV and Upload buttons share one
 * handler that branches on the mode; pictures go through TFtpUpload with the
 * TFormFortschrittAbbrechen dialog. Closing leaves browse mode, closes the table and refreshes the
 * animal list.
 */
#include "FormOnlineDBInterface.h"

#include "FormSuchen_Ersetzen.h"

#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/OwnData.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#ifdef QV_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

using qv::MessageService;

namespace {

// Translation tags are numbered from 6650 in declaration order, so TagPasswordPrompt is 6650 + 24
// = 6674; inserting a name moves every later tag to a new number.
enum Tag {
    TagForm = 6650,
    TagCsv,
    TagUpload,
    TagExample,
    TagSearch,
    TagEdit,
    TagOptions,
    TagPictures,
    TagTraits,
    TagRemarks,
    TagBreederOwner,
    TagStudBook,
    TagData,
    TagAnimals,
    TagAddresses,
    TagBreeds,
    TagColours,
    TagTraitDefs,
    TagWait,
    TagCaptionOnline,
    TagProgressForm,
    TagProgressUpload,
    TagProgressOf,
    TagProgressAbort,
    TagPasswordPrompt,
};
constexpr int TagCaptionEdit = 1587;
constexpr int TagEditOff = 1513, TagEditOn = 1514, TagSearchOnly = 1521, TagSearchReplace = 1526;
constexpr int MsgCustomerNumber = 441, MsgNoAddress = 442;

// The grid's computed columns, in the order displayText returns them.
const QStringList kDisplayFields{
    QStringLiteral("GeschlechtAnz"), QStringLiteral("RasseAnz"),    QStringLiteral("VaterAnz"),
    QStringLiteral("MutterAnz"),     QStringLiteral("ZuechterAnz"), QStringLiteral("BesitzerAnz"),
    QStringLiteral("TitelAnz"),      QStringLiteral("MerkmaleAnz"), QStringLiteral("FellartAnz"),
    QStringLiteral("BewertAnz"),     QStringLiteral("BilderAnz")};

// A column title names the index the animals are sorted by.
QString indexForColumn(const QString& field) {
    // Columns missing here give "-", which GridTitleClick takes as not sortable: a click on
    // "RasseAnz" sorts by "RasseName", while a click on "Augenfarbe" does nothing.
    static const QHash<QString, QString> map{
        {QStringLiteral("Name"), QStringLiteral("Nameidx")},
        {QStringLiteral("Zwinger"), QStringLiteral("ZwinName")},
        {QStringLiteral("LaufendeNummer"), QString()},
        {QStringLiteral("GebDatum"), QStringLiteral("GebDatum")},
        {QStringLiteral("RasseAnz"), QStringLiteral("RasseName")},
        {QStringLiteral("FellFarbe"), QStringLiteral("Farbe")},
        {QStringLiteral("Rufname"), QStringLiteral("Rufnaidx")},
        {QStringLiteral("Zuchtbuchnummer1"), QStringLiteral("Zuchtbuchnummer1")},
    };
    return map.value(field, QStringLiteral("-"));
}

} // namespace

// --- progress of a picture run ----------------------------------------------------------------------------

TFormFortschrittAbbrechen::TFormFortschrittAbbrechen(qv::ProgramServices& services, const QString& abortText,
                                                     QWidget* parent)
    : QDialog(parent), m_services(services), m_abortText(abortText) {
    setObjectName(QStringLiteral("FormFortschrittAbbrechen"));
    setWindowTitle(QStringLiteral("Upload Foto"));
    qv::setTag(this, TagProgressForm);
    auto* upload = new QLabel(QStringLiteral("Upload Foto"), this);
    qv::setTag(upload, TagProgressUpload);
    LabelNumber = new QLabel(QStringLiteral("0"), this);
    LabelTotal = new QLabel(this);
    Bar = new QProgressBar(this);
    BitBtnAbbruch = qv::makeButton(QStringLiteral("Abbruch"), TagProgressAbort, "BitBtnAbbruch", this);
    auto* row = new QHBoxLayout;
    row->addWidget(upload);
    row->addWidget(LabelNumber);
    row->addWidget(LabelTotal);
    row->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(row);
    l->addWidget(Bar);
    l->addWidget(BitBtnAbbruch, 0, Qt::AlignRight);
    // Abort only marks the dialog: the label shows the abort text and Terminated tells the
    // caller's polling loop to stop the worker.
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] {
        LabelNumber->setText(m_abortText);
        Terminated = true;
    });
    resize(360, 120);
    services.translate(this);
}

// Clears Terminated so the dialog starts fresh, and sets the total: with the default text, a count
// of 12 shows "von 12" and gives the bar a maximum of 12.
void TFormFortschrittAbbrechen::start(int count) {
    Terminated = false;
    LabelTotal->setText(m_services.text(TagProgressOf, QStringLiteral("von ")) + QString::number(count));
    Bar->setMaximum(count);
    Bar->setValue(0);
}

void TFormFortschrittAbbrechen::stepBy(int sent) {
    // Once aborted, the label keeps the abort text while the bar still follows the count.
    if (!Terminated) LabelNumber->setText(QString::number(sent));
    Bar->setValue(sent);
}

void TFormFortschrittAbbrechen::stop() {
    close();
}

// --- the window
// ---------------------------------------------------------------------------------------------

TFormOnlineDBInterface::SearchReplace& TFormOnlineDBInterface::searchReplace() {
    // A process-wide hook shared by all windows; when set, BitBtnSearchClick hands the search to
    // it instead of the built-in search window.
    static SearchReplace hook;
    return hook;
}

std::function<void()>& TFormOnlineDBInterface::searchReplaceStop() {
    // A process-wide hook that GridTitleClick calls, when set, to end a running search before the
    // sort order changes.
    static std::function<void()> hook;
    return hook;
}

TFormOnlineDBInterface::TFormOnlineDBInterface(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Export CSV-File"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    m_animals = new qv::Table(services.database(), qv::tables::catstamm, this);
    m_source = services.dataSource(m_animals, this);
    Grid = new qv::DBGrid(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    QList<qv::DBGridColumn> columns;
    // data adds a plain table column, and shown adds a computed column whose text comes from
    // displayText with its index into kDisplayFields; for example shown(1, 140) shows "RasseAnz"
    // through displayText(id, 1).
    const auto data = [&columns](const char* field, int width) {
        columns << qv::DBGridColumn(QString::fromUtf8(field), {}, width);
    };
    const auto shown = [this, &columns](int display, int width) {
        qv::DBGridColumn c(kDisplayFields[display], {}, width, true);
        c.text = [this, display](qint64 id) { return displayText(id, display); };
        columns << c;
    };
    // The order of these calls is the grid's column order; each index passed to shown must lie
    // within the 11 entries of kDisplayFields.
    data("LaufendeNummer", 110);
    data("Name", 200);
    data("Zwinger", 140);
    shown(0, 100);
    data("GebDatum", 80);
    data("Rufname", 80);
    shown(1, 140);
    data("FellFarbe", 100);
    data("Augenfarbe", 80);
    data("Zuchtbuchnummer1", 100);
    data("Zuchtbuchnummer2", 100);
    data("Zuchtbuchnummer3", 100);
    shown(2, 160);
    shown(3, 160);
    shown(4, 140);
    shown(5, 140);
    shown(6, 100);
    data("ChipNr", 120);
    shown(7, 120);
    data("Blutgruppe", 70);
    data("Toddatum", 80);
    data("TaetoNr", 80);
    shown(8, 80);
    data("Tests", 100);
    data("Bemerkung", 160);
    shown(9, 160);
    shown(10, 120);
    Grid->setColumns(columns);
    Grid->setDataSource(m_source);
    Grid->setReadOnly(true);
    connect(Grid, &qv::DBGrid::titleClick, this,
            [this](const QString& field, int) { GridTitleClick(field); });
    // While the grid is editable the computed columns are drawn as not to be changed.
    Grid->setCellStyleCallback(
        [this](const qv::DBGridRow&, const qv::DBGridColumn& c, qv::DBGridCellStyle& s) {
            // Columns without the read-only flag keep their normal colours, and so does every
            // column while m_editable is false.
            if (m_editable && c.readOnly) {
                s.background = QApplication::palette().color(QPalette::Button);
                s.foreground = Qt::black;
            }
        });

    // Makes a check box with its object name and translation tag inside the given group.
    const auto check = [this](const QString& text, int tag, const char* name, QWidget* parentWidget) {
        auto* c = new QCheckBox(text, parentWidget);
        c->setObjectName(QLatin1String(name));
        qv::setTag(c, tag);
        return c;
    };
    GroupOptions = new QGroupBox(QStringLiteral("Export mit"), this);
    GroupOptions->setObjectName(QStringLiteral("GroupBoxExportMit"));
    qv::setTag(GroupOptions, TagOptions);
    CheckPictures =
        check(QStringLiteral("Bildern       (nur JPG-Files)"), TagPictures, "CheckBoxBilder", GroupOptions);
    CheckTraits = check(QStringLiteral("Merkmalen"), TagTraits, "CheckBoxMerkmale", GroupOptions);
    CheckRemarks = check(QStringLiteral("Bemerkungen"), TagRemarks, "CheckBoxBemerkungen", GroupOptions);
    CheckBreederOwner =
        check(QStringLiteral("Züchter / Besitzer"), TagBreederOwner, "CheckBoxZuechter", GroupOptions);
    CheckStudBook = check(QStringLiteral("Zuchtbuch"), TagStudBook, "CheckBoxZuchtbuch", GroupOptions);
    auto* ol = new QVBoxLayout(GroupOptions);
    // All five export options start checked; in export mode setMode unchecks and hides the
    // pictures and stud book options.
    for (QCheckBox* c : {CheckPictures, CheckTraits, CheckRemarks, CheckBreederOwner, CheckStudBook}) {
        c->setChecked(true);
        ol->addWidget(c);
    }
    GroupData = new QGroupBox(QStringLiteral("Upload von"), this);
    GroupData->setObjectName(QStringLiteral("GroupBoxUploadVon"));
    qv::setTag(GroupData, TagData);
    CheckAnimals = check(QStringLiteral("Tierdaten"), TagAnimals, "CheckBoxTierdaten", GroupData);
    CheckAddresses = check(QStringLiteral("Adressdaten"), TagAddresses, "CheckBoxAdressdaten", GroupData);
    CheckBreeds = check(QStringLiteral("Rasse-DB"), TagBreeds, "CheckBoxRasse", GroupData);
    CheckColours = check(QStringLiteral("Farb-DB"), TagColours, "CheckBoxFarbe", GroupData);
    CheckTraitDefs = check(QStringLiteral("Merkmale-DB"), TagTraitDefs, "CheckBoxMerkmaleDB", GroupData);
    auto* dl = new QVBoxLayout(GroupData);
    for (QCheckBox* c : {CheckAnimals, CheckAddresses, CheckBreeds, CheckColours, CheckTraitDefs})
        dl->addWidget(c);

    BitBtnCSV = qv::makeButton(QStringLiteral("&CSV-Datei"), TagCsv, "BitBtnCSV", this);
    BitBtnUpload = qv::makeButton(QStringLiteral("&Upload"), TagUpload, "BitBtnUpload", this);
    BitBtnExample = qv::makeButton(QStringLiteral("Beispieldatenbank"), TagExample, "BitBtnBeispiel", this);
    BitBtnSearch = qv::makeButton(QStringLiteral("Suchen/Ersetzen"), TagSearch, "BitBtnSuchen", this);
    BitBtnEdit = qv::makeButton(QStringLiteral("Datei editieren"), TagEdit, "BitBtnEditieren", this);
    connect(BitBtnCSV, &QPushButton::clicked, this, &TFormOnlineDBInterface::BitBtnCSVClick);
    connect(BitBtnUpload, &QPushButton::clicked, this, &TFormOnlineDBInterface::BitBtnCSVClick);
    connect(BitBtnExample, &QPushButton::clicked, this, &TFormOnlineDBInterface::BitBtnExampleClick);
    connect(BitBtnSearch, &QPushButton::clicked, this, &TFormOnlineDBInterface::BitBtnSearchClick);
    connect(BitBtnEdit, &QPushButton::clicked, this, &TFormOnlineDBInterface::BitBtnEditClick);
    // Every action button starts hidden; setMode shows only the ones its mode uses.
    for (QPushButton* b : {BitBtnCSV, BitBtnUpload, BitBtnExample, BitBtnSearch, BitBtnEdit})
        b->hide();

    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge1"));
    Gauge->hide();
    // Shown and hidden by the upload's waiting hook.
    LabelWait = new QLabel(QStringLiteral("Bitte warten, Daten werden hochgeladen ..."), this);
    LabelWait->setObjectName(QStringLiteral("PanelWarten"));
    qv::setTag(LabelWait, TagWait);
    LabelWait->setFrameShape(QFrame::Panel);
    LabelWait->setAlignment(Qt::AlignCenter);
    LabelWait->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(GroupOptions);
    side->addWidget(GroupData);
    side->addStretch();
    for (QPushButton* b : {BitBtnCSV, BitBtnUpload, BitBtnExample, BitBtnSearch, BitBtnEdit})
        side->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(Grid, 1);
    top->addLayout(side);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top, 1);
    l->addWidget(LabelWait);
    l->addWidget(Gauge);
    resize(980, 560);
    services.translate(this);
}

TFormOnlineDBInterface::~TFormOnlineDBInterface() = default;

// Only the "Modus" property is acted on: "upload" and "edit" pick those modes, any other value
// picks Export, and the event always passes on to QWidget.
bool TFormOnlineDBInterface::event(QEvent* e) {
    // The main window hands the mode over as the property "Modus" right after creating the window.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "Modus") {
        const QString m = property("Modus").toString();
        setMode(m == QLatin1String("upload") ? Mode::Upload
                : m == QLatin1String("edit") ? Mode::Edit
                                             : Mode::Export);
    }
    return QWidget::event(e);
}

void TFormOnlineDBInterface::setMode(Mode mode) {
    // Runs once: after the first real mode, any later call is ignored, and so is any call with
    // Mode::None; setting "Modus" again has no effect.
    if (m_mode != Mode::None || mode == Mode::None) return;
    m_mode = mode;
    // Finds the picture count column by its field name; it is -1 when the grid has no such column,
    // and then edit mode hides nothing.
    const int column = [this] {
        for (int c = 0; c < Grid->columns().size(); ++c)
            if (Grid->columnField(c) == QLatin1String("BilderAnz")) return c;
        return -1;
    }();
    switch (mode) {
    case Mode::Upload:
        setWindowTitle(m_services.text(TagCaptionOnline, QStringLiteral("Online - Datenbank")));
        BitBtnUpload->show();
        BitBtnExample->show();
        // A missing bilderupload table is created for the picture run; a failure is reported and
        // the window still opens.
        try {
            if (!m_services.database().tableExists(qv::tables::bilderupload))
                m_services.database().createTable(qv::tables::bilderupload);
        } catch (const std::exception& e) {
            m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::bilderupload), this);
        }
        break;
    case Mode::Edit:
        setWindowTitle(m_services.text(TagCaptionEdit, QStringLiteral("Tierdatenbank editieren")));
        GroupOptions->hide();
        GroupData->hide();
        BitBtnSearch->show();
        BitBtnEdit->show();
        if (column >= 0) Grid->setColumnHidden(column, true);
        break;
    default:
        setWindowTitle(QStringLiteral("Export CSV-File"));
        BitBtnCSV->show();
        CheckPictures->setChecked(false);
        CheckPictures->hide();
        CheckStudBook->setChecked(false);
        CheckStudBook->hide();
        GroupData->hide();
        break;
    }
    // The animal table is opened after the mode is set, in every mode; an error is reported
    // without closing the window.
    try {
        m_animals->open();
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
    }
}

// On the first request for an animal, one export pass with the current options fills its cache
// entry, and every column is then served from it. A shorter result is padded with empty strings,
// so three returned values get eight empties appended. Option changes do not reach cached rows
// until m_display is cleared, which BitBtnCSVClick does after an upload.
QString TFormOnlineDBInterface::displayText(qint64 id, int column) {
    auto it = m_display.find(id);
    if (it == m_display.end()) {
        QStringList v;
        try {
            qv::ExportOptions o = exportOptions();
            // Upload mode asks for the online form of the fields; export and edit both use the CSV
            // form.
            o.mode = m_mode == Mode::Upload ? qv::ExportMode::Online : qv::ExportMode::Csv;
            v = qv::CsvExport(m_services.database(), o).displayFields(id);
        } catch (const std::exception&) {
            // Shown empty; the export reports the table's error when it runs.
        }
        while (v.size() < kDisplayFields.size())
            v << QString();
        it = m_display.insert(id, v);
    }
    return it.value().value(column);
}

qv::ExportOptions TFormOnlineDBInterface::exportOptions() const {
    qv::ExportOptions o;
    // A language base of 10000 selects English, 20000 selects Dutch, and any other value selects
    // German.
    o.language = m_services.languageBase() == 10000   ? qv::ExportLanguage::English
                 : m_services.languageBase() == 20000 ? qv::ExportLanguage::Dutch
                                                      : qv::ExportLanguage::German;
    o.pictures = CheckPictures->isChecked();
    o.traits = CheckTraits->isChecked();
    o.remarks = CheckRemarks->isChecked();
    o.breederOwner = CheckBreederOwner->isChecked();
    o.studBook = CheckStudBook->isChecked();
    const qv::OwnData own = m_services.ownData();
    o.ownFirstName = own.firstName;
    o.ownName = own.name;
    // m_order holds the field list of the index chosen by the last title click and is empty before
    // any click.
    o.animalOrder = m_order;
    return o;
}

// Ends any running search, through the hook or the own search window, because the rows under it
// are about to be reordered. It then switches the table's index and takes m_order from the
// catalogue's index of that name. If no index matches, m_order stays empty.
void TFormOnlineDBInterface::GridTitleClick(const QString& field) {
    const QString index = indexForColumn(field);
    if (index == QLatin1String("-")) return;
    // A running search and replace ends first.
    if (searchReplaceStop()) searchReplaceStop()();
    if (m_searchWindow && m_searchWindow->searching()) m_searchWindow->BitBtnAbbruchClick();
    try {
        // The table is brought back to browse mode before its index changes.
        m_source->checkBrowseMode();
        m_animals->setIndexName(index);
        m_order.clear();
        if (const qv::TableDef* def = qv::catalogue::find(qv::tables::catstamm))
            for (const qv::IndexDef& ix : def->indexes)
                if (ix.name == index) m_order = ix.fields;
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
    }
}

// Serves both the CSV and the Upload button and chooses its path by the mode. Outside upload mode
// it writes one CSV file of the animals. In upload mode it runs the online export with the data
// sets ticked under "Upload von".
void TFormOnlineDBInterface::BitBtnCSVClick() {
    trennzeichenAuslagerung = u';';
    const bool online = m_mode == Mode::Upload;
    qv::OnlineSelection selection;
    selection.animals = CheckAnimals->isChecked();
    selection.addresses = CheckAddresses->isChecked();
    selection.breeds = CheckBreeds->isChecked();
    selection.colours = CheckColours->isChecked();
    selection.traits = CheckTraitDefs->isChecked();
    // Updates the gauge on every step but pumps events only every 200 steps (done 400 pumps, done
    // 401 does not), so the window is repainted while user input stays blocked.
    const auto gauge = [this](int done, int total) {
        Gauge->setMaximum(total);
        Gauge->setValue(done);
        if (done % 200 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_source->checkBrowseMode();
    if (!online) {
        qv::FileRequest r;
        r.kind = qv::FileRequest::Kind::Save;
        r.caption = windowTitle();
        r.filter = QStringLiteral("CSV-Files (*.CSV *.csv)");
        QString path = m_services.chooseFile(r, this);
        // Cancelling the file choice shows message 171 and exports nothing.
        if (path.isEmpty()) {
            m_services.message(171, MessageService::Kind::Error, MessageService::Ok, {}, this);
            return;
        }
        // A name without a suffix gets ".CSV" added, so "tiere" becomes "tiere.CSV" while
        // "tiere.txt" stays as it is.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".CSV");
        Gauge->show();
        try {
            qv::CsvExport exporter(m_services.database(), exportOptions());
            const QStringList lines = exporter.lines(qv::ExportStep::Animals, nullptr, gauge);
            if (!qv::CsvExport::writeFile(path, lines, false))
                m_services.message(168, MessageService::Kind::Error, MessageService::Ok, {}, this);
        } catch (const std::exception& e) {
            m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
        }
        Gauge->hide();
        return;
    }

    // The upload checks run in this order, and each stops the run with a message: nothing ticked,
    // the user declining, an invalid customer number, and no valid upload address unless
    // transferSource replaces the HTTP transfer.
    if (!selection.any()) {
        m_services.message(184, MessageService::Kind::Information, MessageService::Ok, {}, this);
        return;
    }
    if (m_services.messageBox(m_services.messageText(205) + u'\r' + m_services.messageText(206),
                              MessageService::Kind::Information, MessageService::Yes | MessageService::No,
                              this) != MessageService::Yes)
        return;
    // Surrounding spaces are removed before the check, and the trimmed number is the one the
    // picture run uses.
    const QString customer = m_services.ownData().customerNumber.trimmed();
    if (!qv::CsvExport::validCustomerNumber(customer)) {
        m_services.message(MsgCustomerNumber, MessageService::Kind::Error, MessageService::Ok, {}, this);
        return;
    }
    const qv::OnlineSettings settings = qv::OnlineSettings::read(m_services.settings().settingsFile());
    if (!transferSource && !settings.uploadUrl.isValid()) {
        m_services.message(MsgNoAddress, MessageService::Kind::Error, MessageService::Ok, {}, this);
        return;
    }
    qv::OnlineExport::Hooks hooks;
    // Without transferSource, each file goes by HTTP to the configured address; a password is
    // asked for only when an FTP user is set, and otherwise an empty one is passed.
    hooks.transfer = transferSource ? transferSource : [this, settings](const QString& file, QString* error) {
        return qv::httpUpload(settings.uploadUrl, file, settings.ftpUser,
                              settings.ftpUser.isEmpty() ? QString() : password(), error);
    };
    // The export hands over its picture list, and runPictures reports back whether the pictures
    // were sent, failed or were absent.
    hooks.pictures = [this, customer](const QStringList& list) { return runPictures(list, customer); };
    // Shows or hides the waiting panel and pumps events so the panel is drawn before the next
    // blocking step.
    hooks.waiting = [this](bool on) {
        LabelWait->setVisible(on);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    hooks.progress = [this, gauge](int done, int total) {
        Gauge->show();
        gauge(done, total);
    };
    hooks.fileError = [this](int message) {
        m_services.message(message, MessageService::Kind::Error, MessageService::Ok, {}, this);
    };
    qv::OnlineRunResult result;
    try {
        // The files are made in the home folder, the program's own folder above the data folder, and deleted
        // once sent.
        const QString home = QFileInfo(m_services.database().dataDir()).absolutePath();
        result =
            qv::OnlineExport::run(m_services.database(), exportOptions(), selection, home, customer, hooks);
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
        // A thrown error is reported and turned into message 183, the number the code below treats
        // as failure, so it shows as an error.
        result.message = 183;
    }
    Gauge->hide();
    LabelWait->hide();
    // Cached computed columns are dropped, so the grid builds them again from the current data.
    m_display.clear();
    const bool failed = result.message == 183;
    m_services.message(result.message,
                       failed ? MessageService::Kind::Error : MessageService::Kind::Information,
                       MessageService::Ok, {}, this);
}

// Returns NothingToSend at once for an empty list, before reading settings or asking for a
// password. Otherwise it loads the worker with the customer's configuration, starts it and polls
// every 30 ms. After an abort in the dialog, Abort is called on each pass until the worker ends;
// otherwise the sent count is shown. Events are pumped with user input allowed, so the abort
// button works. The worker's final state picks error message 213 to 216, and any other state
// counts as sent.
qv::PictureRun TFormOnlineDBInterface::runPictures(const QStringList& pictures, const QString& customer) {
    if (pictures.isEmpty()) return qv::PictureRun::NothingToSend;
    const qv::OnlineSettings settings = qv::OnlineSettings::read(m_services.settings().settingsFile());
    qv::TFtpUpload worker(m_services.database().dataDir());
    worker.LoadConfig(qv::OnlineExport::configName(customer), settings, password());
    for (const QString& p : pictures)
        worker.AddFileToListe(p);
    TFormFortschrittAbbrechen progress(m_services, m_services.messageText(216), this);
    progress.show();
    progress.start(worker.datei_anzahl());
    worker.StartUpload();
    while (!worker.wait(QDeadlineTimer(30))) {
        if (progress.Terminated)
            worker.Abort();
        else
            progress.stepBy(worker.IFileCnt());
        QCoreApplication::processEvents();
    }
    progress.stop();
    const int message = worker.IState() == qv::ftpCONNECTING  ? 213
                        : worker.IState() == qv::ftpCHANGEDIR ? 214
                        : worker.IState() == qv::ftpUPLOADING ? 215
                        : worker.IState() == qv::ftpBREAK     ? 216
                                                              : 0;
    if (!message) return qv::PictureRun::Sent;
    m_services.message(message, MessageService::Kind::Error, MessageService::Ok, {}, this);
    return qv::PictureRun::Failed;
}

// The password lives in a function-static string shared by all windows and is reused once it is
// non-empty. Otherwise the code tries passwordSource first, then the desktop secret store under
// the key "user@host", read synchronously, and then a password dialog. Cancelling the dialog
// returns an empty string and leaves the session empty, so the next call asks again.
QString TFormOnlineDBInterface::password() {
    // Kept for the session only; never written anywhere but the desktop's secret store.
    static QString session;
    if (!session.isEmpty()) return session;
    if (passwordSource) return session = passwordSource();
    const qv::OnlineSettings settings = qv::OnlineSettings::read(m_services.settings().settingsFile());
    const QString key = settings.ftpUser + u'@' + settings.ftpHost;
#ifdef QV_HAVE_KEYCHAIN
    {
        QKeychain::ReadPasswordJob job(QStringLiteral("Quenvora"));
        // The job lives on the stack, so auto-delete is off and the local loop waits for its
        // finished signal before the result is read.
        job.setAutoDelete(false);
        job.setKey(key);
        QEventLoop loop;
        connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        if (job.error() == QKeychain::NoError && !job.textData().isEmpty()) return session = job.textData();
    }
#endif
    QInputDialog ask(this);
    ask.setWindowTitle(windowTitle());
    ask.setLabelText(m_services.text(TagPasswordPrompt, QStringLiteral("Passwort für den Bild-Server")) +
                     QStringLiteral(" (") + key + u')');
    ask.setTextEchoMode(QLineEdit::Password);
    if (m_services.exec(ask) != QDialog::Accepted) return {};
    session = ask.textValue();
#ifdef QV_HAVE_KEYCHAIN
    auto* store = new QKeychain::WritePasswordJob(QStringLiteral("Quenvora"));
    store->setKey(key);
    store->setTextData(session);
    store->start(); // deletes itself; where no secret store runs the password stays in memory only
#endif
    return session;
}

void TFormOnlineDBInterface::BitBtnEditClick() {
    // Switching editing on needs the user's confirmation; switching it off first brings the table
    // back to browse mode.
    if (!m_editable) {
        if (m_services.messageBox(m_services.messageText(198) + u'\r' + m_services.messageText(199),
                                  MessageService::Kind::Information, MessageService::Yes | MessageService::No,
                                  this) != MessageService::Yes)
            return;
        setEditable(true);
    } else {
        m_source->checkBrowseMode();
        setEditable(false);
    }
}

// Besides the read-only flag, the texts of both buttons follow the state, and the viewport is
// repainted so the cell style callback recolours the computed columns.
void TFormOnlineDBInterface::setEditable(bool on) {
    m_editable = on;
    Grid->setReadOnly(!on);
    BitBtnEdit->setText(m_services.text(on ? TagEditOn : TagEditOff, on ? QStringLiteral("Editieren beenden")
                                                                        : QStringLiteral("Datei editieren")));
    BitBtnSearch->setText(m_services.text(on ? TagSearchReplace : TagSearchOnly,
                                          on ? QStringLiteral("Suchen/Ersetzen") : QStringLiteral("Suchen")));
    Grid->viewport()->update();
}

// A set searchReplace hook takes over the search entirely. Otherwise the single own search window
// is created on first use and restarted for the current edit state.
void TFormOnlineDBInterface::BitBtnSearchClick() {
    if (searchReplace()) {
        searchReplace()(m_services, *Grid, m_editable, this);
        return;
    }
    // One search window per grid: a second click sets it up again for the mode of now.
    if (m_searchWindow && m_searchWindow->searching()) m_searchWindow->BitBtnAbbruchClick();
    if (!m_searchWindow) m_searchWindow = new qv::TFormSuchen_Ersetzen(m_services, this);
    m_searchWindow->start(Grid, m_editable ? qv::TFormSuchen_Ersetzen::ReplaceAllowed
                                           : qv::TFormSuchen_Ersetzen::SearchOnly);
    // The search window is placed 20 pixels in from this window's right edge and 40 down: a width
    // of 980 and a hint width of 300 give x = 660 in window coordinates.
    m_searchWindow->move(mapToGlobal(QPoint(width() - m_searchWindow->sizeHint().width() - 20, 40)));
    m_searchWindow->show();
    m_searchWindow->raise();
    m_searchWindow->activateWindow();
}

void TFormOnlineDBInterface::BitBtnExampleClick() {
    const qv::OnlineSettings settings = qv::OnlineSettings::read(m_services.settings().settingsFile());
    if (settings.exampleUrl.isValid()) m_services.openUrl(settings.exampleUrl);
}

void TFormOnlineDBInterface::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // F1 opens help 199 in upload mode, 193 in edit mode, and 198 in export mode or before a
        // mode is set.
        m_services.showHelp(m_mode == Mode::Upload ? 199 : m_mode == Mode::Edit ? 193 : 198, this);
        return;
    }
    QWidget::keyPressEvent(e);
}

// Leaves browse mode and closes the animal table, reporting any error without stopping the close.
// It then shows the animal list with the Anzeigen setting and refits the windows when
// Fenstergroesse is set.
void TFormOnlineDBInterface::closeEvent(QCloseEvent* e) {
    try {
        m_source->checkBrowseMode();
        m_animals->close();
    } catch (const std::exception& ex) {
        m_services.storageError(ex, qv::catalogue::fileNameOf(qv::tables::catstamm), this);
    }
    m_services.showAnimalList(m_services.settings().Anzeigen);
    if (m_services.settings().Fenstergroesse) m_services.fitWindows();
    QWidget::closeEvent(e);
}
