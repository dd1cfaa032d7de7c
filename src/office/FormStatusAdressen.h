#pragma once
// TFormStatusAdressen ("Status Adressen"): the list of address status groups, at most ten. New groups
// appear in the address book the next time it is created.

#include "controls/RecordWindow.h"

#include <memory>

class QPushButton;
class TDBNavigatorSpec;

namespace qv {
class DataSource;
class ProgramServices;
class DBGrid;
class Table;
} // namespace qv

class TFormStatusAdressen : public qv::RecordWindow {
    Q_OBJECT
public:
    static constexpr int MaxGroups = 10;

    explicit TFormStatusAdressen(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormStatusAdressen() override;

    // Handlers.
    void ButtonAddClick();
    void ButtonDeleteClick();
    void BitBtnRueckgaengigClick();
    void ButtonHelpClick();
    void ButtonCloseClick();

    // The notice shown when the list is full.
    static QString listFullText();

    qv::Table& TableStatus() const { return *m_table; }
    qv::DataSource* DataSourceStatus;
    qv::DBGrid* DBGrid1;
    QPushButton* BitBtnHinzufuegen;
    QPushButton* BitBtnLoeschen;
    QPushButton* BitBtnRueckgaengig;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnEnde;

private:
    qv::ProgramServices& m_services;
    std::unique_ptr<qv::Table> m_table;
};
