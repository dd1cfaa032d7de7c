#pragma once
// The addresses the address book hands to the desktop: web pages and e-mails. Whatever an address
// record holds only ever becomes part of a web address or of the recipients of an e-mail; it cannot
// name a local program or file, nor add parameters to a mail.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace qv {

// The web address of a homepage text: http and https only; a text without a scheme gets "http://".
// Anything else ("file:", "javascript:", a path such as "C:\x.exe" or "/usr/bin/x") is refused.
std::optional<QUrl> homepageUrl(const QString& text);

// mailto for one recipient, without subject or body. Empty when the address is empty.
QUrl mailUrl(const QString& email);
// mailto for several recipients joined by ";", with an empty subject and the closing greeting and the
// user's own name as body. The recipients are percent-encoded, so "?", "&" or "#" in stored text stay
// part of an address; the query is the program's own, with its values encoded.
QUrl groupMailUrl(const QStringList& addresses, const QString& ownFirstName, const QString& ownNameSource);

// The marked addresses of a group e-mail.
struct GroupMailEntry {
    QString display;
    QString email;
};
struct GroupMail {
    QStringList addresses;    // the e-mails, in the order given
    QStringList withoutEmail; // the display names of entries without one
};
GroupMail collectGroupMail(const QList<GroupMailEntry>& marked);
// The notice shown for a marked address without e-mail.
QString noEmailText(const QString& display);

} // namespace qv
