#pragma once
// The search and replace dialog of a data grid: searches the grid's selected column record by record and,
// where the column can be written, replaces the text found, one occurrence at a time or in all records.
// It stays on top, follows the column the user clicks in the grid, and moves out of the way of the cell
// it has found. The window that starts it owns it; closing detaches it from the grid and goes to the
// first record.

#include "GridReplace.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class DBGrid;
class ProgramServices;
class Table;

class TFormSuchen_Ersetzen : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormSuchen_Ersetzen";
    enum StartMode { ReplaceAllowed = 2, SearchOnly = 3 };

    explicit TFormSuchen_Ersetzen(ProgramServices& services, QWidget* parent = nullptr);
    ~TFormSuchen_Ersetzen() override;

    // Attaches to the grid, goes to the first record and sets up for the selected column. The caller
    // positions the dialog and shows it.
    void start(DBGrid* grid, int mode);
    // Sets up for the grid's selected column (search state reset, both edits cleared).
    void belegen();

    void BitBtnSuchenClick();
    void BitBtnErsetzenClick();
    void BitBtnAlleErsetzenClick();
    void BitBtnAbbruchClick();

    // The effective mode: 2 replace, 1 search only.
    int mode() const { return TMPArt; }
    QString field() const { return feld; }
    bool searching() const { return m_running; }

    QLabel* LabelSpalte;      // the column line
    QLabel* LabelSpaltenName; // the column's display name
    QLineEdit* EditSuchen;
    QLineEdit* EditErsetzen;
    QCheckBox* CheckBoxGross;
    QCheckBox* CheckBoxWort;
    QWidget* PanelHinweis;
    QLabel* LabelHinweis;
    QPushButton* BitBtnSuchen;
    QPushButton* BitBtnErsetzen;
    QPushButton* BitBtnAlleErsetzen;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnZurueck;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One search or replace-all pass with "Abbruch" enabled; then the result or the set-up asked for
    // meanwhile.
    void runPass(bool replaceAll);
    void resetSearch();
    void found();
    void finished(GridReplace::Outcome outcome);
    void moveOutOfTheWay();
    void detach();
    bool fieldCanBeModified() const;
    void fitEditsToField();

    ProgramServices& m_services;
    QPointer<DBGrid> TMPDBGrid;
    Table* TMPTable = nullptr;
    QString feld;
    int startArt = SearchOnly;
    int TMPArt = 1;
    int m_column = -1;
    std::unique_ptr<GridReplace> m_replace;
    bool m_running = false;
    bool abbruch = false;
    bool m_setUpAfterSearch = false; // another column was chosen during a search
    QMetaObject::Connection m_columnWatch;
};

} // namespace qv
