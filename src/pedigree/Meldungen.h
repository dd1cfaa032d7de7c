#pragma once
// How the ancestor structures and the inbreeding engine reach the user: texts by message number come
// from the language service, dialogs go through the caller's message service. Both are injected so
// the logic runs without a screen.

#include <QString>
#include <functional>

namespace qv {

enum class MessageKind { Information, Warning, Error };

using TextByNumber = std::function<QString(int)>;
using ShowMessage = std::function<void(MessageKind, const QString&)>;

// The out-of-memory text of the ancestor structures: message 126, a line break, message 127.
inline QString memoryMessage(const TextByNumber& text) {
    return text ? text(126) + QLatin1Char('\n') + text(127) : QString();
}

} // namespace qv
