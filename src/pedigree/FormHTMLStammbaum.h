#pragma once
// TFormHTMLStammbaum ("HTML-Stammbaum erstellen"): writes the pedigree of the animal window's animal as
// one HTML page. The page's settings (size, colours, fonts, language, the head block's layout) are kept
// in "HTMLQuenvora.ini" in the config folder: loaded when the window opens and saved when it closes.
//
// Choosing the page language switches the program's interface language while the window is open; the
// language the window was opened with is restored however the window goes away.

#include "pedigree/HtmlPedigree.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextBrowser;

namespace qv {
class ProgramServices;
}

class TFormHTMLStammbaum : public QWidget {
    Q_OBJECT
public:
    static constexpr int HilfeThema = 0;

    explicit TFormHTMLStammbaum(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TFormHTMLStammbaum() override;

    // The settings as the window's fields show them.
    qv::html::THTMLINI settingsFromFields() const;
    QString path() const;
    void setPath(const QString& path);
    // Writes the page; with show, opens it in the browser afterwards whatever the outcome.
    // Returns whether the page was written.
    bool HTMLErstellen(bool show);
    // Page language: 0 German, 1 English (as the list offers them).
    void setPageLanguage(int index);

    QListWidget* column(int number) const; // 1, 2 or 3 (the available fields)
    QComboBox* languageBox() const { return m_language; }
    QComboBox* picturePositionBox() const { return m_picturePos; }
    QSpinBox* generationsBox() const { return m_generations; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* createAndShowButton() const { return m_createShow; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class LanguageGuard;

    void buildFields();
    void fillFromSettings(const qv::html::THTMLINI& s);
    void fillArranger(const qv::html::THTMLINI& s);
    void picturePositionChanged();
    void tileSelected(QListWidgetItem* item);
    void tileOptionsChanged();
    void updatePreview();
    void saveSettings();
    void translateAll();
    qv::html::TextSource pageTexts() const;
    QComboBox* colourBox(const char* name);
    QWidget* colourRow(QComboBox* box);
    QString iniPath() const;

    qv::ProgramServices& m_services;
    std::unique_ptr<LanguageGuard> m_languageGuard;
    qv::html::THTMLINI m_loaded;
    int m_animal = 0;
    QString m_animalName;
    QString m_inbreeding; // head field 13, computed once
    bool m_saved = false;

    QLineEdit* m_width = nullptr;
    QCheckBox* m_autoHeight = nullptr;
    QLineEdit* m_height = nullptr;
    QRadioButton* m_centred = nullptr;
    QRadioButton* m_left = nullptr;
    QComboBox* m_frame = nullptr;
    QRadioButton* m_bgColour = nullptr;
    QRadioButton* m_bgPicture = nullptr;
    QComboBox* m_bg = nullptr;
    QLineEdit* m_bgFile = nullptr;
    QRadioButton* m_stbColour = nullptr;
    QRadioButton* m_stbPicture = nullptr;
    QComboBox* m_stb = nullptr;
    QLineEdit* m_stbFile = nullptr;
    QSpinBox* m_transparency = nullptr;
    QFontComboBox* m_font[3] = {};
    QSpinBox* m_fontSize[3] = {};
    QComboBox* m_fontColour[3] = {};
    QSpinBox* m_generations = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_picturePos = nullptr;
    QLineEdit* m_pictureWidth = nullptr;
    QLineEdit* m_pictureHeight = nullptr;
    QCheckBox* m_pictureGen = nullptr;
    QLineEdit* m_genWidth = nullptr;
    QLineEdit* m_genHeight = nullptr;
    QListWidget* m_columns[3] = {};
    QCheckBox* m_withoutLabel = nullptr;
    QCheckBox* m_outputEmpty = nullptr;
    QTextBrowser* m_preview = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_createShow = nullptr;
};
