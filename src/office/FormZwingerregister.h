#pragma once
// TFormZwingerregister ("Zwingerregister"): the shared kennel register, a reference list of kennels
// with their breeders, contact data and colours, and for each kennel a small gallery of its stud males,
// breeding females and young animals. It is read-only unless the program was started with the
// parameter "Dateneingabe". TFormZwingerregisterPrivat ("Zwingerregister Privat") is the same window
// over the user's own register, always editable, whose tables are made when they are first needed.
// Both copy a kennel's breeder into the address book and search with TZwinSuchDlg.

#include "controls/RecordWindow.h"
#include "office/KennelRegister.h"

#include <memory>

class KennelGallery;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TZwinSuchDlg;

namespace qv {
class DBEdit;
class DBGrid;
class Table;
} // namespace qv

class TFormZwingerregister : public qv::RecordWindow {
    Q_OBJECT
public:
    // The shared register; editable when the program's arguments hold "Dateneingabe".
    explicit TFormZwingerregister(qv::ProgramServices& services, QWidget* parent = nullptr);
    TFormZwingerregister(qv::ProgramServices& services, const QStringList& arguments,
                         QWidget* parent = nullptr);
    ~TFormZwingerregister() override;

    bool isPrivateRegister() const { return m_private; }
    bool dataEntry() const { return m_dataEntry; }
    const qv::kennel::RegisterTables& registerTables() const { return m_tables; }
    qv::Table& TableZwinger() const { return *m_kennels; }
    qv::Table& TableInfo() const { return *m_entries; }
    KennelGallery* gallery() const { return m_gallery; }
    bool galleryOpen() const;
    // The current kennel's number, 0 without one.
    qint64 currentKennel() const;

    // On each activation (the private register translates itself and sets its sort choices again;
    // the shared register without data entry sets its category buttons).
    void FormActivate();

    // --- handlers --------------------------------------------------------------------------------------
    void BitBtnHinzufuegenClick();
    void BitBtnRueckgaengigClick();
    void BitBtnLoeschenClick();
    void CategoryClick(int category); // "&Deckkater", "Z&uchtkatze", "&Jungtiere"
    void BitBtnZurueckGalerieClick(); // "Z&urück" of the gallery
    void BitBtnSucheClick();
    void ComboBox1Change();
    void ButtonUebernahmeAdresseClick();
    void BitBtnEMailClick();
    void LabelHomeClick();
    void BitBtnHilfeClick();

    // Sorts by the choice of that position (0 = kennel name), making its index when the register
    // lacks it.
    void sortBy(int choice);
    // Moves to a kennel by its number (as the search's OK does).
    bool moveToKennel(qint64 number);

    // --- controls --------------------------------------------------------------------------------------
    QComboBox* ComboBox1;
    QPushButton* BitBtnSuche;
    QTabWidget* PageControl1;
    QStackedWidget* Stack;
    qv::DBGrid* DBGrid1;
    QPushButton* ButtonDeckkater;
    QPushButton* ButtonZuchtkatze;
    QPushButton* ButtonJungtiere;
    QLabel* MarkerDeckkater;
    QLabel* MarkerZuchtkatze;
    QLabel* MarkerJungtiere;
    QPushButton* ButtonUebernahmeAdresse;
    QPushButton* BitBtnEMail;
    QLabel* LabelHome;
    QPushButton* BitBtnHinzufuegen;
    QPushButton* BitBtnRueckgaengig;
    QPushButton* BitBtnLoeschen;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnEnde;
    qv::DBEdit* DBEditZwinger;

protected:
    // The private register.
    TFormZwingerregister(qv::ProgramServices& services, bool privateRegister, const QStringList& arguments,
                         QWidget* parent);
    bool mayClose() override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    QWidget* fieldsPage();
    QWidget* tablePage();
    void connectKennelEvents();
    void openTables();
    bool openTable(qv::Table& table);
    void setSortChoices();
    void updateCategories();
    void showHomepage();
    void setEditingButtonsVisible(bool visible);
    void reportStorageError(const std::exception& e, const qv::Table& table);
    QString yesNoColumn(qint64 kennel, bool pictures) const;

    bool m_private = false;
    bool m_dataEntry = false;
    bool m_activated = false;
    qv::kennel::RegisterTables m_tables;
    std::unique_ptr<qv::Table> m_kennels;
    std::unique_ptr<qv::Table> m_entries;
    KennelGallery* m_gallery = nullptr;
    std::unique_ptr<TZwinSuchDlg> m_search;
};

class TFormZwingerregisterPrivat : public TFormZwingerregister {
    Q_OBJECT
public:
    explicit TFormZwingerregisterPrivat(qv::ProgramServices& services, QWidget* parent = nullptr);
};
