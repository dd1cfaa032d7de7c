#include "SuchenAdrDlg.h"
#include "controls/GridColumns.h"
#include "controls/SearchRunning.h"

#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "office/AddressTabs.h"
#include "storage/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using qv::MessageService;
using qv::SearchRunning;

namespace {

constexpr int HilfeThema = 130;
constexpr int MeldungKeineAdresse = 49;

enum Tag {
    TagForm = 5150,
    TagName,
    TagZwinger,
    TagVorname,
    TagTelefon,
    TagRasse,
    TagPlz,
    TagOrt,
    TagLand,
    TagStatus,
    TagSuchen,
    TagOK,
    TagAbbruch,
    TagHilfe,
    TagAlleMarkieren,
    TagGefunden,
};

} // namespace

// ---------------------------------------------------------------------------------------------------

AdrErgebnisModell::AdrErgebnisModell(const qv::AdrSuche& suche, QObject* parent)
    : QAbstractTableModel(parent), m_suche(suche) {}

const QVector<AdrErgebnisModell::Spalte>& AdrErgebnisModell::spalten() {
    static const QVector<Spalte> s{
        {QStringLiteral("Anzeige"), QStringLiteral("Name"), 190},
        {QStringLiteral("Strasse"), QStringLiteral("Straße"), 150},
        {QStringLiteral("Plz"), QStringLiteral("PLZ"), 55},
        {QStringLiteral("Ort"), QStringLiteral("Ort"), 120},
        {QStringLiteral("Zwinger"), QStringLiteral("Zwinger"), 120},
        {QStringLiteral("RasseName"), QStringLiteral("Rasse"), 120},
        {QStringLiteral("email"), QStringLiteral("E-Mail"), 150},
        {QStringLiteral("Land"), QStringLiteral("Land"), 60},
    };
    return s;
}

int AdrErgebnisModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_suche.count();
}
int AdrErgebnisModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : spalten().size();
}

QVariant AdrErgebnisModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return m_suche.hits().value(index.row()).value(spalten().value(index.column()).feld);
}

QVariant AdrErgebnisModell::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return spalten().value(section).titel;
    return QAbstractTableModel::headerData(section, o, role);
}

void AdrErgebnisModell::neuLaden() {
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------------------

TSuchenAdrDlg::TSuchenAdrDlg(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_suche(services.database()) {
    setObjectName(QStringLiteral("SuchenAdrDlg"));
    setWindowTitle(QStringLiteral("Suche aus der Adressendatei"));
    qv::setTag(this, TagForm);
    // The statement runs on a connection of its own while the window keeps painting and answers
    // "Abbruch".
    m_suche.runner = [this](const std::function<void(qv::Database&)>& work) {
        return m_reader.run(m_services.database(), work);
    };
    aufbauen();
    m_services.translate(this);
}

TSuchenAdrDlg::~TSuchenAdrDlg() = default;

void TSuchenAdrDlg::aufbauen() {
    auto* kriterienBox = new QFrame(this);
    kriterienBox->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(kriterienBox);
    auto feld = [&](int row, int col, const QString& text, int tag, QWidget* w) {
        auto* l = new QLabel(text, kriterienBox);
        qv::setTag(l, tag);
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1);
    };
    auto edit = [&](const char* name) {
        auto* e = new QLineEdit(kriterienBox);
        e->setObjectName(QString::fromLatin1(name));
        e->setClearButtonEnabled(true);
        return e;
    };
    EName = edit("EName");
    EZwinger = edit("EZwinger");
    Evorname = edit("Evorname");
    ETelefon = edit("ETelefon");
    ERasse = edit("ERasse");
    EPLZ = edit("EPLZ");
    EOrt = edit("EOrt");
    ELand = edit("ELand");
    ComboBoxStatus = new QComboBox(kriterienBox);
    ComboBoxStatus->setObjectName(QStringLiteral("ComboBoxStatus"));
    ComboBoxStatus->setEditable(true);
    feld(0, 0, QStringLiteral("&Name"), TagName, EName);
    feld(1, 0, QStringLiteral("&Vorname"), TagVorname, Evorname);
    feld(2, 0, QStringLiteral("&Zwinger"), TagZwinger, EZwinger);
    feld(3, 0, QStringLiteral("&Rasse"), TagRasse, ERasse);
    feld(4, 0, QStringLiteral("&Telefon"), TagTelefon, ETelefon);
    feld(5, 0, QStringLiteral("&PLZ"), TagPlz, EPLZ);
    feld(6, 0, QStringLiteral("&Ort"), TagOrt, EOrt);
    feld(7, 0, QStringLiteral("&Land"), TagLand, ELand);
    feld(8, 0, QStringLiteral("&Status"), TagStatus, ComboBoxStatus);
    // The membership and kennel number criteria of the table are not offered.

    auto* gefunden = new QLabel(QStringLiteral("Gefunden:"), this);
    qv::setTag(gefunden, TagGefunden);
    LabelAnzSaetze = new QLabel(QStringLiteral("0"), this);
    LabelAnzSaetze->setObjectName(QStringLiteral("LabelAnzSaetze"));

    auto knopf = [&](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnSuchen = knopf(QStringLiteral("&Suchen"), TagSuchen, "BitBtnSuchen");
    BitBtnOK = knopf(QStringLiteral("&OK"), TagOK, "BitBtnOK");
    BitBtnAbbruch = knopf(QStringLiteral("&Abbruch"), TagAbbruch, "BitBtnAbbruch");
    BitBtnHilfe = knopf(QStringLiteral("&Hilfe"), TagHilfe, "BitBtnHilfe");
    BitBtnSuchen->setDefault(true);
    connect(BitBtnSuchen, &QPushButton::clicked, this, [this] { BitBtnSuchenClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });

    PanelMarkieren = new QFrame(this);
    PanelMarkieren->setObjectName(QStringLiteral("PanelMarkieren"));
    auto* pm = new QHBoxLayout(PanelMarkieren);
    pm->setContentsMargins(0, 0, 0, 0);
    BitBtnAlleMarkieren = knopf(QStringLiteral("alle Markieren"), TagAlleMarkieren, "BitBtnAlleMarkieren");
    BitBtnAlleMarkieren->setParent(PanelMarkieren);
    pm->addWidget(BitBtnAlleMarkieren);
    PanelMarkieren->hide();
    connect(BitBtnAlleMarkieren, &QPushButton::clicked, this, [this] { BitBtnAlleMarkierenClick(); });

    auto* knoepfe = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(BitBtnSuchen), static_cast<QWidget*>(BitBtnOK),
                       static_cast<QWidget*>(BitBtnAbbruch), static_cast<QWidget*>(BitBtnHilfe)})
        knoepfe->addWidget(w);
    knoepfe->addSpacing(12);
    knoepfe->addWidget(PanelMarkieren);
    knoepfe->addStretch();
    auto* zaehler = new QHBoxLayout;
    zaehler->addWidget(gefunden);
    zaehler->addWidget(LabelAnzSaetze);
    zaehler->addStretch();
    knoepfe->addLayout(zaehler);

    m_modell = new AdrErgebnisModell(m_suche, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_modell);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    for (int c = 0; c < AdrErgebnisModell::spalten().size(); ++c)
        DBGrid1->setColumnWidth(c, AdrErgebnisModell::spalten()[c].breite);
    DBGrid1->hide();
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { m_suche.setCurrent(cur.row()); });

    auto* oben = new QHBoxLayout;
    oben->addWidget(kriterienBox, 0);
    oben->addLayout(knoepfe);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben);
    haupt->addWidget(DBGrid1, 1);
    resize(KleinBreite, KleinHoehe);
}

int TSuchenAdrDlg::oeffnen() {
    return m_services.exec(*this);
}

std::optional<qv::AdrTreffer> TSuchenAdrDlg::adresseWaehlen() {
    EName->setFocus();
    if (oeffnen() != QDialog::Accepted || !gewaehlt()) return std::nullopt;
    return *gewaehlt();
}

std::optional<qv::AddressChoice> TSuchenAdrDlg::pickAddress(QWidget*) {
    const std::optional<qv::AdrTreffer> hit = adresseWaehlen();
    if (!hit) return std::nullopt;
    return qv::AddressChoice{
        int(hit->laufendeNr), hit->name, hit->vorname, hit->strasse, hit->plz, hit->ort, hit->land,
        hit->telefon};
}

qv::AdrSuchKriterien TSuchenAdrDlg::kriterien() const {
    qv::AdrSuchKriterien k;
    k.name = EName->text();
    k.zwinger = EZwinger->text();
    k.vorname = Evorname->text();
    k.telefon = ETelefon->text();
    k.rasse = ERasse->text();
    k.plz = EPLZ->text();
    k.ort = EOrt->text();
    k.land = ELand->text();
    k.status = ComboBoxStatus->currentText();
    return k;
}

bool TSuchenAdrDlg::ergebnisSichtbar() const {
    return !DBGrid1->isHidden();
}

void TSuchenAdrDlg::ergebnisZeigen(bool zeigen) {
    DBGrid1->setVisible(zeigen);
    resize(zeigen ? GrossBreite : KleinBreite, zeigen ? GrossHoehe : KleinHoehe);
    if (zeigen) {
        QVector<int> breiten;
        for (const auto& spalte : AdrErgebnisModell::spalten())
            breiten << spalte.breite;
        qv::fitColumnsToValues(DBGrid1, breiten);
    }
}

void TSuchenAdrDlg::BitBtnSuchenClick() {
    if (ergebnisSichtbar()) { // back to criteria entry
        ergebnisZeigen(false);
        EName->setFocus();
        return;
    }
    int n = 0;
    m_suche.close();
    m_modell->neuLaden();
    try {
        SearchRunning running{EName->parentWidget(), BitBtnSuchen,   BitBtnOK,
                              BitBtnHilfe,           PanelMarkieren, DBGrid1};
        n = m_suche.run(kriterien());
    } catch (const std::exception& e) {
        m_services.storageError(e, QStringLiteral("adr_dat"), this);
        return;
    }
    m_modell->neuLaden();
    if (m_suche.cancelled()) { // stopped by the user: no result, no message
        LabelAnzSaetze->setText(QStringLiteral("0"));
        BitBtnAlleMarkieren->setEnabled(false);
        return;
    }
    LabelAnzSaetze->setText(QString::number(n));
    BitBtnAlleMarkieren->setEnabled(m_suche.isOpen());
    if (n == 0) {
        m_services.message(MeldungKeineAdresse, MessageService::Kind::Warning, MessageService::Ok, {}, this);
    } else if (n == 1 && !m_mehrfach) { // while marking, even one address is shown to be marked
        zeileUebernehmen(0);
    } else {
        ergebnisZeigen(true);
        // Only the current row; while marking, the user decides which rows are marked.
        DBGrid1->selectionModel()->setCurrentIndex(m_modell->index(0, 0),
                                                   m_mehrfach ? QItemSelectionModel::NoUpdate
                                                              : QItemSelectionModel::ClearAndSelect);
        DBGrid1->setFocus();
    }
}

void TSuchenAdrDlg::zeileUebernehmen(int row) {
    m_suche.setCurrent(row);
    const qv::AdrTreffer* t = m_suche.currentHit();
    if (!t) return;
    EName->setText(t->name);
    EZwinger->setText(t->zwinger);
    Evorname->setText(t->vorname);
    ETelefon->setText(t->telefon);
    ERasse->setText(t->rasseName);
    EOrt->setText(t->ort);
    EPLZ->setText(t->plz);
    ELand->setText(t->land);
    ComboBoxStatus->setCurrentText(t->status);
}

void TSuchenAdrDlg::DBGrid1DblClick() {
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || m_mehrfach) return; // while marking, a double click only marks
    zeileUebernehmen(row);
    ergebnisZeigen(false);
}

void TSuchenAdrDlg::setMehrfachauswahl(bool on) {
    m_mehrfach = on;
    PanelMarkieren->setVisible(on);
    BitBtnAlleMarkieren->setEnabled(m_suche.isOpen());
    DBGrid1->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    if (!on) DBGrid1->clearSelection();
}

QList<int> TSuchenAdrDlg::markierteZeilen() const {
    QList<int> rows;
    if (!m_suche.isOpen()) return rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TSuchenAdrDlg::markieren(const QList<int>& zeilen) {
    auto* sel = DBGrid1->selectionModel();
    for (int r : zeilen)
        sel->select(m_modell->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TSuchenAdrDlg::BitBtnAlleMarkierenClick() {
    if (!m_suche.isOpen()) return;
    DBGrid1->selectAll();
    if (m_suche.count() > 0) {
        DBGrid1->selectionModel()->setCurrentIndex(m_modell->index(0, 0), QItemSelectionModel::NoUpdate);
        m_suche.setCurrent(0);
    }
}

void TSuchenAdrDlg::BitBtnHilfeClick() {
    m_services.showHelp(HilfeThema, this);
}

void TSuchenAdrDlg::FormActivate() {
    for (QLineEdit* e : {EName, EZwinger, Evorname, ETelefon, ERasse, EPLZ, EOrt, ELand})
        e->clear();
    LabelAnzSaetze->setText(QStringLiteral("0"));
    m_suche.close();
    m_modell->neuLaden();
    BitBtnAlleMarkieren->setEnabled(false);
    ComboBoxStatus->clear();
    ComboBoxStatus->addItem(QString());
    try {
        ComboBoxStatus->addItems(qv::statusGruppenLesen(m_services.database()));
    } catch (const std::exception&) {
        // Without the status table the search still works on the other criteria.
    }
    ComboBoxStatus->setCurrentIndex(0);
    ergebnisZeigen(false);
}

void TSuchenAdrDlg::FormDeactivate() {
    ergebnisZeigen(false);
}

void TSuchenAdrDlg::reject() {
    if (m_reader.running()) {
        m_reader.stop();
        return;
    }
    QDialog::reject();
}

void TSuchenAdrDlg::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TSuchenAdrDlg::hideEvent(QHideEvent* e) {
    if (!e->spontaneous()) FormDeactivate();
    QDialog::hideEvent(e);
}
