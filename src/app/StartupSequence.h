#pragma once
// The program's start: the splash window with its gauge, the check for the animal register, the main
// window, and the long-lived objects created in a fixed order. The order lives in one table (steps());
// objects whose part of the program is not built yet keep their row with an empty factory.

#include "platform/Paths.h"

#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class TIntro;
class TPelvora;

namespace qv {

class SingleInstance;

class StartupSequence {
public:
    struct Step {
        int gauge = -1;               // gauge value set just before the creation; -1: none
        QString created;              // what the step creates
        std::function<bool()> create; // false: the program must end; empty: not built yet
    };

    // lock: the home folder's lock, already taken by the caller (main) or taken during the start.
    explicit StartupSequence(const Paths& paths, SingleInstance* lock = nullptr);
    ~StartupSequence();

    // Runs the start. Returns the main window, shown, or nullptr when the program must end (the
    // reason was told to the user). The splash is freed and the cursor reset in every case, also when
    // an exception leaves the start.
    std::unique_ptr<TPelvora> run(bool showMainWindow = true);

    // The steps after the main window, in their order.
    const QVector<Step>& steps() const { return m_steps; }
    // Every gauge value set, in order.
    const QList<int>& gaugeValues() const { return m_gauge; }
    // Whether the splash was shown with its picture file or a drawn one.
    bool splashShown() const { return m_splashShown; }

    // Called with each gauge value as it is set (tests record).
    std::function<void(int)> onGauge;

private:
    void buildSteps();
    void setGauge(int value);

    Paths m_paths;
    SingleInstance* m_lock;
    QVector<Step> m_steps;
    QList<int> m_gauge;
    TIntro* m_intro = nullptr;
    TPelvora* m_main = nullptr;
    bool m_splashShown = false;
};

} // namespace qv
