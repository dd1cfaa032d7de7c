#pragma once
// TFormListeNachkommen ("Liste der Nachkommen"): the descendant tree of the animal window's animal with
// the data of the selected animal beside it. The tree is lazy: an entry reads its offspring (one
// indexed query) the first time it is opened; until then it carries the placeholder child "neu".

#include "pedigree/Descendants.h"

#include <QWidget>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {
class ProgramServices;
}

class TFormListeNachkommen : public QWidget {
    Q_OBJECT
public:
    static constexpr int HilfeThema = 26;

    explicit TFormListeNachkommen(qv::ProgramServices& services, QWidget* parent = nullptr);

    // Rebuilds the tree for the animal window's current animal.
    void Baumanlegen();
    // The same for a given animal (the main window's choice).
    void Baumanlegen(int animal);
    // Opens an entry: its offspring replace the placeholder (once).
    void TreeView1Expanding(QTreeWidgetItem* item);
    void TreeView1Change(QTreeWidgetItem* item);

    QTreeWidget* tree() const { return m_tree; }
    QPlainTextEdit* memo() const { return m_memo; }
    const qv::descendants::TreeTexts& texts() const { return m_texts; }
    // Queries run for the tree since it was built (the root's list included).
    int queriesRun() const { return m_queries; }

private:
    QTreeWidgetItem* addEntry(QTreeWidgetItem* parent, const qv::descendants::Child& child);
    void setEntry(QTreeWidgetItem* item, const QString& text, int icon);
    void showData(int number);

    qv::ProgramServices& m_services;
    qv::descendants::TreeTexts m_texts;
    QTreeWidget* m_tree = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    int m_root = 0;
    int m_queries = 0;
    // Set while an entry is being filled: the events processed between rows may not open another.
    bool m_filling = false;
};
