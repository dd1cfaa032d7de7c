#pragma once
// The breeder's own notes on the current animal, the memo "Eigene Info" of the page "&Zusatzinfo".

#include <QWidget>
#include <memory>

class AnimalDetail;

namespace qv {
class DataSource;
class DBMemo;
class ProgramServices;
} // namespace qv

class OwnNotesPanel : public QWidget {
    Q_OBJECT
public:
    OwnNotesPanel(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~OwnNotesPanel() override;

    // Pending input posted (with the save question; a No drops it); false when input stays because its
    // post failed.
    bool postPending();

    AnimalDetail& notes() const { return *m_notes; }
    qv::DBMemo* DBMemoEigeneInfo;

private:
    std::unique_ptr<AnimalDetail> m_notes;
};
