#pragma once
// TStbFarbeForm ("Farbe doppelte Tiere im Stammbaumdruck"): the list of colours with which animals that
// occur more than once in a pedigree are marked, in the order of their record numbers. A colour is added
// or changed through the colour dialog; rows are not deleted here. The window creates its table when the
// register lacks it.

#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;

namespace qv {
class ProgramServices;
class Table;
} // namespace qv

class TStbFarbeForm : public QWidget {
    Q_OBJECT
public:
    explicit TStbFarbeForm(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TStbFarbeForm() override;

    // Handlers.
    void HinzufuegenClick();
    void RowClick(int row);
    void BitBtnHilfeClick();

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* BitBtnHinzufuegen = nullptr;
    QPushButton* BitBtnHilfe = nullptr;
    QPushButton* BitBtnZurueck = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRows();

    qv::ProgramServices& m_services;
    std::unique_ptr<qv::Table> m_table;
};
