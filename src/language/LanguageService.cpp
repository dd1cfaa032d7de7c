/*
 * Keeps the language and message tables in memory in one program-wide instance and answers lookups
 * by number from hashes. openLanguage and openMessages each clear their table first. They read all
 * rows through a read-only Table and only then publish the hash and the open flag, so a read that
 * throws leaves that table closed and empty. Both record the database file they came from, which
 * isFrom compares. The free functions add SprachBasis, or the base of a named language, to a
 * number before asking the service.
 */
#include "LanguageService.h"
#include "storage/TableNames.h"

#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Table.h"

namespace qv {

LanguageService& LanguageService::instance() {
    // A function-local static, created on first use and shared by the whole program.
    static LanguageService service;
    return service;
}

void LanguageService::openLanguage(Database& db) {
    closeLanguage();
    Table table(db, qv::tables::sprache);
    table.setReadOnly(true);
    table.open();
    Field& number = table.fieldByName(QStringLiteral("Nummer"));
    Field& name = table.fieldByName(QStringLiteral("FeldName"));
    Field& hilfe = table.fieldByName(QStringLiteral("FeldHilfe"));
    QHash<int, LanguageRow> rows;
    // A number found twice keeps the row read last, since insert replaces.
    for (table.first(); !table.eof(); table.next())
        rows.insert(number.asInteger(), LanguageRow{name.asString(), hilfe.asString()});
    table.close();
    m_language = std::move(rows);
    m_languageOpen = true;
    // m_source is shared by both tables, and whichever opened last sets it.
    m_source = db.filePath();
}

void LanguageService::openMessages(Database& db) {
    closeMessages();
    Table table(db, qv::tables::sprmel);
    table.setReadOnly(true);
    table.open();
    Field& number = table.fieldByName(QStringLiteral("Nummer"));
    Field& message = table.fieldByName(QStringLiteral("Meldung"));
    QHash<int, QString> rows;
    for (table.first(); !table.eof(); table.next())
        rows.insert(number.asInteger(), message.asString());
    table.close();
    m_messages = std::move(rows);
    m_messagesOpen = true;
    m_source = db.filePath();
}

// Messages are tried first, then the language table. A failure of one does not keep the other from
// opening. Only std::exception is caught.
bool LanguageService::open(Database& db) {
    try {
        openMessages(db);
    } catch (const std::exception&) {
    }
    try {
        openLanguage(db);
    } catch (const std::exception&) {
    }
    return m_languageOpen && m_messagesOpen;
}

void LanguageService::close() {
    closeLanguage();
    closeMessages();
}

void LanguageService::closeLanguage() {
    m_language.clear();
    m_languageOpen = false;
}

void LanguageService::closeMessages() {
    m_messages.clear();
    m_messagesOpen = false;
}

bool LanguageService::isFrom(const Database& db) const {
    return (m_languageOpen || m_messagesOpen) && m_source == db.filePath();
}

// The pointer points into the hash and stays valid only until the language table is reopened or
// closed.
const LanguageRow* LanguageService::row(int number) const {
    if (!m_languageOpen) return nullptr;
    const auto it = m_language.constFind(number);
    return it == m_language.cend() ? nullptr : &it.value();
}

std::optional<QString> LanguageService::message(int number) const {
    if (!m_messagesOpen) return std::nullopt;
    const auto it = m_messages.constFind(number);
    if (it == m_messages.cend()) return std::nullopt;
    return it.value();
}

// Example: "Englisch" and "ENGLISCH" both give 10000. An empty or unknown name gives the German
// base 0.
int languageBaseFor(const QString& language) {
    const QString s = language.toLower();
    if (s == QLatin1String("englisch")) return BaseEnglish;
    if (s == QLatin1String("hollaendisch")) return BaseDutch;
    return BaseGerman;
}

QString MeldungHolen(int number) {
    QString text;
    MeldungHolen(number, text);
    return text;
}

void MeldungHolen(int number, QString& text) {
    // With SprachBasis 10000, message 12 is looked up as 10012. text is assigned only when that
    // row exists.
    if (auto m = LanguageService::instance().message(SprachBasis + number)) text = *m;
}

QString SprachText(int number) {
    const LanguageRow* z = LanguageService::instance().row(SprachBasis + number);
    return z ? z->fieldName : QString();
}

QString SprachTextFuer(int number, const QString& language) {
    const LanguageRow* z = LanguageService::instance().row(languageBaseFor(language) + number);
    return z ? z->fieldName : QString();
}

QStringList toolBarPictureFiles(int base) {
    if (base == BaseEnglish)
        return {QStringLiteral("TATZENEW.BMP"), QStringLiteral("TATZESEARCH.BMP"),
                QStringLiteral("TATZECOPY.BMP")};
    return {QStringLiteral("TATZEN.BMP"), QStringLiteral("TATZES.BMP"), QStringLiteral("TATZEKOPIE.BMP")};
}

// Example: "&Datei" gives "Datei", and "A&&B" gives "A&B", since only the first mark is removed.
QString OhneKuerzelzeichen(const QString& text) {
    QString s = text;
    const qsizetype pos = s.indexOf(u'&');
    if (pos >= 0) s.remove(pos, 1);
    return s;
}

} // namespace qv
