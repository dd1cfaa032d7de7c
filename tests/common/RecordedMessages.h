#pragma once
// Records the message boxes a test causes instead of showing them; every box is answered with OK.

#include "language/MessageService.h"

#include <QStringList>
#include <QVector>

namespace qv::test {

struct RecordedMessages {
    QVector<MessageService::Request> shown;
    RecordedMessages() {
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            shown << r;
            return int(MessageService::Ok);
        });
    }
    ~RecordedMessages() { MessageService::setPresenter({}); }
    QStringList texts() const {
        QStringList out;
        for (const auto& r : shown)
            out << r.text;
        return out;
    }
};

} // namespace qv::test
