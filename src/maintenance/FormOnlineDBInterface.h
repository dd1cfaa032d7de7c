#pragma once
// TFormOnlineDBInterface: the animal table in a grid, in one of three modes fixed when the window opens
// (the main window sets the property "Modus"): "export" writes the animals to a CSV file, "upload" sends
// the chosen data sets to the online database and the pictures to its FTP server, "edit" lets the user edit
// the grid and search and replace in it. The files are written by CsvExport, sent by OnlineUpload.

#include "CsvExport.h"
#include "FormSuchen_Ersetzen.h"
#include "OnlineUpload.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {
class DBGrid;
class DataSource;
class ProgramServices;
class Table;
} // namespace qv

// The progress of a picture run, with its abort button.
class TFormFortschrittAbbrechen : public QDialog {
    Q_OBJECT
public:
    TFormFortschrittAbbrechen(qv::ProgramServices& services, const QString& abortText,
                              QWidget* parent = nullptr);
    void start(int count);
    void stepBy(int sent);
    void stop();
    bool Terminated = false;

    QLabel* LabelNumber;
    QLabel* LabelTotal;
    QProgressBar* Bar;
    QPushButton* BitBtnAbbruch;

private:
    qv::ProgramServices& m_services;
    QString m_abortText;
};

class TFormOnlineDBInterface : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormOnlineDBInterface";
    enum class Mode { None, Export, Upload, Edit };

    explicit TFormOnlineDBInterface(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormOnlineDBInterface() override;

    // Fixed once: later calls do nothing.
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    void BitBtnCSVClick();     // "&CSV-Datei" and "&Upload"
    void BitBtnEditClick();    // "Datei editieren"
    void BitBtnSearchClick();  // "Suchen/Ersetzen"
    void BitBtnExampleClick(); // "Beispieldatenbank"
    void GridTitleClick(const QString& field);

    // Replaces the grid's own search and replace window (tests); unset: TFormSuchen_Ersetzen.
    using SearchReplace = std::function<void(qv::ProgramServices&, qv::DBGrid&, bool replace, QWidget* over)>;
    static SearchReplace& searchReplace();
    // Stops a running search and replace of a replaced window (before the grid is sorted again).
    static std::function<void()>& searchReplaceStop();
    // The search and replace window, while it is open.
    qv::TFormSuchen_Ersetzen* searchWindow() const { return m_searchWindow; }

    // The password of the picture server for this session; unset: the desktop's secret store, else asked.
    std::function<QString()> passwordSource;
    // The transfer of one file; unset: HTTP to the address of the settings.
    std::function<bool(const QString& file, QString* error)> transferSource;

    qv::DBGrid* Grid;
    QPushButton* BitBtnCSV;
    QPushButton* BitBtnUpload;
    QPushButton* BitBtnExample;
    QPushButton* BitBtnSearch;
    QPushButton* BitBtnEdit;
    QGroupBox* GroupOptions; // "Export mit"
    QCheckBox* CheckPictures;
    QCheckBox* CheckTraits;
    QCheckBox* CheckRemarks;
    QCheckBox* CheckBreederOwner;
    QCheckBox* CheckStudBook;
    QGroupBox* GroupData; // "Upload von"
    QCheckBox* CheckAnimals;
    QCheckBox* CheckAddresses;
    QCheckBox* CheckBreeds;
    QCheckBox* CheckColours;
    QCheckBox* CheckTraitDefs;
    QProgressBar* Gauge;
    QLabel* LabelWait;

    QChar trennzeichenAuslagerung = u';';

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    qv::ExportOptions exportOptions() const;
    QString displayText(qint64 id, int column);
    qv::PictureRun runPictures(const QStringList& pictures, const QString& customer);
    QString password();
    void setEditable(bool on);

    qv::ProgramServices& m_services;
    Mode m_mode = Mode::None;
    qv::Table* m_animals;
    qv::DataSource* m_source;
    QHash<qint64, QStringList> m_display; // display fields per animal, read when first shown
    QStringList m_order;                  // fields of the grid's index, for the export's order
    bool m_editable = false;
    QPointer<qv::TFormSuchen_Ersetzen> m_searchWindow;
};
