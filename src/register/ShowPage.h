#pragma once
// The show page "&Ausstellung" of the animal window: the animal's shows in a grid edited in place and
// the show assessment, the judging text that pedigrees print for the animal.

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

    AnimalDetail& shows() const { return *m_shows; }
    AnimalDetail& assessment() const { return *m_assessment; }

    QTabWidget* TabSetAusstellung;
    qv::DBGrid* DBGridAusstellung;
    qv::DBMemo* DBMemoBewertung;

private:
    qv::ProgramServices& m_services;
    std::unique_ptr<AnimalDetail> m_shows;
    std::unique_ptr<AnimalDetail> m_assessment;
};
