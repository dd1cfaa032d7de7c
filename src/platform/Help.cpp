/*
 * All paths are derived on each call from the current home folder. topicUrl tries "N.html", then
 * "index.html", then returns an empty URL.
 */
#include "Help.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

QString Help::folder() {
    return Paths::current().inHome(QStringLiteral("Help"));
}

QString Help::indexPage() {
    return QDir(folder()).filePath(QStringLiteral("index.html"));
}

bool Help::available() {
    return QFileInfo::exists(indexPage());
}

QUrl Help::topicUrl(int topic) {
    const QString own = QDir(folder()).filePath(QStringLiteral("%1.html").arg(topic));
    if (QFileInfo::exists(own)) return QUrl::fromLocalFile(own);
    if (QFileInfo::exists(indexPage())) return QUrl::fromLocalFile(indexPage());
    return {};
}

} // namespace qv
