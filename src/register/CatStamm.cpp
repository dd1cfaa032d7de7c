#include "CatStamm.h"
#include "storage/TableNames.h"

#include "AnimalPedigreeSource.h"
#include "MasterDataPage.h"
#include "controls/Colours.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigatorBar.h"
#include "controls/DataSource.h"
#include "controls/FieldEditors.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/Upgrade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qv;
using MS = qv::MessageService;

namespace {

enum Tag {
    TagForm = 3100,
    TagNavigator = 3180, // hints 3181-3194
    TagSeite0 = 3101,    // pages 3101..3110
    TagSpeichern = 3111,
    TagRueckgaengig,
    TagTod,
    TagErreicht,
    TagInzucht,
    TagAhnenverlust,
    TagInfo,
};

struct Seite {
    const char* name;
    const char* titel;
};
const Seite seiten[] = {
    {"TabStammdaten", "&Stammdaten"}, {"TabStammbaum", "Stamm&baum"},          {"TabBild", "B&ild"},
    {"TabZusatzinfo", "&Zusatzinfo"}, {"TabWurfdaten", "&Wurfdaten/Gewichte"}, {"TabMedDaten", "&Med.Daten"},
    {"TabZuchtbuch", "Z&uchtbuch"},   {"TabAusstellung", "&Ausstellung"},      {"TabDokumente", "Dokumente"},
    {"TabZuchtwert", "Zuchtwert"},
};

void hintergrund(QWidget* w, std::optional<QColor> farbe, QPalette::ColorRole standard) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farbe ? *farbe : QApplication::palette().color(standard));
    w->setPalette(p);
}

} // namespace

TCatStamm::TCatStamm(ProgramServices& services, QWidget* parent)
    : RecordWindow(services, parent), m_services(services), m_db(services.database()),
      m_info(services.settings()), m_datenGlobal(services.globalData()) {
    setObjectName(QStringLiteral("CatStamm"));
    setTag(this, TagForm);
    setCaption(QStringLiteral("Stammdaten"));
    m_pedigreeSource = std::make_unique<AnimalPedigreeSource>(m_db);
    m_ownEngine =
        std::make_unique<TFormInzuchtberechnung>(*m_pedigreeSource, [](int n) { return MeldungHolen(n); });
    m_engine = m_ownEngine.get();
    m_engine->InzuchtBerechneGeaendert = [this](bool an) { m_services.setInbreedingRunning(an); };
    openTables();
    buildLayout();
    connectSignals();
    loadLists();
    hundLayout(true);
    m_services.translate(this);
    TabbedNotebook1->setCurrentIndex(0);
    if (m_catStamm->isOpen()) m_catStamm->first();
    TitelKatzeNeu(false);
    reportCount();
    // An empty register starts with a new animal and its defaults, so the first input is a real record.
    if (m_catStamm->isOpen() && m_catStamm->isEmpty()) KatzeNew();
}

TCatStamm::~TCatStamm() {
    // Pending input is posted when the tables close; details before their masters.
    for (auto* t : {m_katzeMerkmal.get(), m_vater.get(), m_mutter.get(), m_catStamm.get()})
        if (t && t->isOpen()) {
            try {
                t->close();
            } catch (const std::exception& e) {
                reportStorageError(e, t->tableName());
            }
        }
}

void TCatStamm::setInzuchtEngine(TFormInzuchtberechnung* engine) {
    m_engine = engine ? engine : m_ownEngine.get();
}

// --- tables --------------------------------------------------------------------------------------------

void TCatStamm::openTables() {
    auto melden = [this](const std::exception& e, const QString& datei) { reportStorageError(e, datei); };
    // The mothers' index by birth date and sex; added only when no index has exactly these fields.
    Upgrade upgrade(m_db, melden);
    upgrade.ensureIndex(QStringLiteral("catstamm"), QStringLiteral("IdxMutterGebDatum"),
                        QStringLiteral("Mutter;GebDatum;Geschlecht"));

    auto tabelle = [this](const QString& name) { return std::make_unique<Table>(m_db, name); };
    m_catStamm = tabelle(qv::tables::catstamm);
    m_catStamm->setIndexName(QStringLiteral("Nameidx"));
    m_catStamm->addCalculatedField(QStringLiteral("Alter"), FieldType::String, 60);
    m_catStamm->addCalculatedField(QStringLiteral("AlterAkt"), FieldType::String, 60);
    m_catStamm->onCalcFields = [this](Table& t) { calcFields(t); };
    m_vater = tabelle(qv::tables::catstamm);
    m_vater->setReadOnly(true);
    m_mutter = tabelle(qv::tables::catstamm);
    m_mutter->setReadOnly(true);
    m_stammbaum = tabelle(qv::tables::catstamm);
    m_katzeMerkmal = tabelle(qv::tables::katzemerkmal);
    m_katzeMerkmal->setIndexName(QStringLiteral("Katze"));
    m_katzeMerkmal->addLookupField(QStringLiteral("Farbe"), QStringLiteral("Merkmal"),
                                   QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                   QStringLiteral("farbe"));
    m_katzeMerkmal->addLookupField(QStringLiteral("Kuerzel"), QStringLiteral("Merkmal"),
                                   QStringLiteral("merkmale"), QStringLiteral("LaufendeNummer"),
                                   QStringLiteral("Kuerzel"));
    m_adrDat = tabelle(qv::tables::adr_dat);
    m_rasse = tabelle(qv::tables::rasse);
    m_rasse->setIndexName(QStringLiteral("RasseName"));
    m_status = tabelle(qv::tables::status);
    m_farbe = tabelle(qv::tables::farbe);
    m_farbe->setIndexName(QStringLiteral("FarbnameIndex"));
    m_augen = tabelle(qv::tables::augen);
    m_augen->setIndexName(QStringLiteral("Augenfarbeidx"));
    m_fellart = tabelle(qv::tables::fellart);
    m_farbeGen = tabelle(qv::tables::farbegen);
    m_stbFarbe = tabelle(qv::tables::stbfarbe);
    m_wurfbuch = tabelle(qv::tables::wurfbuch);
    m_deckbuch = tabelle(qv::tables::deckbuch);

    for (Table* t : {m_catStamm.get(), m_vater.get(), m_mutter.get(), m_stammbaum.get(), m_katzeMerkmal.get(),
                     m_adrDat.get(), m_rasse.get(), m_status.get(), m_farbe.get(), m_augen.get(),
                     m_fellart.get(), m_farbeGen.get(), m_stbFarbe.get()}) {
        try {
            t->open();
        } catch (const std::exception& e) {
            reportStorageError(e, t->tableName());
        }
    }
    if (m_catStamm->isOpen()) {
        if (m_vater->isOpen())
            m_vater->setMasterSource(m_catStamm.get(), QStringLiteral("Vater"),
                                     QStringLiteral("LaufendeNummer"));
        if (m_mutter->isOpen())
            m_mutter->setMasterSource(m_catStamm.get(), QStringLiteral("Mutter"),
                                      QStringLiteral("LaufendeNummer"));
        if (m_katzeMerkmal->isOpen())
            m_katzeMerkmal->setMasterSource(m_catStamm.get(), QStringLiteral("LaufendeNummer"),
                                            QStringLiteral("Katze"));
    }
    // The litter book and mating book of the breeding pages, brought up to date on the way.
    upgrade.openAnimalWindowTables({m_wurfbuch.get(), m_deckbuch.get()});
}

void TCatStamm::loadLists() {
    // The colour list shows a colour's breed note in front; the entry text is what FellFarbe stores.
    QStringList farben, augen;
    try {
        Query q(m_db,
                QStringLiteral("SELECT Farbname, Rasseinfo FROM farbe ORDER BY Farbname, LaufendeNummer"));
        q.open();
        for (const auto& z : q.rows()) {
            const QString info = z.value(1).toString();
            farben << (info.isEmpty()
                           ? z.value(0).toString()
                           : QStringLiteral("(") + info + QStringLiteral(") ") + z.value(0).toString());
        }
        Query a(m_db, QStringLiteral("SELECT Augenfarbe FROM augen ORDER BY Augenfarbe, LaufendeNummer"));
        a.open();
        for (const auto& z : a.rows())
            augen << z.value(0).toString();
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("Farbe.db"));
    }
    m_page->DBComboBoxFarbe->setItems(farben);
    m_page->DBComboBoxAugenfarbe->setItems(augen);
}

// --- layout ----------------------------------------------------------------------------------------------

void TCatStamm::buildLayout() {
    setRecordTable(m_catStamm.get());
    m_ds = dataSource();
    m_dsRasse = m_services.dataSource(m_rasse.get(), this);
    m_dsStatus = m_services.dataSource(m_status.get(), this);
    m_dsFellart = m_services.dataSource(m_fellart.get(), this);
    m_dsGenoTyp = m_services.dataSource(m_farbeGen.get(), this);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    m_page = new MasterDataPage(m_services, m_ds, {m_dsRasse, m_dsStatus, m_dsFellart, m_dsGenoTyp});
    for (int i = 0; i < 10; ++i) {
        QWidget* seite = i == 0   ? static_cast<QWidget*>(m_page->scroller())
                         : i == 3 ? additionalInfoPage()
                                  : new QWidget;
        seite->setObjectName(QLatin1String(seiten[i].name));
        setTag(seite, TagSeite0 + i);
        TabbedNotebook1->addTab(seite, QString::fromUtf8(seiten[i].titel));
    }

    DBNavigatorSpec1 = navigator();
    setTag(DBNavigatorSpec1, TagNavigator);
    DBNavigatorSpec1->setMinimumWidth(260);
    Speichern = new QPushButton(QStringLiteral("Speichern"), this);
    Speichern->setObjectName(QStringLiteral("Speichern"));
    setTag(Speichern, TagSpeichern);
    Rueckgaengig = new QPushButton(QStringLiteral("Rückgängig"), this);
    Rueckgaengig->setObjectName(QStringLiteral("BitBtnRueckgaengig"));
    setTag(Rueckgaengig, TagRueckgaengig);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(DBNavigatorSpec1);
    leiste->addStretch(1);
    leiste->addWidget(Speichern);
    leiste->addWidget(Rueckgaengig);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(TabbedNotebook1, 1);
    haupt->addLayout(leiste);
    setEditButtons({Speichern, Rueckgaengig});
    watchPages(TabbedNotebook1);
}

QWidget* TCatStamm::additionalInfoPage() {
    auto* seite = new QWidget;
    FieldEditors editors(m_services, m_ds, seite);
    DBDateEdit* tod = editors.date(QStringLiteral("Toddatum"), QStringLiteral("DBToddatum"),
                                   QStringLiteral("BitBtngestorben"));
    LabelErreichtesAlter = new QLabel(QStringLiteral("erreichtes Alter"));
    LabelErreichtesAlter->setObjectName(QStringLiteral("LabelErreichtesAlter"));
    setTag(LabelErreichtesAlter, TagErreicht);
    auto anzeige = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    Alter = anzeige("Alter");
    Inzucht = anzeige("Inzucht");
    Ahnenverlust = anzeige("Ahnenverlust");
    auto* info = new DBMemo;
    info->setObjectName(QStringLiteral("Info"));
    info->setDataSource(m_ds);
    info->setDataField(QStringLiteral("Bemerkung"));
    Info = info;

    auto label = [](const QString& text, int tag) {
        auto* l = new QLabel(text);
        setTag(l, tag);
        return l;
    };
    auto* g = new QGridLayout(seite);
    auto* todZeile = new QHBoxLayout;
    todZeile->addWidget(tod);
    todZeile->addStretch(1);
    g->addWidget(label(QStringLiteral("gestorben"), TagTod), 0, 0);
    g->addLayout(todZeile, 0, 1);
    g->addWidget(LabelErreichtesAlter, 0, 2);
    g->addWidget(Alter, 0, 3);
    g->addWidget(label(QStringLiteral("Inzucht"), TagInzucht), 1, 0);
    g->addWidget(Inzucht, 1, 1);
    g->addWidget(label(QStringLiteral("Ahnenverlust"), TagAhnenverlust), 1, 2);
    g->addWidget(Ahnenverlust, 1, 3);
    g->addWidget(label(QStringLiteral("Bemerkung"), TagInfo), 2, 0, 1, 4);
    g->addWidget(Info, 3, 0, 1, 4);
    g->setRowStretch(3, 1);
    return seite;
}

void TCatStamm::connectSignals() {
    MasterDataPage* s = m_page;
    connect(Speichern, &QPushButton::clicked, this, &TCatStamm::SpeichernClick);
    connect(Rueckgaengig, &QPushButton::clicked, this, &TCatStamm::BitBtnRueckgaengigClick);
    connect(s->Suchem, &QPushButton::clicked, this, [this] { SucheClick(true); });
    connect(s->Suchew, &QPushButton::clicked, this, [this] { SucheClick(false); });
    connect(s->AdrSucheZuechter, &QPushButton::clicked, this, [this] { AdrSucheClick(true); });
    connect(s->AdrSuchenBesitzer, &QPushButton::clicked, this, [this] { AdrSucheClick(false); });
    connect(s->AdrNeuZuechter, &QPushButton::clicked, this, [this] { AdrNeuClick(true); });
    connect(s->AdrNeuBesitzer, &QPushButton::clicked, this, [this] { AdrNeuClick(false); });
    connect(s->ButtonInfo, &QPushButton::clicked, this, &TCatStamm::ButtonInfoClick);

    m_catStamm->beforePost = [this](Table&) { beforePost(); };
    m_catStamm->beforeScroll = [this](Table&) { beforeScroll(); };
    connect(m_catStamm.get(), &Table::afterPost, this, &TCatStamm::afterPost);
    connect(m_catStamm.get(), &Table::afterScroll, this, &TCatStamm::afterScroll);
    connect(m_ds, &DataSource::fieldChanged, this, [this](int index) {
        const QString feld = m_catStamm->field(index).name();
        if (feld == QLatin1String("Name")) NeuerIndex = true;
        if (feld == QLatin1String("GebDatum") || feld == QLatin1String("Toddatum") ||
            feld == QLatin1String("Status"))
            showAge();
        if (feld == QLatin1String("Bemerkung")) showRemarks();
    });
    connect(m_ds, &DataSource::dataChanged, this, [this] {
        showAge();
        showRemarks();
    });
}

void TCatStamm::hundLayout(bool hund) {
    m_page->hundLayout(hund);
}

void TCatStamm::setButtons(bool an) {
    // The record-window base enables the buttons while there is input; a new record has some at once.
    Speichern->setEnabled(an || m_ds->isEditing());
    Rueckgaengig->setEnabled(an || m_ds->isEditing());
}

void TCatStamm::recordMoved() {
    TitelKatzeNeu();
    m_services.announceCurrentAnimal(aktuelleNummer());
}

void TCatStamm::setOrder(const QString& indexName) {
    if (m_catStamm->isOpen() && !indexName.isEmpty()) {
        try {
            m_catStamm->setIndexName(indexName);
        } catch (const std::exception& e) {
            reportStorageError(e, QStringLiteral("catstamm"));
        }
    }
}

int TCatStamm::currentPage() const {
    return TabbedNotebook1->currentIndex();
}

// --- showing an animal -----------------------------------------------------------------------------------

int TCatStamm::aktuelleNummer() const {
    if (!m_catStamm || !m_catStamm->isOpen() || m_catStamm->state() == Table::State::Insert) return 0;
    return m_catStamm->fieldByName(QStringLiteral("LaufendeNummer")).asInteger();
}

QString TCatStamm::animalName(int nummer) {
    if (nummer <= 0 || !m_stammbaum->isOpen() || !m_stammbaum->findKey({nummer})) return {};
    return m_stammbaum->fieldByName(QStringLiteral("Name")).asString();
}

QList<animalrules::Merkmal> TCatStamm::traitsOf(int nummer) {
    QList<animalrules::Merkmal> liste;
    if (nummer <= 0) return liste;
    try {
        Query q(m_db, QStringLiteral(
                          "SELECT m.farbe, m.Kuerzel FROM katzemerkmal k LEFT JOIN merkmale m "
                          "ON m.LaufendeNummer = k.Merkmal WHERE k.Katze = :n ORDER BY k.LaufendeNummer"));
        q.bindValue(QStringLiteral("n"), nummer);
        q.open();
        for (const auto& z : q.rows())
            liste << animalrules::Merkmal{z.value(0).toInt(), z.value(1).toString()};
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("KatzeMerkmal.db"));
    }
    return liste;
}

animalrules::Markierung TCatStamm::markingOf(int nummer) {
    const std::optional<int> top = m_services.topAnimalColour(nummer);
    return animalrules::markierung(traitsOf(nummer), top, m_info.MerkmalvorTop);
}

void TCatStamm::showParents() {
    if (!m_catStamm->isOpen()) return;
    const int vater = m_catStamm->fieldByName(QStringLiteral("Vater")).asInteger();
    const int mutter = m_catStamm->fieldByName(QStringLiteral("Mutter")).asInteger();
    auto zeigen = [this](QLineEdit* box, int nummer) {
        QString text = animalName(nummer);
        std::optional<QColor> farbe;
        if (nummer > 0 && !text.isEmpty()) {
            const animalrules::Markierung m = markingOf(nummer);
            if (m.farbe) farbe = colourFromNumber(*m.farbe);
            if (!m.text.isEmpty()) text += QStringLiteral(" -- ") + m.text;
        }
        box->setText(text);
        box->setCursorPosition(0);
        hintergrund(box, farbe, QPalette::Button);
    };
    zeigen(m_page->DBVater, vater);
    zeigen(m_page->DBMutter, mutter);
}

void TCatStamm::showTraits() {
    const int nummer = aktuelleNummer();
    const animalrules::Markierung m = markingOf(nummer);
    hintergrund(m_page->DBName, m.farbe ? std::optional<QColor>(colourFromNumber(*m.farbe)) : std::nullopt,
                QPalette::Base);
    m_page->MemoMerkmale->setPlainText(m.text);
}

void TCatStamm::setWindowCaption() {
    if (!m_catStamm->isOpen() || m_catStamm->isEmpty()) {
        setCaption(QStringLiteral("Stammdaten"));
        return;
    }
    const QVariant geb = m_catStamm->fieldByName(QStringLiteral("GebDatum")).value();
    setCaption(animalrules::fensterTitel(m_catStamm->fieldByName(QStringLiteral("Name")).asString(),
                                         displayText(FieldType::Date, geb),
                                         m_catStamm->fieldByName(QStringLiteral("FellFarbe")).asString()));
}

QStringList TCatStamm::addressLines(int nummer) {
    if (nummer <= 0 || !m_adrDat->isOpen() || !m_adrDat->findKey({nummer})) return {};
    auto f = [this](const char* name) { return m_adrDat->fieldByName(QString::fromUtf8(name)).asString(); };
    return animalrules::adressBlock({animalrules::nameVorname(f("Name"), f("Vorname")), f("Strasse"),
                                     f("Plz"), f("Ort"), f("Land"), f("Telefon")});
}

void TCatStamm::showAddress(QPlainTextEdit* memo, const QStringList& zeilen) {
    memo->setPlainText(zeilen.join(QLatin1Char('\n')));
}

void TCatStamm::showAddresses() {
    if (!m_catStamm->isOpen()) return;
    showAddress(m_page->AdresseZuechter,
                addressLines(m_catStamm->fieldByName(QStringLiteral("Züchter")).asInteger()));
    if (m_catStamm->fieldByName(QStringLiteral("Status")).asInteger() == 1) {
        const OwnData own = m_services.ownData();
        animalrules::Adresse eigen;
        if (own.present)
            eigen = {animalrules::nameVorname(own.name, own.firstName),
                     own.street,
                     own.zip,
                     own.city,
                     own.country,
                     own.phone};
        showAddress(m_page->AdresseBesitzer, animalrules::adressBlock(eigen));
    } else {
        showAddress(m_page->AdresseBesitzer,
                    addressLines(m_catStamm->fieldByName(QStringLiteral("Besitzer")).asInteger()));
    }
}

void TCatStamm::showRemarks() {
    if (!m_catStamm->isOpen()) return;
    const QString vorschau =
        animalrules::bemerkungVorschau(m_catStamm->fieldByName(QStringLiteral("Bemerkung")).asString());
    m_page->ButtonInfo->setText(vorschau);
    m_page->ButtonInfo->setVisible(!vorschau.isEmpty());
}

void TCatStamm::calcFields(Table& t) {
    const animalrules::AlterAnzeige a =
        animalrules::alterAnzeige(t.fieldByName(QStringLiteral("GebDatum")).asDate(),
                                  t.fieldByName(QStringLiteral("Toddatum")).asDate(),
                                  t.fieldByName(QStringLiteral("Status")).asInteger(), QDate::currentDate(),
                                  [](int n) { return SprachText(n); });
    t.fieldByName(QStringLiteral("Alter")).setAsString(a.alter);
    t.fieldByName(QStringLiteral("AlterAkt")).setAsString(a.alterAkt);
}

void TCatStamm::showAge() {
    if (!m_catStamm->isOpen()) return;
    // Computed from the buffer, so that typing a date shows its age at once.
    const animalrules::AlterAnzeige a =
        animalrules::alterAnzeige(m_catStamm->fieldByName(QStringLiteral("GebDatum")).asDate(),
                                  m_catStamm->fieldByName(QStringLiteral("Toddatum")).asDate(),
                                  m_catStamm->fieldByName(QStringLiteral("Status")).asInteger(),
                                  QDate::currentDate(), [](int n) { return SprachText(n); });
    m_page->alterZeigen(a.alterAkt, a.todZeigen);
    Alter->setText(a.alter);
    LabelErreichtesAlter->setVisible(a.todZeigen);
    Alter->setVisible(a.todZeigen);
}

void TCatStamm::clearInbreeding() {
    for (QLineEdit* e : {Inzucht, Ahnenverlust, m_page->InzuchtAnz, m_page->AhnenverlustAnz})
        e->clear();
}

void TCatStamm::showInbreeding() {
    clearInbreeding();
    if (!m_catStamm->isOpen()) return;
    const int vater = m_catStamm->fieldByName(QStringLiteral("Vater")).asInteger();
    const int mutter = m_catStamm->fieldByName(QStringLiteral("Mutter")).asInteger();
    if (vater <= 0 || mutter <= 0) return;
    // The engine is not re-entrant: while another window computes, the figures stay empty.
    if (m_engine->InzuchtBerechne || m_services.inbreedingRunning()) return;
    try {
        if (m_engine == m_ownEngine.get()) m_pedigreeSource->abgleichen();
        auto da = [this](int n) { return m_stammbaum->isOpen() && m_stammbaum->findKey({n}); };
        if (!da(vater) || !da(mutter)) return;
        ++m_inzuchtLaeufe;
        if (m_engine->Berechne(aktuelleNummer(), vater, mutter, m_info.InzuchtStdgenerationen, false)) {
            Inzucht->setText(m_engine->Inzuchtkoeffizient);
            Ahnenverlust->setText(m_engine->Ahnenverlustkoeffizient);
            m_page->AhnenverlustAnz->setText(m_engine->Ahnenverlustkoeffizient);
            m_page->InzuchtAnz->setText(m_engine->Inzuchtkoeffizientkurz);
        }
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("catstamm"));
    }
}

void TCatStamm::TitelKatzeNeu(bool mitLetzten) {
    if (!m_catStamm->isOpen()) return;
    showParents();
    showTraits();
    const int nummer = aktuelleNummer();
    m_page->LabelTitel->setText(m_datenGlobal && nummer > 0 ? m_datenGlobal->GetTitel(nummer) : QString());
    TitelEingabe = false;
    setWindowCaption();
    showAddresses();
    showAge();
    showRemarks();
    RasseFarbeLaden = false;
    setButtons(m_ds->isEditing());
    if (mitLetzten && nummer > 0)
        m_services.animalShown(m_catStamm->fieldByName(QStringLiteral("Name")).asString(), nummer);
    showInbreeding();
}

// --- moving ----------------------------------------------------------------------------------------------

void TCatStamm::beforeScroll() {
    // A refused post keeps the animal and its input on screen: the move does not happen.
    if (m_catStamm->state() == Table::State::Edit || m_catStamm->state() == Table::State::Insert)
        throw Abort();
    Geneingabe = false;
    for (QLineEdit* box : {m_page->DBVater, m_page->DBMutter}) {
        box->clear();
        hintergrund(box, std::nullopt, QPalette::Button);
    }
}

void TCatStamm::afterScroll() {
    neuesTier = true;
    Geneingabe = true;
    showRemarks();
    showAge();
}

bool TCatStamm::positionieren(int nummer) {
    if (!eingabeSpeichern()) return false;
    try {
        if (!m_catStamm->locate(QStringLiteral("LaufendeNummer"), {nummer})) return false;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("catstamm"));
        return false;
    }
    TitelKatzeNeu();
    return true;
}

// --- saving ----------------------------------------------------------------------------------------------

void TCatStamm::beforePost() {
    animalrules::PostEingabe e;
    e.neu = m_catStamm->state() == Table::State::Insert;
    e.name = m_catStamm->fieldByName(QStringLiteral("Name")).asString();
    e.geschlecht = m_catStamm->fieldByName(QStringLiteral("Geschlecht")).asString();
    e.neuausStb = m_datenGlobal && m_datenGlobal->NeuausStb;
    e.speichern = m_info.speichern;
    const animalrules::PostSchritt schritt = animalrules::postPruefung(e);
    const int nummer = animalrules::meldungsNummer(schritt);
    // Discarding inside the check leaves the table in browse state, so the move or close that asked
    // for the post goes on with the animal as it was.
    auto verwerfen = [this] {
        m_discard = true;
        m_catStamm->cancel();
        setButtons(false);
    };
    switch (schritt) {
    case animalrules::PostSchritt::OhneNameVorfahre:
        m_services.message(nummer, MS::Kind::Information, MS::Ok, {}, this);
        TabbedNotebook1->setCurrentIndex(0);
        throw Abort();
    case animalrules::PostSchritt::OhneName:
        if (m_services.message(nummer, MS::Kind::Warning, MS::Yes | MS::No, {}, this) == MS::Yes)
            verwerfen();
        else
            TabbedNotebook1->setCurrentIndex(0);
        throw Abort();
    case animalrules::PostSchritt::OhneGeschlecht:
        if (m_services.message(nummer, MS::Kind::Warning, MS::Yes | MS::No, {}, this) == MS::Yes) verwerfen();
        throw Abort();
    case animalrules::PostSchritt::Rueckfrage:
        if (m_services.message(nummer, MS::Kind::Warning, MS::Yes | MS::No, {}, this) != MS::Yes) {
            verwerfen();
            throw Abort();
        }
        break;
    case animalrules::PostSchritt::Posten:
        break;
    }
}

void TCatStamm::afterPost() {
    tagTmpNeueKatze = 0;
    HundGespeichert = true;
    setButtons(false);
    try {
        m_catStamm->flushBuffers();
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("catstamm"));
    }
    setWindowCaption();
    if (NeuerIndex) {
        m_services.animalListChanged(aktuelleNummer());
        reportCount();
        NeuerIndex = false;
    }
    showRemarks();
}

bool TCatStamm::eingabeSpeichern() {
    if (!m_catStamm->isOpen() || !m_ds->isEditing()) return true;
    m_discard = false;
    m_ds->post();
    if (m_discard) {
        // The input was discarded by the answer: show the animal as it is stored.
        if (tagTmpNeueKatze == 1 && tmpTiervorNeuaufnahme > 0)
            m_catStamm->locate(QStringLiteral("LaufendeNummer"), {tmpTiervorNeuaufnahme});
        tagTmpNeueKatze = 0;
        TitelKatzeNeu(false);
        return true;
    }
    if (m_ds->isEditing()) return false;
    TitelKatzeNeu(false);
    return true;
}

void TCatStamm::SpeichernClick() {
    eingabeSpeichern();
}

void TCatStamm::BitBtnRueckgaengigClick() {
    m_ds->cancel();
    TitelEingabe = false;
    setButtons(false);
    if (tagTmpNeueKatze == 1) {
        try {
            if (tmpTiervorNeuaufnahme > 0)
                m_catStamm->locate(QStringLiteral("LaufendeNummer"), {tmpTiervorNeuaufnahme});
        } catch (const std::exception& e) {
            reportStorageError(e, QStringLiteral("catstamm"));
        }
        tagTmpNeueKatze = 0;
    }
    if (m_datenGlobal && m_datenGlobal->NeuausStb) {
        m_datenGlobal->NeuausStb = false;
        m_datenGlobal->VMZeiger = QLatin1Char(' ');
        TabbedNotebook1->setCurrentIndex(1);
    }
    TitelKatzeNeu(false);
}

// --- new, duplicate, delete ------------------------------------------------------------------------------

bool TCatStamm::commandLocked() {
    if (m_services.newAncestorLock(this)) return true;
    return m_services.guardWindows() != 0;
}

bool TCatStamm::beginNewRecord() {
    if (commandLocked() || !m_catStamm->isOpen()) return false;
    if (!eingabeSpeichern()) return false;
    TabbedNotebook1->setCurrentIndex(0);
    show();
    tmpTiervorNeuaufnahme = aktuelleNummer();
    return true;
}

void TCatStamm::KatzeNew() {
    if (!beginNewRecord()) return;
    try {
        m_catStamm->append();
        auto f = [this](const char* name) -> Field& {
            return m_catStamm->fieldByName(QString::fromUtf8(name));
        };
        f("AndereRegistrierung").setAsBoolean(false);
        if (!m_info.FarbeStandardeinstellung.isEmpty())
            f("FellFarbe").setAsString(m_info.FarbeStandardeinstellung);
        if (m_info.RasseStandardeinstellung > 0) f("Rasse").setAsInteger(m_info.RasseStandardeinstellung);
        if (m_info.HaarartStandardeinstellung > 0)
            f("Fellart").setAsInteger(m_info.HaarartStandardeinstellung);
        f("Status").setAsInteger(2);
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("catstamm"));
        return;
    }
    setCaption(m_services.messageText(14));
    for (QPlainTextEdit* m : {m_page->AdresseZuechter, m_page->AdresseBesitzer, m_page->MemoMerkmale})
        m->clear();
    clearInbreeding();
    showParents();
    RasseFarbeLaden = false;
    setButtons(true);
    tagTmpNeueKatze = 1;
    hintergrund(m_page->DBName, std::nullopt, QPalette::Base);
    m_page->LabelTitel->clear();
    m_page->DBName->setFocus();
}

void TCatStamm::Katzekopieren1Click() {
    if (!m_catStamm->isOpen() || m_catStamm->isEmpty() || !beginNewRecord()) return;
    QVector<QVariant> werte;
    for (const QString& feld : animalrules::duplizierFelder())
        werte << m_catStamm->fieldByName(feld).value();
    try {
        m_catStamm->append();
        RasseFarbeLaden = false;
        const QStringList& felder = animalrules::duplizierFelder();
        for (int i = 0; i < felder.size(); ++i) {
            if (werte[i].isNull()) continue;
            if (felder[i] == QLatin1String("GebDatum") && !werte[i].toDate().isValid()) continue;
            m_catStamm->fieldByName(felder[i]).setValue(werte[i]);
        }
        Field& name = m_catStamm->fieldByName(QStringLiteral("Name"));
        name.setAsString(animalrules::kopieName(name.asString(), m_services.languageBase()));
        m_catStamm->fieldByName(QStringLiteral("AndereRegistrierung")).setAsBoolean(false);
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("catstamm"));
        return;
    }
    showParents();
    showAddresses();
    setCaption(m_services.messageText(14));
    m_page->MemoMerkmale->clear();
    m_page->LabelTitel->clear();
    clearInbreeding();
    setButtons(true);
    tagTmpNeueKatze = 1;
    m_page->DBName->setFocus();
}

void TCatStamm::loeschenClick() {
    if (commandLocked() || !m_catStamm->isOpen() || m_catStamm->isEmpty()) return;
    if (m_ds->isEditing() && m_catStamm->state() == Table::State::Insert) return;
    const QString name = m_catStamm->fieldByName(QStringLiteral("Name")).asString();
    const QString frage = QStringLiteral("<<") + name + QStringLiteral(">>\n") + m_services.messageText(15);
    if (m_services.messageBox(frage, MS::Kind::Warning, MS::Yes | MS::No, this) != MS::Yes) return;
    try {
        if (m_ds->isEditing()) m_ds->cancel();
        m_catStamm->deleteRecord();
        m_catStamm->flushBuffers();
    } catch (const std::exception& e) {
        reportStorageError(e, QStringLiteral("catstamm"));
        return;
    }
    m_services.animalListChanged(aktuelleNummer());
    reportCount();
    TitelKatzeNeu(false);
    m_services.announceCurrentAnimal(aktuelleNummer());
}

void TCatStamm::reportCount() {
    if (m_catStamm->isOpen()) m_services.animalCountChanged(m_catStamm->recordCount());
}

// --- searches, calendar, remarks --------------------------------------------------------------------------

bool TCatStamm::ensureEditing() {
    if (m_ds->isEditing()) return true;
    return m_ds->edit();
}

void TCatStamm::SucheClick(bool vater) {
    const QString knopf = vater ? QStringLiteral("Suchem") : QStringLiteral("Suchew");
    const int nummer = aktuelleNummer();
    const QString name = m_catStamm->fieldByName(QStringLiteral("Name")).asString();
    const std::optional<AnimalChoice> wahl = m_services.searchAnimal({3, knopf, nummer, name}, this);
    if (wahl && wahl->number > 0 && ensureEditing()) {
        m_catStamm->fieldByName(vater ? QStringLiteral("Vater") : QStringLiteral("Mutter"))
            .setAsInteger(wahl->number);
        showParents();
    }
    showInbreeding();
}

void TCatStamm::AdrSucheClick(bool zuechter) {
    const std::optional<AddressChoice> wahl = m_services.searchAddress(this);
    if (!wahl || !ensureEditing()) return;
    m_catStamm->fieldByName(zuechter ? QStringLiteral("Züchter") : QStringLiteral("Besitzer"))
        .setAsInteger(wahl->number);
    showAddress(zuechter ? m_page->AdresseZuechter : m_page->AdresseBesitzer,
                animalrules::adressBlock({animalrules::nameVorname(wahl->name, wahl->firstName), wahl->street,
                                          wahl->zip, wahl->city, wahl->country, wahl->phone}));
}

void TCatStamm::AdrNeuClick(bool zuechter) {
    // The address book opens on the animal's breeder or owner, or on a new address when it has none.
    if (!postPending()) return;
    const qint64 adresse =
        m_catStamm->isOpen()
            ? m_catStamm->fieldByName(zuechter ? QStringLiteral("Züchter") : QStringLiteral("Besitzer"))
                  .asLargeInt()
            : 0;
    const int status =
        m_catStamm->isOpen() ? m_catStamm->fieldByName(QStringLiteral("Status")).asInteger() : 0;
    QWidget* w = m_services.openWindow(QStringLiteral("Adressenverwaltung"));
    if (auto* buch = dynamic_cast<qv::AddressBook*>(w)) buch->openForAnimal(zuechter, adresse, status);
}

void TCatStamm::KalenderClick(const QString& feld) {
    Field* f = m_catStamm->isOpen() ? m_catStamm->findField(feld) : nullptr;
    if (!f) return;
    const std::optional<QDate> datum = m_services.chooseDate(f->asDate(), this);
    if (datum && ensureEditing()) f->setAsDate(*datum);
}

void TCatStamm::ButtonInfoClick() {
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("DBInfoZusatz"));
    dlg.setWindowTitle(QStringLiteral("Bemerkung"));
    auto* memo = new DBMemo(&dlg);
    memo->setDataSource(m_ds);
    memo->setDataField(QStringLiteral("Bemerkung"));
    auto* setButtons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    connect(setButtons, &QDialogButtonBox::rejected, &dlg, &QDialog::accept);
    auto* l = new QVBoxLayout(&dlg);
    l->addWidget(memo);
    l->addWidget(setButtons);
    dlg.resize(420, 260);
    m_services.exec(dlg);
}

// --- pages, closing ----------------------------------------------------------------------------------------

int TCatStamm::languageBase() const {
    return m_services.languageBase();
}
