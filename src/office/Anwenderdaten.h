#pragma once
// TAnwenderdaten ("Anwenderdaten"): the user's own data (the one record of eigen), their club data
// (zusatz) and the breed and colour every new animal starts with. "O&K" stores the defaults, saves and
// closes; the own data are saved with the program's question (message 33) and the main window shows them
// at once.

#include "controls/RecordWindow.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace qv {
class DataSource;
class ProgramServices;
class Table;
} // namespace qv

class TAnwenderdaten : public qv::RecordWindow {
    Q_OBJECT
public:
    explicit TAnwenderdaten(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TAnwenderdaten() override;

    void BitBtnZurueckClick();      // "O&K"
    void BitBtnRueckgaengigClick(); // "R&ückgängig"
    void BitBtnHilfeClick();

    qv::Table& TableEigeneDaten() const { return *m_own; }
    qv::Table& TableZusatz() const { return *m_club; }
    QComboBox* DBLookupComboBoxRasse;
    QComboBox* ComboBoxFarbe;
    QPushButton* BitBtnZurueck;
    QPushButton* BitBtnRueckgaengig;
    QPushButton* BitBtnHilfe;
    QSize sizeHint() const override { return QSize(480, 520).expandedTo(minimumSizeHint()); }

protected:
    bool mayClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qv::ProgramServices& m_services;
    std::unique_ptr<qv::Table> m_own, m_club;
    qv::DataSource* m_dsClub;
    bool m_closed = false;
    bool m_refused = false; // the save question was answered "No"
};
