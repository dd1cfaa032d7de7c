#pragma once
// While a search runs: the busy cursor, and the given controls disabled (those that were enabled), so
// that nothing but stopping the search can be done in the window meanwhile. Everything is restored when
// the object goes.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

namespace qv {

class SearchRunning {
public:
    explicit SearchRunning(std::initializer_list<QWidget*> controls) {
        for (QWidget* w : controls)
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                m_disabled << w;
            }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~SearchRunning() {
        QApplication::restoreOverrideCursor();
        for (const QPointer<QWidget>& w : m_disabled)
            if (w) w->setEnabled(true);
    }
    SearchRunning(const SearchRunning&) = delete;
    SearchRunning& operator=(const SearchRunning&) = delete;

private:
    QList<QPointer<QWidget>> m_disabled;
};

} // namespace qv
