#pragma once
// The picture page "B&ild" of the animal window: a strip of thumbnails of the animal's pictures, the
// current picture large with its two captions, adding and deleting pictures, and the choice of the
// picture printouts use (`Feld2`, "Druck  von Bild"). Thumbnails are read scaled and kept in a cache, so
// a strip of large photos opens quickly; photos are turned upright as the camera recorded; a missing file
// shows a placeholder, never an error box per picture.

#include <QImage>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {
class DataSource;
class DBMemo;
class ProgramServices;
class Table;

// Reads pictures as the page shows them: upright (by the orientation the camera stored) and, for
// thumbnails, decoded at the size shown. Thumbnails are cached by file, time of change and size.
class PictureReader {
public:
    static QImage thumbnail(const QString& path, const QSize& box);
    static QImage picture(const QString& path, const QSize& fitInto = {});
    // "Bilder (*.jpg *.jpeg *.png ...)" with every format the installed libraries read, JPEG and PNG first.
    static QString openFilter();
    static void clearCache();
};
} // namespace qv

class PicturePage : public QWidget {
    Q_OBJECT
public:
    // animal: the animal window's data source on catstamm; the page follows its current record.
    PicturePage(qv::ProgramServices& services, qv::DataSource* animal, QWidget* parent = nullptr);
    ~PicturePage() override;

    // Reads the pictures of the current animal (when another animal becomes current).
    void loadPictures();
    void BitBtnBildClick();        // "Bi&ld laden"
    void BitBtnBildLClick();       // "B&ild löschen"
    void choosePicture(int index); // 0-based; shows it large
    void DBEdit11Exit();           // the print picture typed into "Druck  von Bild"
    void AuswahlfrDruck1Click();   // the current picture becomes the print picture

    int ZaehlerBilder = 0;
    int aktBild = 0;                                     // 1-based, 0 without pictures
    QString BildFuerDruck;                               // the file of the print picture
    QStringList picturePaths() const { return m_paths; } // resolved, in picture order

    QListWidget* Strip;
    QLabel* LargePicture;
    QLabel* LabelAnzahl; // "Bild k von n"
    QLabel* LabelPfad;
    qv::DBMemo* BildMemo1;
    qv::DBMemo* BildMemo2;
    QLineEdit* DBEdit11;
    QPushButton* BitBtnBild;
    QPushButton* BitBtnBildL;

signals:
    // The print picture changed: the master-data page shows it (empty: none).
    void printPictureChanged(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showLarge();
    void updateCount();
    void markPrintPicture();
    int printPictureNumber() const;
    QString dataFolder() const;

    qv::ProgramServices& m_services;
    qv::DataSource* m_animal;
    std::unique_ptr<qv::Table> m_pictures;
    qv::DataSource* m_dsPictures;
    QStringList m_paths;
    QVector<bool> m_exists;
};
