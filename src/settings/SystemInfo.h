#pragma once
// tsysteminfo: the settings of the run. One object for the whole program, filled from the settings
// file "Quenvora.ini" in the config folder at start, changed by the options dialog and written back
// by the few places that own keys. The windows read its fields directly.
//
// Applying the settings to the windows (setzen) belongs to the main window; this class gives it the
// pieces that need no window: the list filter, the window placement, the order arrays and the
// raised inbreeding generations.

#include "settings/IniFile.h"

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

enum class TSprache { Deutsch, Englisch, Hollaendisch };

namespace qv {
// Where and how large the main window is made for a value of Aufloesung.
struct WindowPlacement {
    bool maximized = false;
    bool movePosition = false;
    QPoint position;
    bool resize = false;
    QSize size;
};
} // namespace qv

class tsysteminfo {
public:
    static constexpr int PedigreeItemCount = 22;
    static constexpr int MatingItemCount = 23;
    using PedigreeOrder = std::array<quint8, PedigreeItemCount>;
    using MatingOrder = std::array<quint8, MatingItemCount>;

    // A separate object on a config folder, holding the defaults until loadFile() is called.
    explicit tsysteminfo(const QString& configDir);

    // --- the object of the run ---------------------------------------------------------------------
    // Creates (or re-creates) the object of the run on the config folder of qv::Paths::current() and
    // fills it from the settings file. workArea is the desktop without the task bar; it decides the
    // default of Aufloesung.
    static tsysteminfo& load(const QRect& workArea);
    // The object of the run; loaded with an empty work area when load() was not called yet.
    static tsysteminfo& instance();
    // Replaces the object of the run (tests); nullptr drops it.
    static void setInstance(std::unique_ptr<tsysteminfo> info);

    // --- files ---------------------------------------------------------------------------------------
    QString configDir() const { return m_configDir; }
    QString settingsFilePath() const;
    QString updateFilePath() const;
    qv::IniFile settingsFile() const { return qv::IniFile(settingsFilePath()); }
    bool settingsFileExists() const;

    // Resets every field to its default and reads every key of the settings file with one read of the
    // file. A value that is not of its key's type or outside its range takes the key's default, with
    // one warning in Warnungen for the caller to show.
    void loadFile(const QRect& workArea);
    // Warnings of the last loadFile(), one per refused value, in the interface language of the file.
    QStringList Warnungen;

    // --- the interface language --------------------------------------------------------------------
    // The bases of the language rows (the language service's BaseGerman, BaseEnglish,
    // BaseDutch): known once the settings are read, before any language row is.
    static constexpr int LanguageBaseGerman = 0;
    static constexpr int LanguageBaseEnglish = 10000;
    static constexpr int LanguageBaseDutch = 20000;
    // The language base of Sprache.
    int languageBase() const;
    // The language base of the settings file in a config folder, read on its own.
    static int readLanguageBase(const QString& configDir);
    // Sprache from the key's text: "Englisch", "Holländisch", anything else German.
    static TSprache languageFrom(const QString& text);

    // --- checks of values read from the file ---------------------------------------------------------
    static constexpr int ResolutionMin = 100;
    static constexpr int ResolutionMax = 20000;
    static constexpr int InbreedingGenerationsMax = 255;
    // "Maximized", or width "x" height with or without "Angepasst " before, each within
    // ResolutionMin..ResolutionMax.
    static bool resolutionValid(const QString& text);
    // "alle" or one or more one-digit status numbers.
    static bool statusValid(const QString& text);
    // The index names of the animal table (catstamm) as the catalogue declares them.
    static const QStringList& animalIndexes();
    // Whether name is one of the known index names (without regard to case); empty is not.
    static bool indexValid(const QString& name, const QStringList& known);

    // Reads the update instruction file and runs its programs, each without a shell, one after the
    // other, waiting for each to end. A program that fails to start is skipped. Returns the command
    // lines that were tried, in order.
    QStringList loadUpdate() const;

    // --- writers ---------------------------------------------------------------------------------------
    // Every key the options dialog owns (all keys except the currency conversion and LASTCATS, and
    // except the installation keys Tabellenpasswort, Herstellerseite, Supportadresse, Rassenliste).
    // Sprache is written as "Deutsch" or "Englisch" and not at all for Dutch.
    bool saveAll() const;
    // System/Aufloesung as "Angepasst " width "x" height; the field takes the same text.
    bool AufloesungSpeichern(int width, int height);
    bool saveLastAnimals() const;
    bool saveFont() const;          // Drucken: Schriftart, Schriftgroese
    bool saveDefaultBreed() const;  // Stammdaten: Rasse
    bool saveDefaultColour() const; // Stammdaten: Farbe
    // System: WaehrungsumrechnungFaktor, WaehrungsumrechnungAm and "Umrechnung bis"; the fields take
    // factor and day.
    bool saveCurrencyConversion(double factor, const QDate& onDate, const QDate& bis);

    // --- applying --------------------------------------------------------------------------------------
    // The parts of applying the settings that touch no window: the three order arrays and the
    // inbreeding generations raised to at least 3. The main window calls this from its setzen.
    void applyWithoutWindow();
    void StammbaumSortierungAnzeige();
    void StammbaumSortierungDrucken();
    void VerpaarungSortierungAnzeige();
    void raiseInbreedingGenerations();

    // The filter of the main list for a Status text: empty for "alle", else one "Status=c" per
    // character joined by " OR " ("12" gives "Status=1 OR Status=2").
    static QString statusFilter(const QString& status);
    // Whether the main list shows the call name column instead of the name column.
    static bool listShowsCallName(const QString& index);
    // Size and place of the main window for an Aufloesung text on a work area.
    static qv::WindowPlacement windowPlacement(const QString& resolution, const QRect& workArea);
    // Default of Aufloesung for a work area.
    static QString resolutionStandard(const QRect& workArea);
    // The items of the order arrays, numbered from 1.
    static const QStringList& pedigreeItems();
    static const QStringList& matingItems();
    // Item numbers in the order their names first occur in text, then zeros; size items.size().
    static QList<quint8> order(const QString& text, const QStringList& items);

    // --- fields ----------------------------------------------------------------------------------------
    // Auswahlfenster
    bool Anzeigen = true;
    QString index = QStringLiteral("Nameidx");
    QString Status = QStringLiteral("alle");
    // Stammdaten
    QString indexStammdaten = QStringLiteral("Nameidx");
    int RasseStandardeinstellung = 0;
    QString FarbeStandardeinstellung;
    int HaarartStandardeinstellung = 0;
    bool ZusatzBeiZwinger = false;
    bool SuchebeiNeuaufnahme = true;
    bool BildAnpassen = true;
    bool alleTitel = true;
    int TageTraechtigkeit = 65;
    // Wurfbuch
    int TageNaechsteRolligkeit = 165;
    quint8 TageNRplusMinus = 14;
    int TagebisAbgabetermin = 60;
    int TagebisOvulation = 14;
    // Stammbaum
    QString stammbaumAnzeige = QStringLiteral("Titel,Farbe");
    QString stammbaumDrucken = QStringLiteral("Titel,Farbe");
    int StammbaumGeneration = 4;
    bool stammbaumBesitzer = true;
    bool StammbaumlangBild = true;
    bool StammbaumBild = true;
    bool StammbaumGenBild = true;
    QString Stammbaumlogo;
    int StammbaumLogoBildhorizontal = 250;
    int StammbaumLogoBildvertikal = 250;
    QString StammbaumHintergrundbild;
    int StammbaumLinkerRand = 10;
    int StammbaumRechterRand = 125;
    int StammbaumUntererRand = 40;
    int StammbaumObererRand = 0;
    int StammbaumBildhorizontal = 250;
    int StammbaumBildvertikal = 250;
    int StammbaumGenBildhorizontal = 200;
    int StammbaumGenBildvertikal = 200;
    // Druck
    double Druckoben = 7;
    double Drucklinks = 10;
    // System
    bool speichern = true;
    bool hilfe = true;
    bool Fenstergroesse = true;
    QString Aufloesung = QStringLiteral("800x600");
    TSprache Sprache = TSprache::Deutsch;
    bool SpracheGeaendert = false;
    bool MerkmalvorTop = true;
    double faktoram = 0;
    QDate Umrechnungam; // null: no conversion yet
    QString Textverarbeitung = QStringLiteral("xdg-open");
    QString TablePassword = QStringLiteral("Grummelfink");
    QString MakerPage;
    QString SupportAddress;
    QString BreedList;
    // Warnung
    bool WarnungVerfallsdatum = true;
    bool WarnungTermine = true;
    bool WarnungImpfung = true;
    bool WarnungWurmkur = true;
    // Drucken
    bool TitelRot = true;
    bool StbDoppelteFarbig = true;
    QString Schriftart = QStringLiteral("Arial");
    int Schriftgroesse = 18;
    int BildAufloesung = 18;
    // Adressen
    bool SuchebeiNeuaufnahmeAdresse = true;
    // Verpaarung
    QString verpaarungAnzeige = QStringLiteral("Titel,Farbe");
    // Inzucht
    int Inzuchtgenerationen = 5;
    int InzuchtStdgenerationen = 5;
    bool InzuchtBerechnungAuto = true;
    int InzuchtFenster = 0;
    bool InzuchtmitVorfahren = true;
    // Statistiken
    int StatistikGenerationen = 100;
    // LASTCATS: "name {LaufendeNummer}" newest first; "{}" is an empty slot.
    std::array<QString, 5> LastCats{QStringLiteral("{}"), QStringLiteral("{}"), QStringLiteral("{}"),
                                    QStringLiteral("{}"), QStringLiteral("{}")};

    // Built by the Sortierung functions (setzen).
    PedigreeOrder stammbaumAnzeigeArray{};
    PedigreeOrder StammbaumDruckenArray{};
    MatingOrder verpaarungAnzeigeArray{};

private:
    QString m_configDir;
};
