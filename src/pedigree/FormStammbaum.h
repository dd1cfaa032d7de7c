#pragma once
// TFormStammbaum ("Stammbaum über 8 Generationen"): one animal, the proband, with its data and picture
// and its ancestors over eight generations as a chart. Clicking an ancestor shows its data in a pop-up
// panel; the chart's menu makes an ancestor the new proband ("Stammbaum laden") and steps back once
// ("Rücksprung"); "Katze laden" takes the proband from the animal search. It fills the main window's
// client area alone, cannot be moved, and hides the animal list while it is open when the program shows
// that list.

#include "EightGenerations.h"

#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QScrollArea;

namespace qv {
class PedigreeChart;
class ProgramServices;
} // namespace qv

class TFormStammbaum : public QWidget {
    Q_OBJECT
public:
    explicit TFormStammbaum(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormStammbaum() override;

    // The proband and the ancestors as the chart shows them.
    int proband() const { return m_memory.current(); }
    qv::EightGenerations& generations() { return m_generations; }
    qv::PedigreeChart* chart() const { return m_chart; }
    bool canGoBack() const { return m_memory.canGoBack(); }

    // Handlers.
    void StbClick(int generation, int position);
    void StbMouseDown(int generation, int position); // {0, 0}: the chart's background
    void PopupMenu1Popup();                          // the menu's entries enabled for the state
    void StammbaumLadenClick();
    void RuecksprungClick();
    void BitBtn1Click();
    void BitBtnHilfeClick();

    QScrollArea* ScrollBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* StammbaumLaden = nullptr;
    QAction* Ruecksprung = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtnHilfe = nullptr;
    QPushButton* BitBtnZurueck = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the current proband and fills the chart.
    void showProband();
    bool fitToClientArea();
    QStringList animalLines(int kind, int number, int generation, const QString& indent);
    QString resolve(const QString& stored) const;

    qv::ProgramServices& m_services;
    qv::RegisterChartSource m_source;
    qv::EightGenerations m_generations;
    qv::ProbandMemory m_memory;
    qv::PedigreeChart* m_chart = nullptr;
    QString m_memoNr;          // text of the field last pressed
    bool m_katzeladen = false; // the last press was on a field
    bool m_shown = false;
    bool m_closed = false;
};
