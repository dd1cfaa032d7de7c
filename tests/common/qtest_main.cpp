// The shared main of the Qt Test binaries (see QtTestMain.h).

#include "QtTestMain.h"

#include <QApplication>
#include <QTest>
#include <vector>

namespace qv::test {

// A function-local static is built on its first call, so registrations made during static
// initialization find the vector ready, whatever order the files are initialized in.
static std::vector<QtTestFactory>& registeredTests() {
    static std::vector<QtTestFactory> tests;
    return tests;
}

int registerQtTest(QtTestFactory factory) {
    registeredTests().push_back(std::move(factory));
    return int(registeredTests().size());
}

} // namespace qv::test

int main(int argc, char** argv) {
    // The offscreen platform is used only when none is set, so the widget tests run without a
    // display while an explicit choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto& factory : qv::test::registeredTests()) {
        std::unique_ptr<QObject> test = factory();
        // qExec returns the number of failed functions for one test object; the sums of all
        // objects decide the exit code, 0 or 1.
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
