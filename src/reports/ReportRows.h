#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

namespace qv {

// The rows a report's detail band runs over. Kept free of the storage layer: a table or query is
// adapted to this by its owner, so the engine can be driven from plain lists in tests.
class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;
    virtual int count() const = 0;
    // The value of a field in a row; an invalid QVariant when the row or the field does not exist.
    virtual QVariant value(int row, const QString& fieldName) const = 0;
};

// Rows held in memory, one map per row. Field names are matched without regard to case, as the
// tables match them.
class ListRowSource : public ReportRowSource {
public:
    ListRowSource() = default;
    explicit ListRowSource(QVector<QVariantMap> rows) : m_rows(std::move(rows)) {}

    void append(const QVariantMap& row) { m_rows.append(row); }
    const QVector<QVariantMap>& rows() const { return m_rows; }

    int count() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& fieldName) const override;

private:
    QVector<QVariantMap> m_rows;
};

// Rows served by two callbacks, for sources that compute their values or walk a cursor.
class CallbackRowSource : public ReportRowSource {
public:
    using CountFn = std::function<int()>;
    using ValueFn = std::function<QVariant(int row, const QString& fieldName)>;

    CallbackRowSource(CountFn count, ValueFn value) : m_count(std::move(count)), m_value(std::move(value)) {}

    int count() const override { return m_count ? m_count() : 0; }
    QVariant value(int row, const QString& fieldName) const override;

private:
    CountFn m_count;
    ValueFn m_value;
};

} // namespace qv
