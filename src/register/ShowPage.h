#pragma once
// The show page "&Ausstellung" of the animal window: the animal's shows in a grid edited in place and
// the show assessment, the judging text that pedigrees print for the animal. The cat edition has two
// further show systems, each with its own grid under a tab of its own; the dog edition shows the
// traditional judging alone, without tabs.

#include <QWidget>
#include <memory>

class AnimalDetail;
class QTabWidget;

namespace qv {
class DataSource;
class DBGrid;
class DBMemo;
class ProgramServices;
} // namespace qv

class ShowPage : public QWidget {
    Q_OBJECT
public:
    ShowPage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~ShowPage() override;

    // Pending input posted (with the save question; a No drops it); false when input stays because its
    // post failed.
    bool postPending();
    // The dog edition hides the cat edition's show systems and their tabs.
    void dogLayout(bool dog);

    AnimalDetail& shows() const { return *m_shows; }
    AnimalDetail& assessment() const { return *m_assessment; }
    AnimalDetail& ticaShows() const { return *m_tica; }
    AnimalDetail& cfaShows() const { return *m_cfa; }

    QTabWidget* TabSetAusstellung;
    qv::DBGrid* DBGridAusstellung;
    qv::DBGrid* DBGridTICA;
    qv::DBGrid* DBGridCFA;
    qv::DBMemo* DBMemoBewertung;

private:
    qv::ProgramServices& m_services;
    std::unique_ptr<AnimalDetail> m_shows;
    std::unique_ptr<AnimalDetail> m_assessment;
    std::unique_ptr<AnimalDetail> m_tica;
    std::unique_ptr<AnimalDetail> m_cfa;
};
