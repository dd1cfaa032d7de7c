#pragma once
// A bar chart of how many result rows carry each trait (or colour), painted directly: one bar per value
// with its name on the left and its count at the bar's end.

#include <QList>
#include <QPair>
#include <QWidget>

class TraitChart : public QWidget {
    Q_OBJECT
public:
    explicit TraitChart(QWidget* parent = nullptr);
    void setCounts(const QList<QPair<QString, int>>& counts);
    const QList<QPair<QString, int>>& counts() const { return m_counts; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPair<QString, int>> m_counts;
};
