#pragma once
// The documents page "Dokumente" of the animal window: the animal's documents (date, text and the file)
// in a grid. "Dokument laden" adds a document for a chosen file; "Dokument ansehen" opens the current
// one with the desktop's program for its kind (no shell involved).

#include <QWidget>
#include <memory>

class QPushButton;

namespace qv {
class DataSource;
class DBGrid;
class ProgramServices;
class Table;
} // namespace qv

class DocumentsPage : public QWidget {
    Q_OBJECT
public:
    DocumentsPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~DocumentsPage() override;

    void BitBtnDokLadenClick();
    void BitBtnDokShowClick();
    void BitBtnDokLoeschenClick();
    // Pending input is posted (with the save question); false when it was refused.
    bool postPending();

    qv::Table& table() const { return *m_documents; }
    qv::DBGrid* DBGridDokumente;
    QPushButton* BitBtnDokLaden;
    QPushButton* BitBtnDokShow;
    QPushButton* BitBtnDokLoeschen;

private:
    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    std::unique_ptr<qv::Table> m_documents;
    qv::DataSource* m_ds;
};
