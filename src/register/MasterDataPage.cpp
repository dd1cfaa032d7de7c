#include "MasterDataPage.h"

#include "controls/DBCheckBox.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBRadioGroup.h"
#include "controls/DBText.h"
#include "controls/FieldEditors.h"
#include "language/Translator.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qv;

namespace {

// Numbers of the page's elements in the language table. A radio group takes the rows after its own for
// its items, so the sex group has a block of its own behind the other numbers.
enum Tag {
    TagName = 3120,
    TagZwinger,
    TagRufname,
    TagZuchtbuchNr,
    TagAndereReg,
    TagGebDatum = 3126,
    TagKalender,
    TagZuchtsperre,
    TagRasse,
    TagFarbe,
    TagAugenfarbe,
    TagFellart,
    TagRute,
    TagTaetoNr,
    TagChipNr,
    TagTests,
    TagGroesse,
    TagGewicht,
    TagStatus,
    TagGenetik,
    TagGenoTyp,
    TagGencode,
    TagBlutgruppe,
    TagRFCode,
    TagEltern,
    TagVater,
    TagMutter,
    TagSuchem,
    TagSuchew,
    TagInzucht,
    TagInzuchtAnz,
    TagAhnenverlustAnz,
    TagMerkmale,
    TagZuechter,
    TagBesitzer,
    TagAdrSuche,
    TagAdrSucheBesitzer,
    TagAdrNeu,
    TagAdrNeuBesitzer,
    TagInfo,
    TagTitel,
    TagBild,
    TagTier,
    TagGeschlecht = 3170, // items "m", "w", "m/k", "w/k": 3171-3174
};

QPlainTextEdit* anzeigeMemo(const char* name, int zeilen) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    const int h = m->fontMetrics().lineSpacing() * zeilen + 10;
    m->setFixedHeight(h);
    return m;
}

QLineEdit* anzeigeFeld(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton* knopf(const char* name, const QString& text, int tag) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    setTag(b, tag);
    return b;
}

} // namespace

QLabel* MasterDataPage::beschriftung(const QString& text, int tag, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    setTag(l, tag);
    if (buddy) l->setBuddy(buddy);
    return l;
}

MasterDataPage::MasterDataPage(ProgramServices& services, DataSource* ds, const Listen& listen,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TabStammdaten"));
    // Every field of the page comes from the factory, which takes its kind and size from the catalogue.
    FieldEditors f(services, ds, this);

    DBName = f.edit(QStringLiteral("Name"), QStringLiteral("DBName"));
    DBzwinger = f.edit(QStringLiteral("Zwinger"), QStringLiteral("DBzwinger"));
    DBRufname = f.edit(QStringLiteral("Rufname"), QStringLiteral("DBRufname"));
    DBZuchtbuchNr = f.edit(QStringLiteral("Zuchtbuchnummer1"), QStringLiteral("DBZuchtbuchNr"));
    DBAndereRegistrierung = f.check(QStringLiteral("AndereRegistrierung"),
                                    QStringLiteral("DBAndereRegistrierung"), QStringLiteral("And.Reg."));
    setTag(DBAndereRegistrierung, TagAndereReg);

    Geschlecht = new DBRadioGroup(QStringLiteral("Geschlecht"), this);
    Geschlecht->setDataSource(ds);
    Geschlecht->setDataField(QStringLiteral("Geschlecht"));
    Geschlecht->setObjectName(QStringLiteral("Geschlecht"));
    Geschlecht->setItems(
        {QStringLiteral("m"), QStringLiteral("w"), QStringLiteral("m/k"), QStringLiteral("w/k")});
    Geschlecht->setValues(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Geschlecht->setColumns(2);
    setTag(Geschlecht, TagGeschlecht);

    DBDateEdit* geb =
        f.date(QStringLiteral("GebDatum"), QStringLiteral("DBGebDatum"), QStringLiteral("Kalender"));
    DBGebDatum = geb->edit();
    Kalender = geb->calendarButton();
    setTag(Kalender, TagKalender);
    LabelAlterAkt = new QLabel(this);
    LabelAlterAkt->setObjectName(QStringLiteral("AlterAkt"));
    LabelTodKreuz = new QLabel(QStringLiteral("†"), this);
    LabelTodKreuz->setObjectName(QStringLiteral("LabelTodKreuz"));
    QFont kreuz = LabelTodKreuz->font();
    kreuz.setBold(true);
    kreuz.setPointSizeF(kreuz.pointSizeF() * 1.3);
    LabelTodKreuz->setFont(kreuz);
    DBTodAnzeige = new DBText(this);
    DBTodAnzeige->setDataSource(ds);
    DBTodAnzeige->setDataField(QStringLiteral("Toddatum"));
    DBTodAnzeige->setObjectName(QStringLiteral("DBTodAnzeige"));

    DBDateEdit* zzl =
        f.date(QStringLiteral("zzlDatum"), QStringLiteral("DBzzlDatum"), QStringLiteral("zzlDatum"));
    DBzzlDatum = zzl->edit();
    zzlDatum = zzl->calendarButton();
    setTag(zzlDatum, TagKalender);

    DBLookupComboBoxRasse = f.lookup(QStringLiteral("Rasse"), QStringLiteral("DBLookupComboBoxRasse"),
                                     listen.rasse, QStringLiteral("RCode"), QStringLiteral("RName"));
    DBComboBoxFarbe = f.choice(QStringLiteral("FellFarbe"), QStringLiteral("DBComboBoxFarbe"), true);
    DBComboBoxAugenfarbe =
        f.choice(QStringLiteral("Augenfarbe"), QStringLiteral("DBComboBoxAugenfarbe"), true);
    DBLookupComboBoxFellart =
        f.lookup(QStringLiteral("Fellart"), QStringLiteral("DBLookupComboBoxFellart"), listen.fellart,
                 QStringLiteral("LaufendeNummer"), QStringLiteral("Bezeichnung"));
    DBRute = f.edit(QStringLiteral("Rute"), QStringLiteral("DBRute"));
    DBTaetoNr = f.edit(QStringLiteral("TaetoNr"), QStringLiteral("DBTaetoNr"));
    DBChipNr = f.edit(QStringLiteral("ChipNr"), QStringLiteral("DBChipNr"));
    DBTests = f.edit(QStringLiteral("Tests"), QStringLiteral("DBTests"));
    DBGroesse = f.edit(QStringLiteral("Groesse"), QStringLiteral("DBGroesse"));
    DBGewicht = f.edit(QStringLiteral("Gewicht"), QStringLiteral("DBGewicht"));
    DBLookupComboStatus = f.lookup(QStringLiteral("Status"), QStringLiteral("DBLookupComboStatus"),
                                   listen.status, QStringLiteral("Nummer"), QStringLiteral("Status"));

    // --- the animal -------------------------------------------------------------------------------------
    auto* tier = new QGroupBox(QStringLiteral("Tier"), this);
    tier->setObjectName(QStringLiteral("GroupBoxTier"));
    setTag(tier, TagTier);
    auto* g = new QGridLayout(tier);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    int r = 0;
    g->addWidget(beschriftung(QStringLiteral("&Name"), TagName, DBName), r, 0);
    g->addWidget(DBName, r++, 1, 1, 3);
    g->addWidget(beschriftung(QStringLiteral("&Zwinger"), TagZwinger, DBzwinger), r, 0);
    g->addWidget(DBzwinger, r, 1);
    g->addWidget(beschriftung(QStringLiteral("&Rufname"), TagRufname, DBRufname), r, 2);
    g->addWidget(DBRufname, r++, 3);

    auto* gebZeile = new QHBoxLayout;
    gebZeile->addWidget(geb);
    gebZeile->addSpacing(6);
    gebZeile->addWidget(LabelAlterAkt);
    gebZeile->addWidget(LabelTodKreuz);
    gebZeile->addWidget(DBTodAnzeige);
    gebZeile->addStretch(1);
    g->addWidget(beschriftung(QStringLiteral("&Geb.-Datum"), TagGebDatum, DBGebDatum), r, 0);
    g->addLayout(gebZeile, r, 1);
    g->addWidget(Geschlecht, r, 2, 2, 2);
    ++r;
    auto* zzlZeile = new QHBoxLayout;
    zzlZeile->addWidget(zzl);
    zzlZeile->addStretch(1);
    LabelzzlDatum = beschriftung(QStringLiteral("Zuchtsperre"), TagZuchtsperre, DBzzlDatum);
    g->addWidget(LabelzzlDatum, r, 0);
    g->addLayout(zzlZeile, r++, 1);

    g->addWidget(beschriftung(QStringLiteral("Rasse"), TagRasse, DBLookupComboBoxRasse), r, 0);
    g->addWidget(DBLookupComboBoxRasse, r, 1);
    g->addWidget(beschriftung(QStringLiteral("Status"), TagStatus, DBLookupComboStatus), r, 2);
    g->addWidget(DBLookupComboStatus, r++, 3);
    g->addWidget(beschriftung(QStringLiteral("&Farbe"), TagFarbe, DBComboBoxFarbe), r, 0);
    g->addWidget(DBComboBoxFarbe, r, 1);
    g->addWidget(beschriftung(QStringLiteral("&Augenfarbe"), TagAugenfarbe, DBComboBoxAugenfarbe), r, 2);
    g->addWidget(DBComboBoxAugenfarbe, r++, 3);
    g->addWidget(beschriftung(QStringLiteral("Fellart"), TagFellart, DBLookupComboBoxFellart), r, 0);
    g->addWidget(DBLookupComboBoxFellart, r, 1);
    g->addWidget(beschriftung(QStringLiteral("Rute"), TagRute, DBRute), r, 2);
    g->addWidget(DBRute, r++, 3);

    auto* zbZeile = new QHBoxLayout;
    zbZeile->addWidget(DBZuchtbuchNr, 1);
    zbZeile->addWidget(DBAndereRegistrierung);
    g->addWidget(beschriftung(QStringLiteral("Zuchtbuch-Nr."), TagZuchtbuchNr, DBZuchtbuchNr), r, 0);
    g->addLayout(zbZeile, r, 1);
    g->addWidget(beschriftung(QStringLiteral("Tätowier-Nr."), TagTaetoNr, DBTaetoNr), r, 2);
    g->addWidget(DBTaetoNr, r++, 3);
    g->addWidget(beschriftung(QStringLiteral("Chip-Nr."), TagChipNr, DBChipNr), r, 0);
    g->addWidget(DBChipNr, r, 1);
    auto* masse = new QHBoxLayout;
    masse->addWidget(DBGroesse);
    masse->addWidget(beschriftung(QStringLiteral("Gewicht"), TagGewicht, DBGewicht));
    masse->addWidget(DBGewicht);
    g->addWidget(beschriftung(QStringLiteral("Größe"), TagGroesse, DBGroesse), r, 2);
    g->addLayout(masse, r++, 3);
    g->addWidget(beschriftung(QStringLiteral("Tests"), TagTests, DBTests), r, 0);
    g->addWidget(DBTests, r++, 1, 1, 3);

    // Cat edition: breed/colour code and genetics.
    RFCodeEdit = new QLineEdit(this);
    RFCodeEdit->setObjectName(QStringLiteral("RFCodeEdit"));
    LabelRFCode = beschriftung(QStringLiteral("Rasse/Farbcode"), TagRFCode, RFCodeEdit);
    g->addWidget(LabelRFCode, r, 0);
    g->addWidget(RFCodeEdit, r++, 1);
    GroupBoxGenetik = new QGroupBox(QStringLiteral("Genetik"), this);
    GroupBoxGenetik->setObjectName(QStringLiteral("GroupBoxGenetik"));
    setTag(GroupBoxGenetik, TagGenetik);
    DBLookUpComboBoxGenoTyp =
        f.lookup(QStringLiteral("GenoTyp"), QStringLiteral("DBLookUpComboBoxGenoTyp"), listen.genoTyp,
                 QStringLiteral("LaufendeNummer"), QStringLiteral("Farbname"));
    DBGencode = f.edit(QStringLiteral("Gencode"), QStringLiteral("DBGencode"));
    DBBlutgruppe = f.edit(QStringLiteral("Blutgruppe"), QStringLiteral("DBBlutgruppe"));
    auto* gen = new QGridLayout(GroupBoxGenetik);
    gen->addWidget(beschriftung(QStringLiteral("Genotyp"), TagGenoTyp, DBLookUpComboBoxGenoTyp), 0, 0);
    gen->addWidget(DBLookUpComboBoxGenoTyp, 0, 1);
    gen->addWidget(beschriftung(QStringLiteral("Gencode"), TagGencode, DBGencode), 1, 0);
    gen->addWidget(DBGencode, 1, 1);
    gen->addWidget(beschriftung(QStringLiteral("Blutgruppe"), TagBlutgruppe, DBBlutgruppe), 2, 0);
    gen->addWidget(DBBlutgruppe, 2, 1);
    g->addWidget(GroupBoxGenetik, r++, 0, 1, 4);

    // Titles (dog edition) and the remarks preview.
    PanelHundTitel = new QWidget(this);
    PanelHundTitel->setObjectName(QStringLiteral("PanelHundTitel"));
    auto* titel = new QHBoxLayout(PanelHundTitel);
    titel->setContentsMargins(0, 0, 0, 0);
    LabelTitel = new QLabel(PanelHundTitel);
    LabelTitel->setObjectName(QStringLiteral("LabelTitel"));
    LabelTitel->setWordWrap(true);
    QLabel* titelBeschriftung = beschriftung(QStringLiteral("Titel"), TagTitel, nullptr);
    titelBeschriftung->setParent(PanelHundTitel);
    titel->addWidget(titelBeschriftung);
    titel->addWidget(LabelTitel, 1);
    g->addWidget(PanelHundTitel, r++, 0, 1, 4);

    ButtonInfo = knopf("ButtonInfo", QString(), TagInfo);
    ButtonInfo->setFlat(true);
    ButtonInfo->setStyleSheet(QStringLiteral("text-align: left; font-style: italic;"));
    ButtonInfo->setToolTip(QStringLiteral("Bemerkung"));
    g->addWidget(ButtonInfo, r++, 0, 1, 4);
    g->setRowStretch(r, 1);

    // --- parents ----------------------------------------------------------------------------------------
    auto* eltern = new QGroupBox(QStringLiteral("Eltern"), this);
    eltern->setObjectName(QStringLiteral("GroupBoxEltern"));
    setTag(eltern, TagEltern);
    DBVater = anzeigeFeld("DBVater");
    DBMutter = anzeigeFeld("DBMutter");
    DBVater->setCursor(Qt::PointingHandCursor);
    DBMutter->setCursor(Qt::PointingHandCursor);
    Suchem = knopf("Suchem", QStringLiteral("Vater suchen"), TagSuchem);
    Suchew = knopf("Suchew", QStringLiteral("Mutter suchen"), TagSuchew);
    auto* e = new QGridLayout(eltern);
    e->addWidget(beschriftung(QStringLiteral("Vater"), TagVater, nullptr), 0, 0);
    e->addWidget(DBVater, 0, 1);
    e->addWidget(Suchem, 0, 2);
    e->addWidget(beschriftung(QStringLiteral("Mutter"), TagMutter, nullptr), 1, 0);
    e->addWidget(DBMutter, 1, 1);
    e->addWidget(Suchew, 1, 2);
    e->setColumnStretch(1, 1);

    // --- inbreeding and traits (dog edition) -------------------------------------------------------------
    GroupBoxInzucht = new QGroupBox(QStringLiteral("Inzucht / Merkmale"), this);
    GroupBoxInzucht->setObjectName(QStringLiteral("GroupBoxInzucht"));
    setTag(GroupBoxInzucht, TagInzucht);
    InzuchtAnz = anzeigeFeld("InzuchtAnz");
    AhnenverlustAnz = anzeigeFeld("AhnenverlustAnz");
    MemoMerkmale = anzeigeMemo("MemoMerkmale", 1);
    MemoMerkmale->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoMerkmale->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMerkmale->setFixedHeight(MemoMerkmale->fontMetrics().lineSpacing() + 14);
    auto* iz = new QGridLayout(GroupBoxInzucht);
    iz->addWidget(beschriftung(QStringLiteral("Inzuchtkoeffizient"), TagInzuchtAnz, nullptr), 0, 0);
    iz->addWidget(InzuchtAnz, 0, 1);
    iz->addWidget(beschriftung(QStringLiteral("Ahnenverlust"), TagAhnenverlustAnz, nullptr), 0, 2);
    iz->addWidget(AhnenverlustAnz, 0, 3);
    iz->addWidget(beschriftung(QStringLiteral("Merkmale"), TagMerkmale, nullptr), 1, 0);
    iz->addWidget(MemoMerkmale, 1, 1, 1, 3);

    // --- breeder and owner ------------------------------------------------------------------------------
    auto adressGruppe = [this](const QString& titel, int tag, const char* name, QPlainTextEdit*& memo,
                               QPushButton*& suche, const char* sucheName, int sucheTag, QPushButton*& neu,
                               const char* neuName, int neuTag) {
        auto* box = new QGroupBox(titel, this);
        box->setObjectName(QLatin1String(name));
        setTag(box, tag);
        memo =
            anzeigeMemo(name == QLatin1String("GroupBoxZuechter") ? "AdresseZuechter" : "AdresseBesitzer", 5);
        suche = knopf(sucheName, QStringLiteral("Aus Adressendatei suchen"), sucheTag);
        neu = knopf(neuName, QStringLiteral("Adressen"), neuTag);
        auto* l = new QGridLayout(box);
        l->addWidget(memo, 0, 0, 1, 2);
        l->addWidget(suche, 1, 0);
        l->addWidget(neu, 1, 1);
        return box;
    };
    QGroupBox* zuechter = adressGruppe(QStringLiteral("Züchter"), TagZuechter, "GroupBoxZuechter",
                                       AdresseZuechter, AdrSucheZuechter, "AdrSucheZuechter", TagAdrSuche,
                                       AdrNeuZuechter, "AdrNeuZuechter", TagAdrNeu);
    QGroupBox* besitzer = adressGruppe(
        QStringLiteral("Besitzer"), TagBesitzer, "GroupBoxBesitzer", AdresseBesitzer, AdrSuchenBesitzer,
        "AdrSuchenBesitzer", TagAdrSucheBesitzer, AdrNeuBesitzer, "AdrNeuBesitzer", TagAdrNeuBesitzer);

    ImageStammdaten = new QLabel(this);
    ImageStammdaten->setObjectName(QStringLiteral("ImageStammdaten"));
    ImageStammdaten->setFrameShape(QFrame::StyledPanel);
    ImageStammdaten->setAlignment(Qt::AlignCenter);
    ImageStammdaten->setFixedSize(150, 120);
    ImageStammdaten->setText(QStringLiteral("kein Bild"));
    ImageStammdaten->setEnabled(false);
    setTag(ImageStammdaten, TagBild);

    // Breeder and owner one above the other, the picture beside them: the page then fits the client
    // area beside the animal list on a screen 1280 pixels wide.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(eltern);
    rechts->addWidget(GroupBoxInzucht);
    auto* adressen = new QGridLayout;
    adressen->addWidget(zuechter, 0, 0);
    adressen->addWidget(besitzer, 1, 0);
    adressen->addWidget(ImageStammdaten, 0, 1, 2, 1, Qt::AlignTop | Qt::AlignRight);
    adressen->setColumnStretch(0, 1);
    rechts->addLayout(adressen);
    rechts->addStretch(1);

    // Side by side where the window is wide enough, one above the other where it is not (the page then
    // scrolls): see scroller().
    m_mainLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_mainLayout->addWidget(tier, 11);
    m_mainLayout->addLayout(rechts, 10);
    m_animalGroup = tier;
    m_rightColumn = rechts;

    // Choice lists take the width of a short entry, not of the longest breed or colour name.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
    }
    alterZeigen(QString(), false);
    hundLayout(true);
}

void MasterDataPage::hundLayout(bool hund) {
    // Cat-only elements stay in the window; the dog edition only hides them.
    GroupBoxGenetik->setVisible(!hund);
    RFCodeEdit->setVisible(!hund);
    LabelRFCode->setVisible(!hund);
    // Dog-only elements.
    for (QWidget* w : {static_cast<QWidget*>(GroupBoxInzucht), static_cast<QWidget*>(PanelHundTitel),
                       static_cast<QWidget*>(DBLookupComboBoxFellart), static_cast<QWidget*>(DBRute),
                       static_cast<QWidget*>(DBTaetoNr), static_cast<QWidget*>(DBGroesse),
                       static_cast<QWidget*>(DBGewicht), static_cast<QWidget*>(DBzzlDatum->parentWidget()),
                       static_cast<QWidget*>(LabelzzlDatum)})
        w->setVisible(hund);
    for (QLabel* l : findChildren<QLabel*>())
        if (QWidget* b = l->buddy(); b && (b == DBLookupComboBoxFellart || b == DBRute || b == DBTaetoNr ||
                                           b == DBGroesse || b == DBGewicht))
            l->setVisible(hund);
}

void MasterDataPage::alterZeigen(const QString& alterAkt, bool tod) {
    LabelAlterAkt->setText(alterAkt);
    LabelAlterAkt->setVisible(!tod && !alterAkt.isEmpty());
    LabelTodKreuz->setVisible(tod);
    DBTodAnzeige->setVisible(tod);
}

namespace {

// The scroll area that holds the master-data page on its tab: it tells the page the width it has.
class PageScroller : public QScrollArea {
public:
    explicit PageScroller(MasterDataPage* page) : m_page(page) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(page);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        m_page->fitToWidth(event->size().width() - 2);
        QScrollArea::resizeEvent(event);
    }

private:
    MasterDataPage* m_page;
};

} // namespace

QScrollArea* MasterDataPage::scroller() {
    return new PageScroller(this);
}

void MasterDataPage::fitToWidth(int width) {
    const int spacing = m_mainLayout->spacing() + m_mainLayout->contentsMargins().left() +
                        m_mainLayout->contentsMargins().right();
    const int sideBySide =
        m_animalGroup->minimumSizeHint().width() + m_rightColumn->minimumSize().width() + spacing;
    const auto direction = width >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_mainLayout->direction() != direction) m_mainLayout->setDirection(direction);
}
