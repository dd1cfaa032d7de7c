// TFormInzuchtgrad: computing, clearing and filling the result pages, storing and loading results,
// printing.

#include "FormInzuchtgrad.h"
#include "InbreedingPages.h"
#include "ReportInzucht.h"
#include "Vorfahrenliste.h"
#include "controls/DBError.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/StorageError.h"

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

QStringList memoZeilen(const QPlainTextEdit* m) {
    const QString t = m->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

QString zelle(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

void zelleSetzen(QTableWidget* g, int r, int c, const QString& text, Qt::Alignment a = Qt::AlignLeft) {
    auto* i = new QTableWidgetItem(text);
    i->setTextAlignment(a | Qt::AlignVCenter);
    g->setItem(r, c, i);
}

} // namespace

// --- clearing --------------------------------------------------------------------------------------

void TFormInzuchtgrad::Clearing() {
    Edit1->clear();
    Memo1->clear();
    Memo2->clear();
    Memo3->clear();
    LabelStammbaumkomplett->clear();
    clearClones();
    splitTopEntry();
    m_vorfahren->trennen();
    m_stammbaum->leeren();
}

void TFormInzuchtgrad::clearClones() {
    StringGridClone->setRowCount(1);
    setCloneRow(0, QStringLiteral("0"), QString());
}

void TFormInzuchtgrad::setCloneRow(int zeile, const QString& anteil, const QString& name) {
    zelleSetzen(StringGridClone, zeile, 0, anteil, Qt::AlignRight);
    zelleSetzen(StringGridClone, zeile, 1, name);
}

QList<QPair<QString, QString>> TFormInzuchtgrad::cloneRows() const {
    QList<QPair<QString, QString>> l;
    for (int r = 0; r < StringGridClone->rowCount(); ++r)
        l.append({zelle(StringGridClone, r, 0), zelle(StringGridClone, r, 1)});
    return l;
}

// --- the top-animal panel: disconnected, the engine's live rows, or the rows of a stored result ----

void TFormInzuchtgrad::splitTopEntry() {
    m_topZustand = TopZustand::Getrennt;
    for (int r = 0; r < TopKatzenGrid->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            zelleSetzen(TopKatzenGrid, r, c, QString());
}

void TFormInzuchtgrad::liveTopAnimals() {
    m_topZustand = TopZustand::Live;
    int r = 0;
    for (const auto& t : engine().TopKatzen) {
        zelleSetzen(TopKatzenGrid, r, 0, QString::number(t.LaufendeNummer), Qt::AlignRight);
        zelleSetzen(TopKatzenGrid, r, 1, t.Name);
        zelleSetzen(TopKatzenGrid, r, 2, t.Anzahl, Qt::AlignRight);
        ++r;
    }
}

void TFormInzuchtgrad::storedTopAnimals(const QList<qv::InzuchtTopZeile>& zeilen) {
    splitTopEntry();
    m_topZustand = TopZustand::Gespeichert;
    TopKatzenGrid->setRowCount(std::max<int>(5, int(zeilen.size())));
    for (int r = 0; r < zeilen.size(); ++r) {
        zelleSetzen(TopKatzenGrid, r, 0, QString::number(zeilen[r].Nummern), Qt::AlignRight);
        zelleSetzen(TopKatzenGrid, r, 1, zeilen[r].Name);
        zelleSetzen(TopKatzenGrid, r, 2, zeilen[r].Anzahl, Qt::AlignRight);
    }
}

QList<qv::InzuchtTopZeile> TFormInzuchtgrad::topRows() const {
    QList<qv::InzuchtTopZeile> l;
    if (m_topZustand == TopZustand::Gespeichert) {
        for (int r = 0; r < TopKatzenGrid->rowCount(); ++r)
            if (!zelle(TopKatzenGrid, r, 0).isEmpty())
                l.append({zelle(TopKatzenGrid, r, 0).toInt(), zelle(TopKatzenGrid, r, 1),
                          zelle(TopKatzenGrid, r, 2)});
    } else if (m_services.inbreedingEngine()) {
        for (const auto& t : engine().TopKatzen)
            l.append({t.LaufendeNummer, t.Name, t.Anzahl});
    }
    return l;
}

// --- computing -------------------------------------------------------------------------------------

void TFormInzuchtgrad::progress(int nr, double pos, double max) {
    const QString schritt = qv::MeldungHolen(nr);
    if (!schritt.isEmpty() && LabelSchritt->text() != schritt) LabelSchritt->setText(schritt);
    if (max > 0) ProgressBar1->setValue(int(std::clamp(pos / max, 0.0, 1.0) * 1000));
    // The window stays responsive (repaint, cancel) without spending the run on event handling.
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    if (jetzt - m_letzteEreignisse >= 25) {
        m_letzteEreignisse = jetzt;
        QCoreApplication::processEvents();
    }
}

void TFormInzuchtgrad::BitBtnBerechnungClick() {
    if (m_rechnet || !m_services.inbreedingEngine()) return;
    GenerationExit();
    Clearing();
    tsysteminfo& s = inbreedingSettings();
    TFormInzuchtberechnung& e = engine();
    e.InzuchtmitVorfahren = s.InzuchtmitVorfahren;
    e.MerkmalvorTop = s.MerkmalvorTop;
    try {
        m_services.reloadPedigreeSource();
    } catch (const std::exception& x) {
        m_services.storageError(x, QStringLiteral("catstamm.db"), this); // the register is read from it
        return;
    }
    if (!e.meldung)
        e.meldung = [this](qv::MeldungArt art, const QString& text) {
            m_services.messageBox(text,
                                  art == qv::MeldungArt::Fehler    ? MessageService::Kind::Error
                                  : art == qv::MeldungArt::Warnung ? MessageService::Kind::Warning
                                                                   : MessageService::Kind::Information,
                                  MessageService::Ok, this);
        };

    m_rechnet = true;
    auto vorher = e.fortschritt;
    e.fortschritt = [this](int nr, double pos, double max) { progress(nr, pos, max); };
    LabelSchritt->clear();
    ProgressBar1->setValue(0);
    m_letzteEreignisse = 0;
    showPanel(PanelFortschritt);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_services.setInbreedingRunning(true);
    const bool ok =
        e.Berechne(SatznummerKatze, SatznummerVater, SatznummerMutter, Generation->text().toInt(), true);
    m_services.setInbreedingRunning(false);
    QApplication::restoreOverrideCursor();
    e.fortschritt = vorher;
    m_rechnet = false;
    closePanel(PanelFortschritt);
    if (!ok) return;

    Memo1->setPlainText(e.Ahnenverlust.join(QLatin1Char('\n')));
    Edit1->setText(e.Inzuchtkoeffizient);
    LabelStammbaumkomplett->setText(e.Stammbaumkomplett);
    if (s.InzuchtmitVorfahren) {
        Memo3->setPlainText(e.Inzucht.join(QLatin1Char('\n')));
        Memo2->setPlainText(e.Info.join(QLatin1Char('\n')));
        m_vorfahren->verbinden(e.Vorfahrenliste, qv::VorfahrenOrdnung::Name);
        saveAncestorList(e.Vorfahrenliste);
    }
    bool ersteFrei = true;
    for (const QString& eintrag : e.Clon) {
        const auto [anteil, name] = qv::cloneZellen(eintrag);
        if (!ersteFrei) StringGridClone->setRowCount(StringGridClone->rowCount() + 1);
        setCloneRow(StringGridClone->rowCount() - 1, anteil, name);
        ersteFrei = false;
    }
    liveTopAnimals();
    m_stammbaum->fuellen(e);
}

void TFormInzuchtgrad::DBGrid1TitleClick(int spalte) {
    if (spalte == 0)
        m_vorfahren->sortieren(qv::VorfahrenOrdnung::Name);
    else if (spalte == 1)
        m_vorfahren->sortieren(qv::VorfahrenOrdnung::Anzahl);
}

// --- storing and loading ---------------------------------------------------------------------------

void TFormInzuchtgrad::SpeichernLadenClick(bool speichern) {
    qv::InbreedingResultStore speicher(db());
    try {
        speicher.tabellenAnlegen();
        if (speichern) {
            if (Berechnungsart() == 0) {
                saveUnderName(Katzename->text());
            } else {
                EditName->setText(qv::vorgeschlagenerName(Vatername->text(), Muttername->text()));
                showPanel(PanelName);
                EditName->setFocus();
                EditName->selectAll();
            }
            return;
        }
        if (speicher.leer()) {
            m_services.message(84, MessageService::Kind::Information, MessageService::Ok, {}, this);
            return;
        }
        m_gespeichert = speicher.liste();
    } catch (const std::exception& x) {
        m_services.storageError(x, QStringLiteral("Inzuchtgrad.db"), this);
        return;
    }
    auto* m = static_cast<QStandardItemModel*>(DBGridLaden->model());
    m->clear();
    m->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Generation")});
    for (const qv::GespeichertesErgebnis& g : m_gespeichert) {
        auto* gen = new QStandardItem(QString::number(g.Generation));
        gen->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->appendRow({new QStandardItem(g.Name), gen});
    }
    DBGridLaden->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGridLaden->selectRow(0);
    showPanel(PanelLaden);
    DBGridLaden->setFocus();
}

void TFormInzuchtgrad::Button1Click() {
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

void TFormInzuchtgrad::saveUnderName(const QString& name) {
    qv::InzuchtErgebnis e;
    e.Art = Berechnungsart();
    e.Name = name;
    e.Nummer = SatznummerKatze;
    e.Vater = Vatername->text();
    e.VaterNr = SatznummerVater;
    e.Mutter = Muttername->text();
    e.MutterNr = SatznummerMutter;
    e.Generation = Generation->text().toInt();
    e.Inzucht = memoZeilen(Memo3);
    e.Prozent = Edit1->text();
    e.Ahnenverlust = memoZeilen(Memo1);
    e.Stammbaumkomplett = LabelStammbaumkomplett->text();
    e.Info = memoZeilen(Memo2);
    const bool mitTop = m_topZustand == TopZustand::Live;
    if (mitTop) e.top = topRows();
    e.clone = cloneRows();
    e.vorfahren = m_vorfahren->zeilen();
    try {
        qv::InbreedingResultStore speicher(db());
        speicher.tabellenAnlegen();
        const int id = speicher.speichern(e, mitTop, [this] {
            return m_services.message(85, MessageService::Kind::Information,
                                      MessageService::Yes | MessageService::No, {},
                                      this) == MessageService::Yes;
        });
        if (id != 0) m_services.message(87, MessageService::Kind::Information, MessageService::Ok, {}, this);
    } catch (const std::exception& x) {
        m_services.storageError(x, QStringLiteral("Inzuchtgrad.db"), this);
    }
}

void TFormInzuchtgrad::BitBtn5Click() {
    const QModelIndex cur = DBGridLaden->currentIndex();
    const int row = cur.isValid() ? cur.row() : 0;
    if (row < 0 || row >= m_gespeichert.size()) return;
    qv::InzuchtErgebnis e;
    try {
        e = qv::InbreedingResultStore(db()).laden(m_gespeichert[row].LaufendeNummer);
    } catch (const std::exception& x) {
        m_services.storageError(x, QStringLiteral("Inzuchtgrad.db"), this);
        return;
    }
    setBerechnungsart(e.Art); // clears the pages
    m_setzt = true;
    SatznummerKatze = e.Nummer;
    Katzename->setText(e.Name);
    Generation->setText(QString::number(e.Generation));
    SatznummerVater = e.VaterNr;
    Vatername->setText(e.Vater);
    SatznummerMutter = e.MutterNr;
    Muttername->setText(e.Mutter);
    m_setzt = false;

    Memo3->setPlainText(e.Inzucht.join(QLatin1Char('\n')));
    Edit1->setText(e.Prozent);
    Memo1->setPlainText(e.Ahnenverlust.join(QLatin1Char('\n')));
    if (!e.top.isEmpty())
        storedTopAnimals(e.top);
    else
        liveTopAnimals();
    StringGridClone->setRowCount(std::max<int>(1, int(e.clone.size())));
    if (e.clone.isEmpty()) clearClones();
    for (int r = 0; r < e.clone.size(); ++r)
        setCloneRow(r, e.clone[r].first, e.clone[r].second);
    // The engine's ancestor list holds the stored rows, so printing reads them as after a computation.
    if (m_services.inbreedingEngine()) {
        engine().Vorfahrenlisteopen();
        engine().Vorfahrenliste = e.vorfahren;
        qv::vorfahrenSortieren(engine().Vorfahrenliste, qv::VorfahrenOrdnung::Nummer);
        saveAncestorList(engine().Vorfahrenliste);
    }
    m_vorfahren->verbinden(e.vorfahren, qv::VorfahrenOrdnung::Name);
    LabelStammbaumkomplett->setText(e.Stammbaumkomplett);
    Memo2->setPlainText(e.Info.join(QLatin1Char('\n')));
    closePanel(PanelLaden);
}

void TFormInzuchtgrad::BitBtn4Click() {
    closePanel(PanelLaden);
}

// --- printing --------------------------------------------------------------------------------------

void TFormInzuchtgrad::DruckenClick() {
    const bool mitVorfahren = inbreedingSettings().InzuchtmitVorfahren;
    for (QCheckBox* c : {CheckBoxInzucht, CheckBoxVorfahren, CheckBoxCloneTopKatzen})
        c->setChecked(false);
    CheckBoxInzucht->setVisible(mitVorfahren);
    CheckBoxVorfahren->setVisible(mitVorfahren);
    showPanel(PanelDruck);
}

void TFormInzuchtgrad::BitBtnZurueckClick() {
    closePanel(PanelDruck);
}

std::unique_ptr<TReportInzucht> TFormInzuchtgrad::reportErstellen() {
    tsysteminfo& s = inbreedingSettings();
    auto report = std::make_unique<TReportInzucht>(s.Drucklinks, s.Druckoben, s.Herstellerseite);
    report->uebersetzen(m_services.languageBase());
    ReportInzuchtDaten d;
    d.mitVorfahren = CheckBoxVorfahren->isChecked() && CheckBoxVorfahren->isVisibleTo(PanelDruck);
    d.mitInzucht = CheckBoxInzucht->isChecked() && CheckBoxInzucht->isVisibleTo(PanelDruck);
    d.mitCloneTopKatzen = CheckBoxCloneTopKatzen->isChecked();
    if (d.mitVorfahren) d.Vorfahren = m_vorfahren->zeilen();
    if (d.mitCloneTopKatzen) {
        QList<QPair<int, QPair<QString, QString>>> top;
        for (const qv::InzuchtTopZeile& t : topRows())
            top.append({t.Nummern, {t.Name, t.Anzahl}});
        d.TopKatzen = topKatzenMemo(top);
        for (const auto& [anteil, name] : cloneRows()) {
            d.ClonProzent << anteil;
            d.ClonName << name;
        }
    }
    d.Katze = Katzename->text();
    d.Vater = Vatername->text();
    d.Mutter = Muttername->text();
    d.Generation = Generation->text().toInt();
    d.Koeffizient = Edit1->text();
    d.Inzucht = memoZeilen(Memo3);
    d.Ahnenverlust = memoZeilen(Memo1);
    report->fuellen(d);
    return report;
}

void TFormInzuchtgrad::BitBtn1Click() {
    std::unique_ptr<TReportInzucht> report = reportErstellen();
    m_services.preview(report->layout(), this);
    closePanel(PanelDruck);
}

void TFormInzuchtgrad::saveAncestorList(const QList<TFormInzuchtberechnung::VorfahrenZeile>& zeilen) {
    try {
        qv::vorfahrenlisteSchreiben(db(), zeilen);
    } catch (const qv::StorageError& e) {
        m_services.storageError(e, QStringLiteral("Vorfahrenliste.db"), this);
    }
}
