#pragma once
// The animal gallery of a kennel in the kennel register: the entries of one category (stud males,
// breeding females or young animals) with their names, the stretched picture and the note, and the
// buttons that load or clear a picture and delete an entry. The register window opens it on a
// category of its current kennel and closes it with "Z&urück".

#include <QFrame>

class QLabel;
class QPushButton;

namespace qv {
class DataSource;
class DBGrid;
class DBImage;
class DBMemo;
class ProgramServices;
class Table;
} // namespace qv

class KennelGallery : public QFrame {
    Q_OBJECT
public:
    // entries: the register's entry table, opened by the window.
    KennelGallery(qv::ProgramServices& services, qv::Table& entries, QWidget* parent = nullptr);

    // Shows the entries of one category of a kennel; a new entry gets them.
    void showCategory(qint64 kennel, int category);
    // The kennel moved while the gallery is open: its entries of the same category.
    void followKennel(qint64 kennel);
    int category() const { return m_category; }
    qint64 kennel() const { return m_kennel; }
    // The line above the entries (the kennel and the category shown).
    void setHeading(const QString& text);
    // The buttons that change entries (loading and clearing pictures, deleting).
    void setEntryButtonsVisible(bool visible);
    // Posts a pending entry and writes the table; false when the post was refused.
    bool finishEditing();

    // Handlers.
    void BitBtnBildladenClick();
    void BitBtnBildloeschenClick();
    void BitBtnLoeschenInfoClick();

    QLabel* LabelHeading;
    qv::DataSource* DataSourceEntries;
    qv::DBGrid* DBGridInfo;
    qv::DBImage* DBImageBild;
    qv::DBMemo* DBMemoInfo;
    QPushButton* BitBtnBildladen;
    QPushButton* BitBtnBildloeschen;
    QPushButton* BitBtnLoeschenInfo;
    QPushButton* BitBtnZurueck; // "Z&urück": the window closes the gallery

private:
    void applyRange();
    void connectEvents();
    void report(const std::exception& e);

    qv::ProgramServices& m_services;
    qv::Table& m_entries;
    qint64 m_kennel = 0;
    int m_category = 0;
};
