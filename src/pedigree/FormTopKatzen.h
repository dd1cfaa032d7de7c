#pragma once
// TFormTopKatzen ("TopKatzen"): the five top-animal slots of the register. Each slot holds an animal and
// the colour that marks it in the animal list, the animal window's parent boxes and the pedigree. The
// window edits the stored slots in their key order; slots are neither added nor deleted here.
//
// One slot at a time is in edit. Working on another slot or closing posts it first, with the program's
// save question when saving without asking is off; a refused post drops the change and stops what the
// user was doing. Closing tells the main window to read the saved colours again.

#include <QColor>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace qv {
class ProgramServices;
class Table;
} // namespace qv

class TFormTopKatzen : public QWidget {
    Q_OBJECT
public:
    static constexpr int Plaetze = 5;
    static constexpr int PanelHoehe = 45;

    explicit TFormTopKatzen(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormTopKatzen() override;

    // One panel per stored slot.
    struct Slot {
        qint64 id = 0; // the row's identity in the table
        QFrame* panel = nullptr;
        QWidget* swatch = nullptr; // painted in the slot's colour
        QLabel* label = nullptr;   // "Top Katze"
        QLabel* number = nullptr;  // LaufendeNummer
        QLabel* name = nullptr;    // the animal's name
        QPushButton* katzeLaden = nullptr;
        QPushButton* farbeLaden = nullptr;
    };
    int slotCount() const { return int(m_slots.size()); }
    const Slot& slot(int index) const { return m_slots.at(index); }
    // The colour a slot's swatch paints now.
    QColor swatchColour(int index) const;

    // Handlers.
    void KatzeLadenClick(int index);
    void FarbeLadenClick(int index);
    void BitBtnRueckgaengigClick();
    void BitBtnHilfeClick();
    void BitBtnZurueckClick();

    qv::Table& TableTopKatze() const { return *m_table; }
    QPushButton* BitBtnRueckgaengig;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Slot makeSlot(qint64 id);
    bool editing() const;
    // Posts the pending change; false when it was refused (the change is then dropped) or failed.
    bool postPending();
    // Makes the slot's row current, posting a pending change of another slot first.
    bool goToSlot(int index);
    // The slot of the current row shows what the row holds now.
    void showCurrentRow();
    QString animalName(int number) const;
    void reportError(const std::exception& error);

    qv::ProgramServices& m_services;
    std::unique_ptr<qv::Table> m_table;
    QVector<Slot> m_slots;
    // The name of an animal chosen but not yet posted (the row's look-up follows only on post).
    std::optional<QString> m_chosenName;
    bool m_postRefused = false;
};
