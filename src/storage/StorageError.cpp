/*
 * Builds the storage exceptions: StorageError keeps its message for what() and message(), and
 * EngineError holds entries whose category is code / 256, so 9729 gives 38.
 */
#include "StorageError.h"

namespace qv {

StorageError::StorageError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

EngineError::EngineError(int code, const QString& message, int nativeCode, const QString& nativeMessage)
    : StorageError(message) {
    m_entries.push_back({code, code / 256, nativeCode, message, nativeMessage});
}

static QString firstMessage(const QVector<EngineErrorEntry>& e) {
    return e.isEmpty() ? QString() : e.first().message;
}

EngineError::EngineError(QVector<EngineErrorEntry> entries)
    : StorageError(firstMessage(entries)), m_entries(std::move(entries)) {}

} // namespace qv
