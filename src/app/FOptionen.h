#pragma once
// TFOptionen ("Systemparameter"): the settings of the run in twelve pages, saved into the settings
// object and the settings file. Opened from the main window with every page; opened with one page
// ("Wurfbuch" or "Verpaarung") it takes only that page's settings and keeps them for the rest of the
// run without writing the file. It also hosts the currency conversion of the cash book.
//
// Every number field is checked before any setting is taken: one bad field names itself in a
// message, takes the focus and nothing is saved.

#include "OptionsValidation.h"
#include "settings/SystemInfo.h"

#include <QDialog>
#include <QHash>
#include <QVector>
#include <functional>

class QButtonGroup;
class QCloseEvent;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;

namespace qv {
class ProgramServices;
namespace options {
class OrderEditor;
}
} // namespace qv

class TFOptionen : public QDialog {
    Q_OBJECT
public:
    static constexpr int Tag = 6450;
    static constexpr int HelpTopic = 6450;
    static constexpr int TagPage = 6452; // the pages' numbers follow in page order
    // The names of the pages, as the one-page modes name them.
    static const QStringList& pageNames();

    // page empty: every page; else only the page of that name.
    explicit TFOptionen(qv::ProgramServices& services, const QString& page = {}, QWidget* parent = nullptr);
    ~TFOptionen() override;

    // Applies the settings to the program's windows after a save (the main window's setzen).
    std::function<void()> applySettings;

    bool singlePage() const { return !m_page.isEmpty(); }

    // --- buttons -------------------------------------------------------------------------------------
    // Checks every field, takes the controls into the settings, applies them, writes the settings file
    // (all pages only) and closes. False, with the bad field named and focused, when a field is refused.
    bool SpeichernClick();
    void ZurueckClick();
    void HilfeClick();

    // --- checks on leaving a field --------------------------------------------------------------------
    void printGenerationsLeft();
    void inbreedingGenerationsLeft();
    void pedigreeInbreedingGenerationsLeft();

    // --- currency conversion ---------------------------------------------------------------------------
    void conversionStartClick();
    void lastConversionClick();
    // Converts with the factor and the date of the panel; false when refused or failed.
    bool conversionConfirmClick();

    // --- controls (object names as in the tests) -------------------------------------------------------
    QTabWidget* Pages = nullptr;
    QPushButton *ButtonSave = nullptr, *ButtonBack = nullptr, *ButtonHelp = nullptr;
    // Stammdaten
    QButtonGroup* AnimalSort = nullptr;
    QCheckBox *KennelSuffix = nullptr, *AllTitles = nullptr, *SearchOnNewAnimal = nullptr,
              *FitPicture = nullptr;
    QComboBox *DefaultBreed = nullptr, *DefaultColour = nullptr, *DefaultCoat = nullptr;
    // Auswahlfenster
    QCheckBox* ShowList = nullptr;
    QGroupBox *ListSortBox = nullptr, *StatusBox = nullptr;
    QButtonGroup* ListSort = nullptr;
    QCheckBox* StatusAll = nullptr;
    QVector<QCheckBox*> StatusBoxes; // nine
    // Stammbaum
    QTabBar* PedigreeTabs = nullptr; // Anzeige / Druck
    qv::options::OrderEditor* PedigreeOrder = nullptr;
    QCheckBox* LongPedigreePicture = nullptr;
    // Wurfbuch
    QLineEdit *GestationDays = nullptr, *NextHeatDays = nullptr, *HeatTolerance = nullptr,
              *HandOverDays = nullptr, *OvulationDays = nullptr;
    // Allgemeines
    QCheckBox* TraitBeforeTop = nullptr;
    QButtonGroup *SaveMode = nullptr, *HintMode = nullptr, *WindowSize = nullptr;
    QComboBox *Resolution = nullptr, *Language = nullptr;
    QLineEdit* WordProcessor = nullptr;
    QPushButton* WordProcessorSearch = nullptr;
    QLineEdit* ConversionFactor = nullptr;
    QPushButton *ConversionStart = nullptr, *LastConversion = nullptr;
    QWidget* ConversionPanel = nullptr;
    QLineEdit* ConversionUpTo = nullptr;
    QPushButton *ConversionCalendar = nullptr, *ConversionConfirm = nullptr, *ConversionCancel = nullptr;
    QWidget* ConversionProgressPanel = nullptr;
    QProgressBar* ConversionProgress = nullptr;
    // Warnungen
    QCheckBox *WarnExpiry = nullptr, *WarnDates = nullptr, *WarnVaccination = nullptr,
              *WarnDeworming = nullptr;
    // Druck-Stammbaum
    QLineEdit *PictureResolution = nullptr, *MarginLeft = nullptr, *MarginRight = nullptr,
              *MarginTop = nullptr, *MarginBottom = nullptr;
    QCheckBox* Picture = nullptr;
    QLineEdit *PictureWidth = nullptr, *PictureHeight = nullptr;
    QCheckBox* AncestorPictures = nullptr;
    QLineEdit *AncestorPictureWidth = nullptr, *AncestorPictureHeight = nullptr;
    QCheckBox *TitleRed = nullptr, *RepeatedColoured = nullptr;
    QLineEdit* PrintGenerations = nullptr;
    QCheckBox* OwnerInHeader = nullptr;
    QLabel *LogoPath = nullptr, *LogoPreview = nullptr;
    QLineEdit *LogoWidth = nullptr, *LogoHeight = nullptr;
    QLabel *BackgroundPath = nullptr, *BackgroundPreview = nullptr;
    // Adressen
    QCheckBox* SearchOnNewAddress = nullptr;
    // Druck
    QLineEdit *PrintTop = nullptr, *PrintLeft = nullptr;
    // Statistiken
    QLineEdit* StatisticsGenerations = nullptr;
    // Verpaarung
    qv::options::OrderEditor* MatingOrder = nullptr;
    // Inzucht
    QCheckBox* InbreedingAuto = nullptr;
    QComboBox* InbreedingStartPage = nullptr;
    QLineEdit *InbreedingGenerations = nullptr, *InbreedingPedigreeGenerations = nullptr;
    QCheckBox* InbreedingWithAncestors = nullptr;

    // Working fields: the item orders being edited and the language at opening.
    QString stammbaumTmpAnzeige, StammbaumTmpDrucken, VerpaarungTmpAnzeige;
    TSprache TmpSpracheAlt = TSprache::Deutsch;
    int statusAnzahl = 0;

private:
    // Page builders (one file each group).
    QWidget* buildMasterDataPage();
    QWidget* buildListPage();
    QWidget* buildPedigreePage();
    QWidget* buildBreedingBookPage();
    QWidget* buildGeneralPage();
    QWidget* buildWarningsPage();
    QWidget* buildPedigreePrintPage();
    QWidget* buildAddressesPage();
    QWidget* buildPrintPage();
    QWidget* buildStatisticsPage();
    QWidget* buildMatingPage();
    QWidget* buildInbreedingPage();
    QWidget* buildConversionBox();

    void showSettings(); // every control from the settings object
    void statusAllToggled(bool all);
    void showListToggled(bool show);
    void pedigreeTabChanged(int tab);
    void loadPedigreePrintDefaults();
    void loadPrintDefaults();
    void choosePicture(QLabel* path, QLabel* preview);
    static void clearPicture(QLabel* path, QLabel* preview);
    static void showPicture(QLabel* path, QLabel* preview, const QString& file);
    void chooseWordProcessor();
    void chooseConversionDate();

    // The number fields of the pages shown, with the caption that names each in a message.
    struct NumberEdit {
        QLineEdit* edit;
        QString name;
        qv::options::NumberField::Kind kind;
        std::optional<double> min, max;
    };
    QVector<NumberEdit> numberEdits() const;
    // Checks every number field; names and focuses the first bad one.
    bool checkFields();
    void takeSettings();
    bool shows(const QString& page) const { return m_page.isEmpty() || m_page == page; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Controls of the pages, named and numbered.
    QGroupBox* radioBox(const QString& title, int tag, const QStringList& items, QButtonGroup*& group,
                        const char* name, QWidget* parent);
    QCheckBox* checkBox(const QString& text, int tag, const char* name, QWidget* parent);
    // A number edit in a row of a form; group: the box whose title names the field with the label.
    QLineEdit* numberEdit(QFormLayout* form, const QString& label, int tag, const char* name, QWidget* parent,
                          QGroupBox* group = nullptr);
    QLabel* label(const QString& text, int tag, QWidget* parent);
    // A message of the message table with its placeholders, or the German text when the row is missing.
    QString messageOr(int number, const QString& german) const;
    // The caption that names a number field in a message, in the interface language.
    QString fieldName(QLineEdit* edit) const;

    qv::ProgramServices& m_services;
    QString m_page;
    bool m_german = true;
    struct FieldCaption {
        QLabel* label;
        QGroupBox* group;
    };
    QHash<QLineEdit*, FieldCaption> m_fieldNames;
    QString m_printGenerationsStored;
};
