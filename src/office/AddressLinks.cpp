#include "AddressLinks.h"

#include <QRegularExpression>

namespace qv {
namespace {

// Recipients go into the path of the mailto address; everything that could end the path or separate
// recipients or parameters is encoded, the separator ";" is added by us only.
QByteArray encodeRecipient(const QString& email) {
    return QUrl::toPercentEncoding(email.trimmed(), QByteArrayLiteral("@!$'()*+,-._~"));
}

} // namespace

std::optional<QUrl> homepageUrl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"));
    QString candidate = t;
    const auto m = schemeRe.match(t);
    // "www.example.de:8080" and "localhost:8080/x" are a host with a port, not a scheme.
    const bool hasScheme = m.hasMatch() && !m.captured(1).contains(u'.') &&
                           !(m.captured(2).size() > 0 && m.captured(2).at(0).isDigit());
    if (hasScheme) {
        const QString scheme = m.captured(1).toLower();
        if (scheme != u"http" && scheme != u"https") return std::nullopt;
    } else {
        if (t.startsWith(u'/') || t.startsWith(u'\\') || t.startsWith(u'.') || t.startsWith(u'~'))
            return std::nullopt; // a path, not a web address
        candidate = QStringLiteral("http://") + t;
    }
    QUrl url(candidate, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") return std::nullopt;
    return url;
}

QUrl mailUrl(const QString& email) {
    if (email.trimmed().isEmpty()) return {};
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(encodeRecipient(email)), QUrl::StrictMode);
}

QUrl groupMailUrl(const QStringList& addresses, const QString& ownFirstName, const QString& ownNameSource) {
    QByteArrayList recipients;
    for (const QString& a : addresses)
        recipients << encodeRecipient(a);
    const QString body = QStringLiteral("\nMit freundlichen Grüßen \n") + ownFirstName + u' ' + ownNameSource;
    const QByteArray encoded = "mailto:" + recipients.join(';') +
                               "?subject=" + QUrl::toPercentEncoding(QStringLiteral(" ")) +
                               "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

GroupMail collectGroupMail(const QList<GroupMailEntry>& marked) {
    GroupMail g;
    for (const auto& e : marked) {
        if (e.email.trimmed().isEmpty())
            g.withoutEmail << e.display;
        else
            g.addresses << e.email.trimmed();
    }
    return g;
}

QString noEmailText(const QString& display) {
    return QStringLiteral("Keine eMail hinterlegt bei: ") + display;
}

} // namespace qv
