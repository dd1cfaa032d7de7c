/*
 * Lets the user set the layout, colours, fonts, picture sizes and head-field arrangement of an
 * HTML pedigree page for the program's current animal, shows a preview of the page head, and
 * writes the page. Settings come from an INI file in the config folder into m_loaded,
 * fillFromSettings pushes them into the widgets, and settingsFromFields reads them back on top of
 * a copy of m_loaded. Almost every field change ends in updatePreview. Picking a page language
 * switches the program-wide interface language; LanguageGuard keeps the language the window opened
 * with and restores it in saveSettings and in its own destructor. HTMLErstellen reads the page
 * data, calls writePage and turns its outcome into a message.
 */
#include "FormHTMLStammbaum.h"

#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "globaldata/DatenGlobal.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "pedigree/Descendants.h"
#include "platform/Paths.h"
#include "settings/IniFile.h"
#include "settings/SystemInfo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace qv::html;

namespace {

// Identifiers attached to widgets with qv::setTag; the two TextBilderOrdner values tag the two
// halves of the picture-folder note in the same way.
enum Tag {
    TagForm = 6730,
    TagSeite = 6731,
    TagSeitenbreite = 6732,
    TagAutohoehe = 6733,
    TagSeitenhoehe = 6734,
    TagPosition = 6735, // items 6736, 6737
    TagRahmenfarbe = 6738,
    TagLaden = 6739,
    TagHintergrund = 6740,    // items 6741, 6742
    TagStbHintergrund = 6743, // items 6744, 6745
    TagTransparenz = 6746,
    TagSchriften = 6747,
    TagSchriftName = 6748,
    TagSchriftKopf = 6749,
    TagSchriftStb = 6750,
    TagStammbaum = 6751,
    TagGenerationen = 6752,
    TagSprache = 6753,
    TagBild = 6754,
    TagBreite = 6755,
    TagHoehe = 6756,
    TagBildGen = 6757,
    TagKopfdaten = 6758,
    TagSpalte1 = 6759,
    TagSpalte2 = 6760,
    TagVerfuegbar = 6761,
    TagOhneBez = 6762,
    TagLeerAusgeben = 6763,
    TagDatei = 6764,
    TagErstellen = 6765,
    TagErstellenAnzeigen = 6766,
    TagZurueck = 6768,
    TagWaehlen = 6769,
    TextBilderOrdner1 = 1594,
    TextBilderOrdner2 = 1595,
};

// Text numbers are offsets from these bases, e.g. head field 0 reads text 1403 and field 17 reads
// 1420; colour i of namedColours reads TextColours + i.
constexpr int TextTiles = 1403;   // 1403 to 1420: the names of the head fields' tiles
constexpr int TextColours = 1461; // 1461 to 1482: the colour names
constexpr int TextCustomColour = 1459;
// A tile item keeps its head field index under FieldRole, its withoutLabel flag under FieldRole +
// 1 and its outputEmpty flag under FieldRole + 2.
constexpr int FieldRole = Qt::UserRole + 1;

// Messages of the page.
constexpr int MsgUnexpected = 74, MsgWriteError = 75, MsgWritten = 76, MsgNoFolder = 77;

// Creates a label carrying a tag, so the label can be found by that tag like the other tagged
// widgets.
QLabel* label(const QString& text, int tag, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    qv::setTag(l, tag);
    return l;
}

// The validator keeps the text to digits in 0..99999, but an emptied field is still possible;
// settingsFromFields reads it with toInt, which gives 0.
QLineEdit* numberEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setValidator(new QIntValidator(0, 99999, e)); // digits only
    e->setMaximumWidth(70);
    return e;
}

// A two-line caption: the text broken at its middle blank.
QString twoLines(const QString& text) {
    // A caption that already has a line break, such as the German default or a translated text
    // with one, is returned unchanged.
    if (text.contains(QLatin1Char('\n'))) return text;
    // Picks the blank closest to the middle; on a tie the leftmost wins because only a strictly
    // smaller distance replaces best. Example: "Create and show HTML" has 20 characters, middle
    // 10, blanks at 6, 10 and 15, so it breaks at 10 into "Create and" and "show HTML".
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    // Text without any blank stays on one line.
    if (best < 0) return text;
    QString t = text;
    t[best] = QLatin1Char('\n');
    return t;
}

} // namespace

// Restores the interface language the window was opened with, on every way out.
class TFormHTMLStammbaum::LanguageGuard {
public:
    // Constructed in the form's member initializer, before anything in the window can change the
    // language, so it captures the state at opening.
    explicit LanguageGuard(tsysteminfo& settings)
        : m_settings(settings), m_sprache(settings.Sprache), m_basis(qv::SprachBasis) {}
    // Restores again on destruction; repeating the restore after saveSettings has done it writes
    // the same values.
    ~LanguageGuard() { restore(); }
    void restore() {
        m_settings.Sprache = m_sprache;
        qv::SprachBasis = m_basis;
    }
    // The interface language at opening; HTMLErstellen compares the page language against it.
    TSprache opened() const { return m_sprache; }

private:
    tsysteminfo& m_settings;
    TSprache m_sprache;
    int m_basis;
};

// Widgets are built first, then translated, then filled; fields are filled only after m_animal is
// known, since fillFromSettings ends in setPageLanguage and so in updatePreview, which reads
// m_animal.
TFormHTMLStammbaum::TFormHTMLStammbaum(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services),
      m_languageGuard(std::make_unique<LanguageGuard>(services.settings())) {
    setObjectName(QStringLiteral("FormHTMLStammbaum"));
    setWindowTitle(QStringLiteral("HTML-Stammbaum erstellen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    buildFields();
    m_services.translate(this);
    translateAll();

    // The second argument passes whether the interface is English when the file is read.
    m_loaded.load(qv::IniFile(iniPath()), services.settings().Sprache == TSprache::Englisch);
    m_animal = services.currentAnimal();
    // Only a positive animal number is looked up; with no current animal the name stays empty.
    if (const std::optional<qv::descendants::Child> self =
            m_animal > 0 ? qv::descendants::animalOf(services.database(), m_animal) : std::nullopt)
        m_animalName = self->name;
    // The inbreeding value is computed once, with the standard generation count, and reused by
    // every preview and every page written.
    if (m_animal > 0)
        m_inbreeding = inbreedingValue(services.database(), m_animal,
                                       services.settings().InzuchtStdgenerationen, pageTexts());
    fillFromSettings(m_loaded);
    // The stored folder is used when present, otherwise the Bmp folder in the home directory,
    // combined with the animal name by proposedPath.
    setPath(
        proposedPath(m_loaded.HTMLPfad, qv::Paths::current().inHome(QStringLiteral("Bmp")), m_animalName));
    updatePreview();
}

// Closing through closeEvent already saved and set m_saved; with WA_DeleteOnClose the destructor
// follows, and the flag stops a second write.
TFormHTMLStammbaum::~TFormHTMLStammbaum() {
    if (!m_saved) saveSettings();
}

QString TFormHTMLStammbaum::iniPath() const {
    return QDir(m_services.settings().configDir()).filePath(QStringLiteral("HTMLQuenvora.ini"));
}

// Items start with empty text and carry the English colour name as data; the data is what gets
// stored, the text is filled by translateAll.
QComboBox* TFormHTMLStammbaum::colourBox(const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    for (const NamedColour& c : namedColours())
        box->addItem(QString(), QString::fromLatin1(c.english));
    return box;
}

// Puts a Laden button beside the box that opens the colour chooser at the box's current colour.
QWidget* TFormHTMLStammbaum::colourRow(QComboBox* box) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(box, 1);
    auto* laden = qv::makeButton(QStringLiteral("Laden"), TagLaden, "BtnLaden", row);
    h->addWidget(laden);
    connect(laden, &QPushButton::clicked, this, [this, box] {
        const QString prefix = m_services.text(TextCustomColour, QStringLiteral("Benutzerfarbe"));
        // colourValue turns the current entry (a named colour or a custom entry with the given
        // prefix) into an RGB number used as the chooser's start colour.
        const int current = colourValue(box->currentData().toString(), prefix);
        const std::optional<QColor> c = m_services.chooseColour(QColor::fromRgb(QRgb(current)), this);
        if (!c) return;
        // The mask drops the alpha byte, e.g. 0xFF336699 becomes 0x336699, before the custom entry
        // is built from it.
        const QString entry = customColourEntry(int(c->rgb() & 0xFFFFFF), prefix);
        // The new entry uses the same string as text and data, so settingsFromFields stores it as
        // written and choose finds it again by data on reload.
        box->addItem(entry, entry);
        box->setCurrentIndex(box->count() - 1);
        updatePreview();
    });
    return row;
}

void TFormHTMLStammbaum::buildFields() {
    auto* seite = new QGroupBox(QStringLiteral("Seite"), this);
    qv::setTag(seite, TagSeite);
    auto* fs = new QFormLayout(seite);
    m_width = numberEdit(seite);
    m_width->setObjectName(QStringLiteral("EditSeitenbreite"));
    fs->addRow(label(QStringLiteral("Seitenbreite:"), TagSeitenbreite, seite), m_width);
    m_autoHeight = new QCheckBox(QStringLiteral("Höhe automatisch"), seite);
    m_autoHeight->setObjectName(QStringLiteral("CheckBoxAutohoehe"));
    qv::setTag(m_autoHeight, TagAutohoehe);
    fs->addRow(m_autoHeight);
    m_height = numberEdit(seite);
    m_height->setObjectName(QStringLiteral("EditSeitenhoehe"));
    fs->addRow(label(QStringLiteral("Seitenhöhe:"), TagSeitenhoehe, seite), m_height);
    // toggled fires only on a change, so fillFromSettings also sets the disabled state directly.
    connect(m_autoHeight, &QCheckBox::toggled, m_height, &QWidget::setDisabled);
    auto* position = new QGroupBox(QStringLiteral("Position"), seite);
    position->setObjectName(QStringLiteral("RadioGroupPosition"));
    qv::setTag(position, TagPosition);
    auto* ph = new QHBoxLayout(position);
    m_centred = new QRadioButton(QStringLiteral("zentriert"), position);
    m_left = new QRadioButton(QStringLiteral("links"), position);
    ph->addWidget(m_centred);
    ph->addWidget(m_left);
    fs->addRow(position);
    m_frame = colourBox("ComboBoxRahmenfarbe");
    fs->addRow(label(QStringLiteral("Rahmenfarbe:"), TagRahmenfarbe, seite), colourRow(m_frame));

    // Builds one background group with colour and picture radio buttons, a colour row and a
    // picture file field, and hands the created widgets back through the reference parameters.
    const auto background = [this](const QString& title, int tag, const char* name, QRadioButton*& colour,
                                   QRadioButton*& picture, QComboBox*& box, QLineEdit*& file) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QString::fromLatin1(name));
        qv::setTag(g, tag);
        auto* grid = new QGridLayout(g);
        colour = new QRadioButton(QStringLiteral("Farbe"), g);
        picture = new QRadioButton(QStringLiteral("Bild"), g);
        box = colourBox("ComboBoxFarbe");
        file = new QLineEdit(g);
        auto* waehlen = qv::makeButton(QStringLiteral("..."), TagWaehlen, "BtnBildWaehlen", g);
        // The lambda keeps the pointer value, not the reference parameter.
        QLineEdit* target = file;
        connect(waehlen, &QPushButton::clicked, this, [this, target] {
            qv::FileRequest r;
            r.kind = qv::FileRequest::Kind::Open;
            r.start = QFileInfo(path()).absolutePath();
            r.filter = QStringLiteral("Bilder (*.jpg *.jpeg *.png *.gif *.bmp)");
            const QString chosen = m_services.chooseFile(r, this);
            // Only the file name is kept, as the note at the bottom of the pedigree group requires
            // the pictures to lie in the HTML file's folder.
            if (!chosen.isEmpty()) target->setText(QFileInfo(chosen).fileName());
        });
        grid->addWidget(colour, 0, 0);
        grid->addWidget(colourRow(box), 0, 1, 1, 2);
        grid->addWidget(picture, 1, 0);
        grid->addWidget(file, 1, 1);
        grid->addWidget(waehlen, 1, 2);
        return g;
    };
    QGroupBox* bg = background(QStringLiteral("Hintergrund der Seite"), TagHintergrund,
                               "RadioGroupHintergrund", m_bgColour, m_bgPicture, m_bg, m_bgFile);
    QGroupBox* stb = background(QStringLiteral("Hintergrund des Stammbaums"), TagStbHintergrund,
                                "RadioGroupStbHintergrund", m_stbColour, m_stbPicture, m_stb, m_stbFile);
    m_transparency = new QSpinBox(stb);
    m_transparency->setObjectName(QStringLiteral("SpinTransparenz"));
    m_transparency->setRange(0, 100);
    // The group's layout is the QGridLayout made by the lambda, so the cast holds; transparency
    // goes into row 2 below the two rows built there.
    static_cast<QGridLayout*>(stb->layout())
        ->addWidget(label(QStringLiteral("Transparenz (%):"), TagTransparenz, stb), 2, 0);
    static_cast<QGridLayout*>(stb->layout())->addWidget(m_transparency, 2, 1);

    auto* schriften = new QGroupBox(QStringLiteral("Schriften"), this);
    qv::setTag(schriften, TagSchriften);
    auto* sg = new QGridLayout(schriften);
    // Row 0 is the name, row 1 the head data, row 2 the pedigree; fillFromSettings and
    // settingsFromFields use the same order for the SchriftName, SchriftKatze and SchriftStb
    // settings.
    const int fontTags[3] = {TagSchriftName, TagSchriftKopf, TagSchriftStb};
    const char* fontTexts[3] = {"Name:", "Kopfdaten:", "Stammbaum:"};
    for (int i = 0; i < 3; ++i) {
        m_font[i] = new QFontComboBox(schriften);
        m_fontSize[i] = new QSpinBox(schriften);
        m_fontSize[i]->setRange(1, 72);
        m_fontColour[i] = colourBox("ComboBoxSchriftfarbe");
        sg->addWidget(label(QString::fromUtf8(fontTexts[i]), fontTags[i], schriften), i, 0);
        sg->addWidget(m_font[i], i, 1);
        sg->addWidget(m_fontSize[i], i, 2);
        sg->addWidget(colourRow(m_fontColour[i]), i, 3);
    }

    auto* stammbaum = new QGroupBox(QStringLiteral("Stammbaum"), this);
    qv::setTag(stammbaum, TagStammbaum);
    auto* sb = new QGridLayout(stammbaum);
    m_generations = new QSpinBox(stammbaum);
    m_generations->setObjectName(QStringLiteral("SpinGenerationen"));
    m_generations->setRange(kMinGenerations, kMaxGenerations);
    m_language = new QComboBox(stammbaum);
    m_language->setObjectName(QStringLiteral("ComboBoxSprache"));
    // Two placeholder items, texts set by translateAll: index 0 is German, index 1 English.
    m_language->addItems({QString(), QString()});
    m_picturePos = new QComboBox(stammbaum);
    m_picturePos->setObjectName(QStringLiteral("ComboBoxBildPos"));
    // Four placeholder items whose order is fixed by translateAll: left, above, right, no picture;
    // the index is stored as BildPos.
    m_picturePos->addItems({QString(), QString(), QString(), QString()});
    m_pictureWidth = numberEdit(stammbaum);
    m_pictureHeight = numberEdit(stammbaum);
    m_pictureGen = new QCheckBox(QStringLiteral("in 1. und 2. Generation"), stammbaum);
    qv::setTag(m_pictureGen, TagBildGen);
    m_genWidth = numberEdit(stammbaum);
    m_genHeight = numberEdit(stammbaum);
    sb->addWidget(label(QStringLiteral("Generationen:"), TagGenerationen, stammbaum), 0, 0);
    sb->addWidget(m_generations, 0, 1);
    sb->addWidget(label(QStringLiteral("Sprache:"), TagSprache, stammbaum), 0, 2);
    sb->addWidget(m_language, 0, 3, 1, 2);
    sb->addWidget(label(QStringLiteral("Bild:"), TagBild, stammbaum), 1, 0);
    sb->addWidget(m_picturePos, 1, 1);
    sb->addWidget(label(QStringLiteral("Breite:"), TagBreite, stammbaum), 1, 2);
    sb->addWidget(m_pictureWidth, 1, 3);
    sb->addWidget(label(QStringLiteral("Höhe:"), TagHoehe, stammbaum), 1, 4);
    sb->addWidget(m_pictureHeight, 1, 5);
    sb->addWidget(m_pictureGen, 2, 0, 1, 2);
    sb->addWidget(label(QStringLiteral("Breite:"), TagBreite, stammbaum), 2, 2);
    sb->addWidget(m_genWidth, 2, 3);
    sb->addWidget(label(QStringLiteral("Höhe:"), TagHoehe, stammbaum), 2, 4);
    sb->addWidget(m_genHeight, 2, 5);
    sb->addWidget(label(QStringLiteral("Alle Bilder müssen im Ordner"), TextBilderOrdner1, stammbaum), 3, 0,
                  1, 3);
    sb->addWidget(label(QStringLiteral("der HTML-Datei liegen."), TextBilderOrdner2, stammbaum), 3, 3, 1, 3);
    // activated fires only on a user choice, not on setCurrentIndex, which is why fillFromSettings
    // calls setPageLanguage itself.
    connect(m_language, qOverload<int>(&QComboBox::activated), this, &TFormHTMLStammbaum::setPageLanguage);
    // currentIndexChanged also fires on programmatic changes, so setting BildPos in
    // fillFromSettings already moves column 2 tiles aside.
    connect(m_picturePos, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TFormHTMLStammbaum::picturePositionChanged);

    // The head arranger: tiles dragged between the two columns and the available fields.
    auto* kopf = new QGroupBox(QStringLiteral("Kopfdaten"), this);
    qv::setTag(kopf, TagKopfdaten);
    auto* kg = new QGridLayout(kopf);
    const int columnTags[3] = {TagSpalte1, TagSpalte2, TagVerfuegbar};
    const char* columnTexts[3] = {"Spalte 1", "Spalte 2", "verfügbare Felder"};
    // List 0 is column 1, list 1 column 2 and list 2 the available fields; tiles are moved between
    // them by drag and drop.
    for (int i = 0; i < 3; ++i) {
        auto* list = new QListWidget(kopf);
        list->setObjectName(QStringLiteral("ListSpalte%1").arg(i + 1));
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumHeight(140);
        m_columns[i] = list;
        kg->addWidget(label(QString::fromUtf8(columnTexts[i]), columnTags[i], kopf), 0, i);
        kg->addWidget(list, 1, i);
        connect(list, &QListWidget::currentItemChanged, this,
                [this](QListWidgetItem* item) { tileSelected(item); });
        // A drop arrives as inserted or moved rows, so both keep the preview up to date.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] { updatePreview(); });
        connect(list->model(), &QAbstractItemModel::rowsMoved, this, [this] { updatePreview(); });
    }
    m_withoutLabel = new QCheckBox(QStringLiteral("ohne Feldbezeichnung"), kopf);
    qv::setTag(m_withoutLabel, TagOhneBez);
    m_outputEmpty = new QCheckBox(QStringLiteral("leeres Feld ausgeben"), kopf);
    qv::setTag(m_outputEmpty, TagLeerAusgeben);
    kg->addWidget(m_withoutLabel, 2, 0);
    kg->addWidget(m_outputEmpty, 2, 1);
    // clicked, unlike toggled, does not fire on setChecked, so tileSelected can show a tile's
    // flags without writing them back.
    connect(m_withoutLabel, &QCheckBox::clicked, this, &TFormHTMLStammbaum::tileOptionsChanged);
    connect(m_outputEmpty, &QCheckBox::clicked, this, &TFormHTMLStammbaum::tileOptionsChanged);
    m_preview = new QTextBrowser(kopf);
    m_preview->setObjectName(QStringLiteral("Vorschau"));
    m_preview->setMinimumHeight(120);
    kg->addWidget(m_preview, 3, 0, 1, 3);

    auto* pathRow = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("EditPfad"));
    // Passing the typed text through setPath normalises it with cleanPath.
    connect(m_path, &QLineEdit::editingFinished, this, [this] { setPath(m_path->text()); });
    auto* waehlen = qv::makeButton(QStringLiteral("..."), TagWaehlen, "BtnPfadWaehlen", this);
    connect(waehlen, &QPushButton::clicked, this, [this] {
        qv::FileRequest r;
        r.kind = qv::FileRequest::Kind::Save;
        r.start = path();
        r.filter = QStringLiteral("HTML (*.htm *.html)");
        const QString chosen = m_services.chooseFile(r, this);
        if (!chosen.isEmpty()) setPath(chosen);
    });
    pathRow->addWidget(label(QStringLiteral("Datei:"), TagDatei, this));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(waehlen);

    m_create = qv::makeButton(QStringLiteral("HTML-File erstellen"), TagErstellen, "BtnErstellen", this);
    m_createShow = qv::makeButton(QStringLiteral("HTML-File erstellen\nu. anzeigen"), TagErstellenAnzeigen,
                                  "BtnErstellenAnzeigen", this);
    auto* zurueck = qv::makeButton(QStringLiteral("&Zurück"), TagZurueck, "BitBtnZurueck", this);
    connect(m_create, &QPushButton::clicked, this, [this] { HTMLErstellen(false); });
    connect(m_createShow, &QPushButton::clicked, this, [this] { HTMLErstellen(true); });
    // close runs closeEvent, which saves the settings.
    connect(zurueck, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_create);
    buttons->addWidget(m_createShow);
    buttons->addWidget(zurueck);

    auto* grid = new QGridLayout;
    grid->addWidget(seite, 0, 0);
    grid->addWidget(bg, 0, 1);
    grid->addWidget(stb, 1, 1);
    grid->addWidget(schriften, 1, 0);
    grid->addWidget(stammbaum, 2, 0, 1, 2);
    // The fields scroll when the window is smaller than they need; path and buttons stay in view.
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("Felder"));
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addLayout(grid);
    fieldsLayout->addWidget(kopf, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollFelder"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);
    resize(1000, 760);

    // Number fields refresh the preview only when editing ends, not on every keystroke.
    for (QLineEdit* e : {m_width, m_height, m_pictureWidth, m_pictureHeight, m_genWidth, m_genHeight})
        connect(e, &QLineEdit::editingFinished, this, [this] { updatePreview(); });
}

// Texts that the window sets itself: colour names, list items, the two-line caption.
void TFormHTMLStammbaum::translateAll() {
    // The English flag selects the built-in texts of the language and picture combos below.
    const bool english = m_services.settings().Sprache == TSprache::Englisch;
    for (QComboBox* box : findChildren<QComboBox*>()) {
        // Font combos are QComboBoxes too and must be skipped, as are the two combos filled below.
        if (box == m_language || box == m_picturePos || qobject_cast<QFontComboBox*>(box)) continue;
        // Only leading entries whose data still matches the named colour at the same index are
        // renamed, e.g. index 3 reads text 1464; appended custom entries keep their own text.
        for (int i = 0; i < box->count() && i < int(namedColours().size()); ++i)
            if (box->itemData(i).toString() == QLatin1String(namedColours()[i].english))
                box->setItemText(
                    i, m_services.text(TextColours + i, QString::fromUtf8(namedColours()[i].german)));
    }
    m_language->setItemText(0, english ? QStringLiteral("german") : QStringLiteral("deutsch"));
    m_language->setItemText(1, english ? QStringLiteral("english") : QStringLiteral("englisch"));
    const QStringList positions = english
                                      ? QStringList{QStringLiteral("left"), QStringLiteral("above"),
                                                    QStringLiteral("right"), QStringLiteral("no picture")}
                                      : QStringList{QStringLiteral("links"), QStringLiteral("oben"),
                                                    QStringLiteral("rechts"), QStringLiteral("ohne Bild")};
    for (int i = 0; i < 4; ++i)
        m_picturePos->setItemText(i, positions[i]);
    // Runs after translate, so a single-line translated caption is broken anew.
    m_createShow->setText(twoLines(m_createShow->text()));
    // Tile texts are looked up by the field index each tile carries, so they follow the tile into
    // any list.
    for (QListWidget* list : m_columns)
        for (int i = 0; list && i < list->count(); ++i) {
            const int field = list->item(i)->data(FieldRole).toInt();
            list->item(i)->setText(
                m_services.text(TextTiles + field, QStringLiteral("Feld %1").arg(field + 1)));
        }
}

void TFormHTMLStammbaum::fillFromSettings(const THTMLINI& s) {
    // Finds an entry by data, where MatchFixedString compares without case; failing that by German
    // colour name, keeping the last match; failing that, appends a non-empty value as its own
    // entry. An empty value falls back to index 0.
    const auto choose = [](QComboBox* box, const QString& value) {
        int index = box->findData(value, Qt::UserRole, Qt::MatchFixedString);
        if (index < 0) {
            // A German name or a custom entry from an older file.
            for (int i = 0; i < int(namedColours().size()); ++i)
                if (value.compare(QString::fromUtf8(namedColours()[i].german), Qt::CaseInsensitive) == 0)
                    index = i;
        }
        if (index < 0 && !value.isEmpty()) {
            box->addItem(value, value);
            index = box->count() - 1;
        }
        box->setCurrentIndex(std::max(index, 0));
    };
    m_width->setText(QString::number(s.Seitenbreite));
    m_autoHeight->setChecked(s.Autohoehe);
    m_height->setText(QString::number(s.Seitenhoehe));
    // Needed because setChecked above does not emit toggled when the state is already the same.
    m_height->setDisabled(s.Autohoehe);
    (s.Position == 1 ? m_left : m_centred)->setChecked(true);
    choose(m_frame, s.Rahmenfarbe);
    (s.Hintergrundart == 1 ? m_bgPicture : m_bgColour)->setChecked(true);
    choose(m_bg, s.Hintergrundfarbe);
    m_bgFile->setText(s.HintergrundBild);
    (s.StbArt == 1 ? m_stbPicture : m_stbColour)->setChecked(true);
    choose(m_stb, s.Stbfarbe);
    m_stbFile->setText(s.StbBild);
    // A value that is not a number reads as 0; others are held to 0..100.
    m_transparency->setValue(std::clamp(s.StbTransparenz.toInt(), 0, 100));
    const QString fonts[3] = {s.SchriftNameFont, s.SchriftKatzeFont, s.SchriftStbFont};
    const int sizes[3] = {s.SchriftNameSize, s.SchriftKatzeSize, s.SchriftStbSize};
    const QString colours[3] = {s.SchriftNameColor, s.SchriftKatzeColor, s.SchriftStbColor};
    for (int i = 0; i < 3; ++i) {
        // The family is kept as written: the page names it even when this computer lacks it.
        m_font[i]->setEditable(true);
        m_font[i]->setEditText(fonts[i]);
        m_fontSize[i]->setValue(sizes[i]);
        choose(m_fontColour[i], colours[i]);
    }
    m_generations->setValue(s.AnzahlGenerationen);
    m_language->setCurrentIndex(s.englishPage() ? 1 : 0);
    m_pictureWidth->setText(QString::number(s.BildWeite));
    m_pictureHeight->setText(QString::number(s.BildHoehe));
    m_pictureGen->setChecked(s.BildGen);
    m_genWidth->setText(QString::number(s.BildGenWeite));
    m_genHeight->setText(QString::number(s.BildGenHoehe));
    // The tiles must be in their lists before BildPos is set, since that change may move the
    // column 2 tiles to the available list.
    fillArranger(s);
    m_picturePos->setCurrentIndex(s.BildPos);
    // The page language of the settings takes effect at once.
    setPageLanguage(m_language->currentIndex());
}

// Tiles are placed in order of their stored pos with a stable sort, so equal positions keep field
// index order; since settingsFromFields writes column times 100 plus place, this restores each
// column's order.
void TFormHTMLStammbaum::fillArranger(const THTMLINI& s) {
    for (QListWidget* list : m_columns)
        list->clear();
    QVector<int> order;
    for (int i = 0; i < kHeadFields; ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&s](int a, int b) { return s.fields[a].pos < s.fields[b].pos; });
    for (const int i : order) {
        const HeadField& f = s.fields[i];
        auto* item =
            new QListWidgetItem(m_services.text(TextTiles + i, QStringLiteral("Feld %1").arg(i + 1)));
        item->setData(FieldRole, i);
        item->setData(FieldRole + 1, f.withoutLabel);
        item->setData(FieldRole + 2, f.outputEmpty);
        // Out-of-range columns are clamped: column 0 lands in column 1, column 7 in the available
        // list.
        m_columns[std::clamp(f.column, 1, 3) - 1]->addItem(item);
    }
}

// Column numbers are 1-based; anything outside 1..3 gives nullptr.
QListWidget* TFormHTMLStammbaum::column(int number) const {
    return number >= 1 && number <= 3 ? m_columns[number - 1] : nullptr;
}

void TFormHTMLStammbaum::picturePositionChanged() {
    // Beside a picture on the left or right there is no second column: its tiles become available.
    const int pos = m_picturePos->currentIndex();
    const bool side = pos == PictureLeft || pos == PictureRight;
    // takeItem(0) repeatedly moves the tiles in their order to the end of the available list.
    if (side)
        while (m_columns[1]->count() > 0)
            m_columns[2]->addItem(m_columns[1]->takeItem(0));
    m_columns[1]->setEnabled(!side);
    updatePreview();
}

void TFormHTMLStammbaum::tileSelected(QListWidgetItem* item) {
    // One tile is chosen at a time: the other lists let go of theirs.
    if (item)
        for (QListWidget* list : m_columns)
            if (list != item->listWidget()) list->clearSelection();
    // The option boxes are usable only while a tile is current.
    m_withoutLabel->setEnabled(item != nullptr);
    m_outputEmpty->setEnabled(item != nullptr);
    if (!item) return;
    m_withoutLabel->setChecked(item->data(FieldRole + 1).toBool());
    m_outputEmpty->setChecked(item->data(FieldRole + 2).toBool());
}

// Writes the two boxes into the selected tile; with single selection per list and tileSelected
// clearing the other lists, that is the tile whose flags are shown.
void TFormHTMLStammbaum::tileOptionsChanged() {
    for (QListWidget* list : m_columns)
        for (QListWidgetItem* item : list->selectedItems()) {
            item->setData(FieldRole + 1, m_withoutLabel->isChecked());
            item->setData(FieldRole + 2, m_outputEmpty->isChecked());
        }
    updatePreview();
}

THTMLINI TFormHTMLStammbaum::settingsFromFields() const {
    // Starts from the loaded settings, so values without a widget, such as HTMLPfad, pass through
    // unchanged.
    THTMLINI s = m_loaded;
    s.Seitenbreite = m_width->text().toInt();
    s.Autohoehe = m_autoHeight->isChecked();
    s.Seitenhoehe = m_height->text().toInt();
    s.Position = m_left->isChecked() ? 1 : 0;
    s.Rahmenfarbe = m_frame->currentData().toString();
    s.Hintergrundart = m_bgPicture->isChecked() ? 1 : 0;
    s.Hintergrundfarbe = m_bg->currentData().toString();
    s.HintergrundBild = m_bgFile->text();
    s.StbArt = m_stbPicture->isChecked() ? 1 : 0;
    s.Stbfarbe = m_stb->currentData().toString();
    s.StbBild = m_stbFile->text();
    s.StbTransparenz = QString::number(m_transparency->value());
    s.SchriftNameFont = m_font[0]->currentText().trimmed();
    s.SchriftKatzeFont = m_font[1]->currentText().trimmed();
    s.SchriftStbFont = m_font[2]->currentText().trimmed();
    s.SchriftNameSize = m_fontSize[0]->value();
    s.SchriftKatzeSize = m_fontSize[1]->value();
    s.SchriftStbSize = m_fontSize[2]->value();
    s.SchriftNameColor = m_fontColour[0]->currentData().toString();
    s.SchriftKatzeColor = m_fontColour[1]->currentData().toString();
    s.SchriftStbColor = m_fontColour[2]->currentData().toString();
    s.AnzahlGenerationen = m_generations->value();
    s.Sprache = m_language->currentIndex() == 1 ? QStringLiteral("english") : QStringLiteral("deutsch");
    s.BildWeite = m_pictureWidth->text().toInt();
    s.BildHoehe = m_pictureHeight->text().toInt();
    s.BildPos = std::clamp(m_picturePos->currentIndex(), 0, 3);
    s.BildGen = m_pictureGen->isChecked();
    s.BildGenWeite = m_genWidth->text().toInt();
    s.BildGenHoehe = m_genHeight->text().toInt();
    // Every tile rewrites its field's column and pos; e.g. the second tile of column 2 (c = 1, k =
    // 1) gets pos 102, so lower columns always sort first when fillArranger reads them back.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < m_columns[c]->count(); ++k) {
            const QListWidgetItem* item = m_columns[c]->item(k);
            // The stored index is clamped into the fields array.
            HeadField& f = s.fields[std::clamp(item->data(FieldRole).toInt(), 0, kHeadFields - 1)];
            f.column = c + 1;
            f.pos = c * 100 + k + 1;
            f.withoutLabel = item->data(FieldRole + 1).toBool();
            f.outputEmpty = item->data(FieldRole + 2).toBool();
        }
    return s;
}

QString TFormHTMLStammbaum::path() const {
    return m_path->text();
}

void TFormHTMLStammbaum::setPath(const QString& path) {
    m_path->setText(cleanPath(path));
}

// Sets the combo too, so fillFromSettings can call this; index 0 means German and 1 English, any
// other index leaves the language as it is.
void TFormHTMLStammbaum::setPageLanguage(int index) {
    m_language->setCurrentIndex(index);
    tsysteminfo& settings = m_services.settings();
    bool switched = false;
    // The page language is the program-wide interface language: settings.Sprache and
    // qv::SprachBasis change together and LanguageGuard restores both later.
    if (index == 0 && settings.Sprache == TSprache::Englisch) {
        settings.Sprache = TSprache::Deutsch;
        qv::SprachBasis = qv::BaseGerman;
        switched = true;
    } else if (index == 1 && settings.Sprache == TSprache::Deutsch) {
        settings.Sprache = TSprache::Englisch;
        qv::SprachBasis = qv::BaseEnglish;
        switched = true;
    }
    // Retranslates only on an actual switch; the preview is refreshed either way.
    if (switched) {
        m_services.translate(this);
        translateAll();
    }
    updatePreview();
}

// The returned function looks texts up when called, so after a language switch it yields texts of
// the new language.
qv::html::TextSource TFormHTMLStammbaum::pageTexts() const {
    const qv::ProgramServices* services = &m_services;
    return [services](int number) { return services->text(number); };
}

void TFormHTMLStammbaum::updatePreview() {
    // Signals fire while buildFields is still running, before the preview exists, and nothing is
    // read without the global data.
    if (!m_preview || !m_services.globalData()) return;
    const THTMLINI s = settingsFromFields();
    HtmlPageData data;
    // Without a current animal the data stays default, so the preview shows an empty name and the
    // head lines built from it.
    if (m_animal > 0) {
        qv::Database& db = m_services.database();
        // The preview shows the head only.
        data = readPageData(db, *m_services.globalData(), m_animal, s, false, m_services.settings().TitelRot,
                            pageTexts(), m_services.text(TextCustomColour, QStringLiteral("Benutzerfarbe")),
                            m_inbreeding, false);
    }
    const HeadLines head = headLines(s, data, pageTexts());
    QString html = QStringLiteral("<p align=center><b>%1</b></p><table width=100%>").arg(escaped(data.name));
    // Rows follow the longer column; value(k) past the end gives an empty string, e.g. with 5 and
    // 3 lines the last two right cells are empty.
    const qsizetype rows = std::max(head.column1.size(), head.column2.size());
    for (qsizetype k = 0; k < rows; ++k)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(head.column1.value(k), head.column2.value(k));
    m_preview->setHtml(html + QStringLiteral("</table>"));
}

bool TFormHTMLStammbaum::HTMLErstellen(bool show) {
    // Passing the edit through setPath first normalises a path typed without leaving the field.
    setPath(m_path->text());
    const QString file = path();
    bool written = false;
    try {
        TDatenGlobal* global = m_services.globalData();
        // A missing animal or global data is thrown, caught below and shown as the
        // unexpected-error message.
        if (!global || m_animal <= 0) throw std::runtime_error("no animal");
        const THTMLINI s = settingsFromFields();
        const QString prefix = m_services.text(TextCustomColour, QStringLiteral("Benutzerfarbe"));
        // True when the chosen page language differs from the interface language the window was
        // opened with.
        const bool changeLanguage = s.englishPage() != (m_languageGuard->opened() == TSprache::Englisch);
        const HtmlPageData data =
            readPageData(m_services.database(), *global, m_animal, s, changeLanguage,
                         m_services.settings().TitelRot, pageTexts(), prefix, m_inbreeding);
        PageOptions options;
        options.customColourPrefix = prefix;
        options.makerSite = m_services.settings().MakerPage;
        const PageResult r = writePage(file, s, data, pageTexts(), options);
        // Each outcome gets exactly one message; a write error passes its error code as the
        // message parameter.
        switch (r.outcome) {
        case PageResult::MissingFolder:
            m_services.message(MsgNoFolder, qv::MessageService::Kind::Error, qv::MessageService::Ok, {},
                               this);
            break;
        case PageResult::CannotCreate:
            m_services.message(MsgUnexpected, qv::MessageService::Kind::Error, qv::MessageService::Ok, {},
                               this);
            break;
        case PageResult::WriteError:
            m_services.message(MsgWriteError, qv::MessageService::Kind::Error, qv::MessageService::Ok,
                               QString::number(r.errorCode), this);
            break;
        case PageResult::Written:
            written = true;
            // With show set, the success message is left out and the file is opened instead.
            if (!show)
                m_services.message(MsgWritten, qv::MessageService::Kind::Information, qv::MessageService::Ok,
                                   {}, this);
            break;
        }
    } catch (const std::exception&) {
        m_services.message(MsgUnexpected, qv::MessageService::Kind::Error, qv::MessageService::Ok, {}, this);
    }
    // The open request is made whenever show is set, whatever the outcome above.
    if (show) m_services.openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    return written;
}

// Reads the widgets before restoring the language, then writes the INI file and marks the window
// saved.
void TFormHTMLStammbaum::saveSettings() {
    THTMLINI s = settingsFromFields();
    const QFileInfo info(path());
    // Only the folder is stored, with a trailing slash; with an empty path the loaded folder is
    // kept.
    if (!path().isEmpty()) s.HTMLPfad = info.absolutePath() + QLatin1Char('/');
    qv::IniFile ini(iniPath());
    s.save(ini);
    m_saved = true;
    m_languageGuard->restore();
}

// Saves on every close; the destructor then finds m_saved set and skips its own save.
void TFormHTMLStammbaum::closeEvent(QCloseEvent* event) {
    saveSettings();
    QWidget::closeEvent(event);
}
