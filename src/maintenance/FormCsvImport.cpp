/*
 * A three-page wizard imports the rows of a CSV file through qv::CsvImport. Page 0 loads the file
 * into m_data and sets the encoding, the separator and the breed option. Page 1 maps each import
 * field to a file column. Page 2 shows the preview's rows and the report of a trial run. Weiter
 * moves forward by calling CsvImport::preview and then a dry run, Zurück moves back and withdraws
 * Importieren, and Importieren runs the real import over the same bytes; all three runs take their
 * settings from options(). m_running blocks navigation and closing while the import pumps events
 * for its progress bar and Abbruch.
 */
#include "FormCsvImport.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Tags number the form's texts for m_services.text and qv::setTag; each entry follows the one
// before, so inserting an entry shifts every later tag.
enum Tag {
    TagForm = 6230,
    TagFileCaption,
    TagFile,
    TagEncoding,
    TagSeparator,
    TagBreeds,
    TagBack,
    TagNext,
    TagImport,
    TagCancel,
    TagClose,
    TagStepFile,
    TagStepColumns,
    TagStepPreview,
    TagDetect,
    TagNone,
    TagColumnTitles,                 // "Feld", "Spalte"
    // TagFields reserves twelve consecutive tags, one per entry of kFieldNames, and TagReport is
    // followed by the five report lines (TagReport to TagReport + 4) that reportText uses.
    TagFields = TagColumnTitles + 2, // one row per field of CsvImport::fields()
    TagReport = TagFields + 12,      // the report's lines
};

// Default row captions for the column grid, read by row index in fillColumns, so their order has
// to match that of CsvImport::fields().
const char* const kFieldNames[] = {"Name",    "Zwinger",  "Geschlecht",      "Geburtsdatum",
                                   "Rasse",   "Farbe",    "Zuchtbuchnummer", "Chipnummer",
                                   "Züchter", "Besitzer", "Vater",           "Mutter"};

} // namespace

TFormCsvImport::TFormCsvImport(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Import aus CSV-Datei"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);
    using qv::tagged;
    // "erkennen" heads both combos at index 0, which options() reads as automatic detection.
    const QString detect = m_services.text(TagDetect, QStringLiteral("erkennen"));

    // Step 1: the file.
    auto* fileStep = new QWidget(this);
    EditFile = new QLineEdit(fileStep);
    EditFile->setObjectName(QStringLiteral("EditDatei"));
    EditFile->setReadOnly(true);
    BitBtnFile = qv::makeButton(QStringLiteral("&Datei wählen …"), TagFile, "BitBtnDatei", fileStep);
    ComboEncoding = new QComboBox(fileStep);
    ComboEncoding->setObjectName(QStringLiteral("ComboKodierung"));
    // The order matters: options() maps index 1 to UTF-8, index 2 to Windows-1252 and every other
    // index to detection.
    ComboEncoding->addItems({detect, QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    ComboSeparator = new QComboBox(fileStep);
    ComboSeparator->setObjectName(QStringLiteral("ComboTrenner"));
    // For indices above 0, options() takes the first character of the chosen entry; at index 0 the
    // separator of the ImportOptions is left unset.
    ComboSeparator->addItems({detect, QStringLiteral(";"), QStringLiteral(",")});
    ComboEncoding->setMinimumWidth(180);
    ComboSeparator->setMinimumWidth(180);
    CheckBreeds = tagged(new QCheckBox(QStringLiteral("unbekannte &Rassen anlegen"), fileStep), TagBreeds,
                         "CheckRassen");
    auto* fl = new QGridLayout(fileStep);
    const auto caption = [](QWidget* parentWidget, const QString& text, int tag, QWidget* buddy) {
        auto* l = new QLabel(text, parentWidget);
        qv::setTag(l, tag);
        l->setBuddy(buddy);
        return l;
    };
    fl->addWidget(caption(fileStep, QStringLiteral("CSV-Datei"), TagFileCaption, EditFile), 0, 0);
    fl->addWidget(EditFile, 0, 1);
    fl->addWidget(BitBtnFile, 0, 2);
    fl->addWidget(caption(fileStep, QStringLiteral("&Kodierung"), TagEncoding, ComboEncoding), 1, 0);
    fl->addWidget(ComboEncoding, 1, 1, Qt::AlignLeft);
    fl->addWidget(caption(fileStep, QStringLiteral("&Trennzeichen"), TagSeparator, ComboSeparator), 2, 0);
    fl->addWidget(ComboSeparator, 2, 1, Qt::AlignLeft);
    fl->addWidget(CheckBreeds, 3, 1);
    fl->setRowStretch(4, 1);
    fl->setColumnStretch(1, 1);

    // Step 2: the columns.
    GridColumns = new QTableWidget(0, 2, this);
    GridColumns->setObjectName(QStringLiteral("GridSpalten"));
    GridColumns->setHorizontalHeaderLabels(
        {m_services.text(TagColumnTitles, QStringLiteral("Feld")),
         m_services.text(TagColumnTitles + 1, QStringLiteral("Spalte der Datei"))});
    GridColumns->verticalHeader()->hide();
    GridColumns->horizontalHeader()->setStretchLastSection(true);
    GridColumns->setColumnWidth(0, 200);

    // Step 3: preview and report.
    auto* previewStep = new QWidget(this);
    // Has no columns until showPreview sizes it from the header.
    GridPreview = new QTableWidget(0, 0, previewStep);
    GridPreview->setObjectName(QStringLiteral("GridVorschau"));
    GridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MemoReport = new QPlainTextEdit(previewStep);
    MemoReport->setObjectName(QStringLiteral("MemoBericht"));
    MemoReport->setReadOnly(true);
    auto* pl = new QVBoxLayout(previewStep);
    pl->addWidget(GridPreview, 1);
    pl->addWidget(MemoReport, 1);

    // The page order gives step() its meaning (0 file, 1 columns, 2 preview), and the title lambda
    // and the click handlers rely on it.
    Steps = new QStackedWidget(this);
    Steps->setObjectName(QStringLiteral("Schritte"));
    Steps->addWidget(fileStep);
    Steps->addWidget(GridColumns);
    Steps->addWidget(previewStep);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("ProgressBar"));
    Progress->setRange(0, 100);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    BitBtnBack = qv::makeButton(QStringLiteral("< &Zurück"), TagBack, "BitBtnZurueck", this);
    BitBtnNext = qv::makeButton(QStringLiteral("&Weiter >"), TagNext, "BitBtnWeiter", this);
    BitBtnImport = qv::makeButton(QStringLiteral("&Importieren"), TagImport, "BitBtnImportieren", this);
    BitBtnCancel = qv::makeButton(QStringLiteral("&Abbruch"), TagCancel, "BitBtnAbbruch", this);
    BitBtnClose = qv::makeButton(QStringLiteral("&Schließen"), TagClose, "BitBtnSchliessen", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Progress, 1);
    buttons->addWidget(BitBtnBack);
    buttons->addWidget(BitBtnNext);
    buttons->addWidget(BitBtnImport);
    buttons->addWidget(BitBtnCancel);
    buttons->addWidget(BitBtnClose);
    m_stepTitle = new QLabel(this);
    m_stepTitle->setObjectName(QStringLiteral("LabelSchritt"));
    QFont bold = m_stepTitle->font();
    bold.setBold(true);
    m_stepTitle->setFont(bold);
    // The title comes from the page index: index 1 gives "2/3  " followed by the text for
    // TagStepFile + 1, with "Spalten" as its default; names holds one entry per page.
    connect(Steps, &QStackedWidget::currentChanged, this, [this](int i) {
        const char* const names[] = {"Datei", "Spalten", "Vorschau"};
        m_stepTitle->setText(QStringLiteral("%1/3  ").arg(i + 1) +
                             m_services.text(TagStepFile + i, QString::fromUtf8(names[i])));
    });
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_stepTitle);
    l->addWidget(Steps, 1);
    l->addWidget(LabelStatus);
    l->addLayout(buttons);
    setMinimumSize(820, 520);

    connect(BitBtnFile, &QPushButton::clicked, this, &TFormCsvImport::BitBtnFileClick);
    connect(BitBtnNext, &QPushButton::clicked, this, &TFormCsvImport::BitBtnNextClick);
    connect(BitBtnBack, &QPushButton::clicked, this, &TFormCsvImport::BitBtnBackClick);
    connect(BitBtnImport, &QPushButton::clicked, this, &TFormCsvImport::BitBtnImportClick);
    // Only raises the flag; the progress callback in BitBtnImportClick reads it while the import
    // runs.
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    connect(BitBtnClose, &QPushButton::clicked, this, [this] {
        // Ignored during an import, because the import is still running while events are pumped.
        if (!m_running) close();
    });
    // Once a file is loaded, changing the encoding or the separator on the first page clears the
    // status line, which still describes the earlier detection.
    const auto reread = [this] {
        if (!m_data.isEmpty() && step() == 0) LabelStatus->clear();
    };
    connect(ComboEncoding, &QComboBox::currentIndexChanged, this, reread);
    connect(ComboSeparator, &QComboBox::currentIndexChanged, this, reread);
    // Page 0 is already current after the first addWidget, so setCurrentIndex raises no signal;
    // emitting it by hand sets the first step title.
    Steps->setCurrentIndex(0);
    emit Steps->currentChanged(0);
    // Loading a file enables Weiter, and only a successful trial run enables Importieren.
    BitBtnBack->setEnabled(false);
    BitBtnNext->setEnabled(false);
    BitBtnImport->setEnabled(false);
    BitBtnCancel->setEnabled(false);
    m_services.translate(this);
}

int TFormCsvImport::step() const {
    return Steps->currentIndex();
}

// Collects the page settings into one ImportOptions; the preview, the trial run and the import all
// read from here.
qv::ImportOptions TFormCsvImport::options() const {
    qv::ImportOptions o;
    o.encoding = ComboEncoding->currentIndex() == 1   ? qv::ImportOptions::Encoding::Utf8
                 : ComboEncoding->currentIndex() == 2 ? qv::ImportOptions::Encoding::Windows1252
                                                      : qv::ImportOptions::Encoding::Detect;
    if (ComboSeparator->currentIndex() > 0) o.separator = ComboSeparator->currentText().at(0);
    o.addUnknownBreeds = CheckBreeds->isChecked();
    // The check language follows qv::SprachBasis, with German for any base other than English or
    // Dutch.
    o.language = qv::SprachBasis == qv::BaseEnglish ? qv::CheckLanguage::English
                 : qv::SprachBasis == qv::BaseDutch ? qv::CheckLanguage::Dutch
                                                    : qv::CheckLanguage::German;
    const QStringList fields = qv::CsvImport::fields();
    // Row r stands for fields()[r], as fillColumns builds it. A row left at "(keine)" (index 0),
    // or one without a combo, adds nothing. The mapping stores the column's title, not its
    // position: the "Name" row set to column "Hund" gives Name → Hund.
    for (int r = 0; r < GridColumns->rowCount(); ++r)
        if (auto* box = qobject_cast<QComboBox*>(GridColumns->cellWidget(r, 1));
            box && box->currentIndex() > 0)
            o.mapping.insert(fields[r], box->currentText());
    return o;
}

void TFormCsvImport::BitBtnFileClick() {
    qv::FileRequest request;
    // The caption is the button's text without its mnemonic marker.
    request.caption = BitBtnFile->text().remove(u'&');
    request.filter = QStringLiteral("CSV (*.csv *.txt);;* (*)");
    const QString path = m_services.chooseFile(request, this);
    // An empty path means the dialog was cancelled, and nothing changes.
    if (!path.isEmpty()) loadFile(path);
}

bool TFormCsvImport::loadFile(const QString& path) {
    QFile f(path);
    // On failure the earlier data and the page stay as they were, and the error text is shown with
    // the path.
    if (!f.open(QIODevice::ReadOnly)) {
        m_services.messageBox(f.errorString() + QStringLiteral("\n") + path, qv::MessageService::Kind::Error,
                              qv::MessageService::Ok, this);
        return false;
    }
    // The whole file is held in memory; each later step parses these bytes again with the current
    // options.
    m_data = f.readAll();
    EditFile->setText(QFileInfo(path).absoluteFilePath());
    BitBtnNext->setEnabled(true);
    // Acts as Weiter does: from the first page it runs the preview and opens the column page, or
    // it leaves the detection error in the status line. An empty file leaves m_data empty, so that
    // call returns at once and the form stays on page 0.
    BitBtnNextClick();
    return true;
}

// Rebuilds the grid each time Weiter leaves the first page; setCellWidget replaces and deletes the
// earlier combos, so choices made by hand are lost after going back to the file page.
void TFormCsvImport::fillColumns() {
    const QStringList fields = qv::CsvImport::fields();
    GridColumns->setRowCount(int(fields.size()));
    const QString none = m_services.text(TagNone, QStringLiteral("(keine)"));
    for (int r = 0; r < int(fields.size()); ++r) {
        auto* item = new QTableWidgetItem(m_services.text(TagFields + r, QString::fromUtf8(kFieldNames[r])));
        // With only the enabled flag, the field caption can be neither edited nor selected.
        item->setFlags(Qt::ItemIsEnabled);
        GridColumns->setItem(r, 0, item);
        auto* box = new QComboBox(GridColumns);
        box->addItem(none);
        box->addItems(m_preview.header);
        // Preselects the first header column whose title fieldForTitle maps to this row's field;
        // the + 1 skips "(keine)", so a match at c = 2 selects index 3.
        for (int c = 0; c < m_preview.header.size(); ++c)
            if (qv::CsvImport::fieldForTitle(m_preview.header[c]) == fields[r]) {
                box->setCurrentIndex(c + 1);
                break;
            }
        GridColumns->setCellWidget(r, 1, box);
    }
}

void TFormCsvImport::showPreview() {
    GridPreview->clear();
    GridPreview->setColumnCount(int(m_preview.header.size()));
    GridPreview->setHorizontalHeaderLabels(m_preview.header);
    GridPreview->setRowCount(int(m_preview.rows.size()));
    for (int r = 0; r < int(m_preview.rows.size()); ++r)
        for (int c = 0; c < int(m_preview.rows[r].size()) && c < GridPreview->columnCount(); ++c)
            GridPreview->setItem(r, c, new QTableWidgetItem(m_preview.rows[r][c]));
    // A trial run says what the import will do.
    qv::ImportOptions o = options();
    // The trial run goes over the whole file with the chosen mapping, marked as dryRun; its
    // report.ok alone decides whether Importieren is enabled.
    o.dryRun = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qv::ImportReport report;
    // A std::exception becomes the report's error, so the cursor is still restored and the report
    // still shown.
    try {
        report = qv::CsvImport(m_services.database(), o).run(m_data);
    } catch (const std::exception& e) {
        report.error = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    MemoReport->setPlainText(reportText(report));
    BitBtnImport->setEnabled(report.ok);
}

// Builds the lines in this order: an error line if there is one, the row count with encoding and
// separator, the created, matched and new-ancestor counts, added breeds when non-zero, the notes,
// and the refused rows under their count.
QString TFormCsvImport::reportText(const qv::ImportReport& r) const {
    QStringList lines;
    if (!r.error.isEmpty())
        lines << m_services.text(TagReport, QStringLiteral("Nicht möglich: %1")).arg(r.error);
    lines << m_services.text(TagReport + 1, QStringLiteral("%1 Zeilen (%2, Trennzeichen %3)"))
                 .arg(r.rows)
                 .arg(r.encoding, QString(r.separator));
    lines << m_services.text(TagReport + 2, QStringLiteral("%1 neu, %2 vorhanden, %3 Vorfahren neu"))
                 .arg(r.created)
                 .arg(r.matched)
                 .arg(r.ancestors);
    if (r.breedsAdded)
        lines << m_services.text(TagReport + 3, QStringLiteral("%1 Rassen neu")).arg(r.breedsAdded);
    if (!r.notes.isEmpty()) lines << r.notes;
    if (!r.refused.isEmpty()) {
        lines << m_services.text(TagReport + 4, QStringLiteral("%1 Zeilen abgelehnt:")).arg(r.refused.size());
        lines << r.refused;
    }
    return lines.join(u'\n');
}

void TFormCsvImport::BitBtnNextClick() {
    // Ignored without data and during an import, whose event pumping could otherwise reach this
    // handler.
    if (m_data.isEmpty() || m_running) return;
    if (step() == 0) {
        m_preview = qv::CsvImport::preview(m_data, options());
        // A failed detection keeps the first page and leaves the buttons as they were.
        if (!m_preview.error.isEmpty()) {
            LabelStatus->setText(m_preview.error);
            return;
        }
        // Shows what was detected, such as "UTF-8, „;“, Name | Zwinger" for a file with two
        // columns.
        LabelStatus->setText(QStringLiteral("%1, „%2“, %3")
                                 .arg(m_preview.encoding, QString(m_preview.separator))
                                 .arg(m_preview.header.join(QStringLiteral(" | "))));
        fillColumns();
        Steps->setCurrentIndex(1);
    } else if (step() == 1) {
        showPreview();
        Steps->setCurrentIndex(2);
    }
    // On the preview page Weiter is disabled, and a click there would only reset these states.
    BitBtnBack->setEnabled(step() > 0);
    BitBtnNext->setEnabled(step() < 2);
}

void TFormCsvImport::BitBtnBackClick() {
    if (m_running || step() == 0) return;
    Steps->setCurrentIndex(step() - 1);
    BitBtnBack->setEnabled(step() > 0);
    BitBtnNext->setEnabled(true);
    // Leaving the preview makes the trial report stale; only the next showPreview can enable
    // Importieren again.
    BitBtnImport->setEnabled(false);
}

void TFormCsvImport::BitBtnImportClick() {
    if (m_running || m_data.isEmpty()) return;
    // Until m_running is cleared, Weiter, Zurück, Importieren and Schließen do nothing while
    // processEvents lets clicks through; only Abbruch stays active.
    m_running = true;
    m_cancel = false;
    for (QPushButton* b : {BitBtnBack, BitBtnNext, BitBtnImport, BitBtnClose})
        b->setEnabled(false);
    BitBtnCancel->setEnabled(true);
    qv::ImportReport report;
    try {
        report = qv::CsvImport(m_services.database(), options()).run(m_data, [this](int percent) {
            Progress->setValue(percent);
            // Pumps events so the bar repaints and a click on Abbruch is handled; the callback
            // returns false once m_cancel is set.
            QApplication::processEvents();
            return !m_cancel;
        });
    } catch (const std::exception& e) {
        report.error = QString::fromUtf8(e.what());
    }
    MemoReport->setPlainText(reportText(report));
    m_running = false;
    BitBtnCancel->setEnabled(false);
    BitBtnClose->setEnabled(true);
    // After a success only Schließen is left; after a failure Zurück leads back to the column
    // page, where the mapping can be changed before another preview.
    BitBtnBack->setEnabled(!report.ok);
    // Other windows are told about changed animals only after a successful import.
    if (report.ok) m_services.animalListChanged(0);
}
