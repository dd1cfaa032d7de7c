#pragma once
// TFormCsvImport ("Import aus CSV-Datei"): the register's animals brought in from a spreadsheet in three
// steps. "Datei": the file, its encoding and separator; "Spalten": which column holds which field (taken from
// the titles, changeable); "Vorschau": the first rows and, from a trial run, how many animals will be created
// and matched, how many ancestors made and which rows refused and why. Only "Importieren" writes, in one go,
// with progress and cancel.

#include "CsvImport.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qv {
class ProgramServices;
}

class TFormCsvImport : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormCsvImport";

    explicit TFormCsvImport(qv::ProgramServices& services, QWidget* parent = nullptr);

    bool loadFile(const QString& path); // reads the file and goes to the column step
    void BitBtnFileClick();             // "Datei wählen"
    void BitBtnNextClick();             // "Weiter"
    void BitBtnBackClick();             // "Zurück" (a step back)
    void BitBtnImportClick();           // "Importieren"
    int step() const;

    QStackedWidget* Steps;
    QLineEdit* EditFile;
    QPushButton* BitBtnFile;
    QComboBox* ComboEncoding;  // Erkennen, UTF-8, Windows-1252
    QComboBox* ComboSeparator; // Erkennen, ";", ","
    QCheckBox* CheckBreeds;
    QTableWidget* GridColumns; // field, column
    QTableWidget* GridPreview;
    QPlainTextEdit* MemoReport;
    QProgressBar* Progress;
    QLabel* LabelStatus;
    QPushButton* BitBtnBack;
    QPushButton* BitBtnNext;
    QPushButton* BitBtnImport;
    QPushButton* BitBtnCancel;
    QPushButton* BitBtnClose;

private:
    qv::ImportOptions options() const;
    void fillColumns();
    void showPreview();
    QString reportText(const qv::ImportReport& r) const;

    qv::ProgramServices& m_services;
    QLabel* m_stepTitle = nullptr;
    QByteArray m_data;
    qv::CsvPreview m_preview;
    bool m_running = false;
    bool m_cancel = false;
};
