#pragma once
// TFormVerpaarung ("Verpaarungen und Würfe"): everything one animal produced. A tree with the animal at
// the root, its mating partners, per partner the litters (offspring of one birth date) and their
// offspring; beside it the figures of the node selected; the selected part printed.

#include "MatingsReport.h"
#include "MatingsTree.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {
class ProgramServices;
}

class TFormVerpaarung : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "FormVerpaarung";
    // Kinds of the selected node.
    enum Art { ArtTier = 0, ArtPartner = 1, ArtKeine = 2, ArtWurf = 3, ArtJungtier = 4 };

    explicit TFormVerpaarung(qv::ProgramServices& services, QWidget* parent = nullptr);

    // Loads an animal; false (and nothing changed) when it does not exist.
    bool KatzeLaden(int number);
    void TreeViewChange();
    void BitBtnLadenClick();  // "Katze laden": the animal search
    void BitBtnSystemClick(); // the options page of the matings display
    void BitBtnDruckClick();  // the selected part in the print preview
    // What the report prints for the node selected now.
    qv::MatingsReportData reportData() const;
    qv::MatingsReportOptions reportOptions() const;

    const qv::MatingsTree& tree() const { return m_tree; }

    // Window state.
    bool maennlich = false;
    int tiernummer = 0;
    int anzahl = 0;
    int art = ArtTier;
    bool lock = false;

    QLabel* LabelKopf;
    QLabel* ImageSex;
    QTreeWidget* TreeView;
    QStackedWidget* Pages;
    // Animal page.
    QFrame* PanelTier;
    QLabel *LKWuerfe, *LKJunge, *LKDurchschnitt, *LKWurfgrmax, *LKWurfgrmin, *LKWeibl, *LKMaennl;
    QLabel* LabelSummary;
    QPlainTextEdit* MemoSummary;
    // Partner page.
    QFrame* PanelPartner;
    QLabel *LPTier, *LPWuerfe, *LPJunge, *LPJungeD, *LPMax, *LPMin, *LPWeibl, *LPMaennl;
    QPlainTextEdit* MemoPartner;
    // "None" page.
    QLabel* LabelKeineDaten;
    // Litter page.
    QFrame* PanelWurf;
    QLabel *LWTier, *LWDatum, *LWlebend, *LWweibl, *LWMaennl;
    // Offspring page.
    QFrame* PanelJungtier;
    QLabel *LJungtier, *LRasse, *LFarbe, *LBesitzer, *LZuechter, *LVerkauft, *LGekauft, *Lgestorben;
    QPlainTextEdit* MemoJungtier;

    QPushButton* BitBtnLaden;
    QPushButton* BitBtnSystem;
    QPushButton* BitBtnDruck;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;

    // Block colours by sex code: 1 and 3 sky blue, 2 and 4 cream, others black.
    static QColor sexColour(const QString& sex);

private:
    struct Animal {
        int number = 0;
        QString name, sex, breed, colour, remark;
    };
    bool readAnimal(int number, Animal& a) const;
    QString describe(int number, const QString& fallback) const; // the node text of an animal
    QString titles(int number) const;
    QString titledName(int number, const QString& name) const;
    void buildTree();
    void showAnimalPage();
    void showPartnerPage(int partner);
    void showLitterPage(int partner, int litter);
    void showOffspringPage(int row);
    void colourPanel(QFrame* panel, const QString& sex, bool blackForOthers) const;
    QString word(int tag, const QString& german) const;
    QString dateText(const QDate& d) const;
    QStringList panelLines(QFrame* panel) const;

    qv::ProgramServices& m_services;
    qv::MatingsTree m_tree;
    Animal m_animal;
    QString m_rootText;
};
