#include "SuchenDlg.h"
#include "controls/GridColumns.h"
#include "controls/SearchRunning.h"

#include <algorithm>

#include "KalenderDlg.h"

#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "storage/Database.h"
#include "storage/Table.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using qv::MessageService;
using qv::SearchRunning;

namespace {

// Numbers of the dialog's texts in the language table.
enum Tag {
    TagForm = 3500,
    TagName = 3501,
    TagZwinger,
    TagRufname,
    TagRasse,
    TagFarbe,
    TagZuechter,
    TagBesitzer,
    TagZbNr,
    TagStatus,
    TagDatum,
    TagSuchen = 3511,
    TagOK,
    TagAbbruch,
    TagGefunden,
    TagKalender,
};

// The animal window's own search buttons; a search opened while a new ancestor is entered from any
// other control was started by typing a name with a wildcard.
bool istSuchknopfDesTierfensters(const QString& s) {
    return s == QLatin1String("Suchem") || s == QLatin1String("Suchew") ||
           s == QLatin1String("WurfbuchSuche") || s == QLatin1String("DeckbuchSuche");
}

} // namespace

// ---------------------------------------------------------------------------------------------------

SuchenErgebnisModell::SuchenErgebnisModell(const qv::AnimalSearch& suche, QObject* parent)
    : QAbstractTableModel(parent), m_suche(suche) {}

const QVector<SuchenErgebnisModell::Spalte>& SuchenErgebnisModell::spalten() {
    static const QVector<Spalte> s{
        {QStringLiteral("Name"), QStringLiteral("Name"), 170},
        {QStringLiteral("Zwinger"), QStringLiteral("Zwinger/Cattery"), 130},
        {QStringLiteral("FellFarbe"), QStringLiteral("Farbe/Colour"), 90},
        {QStringLiteral("GebDatum"), QStringLiteral("GebDat./Born"), 95},
        {QStringLiteral("GeschlAnzeige"), QStringLiteral("Geschl./Sex"), 85},
        {QStringLiteral("MutterAnzeige"), QStringLiteral("Mutter/Dam"), 150},
        {QStringLiteral("VaterAnzeige"), QStringLiteral("Vater/Sire"), 150},
        {QStringLiteral("Zuchtbuchnummer1"), QStringLiteral("Zuchtbuchnr./Reg.No."), 130},
        {QStringLiteral("ZuechterAnzeige"), QStringLiteral("Züchter/Breeder"), 140},
        {QStringLiteral("BesitzerAnzeige"), QStringLiteral("Besitzer/Owner"), 140},
        {QStringLiteral("Rasse1"), QStringLiteral("Rasse/Breed"), 140},
        {QStringLiteral("Rufname"), QStringLiteral("Rufname/AKA"), 90},
        {QStringLiteral("StatusAnzeige"), QStringLiteral("Status"), 90},
    };
    return s;
}

int SuchenErgebnisModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_suche.count();
}

int SuchenErgebnisModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(spalten().size());
}

QVariant SuchenErgebnisModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_suche.count()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const QVariant v = m_suche.hits()[index.row()].value(spalten()[index.column()].feld);
    if (v.typeId() == QMetaType::QDate) return TKalenderDlg::kurzesDatum(v.toDate());
    return v;
}

QVariant SuchenErgebnisModell::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < spalten().size())
        return spalten()[section].titel;
    return QAbstractTableModel::headerData(section, o, role);
}

void SuchenErgebnisModell::neuLaden() {
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------------------

TSuchenDlg::TSuchenDlg(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_suche(services.database()) {
    // The statements run on a connection of their own while the window keeps painting and answers
    // "Abbruch"; a search of the whole register no longer freezes it.
    m_suche.runner = [this](const std::function<void(qv::Database&)>& work) {
        return m_reader.run(m_services.database(), work);
    };
    aufbauen();
    FormCreate();
}

TSuchenDlg::~TSuchenDlg() = default;

void TSuchenDlg::aufbauen() {
    setObjectName(QStringLiteral("SuchenDlg"));
    setWindowTitle(QStringLiteral("Suche"));
    qv::setTag(this, TagForm);
    setModal(true);

    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };
    EName = edit("EName", 70);
    EZwinger = edit("EZwinger", 40);
    Erufname = edit("Erufname", 15);
    ERasse = edit("ERasse", 30);
    EFarbe = edit("EFarbe", 60);
    EZuechter = edit("EZuechter", 40);
    EBesitzer = edit("EBesitzer", 40);
    EZbNr = edit("EZbNr", 30);
    EStatus = new QComboBox(this);
    EStatus->setObjectName(QStringLiteral("EStatus"));
    EStatus->setEditable(true); // a start of a status text may be typed as well
    EStatus->setInsertPolicy(QComboBox::NoInsert);
    EDatum = edit("EDatum", 10);
    Kalender = new QToolButton(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setText(QStringLiteral("..."));
    Kalender->setToolTip(QStringLiteral("Kalender"));
    qv::setTag(Kalender, TagKalender);
    Kalender->setFocusPolicy(Qt::NoFocus);

    auto* kriterien = new QGridLayout;
    kriterien->setHorizontalSpacing(6);
    kriterien->setVerticalSpacing(7);
    auto zeile = [&](int row, int col, const char* text, int tag, QWidget* feld, QWidget* extra = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("Label%1").arg(feld->objectName().mid(1)));
        l->setBuddy(feld);
        qv::setTag(l, tag);
        kriterien->addWidget(l, row, col);
        if (extra) {
            auto* h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(feld, 1);
            h->addWidget(extra);
            kriterien->addLayout(h, row, col + 1);
        } else {
            kriterien->addWidget(feld, row, col + 1);
        }
    };
    zeile(0, 0, "&Name", TagName, EName);
    zeile(1, 0, "&Zwinger", TagZwinger, EZwinger);
    zeile(2, 0, "&Rufname", TagRufname, Erufname);
    zeile(3, 0, "Rasse", TagRasse, ERasse);
    zeile(4, 0, "Farbe", TagFarbe, EFarbe);
    zeile(0, 2, "Züchter", TagZuechter, EZuechter);
    zeile(1, 2, "Besitzer", TagBesitzer, EBesitzer);
    zeile(2, 2, "Zb.-Nr.", TagZbNr, EZbNr);
    zeile(3, 2, "Status", TagStatus, EStatus);
    zeile(4, 2, "Geb.", TagDatum, EDatum, Kalender);
    kriterien->setColumnStretch(1, 3);
    kriterien->setColumnStretch(3, 2);
    kriterien->setColumnMinimumWidth(2, 52);

    auto* gefunden = new QLabel(QStringLiteral("gefundene Datensätze:"), this);
    gefunden->setObjectName(QStringLiteral("LabelGefunden"));
    qv::setTag(gefunden, TagGefunden);
    LabelAnzahl = new QLabel(this);
    LabelAnzahl->setObjectName(QStringLiteral("LabelAnzahl"));
    LabelAnzahl->setMinimumWidth(50);
    QFont fett = LabelAnzahl->font();
    fett.setBold(true);
    LabelAnzahl->setFont(fett);

    Suchen = new QPushButton(QStringLiteral("&Suchen"), this);
    Suchen->setObjectName(QStringLiteral("Suchen"));
    qv::setTag(Suchen, TagSuchen);
    Suchen->setDefault(true);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    qv::setTag(OKBtn, TagOK);
    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    qv::setTag(CancelBtn, TagAbbruch);
    for (QPushButton* b : {Suchen, OKBtn, CancelBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    Suchen->setDefault(true);

    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(gefunden);
    anzahl->addWidget(LabelAnzahl);
    anzahl->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Suchen);
    knoepfe->addSpacing(12);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);

    m_modell = new SuchenErgebnisModell(m_suche, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_modell);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto& spalten = SuchenErgebnisModell::spalten();
    for (int i = 0; i < spalten.size(); ++i)
        DBGrid1->setColumnWidth(i, spalten[i].breite);
    DBGrid1->hide();

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(10, 10, 10, 10);
    haupt->setSpacing(8);
    haupt->addLayout(kriterien);
    haupt->addLayout(anzahl);
    haupt->addWidget(DBGrid1, 1);
    haupt->addStretch(0); // takes the free height while the grid is hidden
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    haupt->addWidget(linie);
    haupt->addLayout(knoepfe);

    connect(Suchen, &QPushButton::clicked, this, [this] { Suchenklick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { BtnClick(true); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { BtnClick(false); });
    connect(Kalender, &QToolButton::clicked, this, [this] { KalenderClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { DBGrid1TitleClick(column); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { gridZeileGewaehlt(); });

    resize(KleinBreite, KleinHoehe);
    move(m_merkposition);
}

void TSuchenDlg::FormCreate() {
    // The status box lists every status text; the table gets its name index when it lacks one.
    const QString datei = QStringLiteral("Status.db");
    try {
        m_status = std::make_unique<qv::Table>(m_services.database(), datei);
        m_status->open();
        const auto indexe = m_status->indexDefs();
        bool mitName = false;
        for (const auto& i : indexe)
            if (i.fields.join(u';').compare(QLatin1String("Status;Nummer"), Qt::CaseInsensitive) == 0)
                mitName = true;
        if (indexe.size() > 0 && !mitName) {
            m_status->close();
            m_status->setExclusive(true);
            m_status->open();
            m_status->addIndex(QStringLiteral("Name"), QStringLiteral("Status;Nummer"));
            m_status->close();
            m_status->setExclusive(false);
            m_status->open();
        }
        EStatus->clear();
        for (m_status->first(); !m_status->eof(); m_status->next())
            EStatus->addItem(m_status->fieldByName(QStringLiteral("Status")).asString());
        EStatus->setCurrentIndex(-1);
        EStatus->setEditText({});
    } catch (const std::exception&) {
        if (m_status) m_status.reset();
        m_services.message(11, MessageService::Kind::Error, MessageService::Ok, QStringLiteral(" ") + datei,
                           this);
    }
}

void TSuchenDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormActivate();
}

void TSuchenDlg::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (!e->spontaneous()) FormDeactivate();
}

void TSuchenDlg::FormActivate() {
    m_services.translate(this);
    for (QLineEdit* e : {EName, EZwinger, Erufname, ERasse, EFarbe, EZuechter, EBesitzer, EZbNr, EDatum})
        e->clear();
    EStatus->setCurrentIndex(-1);
    EStatus->setEditText({});
    LabelAnzahl->clear();
    m_merkposition = QPoint(StartLinks, StartOben);
    m_suche.close();
    m_modell->neuLaden();
    ergebnisZeigen(false);
    kleinAnMerkposition();
    // A new ancestor typed with a wildcard ("Ast%") in the animal window: search for it at once. The
    // "%" typed there is the animal window's wildcard; here the user's wildcard is "*".
    if (aufruf.neuerVorfahre && !istSuchknopfDesTierfensters(aufruf.aktiveSteuerung)) {
        QString name = aufruf.tierName;
        name.replace(u'%', u'*');
        EName->setText(name);
        Suchenklick();
    }
}

void TSuchenDlg::FormDeactivate() {
    ergebnisZeigen(false);
    m_merkposition.setX(StartLinks);
    kleinAnMerkposition();
    if (m_status) m_status->close();
}

int TSuchenDlg::oeffnen() {
    return m_services.exec(*this);
}

std::optional<qv::AnimalHit> TSuchenDlg::suchen(quint8 modus, const qv::SuchAufruf& von) {
    formular = modus;
    aufruf = von;
    EName->setFocus();
    if (oeffnen() != QDialog::Accepted) return std::nullopt;
    if (const qv::AnimalHit* h = m_suche.currentHit()) return *h;
    return std::nullopt;
}

std::optional<qv::AnimalChoice> TSuchenDlg::pickAnimal(const qv::AnimalSearchRequest& request, QWidget*) {
    qv::SuchAufruf von;
    von.aktiveSteuerung = request.activeControl;
    von.tierNummer = request.animalNumber;
    von.tierName = request.animalName;
    // While an ancestor is entered from the pedigree the search knows which parent is sought.
    if (TDatenGlobal* global = m_services.globalData()) {
        von.neuerVorfahre = global->NeuausStb;
        von.vmZeiger = global->VMZeiger;
    }
    const std::optional<qv::AnimalHit> hit = suchen(request.mode, von);
    if (!hit) return std::nullopt;
    return qv::AnimalChoice{int(hit->laufendeNummer), hit->name};
}

qint64 TSuchenDlg::Query1LaufendeNummer() const {
    const qv::AnimalHit* h = m_suche.currentHit();
    return h ? h->laufendeNummer : 0;
}

QString TSuchenDlg::Query1Name() const {
    const qv::AnimalHit* h = m_suche.currentHit();
    return h ? h->name : QString();
}

qv::AnimalSearchCriteria TSuchenDlg::kriterien() const {
    qv::AnimalSearchCriteria c;
    c.name = EName->text();
    c.zwinger = EZwinger->text();
    c.rufname = Erufname->text();
    c.rasse = ERasse->text();
    c.farbe = EFarbe->text();
    c.zuechter = EZuechter->text();
    c.besitzer = EBesitzer->text();
    c.zbNr = EZbNr->text();
    c.status = EStatus->currentText();
    c.datum = EDatum->text();
    return c;
}

bool TSuchenDlg::ergebnisSichtbar() const {
    return DBGrid1->isVisibleTo(const_cast<TSuchenDlg*>(this));
}

void TSuchenDlg::Suchenklick() {
    if (ergebnisSichtbar()) {
        // A second press leaves the result for a new search.
        ergebnisZeigen(false);
        kleinAnMerkposition();
        return;
    }
    const qv::AnimalSearchCriteria c = kriterien();
    bool gelaufen = false;
    m_suche.close();
    m_modell->neuLaden();
    try {
        SearchRunning running{EName, EZwinger, Erufname, ERasse,   EFarbe, EZuechter, EBesitzer,
                              EZbNr, EStatus,  EDatum,   Kalender, Suchen, OKBtn,     DBGrid1};
        gelaufen = m_suche.run(c, qv::filterFuer(formular, aufruf));
    } catch (const std::exception& e) {
        // Errors of the query itself go to the database error report.
        m_suche.close();
        m_modell->neuLaden();
        LabelAnzahl->clear();
        m_services.storageError(e, QStringLiteral("catstamm"), this);
        return;
    }
    m_modell->neuLaden();
    if (m_suche.cancelled()) { // stopped by the user: no result, no message
        LabelAnzahl->clear();
        return;
    }
    if (!gelaufen) {
        LabelAnzahl->clear();
        m_services.message(50, MessageService::Kind::Warning, MessageService::Ok, {}, this);
        return;
    }
    LabelAnzahl->setText(QString::number(m_suche.count()));
    if (m_suche.count() == 1) {
        zeileUebernehmen();
    } else if (m_suche.count() > 1) {
        DBGrid1->setColumnHidden(SuchenErgebnisModell::spalten().size() - 1, c.status.isEmpty());
        ergebnisZeigen(true);
        resize(GrossBreite, GrossHoehe);
        const int x = pos().x() < 151 ? 1 : pos().x() - 150;
        move(x, pos().y());
        DBGrid1->selectRow(0);
        DBGrid1->setFocus();
    } else if (!aufruf.neuerVorfahre) {
        m_services.message(50, MessageService::Kind::Warning, MessageService::Ok, {}, this);
    }
}

void TSuchenDlg::zeileUebernehmen() {
    const qv::AnimalHit* h = m_suche.currentHit();
    if (!h) return;
    EName->setText(h->name);
    EZwinger->setText(h->zwinger);
    Erufname->setText(h->rufname);
    ERasse->setText(h->rasse1);
    EFarbe->setText(h->fellFarbe);
    EZuechter->setText(h->zuechterAnzeige);
    EBesitzer->setText(h->besitzerAnzeige);
    EZbNr->setText(h->zuchtbuchnummer1);
    EStatus->setEditText(h->statusAnzeige);
    EDatum->setText(TKalenderDlg::kurzesDatum(h->gebDatum));
    // Long names show from their start.
    for (QLineEdit* e : {EName, EZwinger, Erufname, ERasse, EFarbe, EZuechter, EBesitzer, EZbNr, EDatum})
        e->setCursorPosition(0);
}

void TSuchenDlg::gridZeileGewaehlt() {
    const QModelIndex i = DBGrid1->currentIndex();
    if (i.isValid()) m_suche.setCurrent(i.row());
}

void TSuchenDlg::DBGrid1DblClick() {
    gridZeileGewaehlt();
    if (!m_suche.currentHit()) return;
    zeileUebernehmen();
    ergebnisZeigen(false);
    kleinAnMerkposition();
}

void TSuchenDlg::DBGrid1TitleClick(int column) {
    const auto& spalten = SuchenErgebnisModell::spalten();
    if (column < 0 || column >= spalten.size() ||
        qv::AnimalSearch::orderClause(spalten[column].feld).isEmpty())
        return;
    try {
        SearchRunning running{EName, EZwinger, Erufname, ERasse,   EFarbe, EZuechter, EBesitzer,
                              EZbNr, EStatus,  EDatum,   Kalender, Suchen, OKBtn,     DBGrid1};
        if (!m_suche.resort(spalten[column].feld)) return;
    } catch (const std::exception& e) {
        m_services.storageError(e, QStringLiteral("catstamm"), this);
        return;
    }
    m_modell->neuLaden();
    if (m_suche.cancelled()) { // stopped by the user: the result is gone
        LabelAnzahl->clear();
        return;
    }
    DBGrid1->selectRow(0);
}

void TSuchenDlg::BtnClick(bool ok) {
    if (!ok && m_reader.running()) { // "Abbruch" while a search runs stops the search
        m_reader.stop();
        return;
    }
    ergebnisZeigen(false);
    kleinAnMerkposition();
    if (ok)
        accept();
    else
        reject();
}

void TSuchenDlg::reject() {
    if (m_reader.running()) {
        m_reader.stop();
        return;
    }
    QDialog::reject();
}

void TSuchenDlg::KalenderClick() {
    QDate start = QDate::fromString(EDatum->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!start.isValid()) start = QLocale().toDate(EDatum->text().trimmed(), QLocale::ShortFormat);
    if (const std::optional<QDate> d = m_services.chooseDate(start, this))
        EDatum->setText(TKalenderDlg::kurzesDatum(*d));
}

void TSuchenDlg::ergebnisZeigen(bool zeigen) {
    DBGrid1->setVisible(zeigen);
    if (!zeigen) return;
    QVector<int> breiten;
    for (const auto& spalte : SuchenErgebnisModell::spalten())
        breiten << spalte.breite;
    qv::fitColumnsToValues(DBGrid1, breiten);
}

void TSuchenDlg::kleinAnMerkposition() {
    // The minimum height still counts the grid until the layout is brought up to date.
    if (layout()) layout()->activate();
    resize(KleinBreite, KleinHoehe);
    move(m_merkposition);
}
