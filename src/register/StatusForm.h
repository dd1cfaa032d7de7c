#pragma once
// TStatusForm ("Status"): the animal statuses in nine numbered slots. The statuses fill the slots in
// table order and only filled slots show; "H&inzufügen" shows the next slot. "&Speichern" writes each
// visible slot into the status at the same place, hides empty slots at the end and removes the statuses
// after the last slot; animals refer to a status by its number, so removing one that animals use is
// asked first.

#include "ReferenceRules.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {
class ProgramServices;
}

class TStatusForm : public QWidget {
    Q_OBJECT
public:
    explicit TStatusForm(qv::ProgramServices& services, QWidget* parent = nullptr);

    void BitBtnHinzufuegenClick();
    // What saving came to: written; the save question answered No (the input is dropped); refused (the
    // input stays: statuses in use were kept, or the register failed).
    enum class SaveResult { Saved, Declined, Refused };
    SaveResult BitBtnSpeichernClick();
    void BitBtnRueckgaengigClick();
    void BitBtnHilfeClick();
    void BitBtnZurueckClick();

    // The slots as shown: visibility and text.
    QVector<qv::reference::StatusSlot> slotsShown() const;
    bool isModified() const { return m_modified; }
    QSize sizeHint() const override { return QSize(420, 380).expandedTo(minimumSizeHint()); }

    QLabel* Labels[qv::reference::StatusSlotCount];
    QLineEdit* Edits[qv::reference::StatusSlotCount];
    QPushButton* BitBtnHinzufuegen;
    QPushButton* BitBtnSpeichern;
    QPushButton* BitBtnRueckgaengig;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill();
    void setModified(bool on);

    qv::ProgramServices& m_services;
    bool m_modified = false;
    bool m_filling = false;
};
