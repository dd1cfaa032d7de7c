#pragma once
// The one main of the Qt Test binaries: a test file registers its test classes with QV_QTEST(Class) and
// links qtest_main.cpp, which makes the application (offscreen unless a platform is set) and runs them
// in the order of registration.

#include <QObject>
#include <functional>
#include <memory>

namespace qv::test {

using QtTestFactory = std::function<std::unique_ptr<QObject>()>;
int registerQtTest(QtTestFactory factory);

} // namespace qv::test

#define QV_QTEST(Class)                                                                                      \
    static const int qvRegistered##Class =                                                                   \
        ::qv::test::registerQtTest([] { return std::make_unique<Class>(); });
