// TFormInzuchtgrad: computing, clearing and filling the result pages, storing and loading results,
// printing.

#include "ExactInbreeding.h"
#include "FormInzuchtgrad.h"
#include "InbreedingPages.h"
#include "ReportInzucht.h"
#include "Vorfahrenliste.h"
#include "controls/DBError.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/StorageError.h"
#include "storage/TableNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using qv::MessageService;

namespace {

// Splitting an empty string would give one empty line, so an empty memo yields an empty list and
// no blank line is stored or printed.
QStringList memoLines(const QPlainTextEdit* m) {
    const QString t = m->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// A cell that was never given an item reads as an empty string, so callers can read unfilled rows
// without null checks.
QString cell(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// Each call puts a new item in the cell and the table takes ownership of it; vertical centring is
// always added to the given horizontal alignment.
void setCell(QTableWidget* g, int r, int c, const QString& text, Qt::Alignment a = Qt::AlignLeft) {
    auto* i = new QTableWidgetItem(text);
    i->setTextAlignment(a | Qt::AlignVCenter);
    g->setItem(r, c, i);
}

} // namespace

// --- clearing --------------------------------------------------------------------------------------

void TFormInzuchtgrad::Clearing() {
    // Empties every result page: the clone grid drops to one placeholder row, the top-animal panel
    // is blanked and detached, and the ancestor view and pedigree are cleared. Both a computation
    // and a load call this before filling.
    Edit1->clear();
    EditExact->clear();
    Memo1->clear();
    Memo2->clear();
    Memo3->clear();
    LabelStammbaumkomplett->clear();
    clearClones();
    // The Detached state means a save made now stores no top rows until a computation or a load
    // sets the state again.
    splitTopEntry();
    m_ancestors->detach();
    m_pedigree->clear();
}

void TFormInzuchtgrad::clearClones() {
    // One row always remains, with share "0" and no name, to show that no clone was found; the
    // first real clone entry later overwrites it.
    StringGridClone->setRowCount(1);
    setCloneRow(0, QStringLiteral("0"), QString());
}

void TFormInzuchtgrad::setCloneRow(int row, const QString& share, const QString& name) {
    setCell(StringGridClone, row, 0, share, Qt::AlignRight);
    setCell(StringGridClone, row, 1, name);
}

// Every row is read, so the placeholder "0" row is stored and printed as well when no clone was
// found.
QList<QPair<QString, QString>> TFormInzuchtgrad::cloneRows() const {
    QList<QPair<QString, QString>> l;
    for (int r = 0; r < StringGridClone->rowCount(); ++r)
        l.append({cell(StringGridClone, r, 0), cell(StringGridClone, r, 1)});
    return l;
}

// --- the top-animal panel: disconnected, the engine's live rows, or the rows of a stored result ----

void TFormInzuchtgrad::splitTopEntry() {
    // Only the cells are blanked and the row count is kept, so padding rows from an earlier stored
    // load stay in place as empty rows.
    m_topState = TopState::Detached;
    for (int r = 0; r < TopAnimalsGrid->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            setCell(TopAnimalsGrid, r, c, QString());
}

// The engine's rows are written from row 0 on, and the grid's row count is not changed here.
void TFormInzuchtgrad::liveTopAnimals() {
    m_topState = TopState::Live;
    int r = 0;
    for (const auto& t : engine().TopAnimals) {
        setCell(TopAnimalsGrid, r, 0, QString::number(t.LaufendeNummer), Qt::AlignRight);
        setCell(TopAnimalsGrid, r, 1, t.Name);
        setCell(TopAnimalsGrid, r, 2, t.Anzahl, Qt::AlignRight);
        ++r;
    }
}

void TFormInzuchtgrad::storedTopAnimals(const QList<qv::InbreedingTopRow>& rows) {
    splitTopEntry();
    m_topState = TopState::Stored;
    // At least five rows are kept: 3 stored rows give 5 rows, the last 2 blank; 8 stored rows give
    // 8 rows.
    TopAnimalsGrid->setRowCount(std::max<int>(5, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        setCell(TopAnimalsGrid, r, 0, QString::number(rows[r].Nummern), Qt::AlignRight);
        setCell(TopAnimalsGrid, r, 1, rows[r].Name);
        setCell(TopAnimalsGrid, r, 2, rows[r].Anzahl, Qt::AlignRight);
    }
}

// In the Stored state the grid is the source, and rows with an empty number cell are skipped as
// padding. In the Live and Detached states the engine's list is read directly, if an engine
// exists.
QList<qv::InbreedingTopRow> TFormInzuchtgrad::topRows() const {
    QList<qv::InbreedingTopRow> l;
    if (m_topState == TopState::Stored) {
        for (int r = 0; r < TopAnimalsGrid->rowCount(); ++r)
            if (!cell(TopAnimalsGrid, r, 0).isEmpty())
                l.append({cell(TopAnimalsGrid, r, 0).toInt(), cell(TopAnimalsGrid, r, 1),
                          cell(TopAnimalsGrid, r, 2)});
    } else if (m_services.inbreedingEngine()) {
        for (const auto& t : engine().TopAnimals)
            l.append({t.LaufendeNummer, t.Name, t.Anzahl});
    }
    return l;
}

// --- computing -------------------------------------------------------------------------------------

void TFormInzuchtgrad::progress(int num, double pos, double max) {
    // The engine calls this through progressHook. The step text is set only when it is non-empty
    // and has changed. The bar gets thousandths of pos/max: pos 250 of max 1000 gives 250, and a
    // pos beyond max is clamped to 1000. A max of 0 or less leaves the bar unchanged.
    const QString step = qv::MeldungHolen(num);
    if (!step.isEmpty() && LabelStep->text() != step) LabelStep->setText(step);
    if (max > 0) ProgressBar1->setValue(int(std::clamp(pos / max, 0.0, 1.0) * 1000));
    // The window stays responsive (repaint, cancel) without spending the run on event handling.
    const qint64 current = QDateTime::currentMSecsSinceEpoch();
    // Events are processed at most once every 25 ms. Because m_lastEvents is reset to 0 before
    // each run, the first call always processes them.
    if (current - m_lastEvents >= 25) {
        m_lastEvents = current;
        QCoreApplication::processEvents();
    }
}

void TFormInzuchtgrad::BitBtnBerechnungClick() {
    // Events processed during a run can deliver another click; m_computing turns that click away,
    // and without an engine nothing can be computed.
    if (m_computing || !m_services.inbreedingEngine()) return;
    GenerationExit();
    Clearing();
    tsysteminfo& s = inbreedingSettings();
    TFormInzuchtberechnung& e = engine();
    // The settings are copied into the engine before the source is reloaded and before the run, so
    // both runs and printing see the same choices.
    e.InzuchtmitVorfahren = s.InzuchtmitVorfahren;
    e.MerkmalvorTop = s.MerkmalvorTop;
    try {
        m_services.reloadPedigreeSource();
    } catch (const std::exception& x) {
        // If the reload fails, the error is reported against the pedigree file and the method
        // returns before any run state is set.
        m_services.storageError(x, qv::catalogue::fileNameOf(qv::tables::catstamm),
                                this); // the register is read from it
        return;
    }
    // A callback is installed only if the engine has none. It maps Error and Warning to the same
    // kinds, and any other kind to Information.
    if (!e.message)
        e.message = [this](qv::MessageKind art, const QString& text) {
            m_services.messageBox(text,
                                  art == qv::MessageKind::Error     ? MessageService::Kind::Error
                                  : art == qv::MessageKind::Warning ? MessageService::Kind::Warning
                                                                    : MessageService::Kind::Information,
                                  MessageService::Ok, this);
        };

    m_computing = true;
    // The previous hook is kept and put back after the run, so outside this dialog's runs the
    // engine reports to its earlier hook again.
    auto previous = e.progressHook;
    e.progressHook = [this](int num, double pos, double max) { progress(num, pos, max); };
    LabelStep->clear();
    ProgressBar1->setValue(0);
    m_lastEvents = 0;
    showPanel(PanelProgress);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_services.setInbreedingRunning(true);
    // Generation text that is not a number gives 0 generations.
    const bool ok =
        e.Berechne(SatznummerKatze, SatznummerVater, SatznummerMutter, Generation->text().toInt(), true);
    // The run state is undone in the reverse order of setup. If the run fails, the pages stay as
    // Clearing left them.
    m_services.setInbreedingRunning(false);
    QApplication::restoreOverrideCursor();
    e.progressHook = previous;
    m_computing = false;
    closePanel(PanelProgress);
    if (!ok) return;

    Memo1->setPlainText(e.Ahnenverlust.join(QLatin1Char('\n')));
    Edit1->setText(e.Inzuchtkoeffizient);
    // The exact coefficient is computed separately from the father's and mother's records in the
    // engine's source, next to the engine's own coefficient text.
    EditExact->setText(
        qv::exactInbreedingText(qv::exactInbreeding(e.source(), SatznummerVater, SatznummerMutter)));
    LabelStammbaumkomplett->setText(e.Stammbaumkomplett);
    // Without the ancestor setting, Memo2, Memo3 and the ancestor view stay cleared, and no
    // ancestor list is written.
    if (s.InzuchtmitVorfahren) {
        Memo3->setPlainText(e.Inzucht.join(QLatin1Char('\n')));
        Memo2->setPlainText(e.Info.join(QLatin1Char('\n')));
        m_ancestors->attach(e.Vorfahrenliste, qv::AncestorOrder::Name);
        saveAncestorList(e.Vorfahrenliste);
    }
    // The first entry overwrites the placeholder row, and each later entry adds a row and fills
    // the last one. Three entries give rows 0, 1 and 2; with no entries the "0" row stays.
    bool firstFree = true;
    for (const QString& listEntry : e.Clon) {
        const auto [share, name] = qv::cloneCells(listEntry);
        if (!firstFree) StringGridClone->setRowCount(StringGridClone->rowCount() + 1);
        setCloneRow(StringGridClone->rowCount() - 1, share, name);
        firstFree = false;
    }
    // Setting the Live state here is what lets a later save include the top animals.
    liveTopAnimals();
    m_pedigree->fill(e);
}

// Column 0 sorts by name and column 1 by count; clicks on other columns are ignored.
void TFormInzuchtgrad::DBGrid1TitleClick(int column) {
    if (column == 0)
        m_ancestors->sortBy(qv::AncestorOrder::Name);
    else if (column == 1)
        m_ancestors->sortBy(qv::AncestorOrder::Anzahl);
}

// --- storing and loading ---------------------------------------------------------------------------

void TFormInzuchtgrad::SaveLoadClick(bool speichern) {
    // Both saving and loading first create any missing result table. In mode 0 a save uses the
    // cat's name directly; in other modes it proposes a name from the parents and opens the name
    // panel, and Button1Click finishes the save. A load shows message 84 when the store is empty.
    qv::InbreedingResultStore memory(db());
    try {
        memory.createTables();
        if (speichern) {
            if (Berechnungsart() == 0) {
                saveUnderName(Katzename->text());
            } else {
                EditName->setText(qv::proposedName(Vatername->text(), Muttername->text()));
                showPanel(PanelName);
                EditName->setFocus();
                EditName->selectAll();
            }
            return;
        }
        if (memory.leer()) {
            m_services.message(84, MessageService::Kind::Information, MessageService::Ok, {}, this);
            return;
        }
        m_stored = memory.list();
    } catch (const std::exception& x) {
        m_services.storageError(x, qv::catalogue::fileNameOf(qv::tables::inzuchtgrad), this);
        return;
    }
    // The grid rows are appended in the order of m_stored, so a grid row index picks the same
    // entry in m_stored in BitBtn5Click.
    auto* m = static_cast<QStandardItemModel*>(DBGridLaden->model());
    m->clear();
    m->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Generation")});
    for (const qv::StoredResult& g : m_stored) {
        auto* gen = new QStandardItem(QString::number(g.Generation));
        gen->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->appendRow({new QStandardItem(g.Name), gen});
    }
    DBGridLaden->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first row is preselected, so loading without choosing a row takes the first entry.
    DBGridLaden->selectRow(0);
    showPanel(PanelLaden);
    DBGridLaden->setFocus();
}

void TFormInzuchtgrad::Button1Click() {
    // A blank or all-space name shows error 86 and leaves the name panel open.
    const QString name = EditName->text().trimmed();
    if (name.isEmpty()) {
        m_services.message(86, MessageService::Kind::Error, MessageService::Ok, {}, this);
        return;
    }
    closePanel(PanelName);
    saveUnderName(name);
}

void TFormInzuchtgrad::Button2Click() {
    closePanel(PanelName);
}

// The result is built from what the pages show, not from the engine. Top rows go in only in the
// Live state, so a result that was loaded from storage or detached is saved without them.
void TFormInzuchtgrad::saveUnderName(const QString& name) {
    qv::InbreedingResult e;
    e.Art = Berechnungsart();
    e.Name = name;
    e.Nummer = SatznummerKatze;
    e.Vater = Vatername->text();
    e.VaterNr = SatznummerVater;
    e.Mutter = Muttername->text();
    e.MutterNr = SatznummerMutter;
    e.Generation = Generation->text().toInt();
    e.Inzucht = memoLines(Memo3);
    e.Prozent = Edit1->text();
    e.Ahnenverlust = memoLines(Memo1);
    e.Stammbaumkomplett = LabelStammbaumkomplett->text();
    e.Info = memoLines(Memo2);
    const bool withTop = m_topState == TopState::Live;
    if (withTop) e.top = topRows();
    e.clone = cloneRows();
    e.ancestors = m_ancestors->rows();
    try {
        qv::InbreedingResultStore memory(db());
        memory.createTables();
        // The store receives a callback that asks question 85 and returns true only on Yes. An id
        // of 0 brings no confirmation message; any other id brings message 87.
        const int id = memory.speichern(e, withTop, [this] {
            return m_services.message(85, MessageService::Kind::Information,
                                      MessageService::Yes | MessageService::No, {},
                                      this) == MessageService::Yes;
        });
        if (id != 0) m_services.message(87, MessageService::Kind::Information, MessageService::Ok, {}, this);
    } catch (const std::exception& x) {
        m_services.storageError(x, qv::catalogue::fileNameOf(qv::tables::inzuchtgrad), this);
    }
}

void TFormInzuchtgrad::BitBtn5Click() {
    const QModelIndex cur = DBGridLaden->currentIndex();
    // With no valid current index, row 0 is used. An out-of-range row, for example from an empty
    // list, returns and leaves the panel open.
    const int row = cur.isValid() ? cur.row() : 0;
    if (row < 0 || row >= m_stored.size()) return;
    qv::InbreedingResult e;
    try {
        e = qv::InbreedingResultStore(db()).laden(m_stored[row].LaufendeNummer);
    } catch (const std::exception& x) {
        m_services.storageError(x, qv::catalogue::fileNameOf(qv::tables::inzuchtgrad), this);
        return;
    }
    setCalculationMode(e.Art); // clears the pages
    m_setting = true;
    SatznummerKatze = e.Nummer;
    Katzename->setText(e.Name);
    Generation->setText(QString::number(e.Generation));
    SatznummerVater = e.VaterNr;
    Vatername->setText(e.Vater);
    SatznummerMutter = e.MutterNr;
    Muttername->setText(e.Mutter);
    m_setting = false;

    Memo3->setPlainText(e.Inzucht.join(QLatin1Char('\n')));
    Edit1->setText(e.Prozent);
    Memo1->setPlainText(e.Ahnenverlust.join(QLatin1Char('\n')));
    // A stored result without top rows shows the engine's current list instead and enters the Live
    // state.
    if (!e.top.isEmpty())
        storedTopAnimals(e.top);
    else
        liveTopAnimals();
    // The grid keeps at least one row; an empty clone list brings back the "0" placeholder row.
    StringGridClone->setRowCount(std::max<int>(1, int(e.clone.size())));
    if (e.clone.isEmpty()) clearClones();
    for (int r = 0; r < e.clone.size(); ++r)
        setCloneRow(r, e.clone[r].first, e.clone[r].second);
    // The engine's ancestor list holds the stored rows, so printing reads them as after a computation.
    if (m_services.inbreedingEngine()) {
        // The engine copy is sorted by number and written to the ancestor table, while the view
        // shows the same rows ordered by name.
        engine().Vorfahrenlisteopen();
        engine().Vorfahrenliste = e.ancestors;
        qv::sortAncestors(engine().Vorfahrenliste, qv::AncestorOrder::Nummer);
        saveAncestorList(engine().Vorfahrenliste);
    }
    m_ancestors->attach(e.ancestors, qv::AncestorOrder::Name);
    LabelStammbaumkomplett->setText(e.Stammbaumkomplett);
    Memo2->setPlainText(e.Info.join(QLatin1Char('\n')));
    closePanel(PanelLaden);
}

void TFormInzuchtgrad::BitBtn4Click() {
    closePanel(PanelLaden);
}

// --- printing --------------------------------------------------------------------------------------

void TFormInzuchtgrad::DruckenClick() {
    // Every box starts unchecked each time the panel opens. The inbreeding and ancestor boxes are
    // shown only when the ancestor setting is on.
    const bool withAncestors = inbreedingSettings().InzuchtmitVorfahren;
    for (QCheckBox* c : {CheckBoxInzucht, CheckBoxVorfahren, CheckBoxCloneTopKatzen})
        c->setChecked(false);
    CheckBoxInzucht->setVisible(withAncestors);
    CheckBoxVorfahren->setVisible(withAncestors);
    showPanel(PanelPrint);
}

void TFormInzuchtgrad::ButtonBackClick() {
    closePanel(PanelPrint);
}

std::unique_ptr<TReportInzucht> TFormInzuchtgrad::createReport() {
    tsysteminfo& s = inbreedingSettings();
    auto report = std::make_unique<TReportInzucht>(s.Drucklinks, s.Druckoben, s.MakerPage);
    report->translate(m_services.languageBase());
    InbreedingReportData d;
    // isVisibleTo(PanelPrint) reads the box's own visibility whatever the panel's state, so a
    // hidden box counts as unchecked even if it was left checked.
    d.withAncestors = CheckBoxVorfahren->isChecked() && CheckBoxVorfahren->isVisibleTo(PanelPrint);
    d.withInbreeding = CheckBoxInzucht->isChecked() && CheckBoxInzucht->isVisibleTo(PanelPrint);
    d.withClonesTopAnimals = CheckBoxCloneTopKatzen->isChecked();
    if (d.withAncestors) d.Ancestors = m_ancestors->rows();
    // The top rows become (number, (name, count)) pairs for the memo text. Clone shares and names
    // are passed as two lists that match index for index.
    if (d.withClonesTopAnimals) {
        QList<QPair<int, QPair<QString, QString>>> top;
        for (const qv::InbreedingTopRow& t : topRows())
            top.append({t.Nummern, {t.Name, t.Anzahl}});
        d.TopAnimals = topAnimalsMemo(top);
        for (const auto& [share, name] : cloneRows()) {
            d.CloneShares << share;
            d.CloneNames << name;
        }
    }
    d.Katze = Katzename->text();
    d.Vater = Vatername->text();
    d.Mutter = Muttername->text();
    // Generation text that is not a number prints as 0.
    d.Generation = Generation->text().toInt();
    d.Coefficient = Edit1->text();
    d.Inzucht = memoLines(Memo3);
    d.Ahnenverlust = memoLines(Memo1);
    report->fill(d);
    return report;
}

void TFormInzuchtgrad::BitBtn1Click() {
    // A new report is built for each preview. It is owned here and destroyed when the method
    // returns.
    std::unique_ptr<TReportInzucht> report = createReport();
    m_services.preview(report->layout(), this);
    closePanel(PanelPrint);
}

// Only StorageError is caught and reported against the ancestor-list file; any other exception
// propagates to the caller.
void TFormInzuchtgrad::saveAncestorList(const QList<TFormInzuchtberechnung::AncestorRow>& rows) {
    try {
        qv::writeAncestorList(db(), rows);
    } catch (const qv::StorageError& e) {
        m_services.storageError(e, qv::catalogue::fileNameOf(qv::tables::vorfahrenliste), this);
    }
}
