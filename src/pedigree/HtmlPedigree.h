#pragma once
// The HTML pedigree page: its settings (the profile file "HTMLQuenvora.ini"), the colour and font
// size rules, the head block's field layout, the page writer (THTMLController) and the page itself.
// Everything here is screen-free: the window and the command line hand in the animal's data and
// the texts of the page language.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

class TDatenGlobal;
class QFile;

namespace qv {

class Database;
class IniFile;

namespace html {

constexpr int kHeadFields = 18;
constexpr int kMinGenerations = 3;
constexpr int kMaxGenerations = 12;

// Picture positions of the head block.
enum PicturePosition { PictureLeft = 0, PictureAbove = 1, PictureRight = 2, PictureNone = 3 };

// --- colours and sizes -------------------------------------------------------------------------------

struct NamedColour {
    const char* english;
    const char* german;
    int rgb;        // 0xRRGGBB
    int textNumber; // the name shown in the lists
};
const std::array<NamedColour, 22>& namedColours();
// The colour a list entry stands for, as 0xRRGGBB: a named colour (English or German name, without
// regard to case), or a custom entry "<customPrefix> <decimal>" whose decimal is the dialog's colour
// number (red in the low byte). Anything else is white.
int colourValue(const QString& entry, const QString& customPrefix = {});
// "#RRGGBB".
QString colourHex(int rgb);
// The custom list entry for a colour 0xRRGGBB.
QString customColourEntry(int rgb, const QString& customPrefix);
// The HTML font size "1" to "7" for a point size.
QString fontSize(int points);

// --- text rules --------------------------------------------------------------------------------------

// Text for the page: "<", ">", "&" and the double quote as entities (safe inside attributes too).
QString escaped(const QString& text);
// The bytes of a line in ISO 8859-1; characters beyond it become decimal character references.
QByteArray latin1Line(const QString& line);
// The picture's file name alone (no folder), reduced to characters that are safe in a file name;
// empty when nothing usable is left ("..", only separators).
QString safePictureName(const QString& path);
// Path cleaning on leaving the path field: the folder part (up to the last separator) loses
// * ? " < > |, the file name part also ":" and "\".
QString cleanPath(const QString& path);
// The proposed file: the folder of the last page (or the program's picture folder while there is
// none) and the animal's name with ".htm"; separators in the name are dropped.
QString proposedPath(const QString& lastFolder, const QString& pictureFolder, const QString& animalName);
// The size of a picture file read from its header (PNG, JPEG, GIF, BMP); invalid when unreadable.
QSize pictureSize(const QString& path);
// The picture scaled to fit the box keeping its proportions.
QSize fitInto(const QSize& picture, const QSize& box);

// --- settings ----------------------------------------------------------------------------------------

struct HeadField {
    int column = 1;            // 1 or 2; 3 = not shown
    int pos = 0;               // order within the column
    bool withoutLabel = false; // "ohne Feldbezeichnung"
    bool outputEmpty = true;   // "leeres Feld ausgeben" (else an empty field is left out)
};

// THTMLINI: the settings of the page, section "HTML" and "HTMLKopf".
struct THTMLINI {
    int Seitenbreite = 1024;
    bool Autohoehe = true;
    int Seitenhoehe = 600;
    int Position = 0; // 0 centred, 1 left
    QString Rahmenfarbe = QStringLiteral("black");
    int Hintergrundart = 0; // 0 colour, 1 picture
    QString Hintergrundfarbe = QStringLiteral("white");
    QString HintergrundBild;
    int StbArt = 0;
    QString Stbfarbe = QStringLiteral("white");
    QString StbBild;
    QString StbTransparenz = QStringLiteral("0");
    int AnzahlGenerationen = 4;
    QString SchriftNameFont = QStringLiteral("Arial");
    int SchriftNameSize = 20;
    QString SchriftNameColor = QStringLiteral("black");
    QString SchriftKatzeFont = QStringLiteral("Arial");
    int SchriftKatzeSize = 10;
    QString SchriftKatzeColor = QStringLiteral("black");
    QString SchriftStbFont = QStringLiteral("Arial");
    int SchriftStbSize = 10;
    QString SchriftStbColor = QStringLiteral("black");
    QString Sprache = QStringLiteral("deutsch");
    int BildWeite = 400;
    int BildHoehe = 400;
    int BildPos = PictureNone;
    bool BildGen = false;
    int BildGenWeite = 100;
    int BildGenHoehe = 100;
    QString HTMLPfad = QStringLiteral("LEER");
    std::array<HeadField, kHeadFields> fields = defaultFields();

    static std::array<HeadField, kHeadFields> defaultFields();
    // Missing keys take the defaults; "Sprache" defaults to "english" with an English interface.
    void load(const IniFile& ini, bool englishInterface);
    bool save(IniFile& ini) const;
    bool englishPage() const;
};

// --- the page's data ---------------------------------------------------------------------------------

struct HtmlAncestor {
    bool found = false;
    QStringList lines; // the pedigree lines (markup with escaped values)
    QString picture;   // the representative picture's path; empty without one
};

struct HtmlPageData {
    QString name;
    QString titles; // joined title abbreviations; empty without titles
    bool titleRed = false;
    std::array<QString, kHeadFields> values; // head field values (plain text); field 13 ready-made
    QString picture;                         // the animal's print picture (path); empty without one
    // Ancestors by position: 2 father, 3 mother, 2k and 2k+1 the parents of k; up to 2^13.
    QVector<HtmlAncestor> ancestors;
};

// The texts of the page language by number; the caller chooses the language.
using TextSource = std::function<QString(int)>;

// Reads the animal and its ancestors over G generations from the register through the global data
// module (its pedigree lines of kind 5 and its pictures). The head fields that depend on the animal
// window's display (inbreeding and ancestor loss) stay empty unless given in inbreeding.
// The module's kind-5 settings (generations, font colour) are set from the page's settings.
HtmlPageData readPageData(Database& db, TDatenGlobal& global, int animal, const THTMLINI& settings,
                          bool changeLanguage, bool titleRed, const TextSource& text,
                          const QString& customColourPrefix = {}, const QString& inbreeding = {},
                          bool withAncestors = true);

// Head field 13: the animal's inbreeding coefficient (short form) and ancestor loss over the given
// generations, as the animal window shows them: "<coefficient> / <text 1439> <loss>". Empty without
// both parents or when the figures cannot be computed.
QString inbreedingValue(Database& db, int animal, int generations, const TextSource& text);

// The lines of head column 1 and 2 in their order.
struct HeadLines {
    QStringList column1;
    QStringList column2;
};
HeadLines headLines(const THTMLINI& settings, const HtmlPageData& data, const TextSource& text);

// --- the writer --------------------------------------------------------------------------------------

// THTMLController: writes the page line by line in ISO 8859-1. Create opens the file (creating or
// replacing it) and writes the opening "<HTML>"; Free writes the closing "</HTML>" and closes it.
// After the first I/O error nothing more is written; the first error code is kept.
class THTMLController {
public:
    THTMLController() = default;
    ~THTMLController();
    THTMLController(const THTMLController&) = delete;
    THTMLController& operator=(const THTMLController&) = delete;

    bool Create(const QString& path); // false when the file cannot be created
    void SetHTMLSyntax(const QString& line);
    void SetError(int code);
    int error() const { return m_error; }
    void Free();

private:
    QFile* m_file = nullptr;
    int m_error = 0;
};

struct PageResult {
    enum Outcome { Written, MissingFolder, CannotCreate, WriteError };
    Outcome outcome = Written;
    int errorCode = 0;
};

struct PageOptions {
    QString customColourPrefix; // text 1459
    QString makerSite;          // the maker's web site for the footer link; empty: no link
    QString generator = QStringLiteral("Quenvora");
    QString product = QStringLiteral("QUENVORA");
};

// Writes the page for data into path.
PageResult writePage(const QString& path, const THTMLINI& settings, const HtmlPageData& data,
                     const TextSource& text, const PageOptions& options);

} // namespace html
} // namespace qv
