#pragma once
// The index reconstruction window: the user checks groups of tables and starts the rebuild of their
// indexes. After a rebuild the program ends and must be started again.

#include "IndexRebuild.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace qv {

class Database;

class TFormIndexrekonstruktion : public QWidget {
    Q_OBJECT
public:
    explicit TFormIndexrekonstruktion(Database& db, QWidget* parent = nullptr);

    // Set by the main window.
    // After a rebuild: sets the main window's indexrekonstruktion and closes it (the program ends).
    std::function<void()> onRebuilt;
    // The main window's guard, called with "bringtofront" on activation; false: the window is blocked.
    std::function<bool(QWidget* form, const QString& mode)> guard;
    // Opens the window's help topic.
    std::function<void()> onHelp;
    // Where errors met while indexes are added are shown; empty: the storage error dialog.
    TDataModuleIndex::ErrorReporter errorReporter;

    // The check box of a group ("Katzen", "Farb-/Gencode").
    QCheckBox* checkBox(const QString& group) const { return m_boxes.value(group); }
    QStringList checkedGroups() const;

    QPushButton* BitBtnStart;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;
    QProgressBar* Animate; // the running animation

    void FormActivate();
    void BitBtnStartClick();
    void BitBtnAbbruchClick();
    void BitBtnHilfeClick();
    void BitBtnZurueckClick();

    // The closing message of the last Start, and its result.
    QString lastMessage() const { return m_lastMessage; }
    IndexReconstruction::Result lastResult() const { return m_lastResult; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Database& m_db;
    QHash<QString, QCheckBox*> m_boxes;
    QString m_lastMessage;
    IndexReconstruction::Result m_lastResult;
};

} // namespace qv
