#pragma once
// TFormNachkommen ("Nachkommen"): the direct offspring of the animal window's animal, one panel per
// offspring with its main data. A double click on a panel moves the animal window to that offspring and
// closes the window; "Drucken" previews the offspring list. The list follows the current animal.

#include "pedigree/Descendants.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace qv {
class ProgramServices;
class ReportDefinition;
} // namespace qv

class TFormNachkommen : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelHoehe = 59;
    static constexpr int HilfeThema = 26;

    explicit TFormNachkommen(qv::ProgramServices& services, QWidget* parent = nullptr);

    // Reads the offspring of the current animal again.
    void listeOeffnen();
    const QVector<qv::descendants::OffspringRow>& rows() const { return m_rows; }
    int animal() const { return m_animal; }
    // The panel of an offspring row (for tests).
    QWidget* panel(int row) const { return m_panels.value(row); }
    // Moves the animal window to the offspring of that row and closes the window.
    void springeZu(int row);
    // The printed list as it is shown in the preview.
    qv::ReportDefinition report() const;
    void DruckenClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qv::descendants::Language language() const;
    QWidget* makePanel(const qv::descendants::OffspringRow& row, int index);

    qv::ProgramServices& m_services;
    int m_animal = 0;
    QString m_animalSex;
    QString m_animalName;
    QVector<qv::descendants::OffspringRow> m_rows;
    QVector<QWidget*> m_panels;
    QLabel* m_name = nullptr;
    QWidget* m_grid = nullptr;
    QVBoxLayout* m_gridLayout = nullptr;
    QScrollArea* m_scroll = nullptr;
};
