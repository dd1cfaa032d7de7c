/*
 * Shows one animal's matings as a tree: the animal at the root, its partners below it, each
 * partner's litters by birth date, and each litter's offspring, with a page of figures beside the
 * tree chosen by the current node's kind. KatzeLaden reads the animal, derives maennlich from its
 * sex code, loads a MatingsTree and calls buildTree. Every node stores its kind and its indexes
 * into the tree's partners, litters and rows, so TreeViewChange and reportData index straight into
 * m_tree. Printing builds its report from the node that is current and from the texts already in
 * that page's labels, so the page must have been filled for that node first. printMatings and
 * saveMatingsPdf run the same path on a window that is never shown.
 */
#include "FormVerpaarung.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/Translator.h"
#include "reports/ReportLayout.h"
#include "settings/SystemInfo.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Consecutive tags from 6900; a caption that occurs on several pages, such as Weiblich, reuses one
// tag on each.
enum Tag {
    TagForm = 6900,
    TagLaden,
    TagSystem,
    TagDruck,
    TagHilfe,
    TagZurueck,
    TagNone,        // "Keine Verpaarungen vorhanden!"
    TagLitterWith,  // "Wurf   mit"
    TagLittersWith, // "Würfe mit"
    TagNoData,      // "keine Daten vorhanden"
    TagLitters,     // captions of the figures
    TagOffspring,
    TagAverage,
    TagLargest,
    TagSmallest,
    TagFemales,
    TagMales,
    TagPartner,
    TagBirthDate,
    TagLitterSize,
    TagBreed,
    TagColour,
    TagOwner,
    TagBreeder,
    TagSold,
    TagBought,
    TagDied,
    TagRemark,
    TagSummary,
    TagPartnerCaption,
    TagOffspringCaption,
};
// Texts of the language table that the report titles use.
enum ReportText {
    TextLitter = 892,
    TextOf = 1287,
    TextMatingsOf = 1388,
    TextOffspring = 1389,
    TextParents = 1390,
    TextAnd = 1391,
    TextBorn = 1392,
    TextWith = 1393,
};
constexpr int kHelpTopic = 27;
constexpr int kNoMatingsMessage = 510; // "Für dieses Tier sind keine Verpaarungen vorhanden!"
// Item data: RoleArt holds the node kind; partner, litter and offspring nodes add their partner
// index, litter index and row index into m_tree, as far as their level reaches.
enum Role { RolePartner = Qt::UserRole, RoleLitter, RoleRow, RoleArt };

// Every value label starts with these two blanks; reportData strips them again with mid(2).
const QString kBlanks = QStringLiteral("  ");

// Draws on a transparent 16×16 pixmap; any kind other than 0, 1 or 2 gets a grey cross.
QIcon sexIcon(int kind) { // 0 male, 1 female, 2 litter, 3 none
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0:
    case 1: {
        const QColor c = kind == 0 ? QColor(0x3a, 0x7b, 0xd5) : QColor(0xd5, 0x4a, 0x8a);
        p.setPen(QPen(c, 2));
        // The male circle sits lower, with an arrow to the top right; the female circle sits
        // higher, with a cross below it.
        p.drawEllipse(QRectF(2, kind == 0 ? 5 : 2, 8, 8));
        if (kind == 0) {
            p.drawLine(QPointF(9, 6), QPointF(14, 1));
            p.drawLine(QPointF(10, 1), QPointF(14, 1));
            p.drawLine(QPointF(14, 1), QPointF(14, 5));
        } else {
            p.drawLine(QPointF(6, 10), QPointF(6, 15));
            p.drawLine(QPointF(3.5, 12.5), QPointF(8.5, 12.5));
        }
        break;
    }
    case 2:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8a, 0x6a, 0x3a));
        for (const QPointF& c : {QPointF(4, 5), QPointF(12, 5), QPointF(8, 11)})
            p.drawEllipse(c, 3, 3);
        break;
    default:
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    return QIcon(pm);
}

QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPlainTextEdit* memo(const char* name, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    // A cap on the memo's height, which the summary memo lifts again further down.
    m->setMaximumHeight(110);
    return m;
}

} // namespace

// Male codes give light blue, "2" and "4" give cream, and every other code gives black;
// colourPanel decides whether black is kept.
QColor TFormVerpaarung::sexColour(const QString& sex) {
    if (qv::isMaleCode(sex)) return QColor(0xa6, 0xca, 0xf0);                                    // sky blue
    if (sex == QLatin1String("2") || sex == QLatin1String("4")) return QColor(0xff, 0xfb, 0xf0); // cream
    return Qt::black;
}

TFormVerpaarung::TFormVerpaarung(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Verpaarungen und Würfe"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    LabelKopf = new QLabel(this);
    LabelKopf->setObjectName(QStringLiteral("LabelKopf"));
    QFont big = LabelKopf->font();
    // The heading font is 1.3 times the default size and bold; the partner and offspring names
    // reuse it.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    LabelKopf->setFont(big);
    LabelKopf->setWordWrap(true);
    ImageSex = new QLabel(this);
    ImageSex->setObjectName(QStringLiteral("ImageSex"));
    ImageSex->setFixedSize(32, 32);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    TreeView->setMinimumWidth(360);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    const auto caption = [this](const QString& text, int tag, const QString& name, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        qv::setTag(l, tag);
        return l;
    };
    // autoFillBackground makes the Window colour that colourPanel sets actually paint the panel.
    const auto panel = [this](const char* name) {
        auto* f = new QFrame(this);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::StyledPanel);
        f->setAutoFillBackground(true);
        return f;
    };
    // A figures block: a caption and its value per line.
    struct Line {
        QString text;
        int tag;
        QLabel** value;
        const char* name;
    };
    // Writes each new value label through its pointer into the member it names, and names the
    // caption "Caption" plus the label's name.
    const auto fill = [&](QFrame* f, QFormLayout* form, std::initializer_list<Line> lines) {
        for (const Line& l : lines) {
            *l.value = valueLabel(l.name, f);
            form->addRow(caption(l.text, l.tag, QStringLiteral("Caption") + QLatin1String(l.name), f),
                         *l.value);
        }
    };

    // Animal page.
    PanelTier = panel("PanelTier");
    auto* tierForm = new QFormLayout;
    fill(PanelTier, tierForm,
         {{QStringLiteral("Würfe"), TagLitters, &LKWuerfe, "LKWuerfe"},
          {QStringLiteral("Junge"), TagOffspring, &LKJunge, "LKJunge"},
          {QStringLiteral("Junge pro Wurf"), TagAverage, &LKDurchschnitt, "LKDurchschnitt"},
          {QStringLiteral("Größter Wurf"), TagLargest, &LKWurfgrmax, "LKWurfgrmax"},
          {QStringLiteral("Kleinster Wurf"), TagSmallest, &LKWurfgrmin, "LKWurfgrmin"},
          {QStringLiteral("Weiblich"), TagFemales, &LKWeibl, "LKWeibl"},
          {QStringLiteral("Männlich"), TagMales, &LKMaennl, "LKMaennl"}});
    LabelSummary =
        caption(QStringLiteral("Würfe je Partner"), TagSummary, QStringLiteral("LabelSummary"), PanelTier);
    MemoSummary = memo("MemoSummary", PanelTier);
    // The summary memo may grow, and it takes the panel's spare height through stretch 1.
    MemoSummary->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* tierBox = new QVBoxLayout(PanelTier);
    tierBox->addLayout(tierForm);
    tierBox->addWidget(LabelSummary);
    tierBox->addWidget(MemoSummary, 1);

    // Partner page.
    PanelPartner = panel("PanelPartner");
    LPTier = valueLabel("LPTier", PanelPartner);
    LPTier->setFont(big);
    LPTier->setWordWrap(true);
    auto* partnerForm = new QFormLayout;
    fill(PanelPartner, partnerForm,
         {{QStringLiteral("Gemeinsame Würfe"), TagLitters, &LPWuerfe, "LPWuerfe"},
          {QStringLiteral("Junge"), TagOffspring, &LPJunge, "LPJunge"},
          {QStringLiteral("Junge pro Wurf"), TagAverage, &LPJungeD, "LPJungeD"},
          {QStringLiteral("Größter Wurf"), TagLargest, &LPMax, "LPMax"},
          {QStringLiteral("Kleinster Wurf"), TagSmallest, &LPMin, "LPMin"},
          {QStringLiteral("Weiblich"), TagFemales, &LPWeibl, "LPWeibl"},
          {QStringLiteral("Männlich"), TagMales, &LPMaennl, "LPMaennl"}});
    MemoPartner = memo("MemoPartner", PanelPartner);
    auto* partnerBox = new QVBoxLayout(PanelPartner);
    partnerBox->addWidget(
        caption(QStringLiteral("Partner"), TagPartnerCaption, QStringLiteral("LabelPartner"), PanelPartner));
    partnerBox->addWidget(LPTier);
    partnerBox->addLayout(partnerForm);
    partnerBox->addWidget(
        caption(QStringLiteral("Bemerkung"), TagRemark, QStringLiteral("LabelPBemerkung"), PanelPartner));
    partnerBox->addWidget(MemoPartner);
    partnerBox->addStretch();

    // "None" page.
    auto* nonePage = new QWidget(this);
    nonePage->setObjectName(QStringLiteral("PageKeine"));
    LabelKeineDaten = caption(QStringLiteral("keine Daten vorhanden"), TagNoData,
                              QStringLiteral("LabelKeineDaten"), nonePage);
    LabelKeineDaten->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(nonePage))->addWidget(LabelKeineDaten);

    // Litter page.
    PanelWurf = panel("PanelWurf");
    auto* wurfForm = new QFormLayout;
    fill(PanelWurf, wurfForm,
         {{QStringLiteral("Partner"), TagPartner, &LWTier, "LWTier"},
          {QStringLiteral("Wurftag"), TagBirthDate, &LWDatum, "LWDatum"},
          {QStringLiteral("Junge im Wurf"), TagLitterSize, &LWlebend, "LWlebend"},
          {QStringLiteral("Weiblich"), TagFemales, &LWweibl, "LWweibl"},
          {QStringLiteral("Männlich"), TagMales, &LWMaennl, "LWMaennl"}});
    LWTier->setWordWrap(true);
    auto* wurfBox = new QVBoxLayout(PanelWurf);
    wurfBox->addLayout(wurfForm);
    wurfBox->addStretch();

    // Offspring page.
    PanelJungtier = panel("PanelJungtier");
    LJungtier = valueLabel("LJungtier", PanelJungtier);
    LJungtier->setFont(big);
    LJungtier->setWordWrap(true);
    auto* jungForm = new QFormLayout;
    fill(PanelJungtier, jungForm,
         {{QStringLiteral("Rasse"), TagBreed, &LRasse, "LRasse"},
          {QStringLiteral("Farbe"), TagColour, &LFarbe, "LFarbe"},
          {QStringLiteral("Besitzer"), TagOwner, &LBesitzer, "LBesitzer"},
          {QStringLiteral("Züchter"), TagBreeder, &LZuechter, "LZuechter"},
          {QStringLiteral("Verkauft am"), TagSold, &LVerkauft, "LVerkauft"},
          {QStringLiteral("Gekauft am"), TagBought, &LGekauft, "LGekauft"},
          {QStringLiteral("Gestorben am"), TagDied, &Lgestorben, "Lgestorben"}});
    MemoJungtier = memo("MemoJungtier", PanelJungtier);
    auto* jungBox = new QVBoxLayout(PanelJungtier);
    jungBox->addWidget(caption(QStringLiteral("Jungtier"), TagOffspringCaption,
                               QStringLiteral("LabelJungtier"), PanelJungtier));
    jungBox->addWidget(LJungtier);
    jungBox->addLayout(jungForm);
    jungBox->addWidget(
        caption(QStringLiteral("Bemerkung"), TagRemark, QStringLiteral("LabelJBemerkung"), PanelJungtier));
    jungBox->addWidget(MemoJungtier);
    jungBox->addStretch();

    // The pages in the order of the node kinds.
    Pages->addWidget(PanelTier);
    Pages->addWidget(PanelPartner);
    Pages->addWidget(nonePage);
    Pages->addWidget(PanelWurf);
    Pages->addWidget(PanelJungtier);

    BitBtnLaden = qv::makeButton(QStringLiteral("Katze laden"), TagLaden, "BitBtnLaden", this);
    BitBtnSystem = qv::makeButton(QStringLiteral("Systemparameter"), TagSystem, "BitBtnSystem", this);
    BitBtnDruck = qv::makeButton(QStringLiteral("Druck"), TagDruck, "BitBtnDruck", this);
    BitBtnHilfe = qv::makeButton(QStringLiteral("&Hilfe"), TagHilfe, "BitBtnHilfe", this);
    BitBtnZurueck = qv::makeButton(QStringLiteral("&Zurück"), TagZurueck, "BitBtnZurueck", this);

    auto* head = new QHBoxLayout;
    head->addWidget(ImageSex);
    head->addWidget(LabelKopf, 1);
    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter"));
    split->addWidget(TreeView);
    split->addWidget(Pages);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnLaden);
    buttons->addWidget(BitBtnSystem);
    buttons->addWidget(BitBtnDruck);
    buttons->addStretch();
    buttons->addWidget(BitBtnHilfe);
    buttons->addWidget(BitBtnZurueck);
    auto* l = new QVBoxLayout(this);
    l->addLayout(head);
    l->addWidget(split, 1);
    l->addLayout(buttons);

    // Fires for each change of the current node; lock suppresses it while buildTree is running.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { TreeViewChange(); });
    connect(BitBtnLaden, &QPushButton::clicked, this, &TFormVerpaarung::BitBtnLadenClick);
    connect(BitBtnSystem, &QPushButton::clicked, this, &TFormVerpaarung::BitBtnSystemClick);
    connect(BitBtnDruck, &QPushButton::clicked, this, &TFormVerpaarung::BitBtnDruckClick);
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { m_services.showHelp(kHelpTopic, this); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, &QWidget::close);
    setMinimumSize(860, 520);
    m_services.translate(this);
    // Loads the program's current animal right away; if that read fails, the window stays without
    // an animal.
    KatzeLaden(m_services.currentAnimal());
}

QString TFormVerpaarung::word(int tag, const QString& german) const {
    return m_services.text(tag, german);
}

QString TFormVerpaarung::dateText(const QDate& d) const {
    // An invalid date gives an empty text.
    return d.isValid() ? QLocale().toString(d, qv::reportDateFormat(QLocale())) : QString();
}

bool TFormVerpaarung::readAnimal(int number, Animal& a) const {
    // Numbers of zero or less are refused without a query; the LEFT JOIN keeps an animal whose
    // breed code has no entry, with an empty breed.
    if (number <= 0) return false;
    qv::Query q(m_services.database(),
                QStringLiteral("SELECT a.Name, a.Geschlecht, r.RName, a.FellFarbe, a.Bemerkung FROM %1 a "
                               "LEFT JOIN %2 r ON r.RCode = a.Rasse WHERE a.LaufendeNummer = :nr")
                    .arg(qv::tables::catstamm, qv::tables::rasse));
    q.bindValue(QStringLiteral("nr"), number);
    q.open();
    if (q.isEmpty()) return false;
    a = Animal{number,
               q.value(0).toString(),
               q.value(1).toString(),
               q.value(2).toString(),
               q.value(3).toString(),
               q.value(4).toString()};
    return true;
}

QString TFormVerpaarung::titles(int number) const {
    TDatenGlobal* g = m_services.globalData();
    // Without global data there are no titles.
    return g ? g->GetTitel(number) : QString();
}

QString TFormVerpaarung::titledName(int number, const QString& name) const {
    const QString t = titles(number);
    return t.isEmpty() ? name : t + QLatin1Char(' ') + name;
}

// KatzendatenVerp fills g->daten, whose lines are joined into the node text; an empty result falls
// back to the given name.
QString TFormVerpaarung::describe(int number, const QString& fallback) const {
    TDatenGlobal* g = m_services.globalData();
    if (!g) return fallback;
    bool titled = false;
    g->KatzendatenVerp(number, QString(), titled);
    const QString text = g->daten.join(QString());
    return text.isEmpty() ? fallback : text;
}

bool TFormVerpaarung::KatzeLaden(int number) {
    Animal a;
    if (!readAnimal(number, a)) return false;
    m_animal = a;
    tiernummer = number;
    // Any other sex code leaves maennlich unchanged.
    if (qv::isMaleCode(a.sex))
        maennlich = true;
    else if (a.sex == QLatin1String("2") || a.sex == QLatin1String("4"))
        maennlich = false;

    const QString t = titles(number);
    // The heading is made of titles, name, breed and, when there is one, colour; a cat with no
    // titles, name "Mia", breed "Perser" and no colour gives "Mia, Perser".
    QString heading =
        (t.isEmpty() ? QString() : t + QLatin1Char(' ')) + a.name + QStringLiteral(", ") + a.breed;
    if (!a.colour.isEmpty()) heading += QStringLiteral(", ") + a.colour;
    LabelKopf->setText(heading);
    ImageSex->setPixmap(sexIcon(maennlich ? 0 : 1).pixmap(32, 32));

    try {
        // A read error is reported and leaves an empty tree, so the window shows the "none" node
        // instead of the previous animal's matings.
        m_tree = qv::MatingsTree(qv::MatingsTree::readRows(m_services.database(), number, maennlich));
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::catstamm, this);
        m_tree = qv::MatingsTree();
    }
    anzahl = int(m_tree.rows().size());
    buildTree();
    return true;
}

void TFormVerpaarung::buildTree() {
    // lock keeps TreeViewChange from indexing into a tree that is only half built while items are
    // cleared and added.
    lock = true;
    TreeView->clear();
    m_rootText = describe(tiernummer, m_animal.name);
    auto* root = new QTreeWidgetItem(TreeView, {m_rootText});
    root->setIcon(0, sexIcon(maennlich ? 0 : 1));
    root->setData(0, RoleArt, ArtTier);
    // Only an empty tree gets the "none" node; otherwise the partners follow directly under the
    // root.
    if (m_tree.empty()) {
        auto* none =
            new QTreeWidgetItem(root, {word(TagNone, QStringLiteral("Keine Verpaarungen vorhanden!"))});
        none->setIcon(0, sexIcon(3));
        none->setData(0, RoleArt, ArtKeine);
    }
    const QVector<qv::MatingPartner>& partners = m_tree.partners();
    for (int p = 0; p < partners.size(); ++p) {
        const qv::MatingPartner& partner = partners[p];
        auto* pi = new QTreeWidgetItem(root, {describe(partner.number, partner.name)});
        // Partners get the icon of the sex opposite to the animal's.
        pi->setIcon(0, sexIcon(maennlich ? 1 : 0));
        pi->setData(0, RoleArt, ArtPartner);
        pi->setData(0, RolePartner, p);
        for (int w = 0; w < partner.litters.size(); ++w) {
            const qv::MatingLitter& litter = partner.litters[w];
            auto* li = new QTreeWidgetItem(pi, {dateText(litter.born)});
            li->setIcon(0, sexIcon(2));
            li->setData(0, RoleArt, ArtWurf);
            li->setData(0, RolePartner, p);
            li->setData(0, RoleLitter, w);
            // litter.rows are indexes into m_tree.rows(), and each one is stored as RoleRow.
            for (int row : litter.rows) {
                const qv::MatingRow& r = m_tree.rows()[row];
                auto* oi = new QTreeWidgetItem(li, {describe(r.offspring, r.name)});
                oi->setIcon(0, sexIcon(qv::isMaleCode(r.sex) ? 0 : 1));
                oi->setData(0, RoleArt, ArtJungtier);
                oi->setData(0, RolePartner, p);
                oi->setData(0, RoleLitter, w);
                oi->setData(0, RoleRow, row);
            }
        }
    }
    TreeView->expandAll();

    // The animal figures.
    const qv::MatingFigures f = m_tree.animalFigures();
    LKWuerfe->setText(kBlanks + QString::number(f.litters));
    LKJunge->setText(kBlanks + QString::number(f.offspring));
    LKDurchschnitt->setText(kBlanks + f.average());
    LKWurfgrmax->setText(kBlanks + QString::number(f.largest));
    LKWurfgrmin->setText(kBlanks + QString::number(f.smallest));
    LKWeibl->setText(kBlanks + QString::number(f.females));
    LKMaennl->setText(kBlanks + QString::number(f.males));
    // The first text is the singular prefix and the second is the plural prefix.
    const QStringList summary =
        m_tree.litterSummary(kBlanks + word(TagLitterWith, QStringLiteral("Wurf   mit")) + kBlanks,
                             kBlanks + word(TagLittersWith, QStringLiteral("Würfe mit")) + kBlanks);
    MemoSummary->setPlainText(summary.join(QLatin1Char('\n')));
    // The summary caption and memo are hidden when there are no matings.
    LabelSummary->setVisible(!m_tree.empty());
    MemoSummary->setVisible(!m_tree.empty());
    // lock is released before the selection; if the root was already current, no change signal
    // fires, so the explicit call below still fills the animal page.
    lock = false;
    TreeView->setCurrentItem(root);
    TreeViewChange();
}

void TFormVerpaarung::colourPanel(QFrame* panel, const QString& sex, bool blackForOthers) const {
    QColor c = sexColour(sex);
    // For the animal, partner and litter pages a black result becomes cream, so only the offspring
    // page can turn black.
    if (c == Qt::black && !blackForOthers) c = sexColour(QStringLiteral("2"));
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, c);
    // Black panels get white text and every other colour gets black text.
    p.setColor(QPalette::WindowText, c == Qt::black ? Qt::white : Qt::black);
    panel->setPalette(p);
}

void TFormVerpaarung::showAnimalPage() {
    colourPanel(PanelTier, m_animal.sex, false);
    Pages->setCurrentWidget(PanelTier);
}

void TFormVerpaarung::showPartnerPage(int partner) {
    const qv::MatingPartner& p = m_tree.partners()[partner];
    const qv::MatingFigures f = m_tree.partnerFigures(partner);
    LPTier->setText(kBlanks + titledName(p.number, p.name));
    LPWuerfe->setText(kBlanks + QString::number(f.litters));
    LPJunge->setText(kBlanks + QString::number(f.offspring));
    LPJungeD->setText(kBlanks + f.average());
    LPMax->setText(kBlanks + QString::number(f.largest));
    LPMin->setText(kBlanks + QString::number(f.smallest));
    LPWeibl->setText(kBlanks + QString::number(f.females));
    LPMaennl->setText(kBlanks + QString::number(f.males));
    // The remark comes from the first row of the partner's first litter, so every partner must
    // have at least one litter with at least one row.
    MemoPartner->setPlainText(m_tree.rows()[p.litters.front().rows.front()].partnerRemark);
    colourPanel(PanelPartner, p.sex, false);
    Pages->setCurrentWidget(PanelPartner);
}

void TFormVerpaarung::showLitterPage(int partner, int litter) {
    const qv::MatingPartner& p = m_tree.partners()[partner];
    const qv::MatingFigures f = m_tree.litterFigures(partner, litter);
    LWTier->setText(kBlanks + titledName(p.number, p.name));
    LWDatum->setText(kBlanks + dateText(p.litters[litter].born));
    LWlebend->setText(kBlanks + QString::number(f.offspring));
    LWweibl->setText(kBlanks + QString::number(f.females));
    LWMaennl->setText(kBlanks + QString::number(f.males));
    colourPanel(PanelWurf, p.sex, false);
    Pages->setCurrentWidget(PanelWurf);
}

void TFormVerpaarung::showOffspringPage(int row) {
    const qv::MatingRow& r = m_tree.rows()[row];
    LJungtier->setText(kBlanks + titledName(r.offspring, r.name));
    LRasse->setText(kBlanks + r.breedName);
    LFarbe->setText(kBlanks + r.colour);
    LBesitzer->setText(kBlanks + r.owner);
    LZuechter->setText(kBlanks + r.breeder);
    LVerkauft->setText(kBlanks + dateText(r.sold));
    LGekauft->setText(kBlanks + dateText(r.bought));
    Lgestorben->setText(kBlanks + dateText(r.died));
    MemoJungtier->setPlainText(r.remark);
    colourPanel(PanelJungtier, r.sex, true);
    Pages->setCurrentWidget(PanelJungtier);
}

void TFormVerpaarung::TreeViewChange() {
    // lock makes calls during buildTree do nothing.
    if (lock) return;
    QTreeWidgetItem* item = TreeView->currentItem();
    if (!item) return;
    art = item->data(0, RoleArt).toInt();
    // The root and "none" nodes have no RolePartner and read 0, which their cases do not use.
    const int partner = item->data(0, RolePartner).toInt();
    switch (art) {
    case ArtTier:
        showAnimalPage();
        break;
    case ArtKeine:
        // Uses the kind itself as the page index, which relies on the pages being added in the
        // order of the node kinds.
        Pages->setCurrentIndex(ArtKeine);
        break;
    case ArtPartner:
        showPartnerPage(partner);
        break;
    case ArtWurf:
        showLitterPage(partner, item->data(0, RoleLitter).toInt());
        break;
    case ArtJungtier:
        showOffspringPage(item->data(0, RoleRow).toInt());
        break;
    }
}

void TFormVerpaarung::BitBtnLadenClick() {
    qv::AnimalSearchRequest request;
    request.activeControl = QStringLiteral("BitBtnLaden");
    request.animalNumber = tiernummer;
    request.animalName = m_animal.name;
    // A cancelled search, or an animal that cannot be read, keeps the current animal.
    if (const auto choice = m_services.searchAnimal(request, this)) KatzeLaden(choice->number);
}

void TFormVerpaarung::BitBtnSystemClick() {
    // The display order of the node texts may have changed: the tree is built again.
    if (m_services.showOptions(QStringLiteral("Verpaarung"), this)) KatzeLaden(tiernummer);
}

// Page margins, the maker page and the language base come from the program settings.
qv::MatingsReportOptions TFormVerpaarung::reportOptions() const {
    qv::MatingsReportOptions o;
    o.printLeft = m_services.settings().Drucklinks;
    o.printTop = m_services.settings().Druckoben;
    o.makerSite = m_services.settings().MakerPage;
    o.languageBase = m_services.languageBase();
    return o;
}

qv::MatingsReportData TFormVerpaarung::reportData() const {
    qv::MatingsReportData d;
    const QString five = QStringLiteral("     ");
    const QString nl = QStringLiteral("\n");
    const QString animal = titledName(tiernummer, m_animal.name);
    // Removes the two leading blanks (kBlanks) from a value label's text.
    const auto trimmed = [](const QLabel* l) { return l->text().mid(2); };
    const auto figure = [&](int tag, const QString& german, const QLabel* value) {
        return QPair<QString, QString>(word(tag, german), trimmed(value));
    };
    // Only partner, litter and offspring nodes become lines; the root and "none" nodes are
    // skipped, and male is set only for partners and offspring.
    const auto lineOf = [&](const QTreeWidgetItem* item, QVector<qv::MatingsReportLine>& out) {
        const int kind = item->data(0, RoleArt).toInt();
        qv::MatingsReportLine l;
        l.text = item->text(0);
        if (kind == ArtPartner) {
            l.level = qv::MatingsReportLine::Partner;
            l.male = qv::isMaleCode(m_tree.partners()[item->data(0, RolePartner).toInt()].sex);
        } else if (kind == ArtWurf) {
            l.level = qv::MatingsReportLine::Litter;
        } else if (kind == ArtJungtier) {
            l.level = qv::MatingsReportLine::Offspring;
            l.male = qv::isMaleCode(m_tree.rows()[item->data(0, RoleRow).toInt()].sex);
        } else {
            return;
        }
        out << l;
    };
    // The node and everything under it.
    std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
        lineOf(item, d.lines);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    const QTreeWidgetItem* item = TreeView->currentItem();
    // Without a current node the report is the one for the whole animal.
    const int kind = item ? item->data(0, RoleArt).toInt() : ArtTier;
    const int partner = item ? item->data(0, RolePartner).toInt() : 0;
    switch (kind) {
    case ArtPartner: {
        const qv::MatingPartner& p = m_tree.partners()[partner];
        // Three lines: the heading text, then the animal indented by five blanks, then "mit" and
        // the partner, also indented.
        d.title = word(TextMatingsOf, QStringLiteral("Verpaarungen und Würfe von")) + nl + five + animal +
                  nl + five + word(TextWith, QStringLiteral("mit")) + QLatin1Char(' ') +
                  titledName(p.number, p.name);
        d.figures = {figure(TagLitters, QStringLiteral("Würfe"), LPWuerfe),
                     figure(TagOffspring, QStringLiteral("Junge"), LPJunge),
                     figure(TagAverage, QStringLiteral("Junge pro Wurf"), LPJungeD),
                     figure(TagLargest, QStringLiteral("Größter Wurf"), LPMax),
                     figure(TagSmallest, QStringLiteral("Kleinster Wurf"), LPMin),
                     figure(TagFemales, QStringLiteral("Weiblich"), LPWeibl),
                     figure(TagMales, QStringLiteral("Männlich"), LPMaennl)};
        d.remark = MemoPartner->toPlainText();
        walk(item);
        break;
    }
    case ArtWurf: {
        const qv::MatingPartner& p = m_tree.partners()[partner];
        d.title = word(TextLitter, QStringLiteral("Wurf")) + QLatin1Char(' ') +
                  word(TextOf, QStringLiteral("von")) + nl + five + animal + nl + five +
                  word(TextWith, QStringLiteral("mit")) + QLatin1Char(' ') + titledName(p.number, p.name) +
                  nl + five + word(TextBorn, QStringLiteral("geboren am")) + QLatin1Char(' ') +
                  dateText(p.litters[item->data(0, RoleLitter).toInt()].born);
        d.figures = {figure(TagLitterSize, QStringLiteral("Junge im Wurf"), LWlebend),
                     figure(TagFemales, QStringLiteral("Weiblich"), LWweibl),
                     figure(TagMales, QStringLiteral("Männlich"), LWMaennl)};
        walk(item);
        break;
    }
    // An offspring node is a leaf, so only its own line is added.
    case ArtJungtier: {
        const qv::MatingRow& r = m_tree.rows()[item->data(0, RoleRow).toInt()];
        const QString partnerName = titledName(r.partner, r.partnerName);
        // Father and mother are swapped by maennlich; if the animal is male, it is named as the
        // father.
        const QString father = maennlich ? animal : partnerName;
        const QString mother = maennlich ? partnerName : animal;
        d.title = QLatin1Char(' ') + word(TextOffspring, QStringLiteral("Jungtier")) + QLatin1Char(' ') +
                  titledName(r.offspring, r.name) + QStringLiteral(" - ") +
                  word(TextParents, QStringLiteral("aus der Verpaarung")) + QStringLiteral(" ") + nl +
                  QLatin1Char(' ') + father + QLatin1Char(' ') + word(TextAnd, QStringLiteral("x")) +
                  QLatin1Char(' ') + mother + QLatin1Char(' ') +
                  word(TextBorn, QStringLiteral("geboren am")) + QLatin1Char(' ') + dateText(r.born);
        d.figures = {figure(TagBreed, QStringLiteral("Rasse"), LRasse),
                     figure(TagColour, QStringLiteral("Farbe"), LFarbe),
                     figure(TagOwner, QStringLiteral("Besitzer"), LBesitzer),
                     figure(TagBreeder, QStringLiteral("Züchter"), LZuechter),
                     figure(TagSold, QStringLiteral("Verkauft am"), LVerkauft),
                     figure(TagBought, QStringLiteral("Gekauft am"), LGekauft),
                     figure(TagDied, QStringLiteral("Gestorben am"), Lgestorben)};
        d.remark = MemoJungtier->toPlainText();
        lineOf(item, d.lines);
        break;
    }
    default: // the animal or the "none" node
        // The root uses m_rootText, the node text built by describe, not the titled name.
        d.title = word(TextMatingsOf, QStringLiteral("Verpaarungen und Würfe von")) + five + m_rootText;
        d.figures = {figure(TagLitters, QStringLiteral("Würfe"), LKWuerfe),
                     figure(TagOffspring, QStringLiteral("Junge"), LKJunge),
                     figure(TagAverage, QStringLiteral("Junge pro Wurf"), LKDurchschnitt),
                     figure(TagLargest, QStringLiteral("Größter Wurf"), LKWurfgrmax),
                     figure(TagSmallest, QStringLiteral("Kleinster Wurf"), LKWurfgrmin),
                     figure(TagFemales, QStringLiteral("Weiblich"), LKWeibl),
                     figure(TagMales, QStringLiteral("Männlich"), LKMaennl)};
        if (!m_tree.empty()) {
            // The summary lines are taken back out of the memo, split at the line breaks that
            // buildTree joined them with.
            d.summary = MemoSummary->toPlainText().split(QLatin1Char('\n'));
        }
        d.noMatings = m_tree.empty();
        // The message text replaces the report's default only when it is not empty.
        const QString none = m_services.messageText(kNoMatingsMessage);
        if (!none.isEmpty()) d.noMatingsText = none;
        // Walks the root's children and not the root itself; the "none" child yields no line
        // anyway.
        if (TreeView->topLevelItemCount() > 0) {
            const QTreeWidgetItem* root = TreeView->topLevelItem(0);
            for (int i = 0; i < root->childCount(); ++i)
                walk(root->child(i));
        }
    }
    return d;
}

void TFormVerpaarung::BitBtnDruckClick() {
    const qv::ReportDefinition report = qv::matingsReport(reportData(), reportOptions());
    m_services.preview(report.layout(), this);
}

namespace qv {

void printMatings(ProgramServices& services, int animal) {
    // A window on the stack, never shown; WA_DeleteOnClose is cleared because the stack owns it.
    // buildTree makes the root current, so the print takes the whole-animal path.
    TFormVerpaarung window(services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window.KatzeLaden(animal)) return;
    window.BitBtnDruckClick();
}

bool saveMatingsPdf(ProgramServices& services, int animal, const QString& fileName) {
    TFormVerpaarung window(services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window.KatzeLaden(animal)) return false;
    // Returns the result of savePdf, or false when the animal cannot be read.
    return services.savePdf(matingsReport(window.reportData(), window.reportOptions()).layout(), fileName);
}

} // namespace qv
