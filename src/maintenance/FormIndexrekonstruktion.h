#pragma once
// The index reconstruction window: the user checks groups of tables and starts the rebuild of their
// indexes. After a rebuild the program ends and must be started again.

#include "storage/IndexRebuild.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace qv {

class ProgramServices;

class TFormIndexrekonstruktion : public QWidget {
    Q_OBJECT
public:
    // A rebuild ends the program (through the services) once its result was shown.
    explicit TFormIndexrekonstruktion(ProgramServices& services, QWidget* parent = nullptr);

    // The check box of a group ("Katzen", "Farb-/Gencode").
    QCheckBox* checkBox(const QString& group) const { return m_boxes.value(group); }
    QStringList checkedGroups() const;

    QPushButton* BitBtnStart;
    QPushButton* BitBtnAbbruch;
    QPushButton* BitBtnHilfe;
    QPushButton* BitBtnZurueck;
    QProgressBar* Animate; // the running animation

    void BitBtnStartClick();
    void BitBtnAbbruchClick();
    void ButtonHelpClick();
    void ButtonBackClick();

    // The closing message of the last Start, and its result.
    QString lastMessage() const { return m_lastMessage; }
    IndexReconstruction::Result lastResult() const { return m_lastResult; }

private:
    ProgramServices& m_services;
    QHash<QString, QCheckBox*> m_boxes;
    QString m_lastMessage;
    IndexReconstruction::Result m_lastResult;
};

} // namespace qv
