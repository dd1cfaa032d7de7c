#pragma once
// The page "Stamm&baum" of the animal record window: five generations of ancestors of the current animal
// in 62 read-only boxes (Stammbaum1 to Stammbaum62), with the top-animal and trait markers on the first
// four generations, repeated ancestors coloured alike, new-entry boxes where a parent is missing (a click
// starts the new ancestor), an info panel with a box's lines, and the context menu that loads an ancestor
// as the current animal and jumps back again.

#include "PedigreeBoxes.h"

#include <QLabel>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class TCatStamm;

namespace qv {
class ProgramServices;
}

// One box: its lines, the markers it paints on its left edge, and the mouse as the page wants it.
class PedigreeBox : public QLabel {
public:
    explicit PedigreeBox(int number, QWidget* parent = nullptr);
    int number() const { return m_number; }
    QStringList lines;
    bool newEntry = false;
    // Markers (boxes 1 to 30): the top-animal strip (width 0: none), up to 7 trait shapes, "more".
    std::optional<int> topColour;
    int topWidth = 0;
    QVector<int> traitColours;
    bool more = false;
    void setBoxColour(std::optional<int> colour); // nothing: white
    void setNewEntry(bool on);                    // blue text and border
    void setMarkerWidth(int width);               // the top-animal strip; the text starts after it
    std::optional<int> boxColour() const { return m_colour; }
    std::function<void(PedigreeBox*)> pressed, clicked, hovered;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    int m_number;
    std::optional<int> m_colour;
    bool m_down = false;
};

class PedigreePage : public QWidget {
    Q_OBJECT
public:
    PedigreePage(qv::ProgramServices& services, TCatStamm& window, QWidget* parent = nullptr);

    // Builds the boxes for the window's current animal (each time the page is shown).
    void build();
    // A click on box n as the user makes it (the info panel or the new ancestor).
    void StammbaumClick(int box);
    void StammbaumMouseDown(int box) { MemoNr = quint8(box); }
    void StammbaumMouseMove(int box);
    // The context menu's commands.
    void LadenClick();
    void RuecksprungClick();
    void PopupMenu1Popup();

    PedigreeBox* box(int n) const { return m_boxes.value(n - 1); }
    const QVector<qv::pedboxes::Box>& boxes() const { return m_model; }
    bool fifthGenerationShown() const;
    QLabel* PanelStammbaumInfo = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Laden = nullptr;
    QAction* Ruecksprung = nullptr;
    quint8 MemoNr = 0;
    int MerkerStamm = 0;   // the window's animal before "Stammbaum laden" (0: none)
    int MerkerAnzeige = 0; // the main list's animal before it
    QString marker;        // the new-entry marker of the interface language

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutBoxes();
    void clearBoxes();
    void fillMarkers(PedigreeBox* b, int animal);
    void showInfo(PedigreeBox* b);
    QVector<int> pedigreeColours();

    qv::ProgramServices& m_services;
    TCatStamm& m_window;
    QVector<PedigreeBox*> m_boxes;
    QVector<qv::pedboxes::Box> m_model;
};
