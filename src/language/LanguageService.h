#pragma once
// The interface language: texts of windows (language table "sprache") and messages (message table
// "sprmel"), both keyed by language base + number. The German rows are the numbers themselves, English
// rows are number + 10000, Dutch rows number + 20000.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

class Database;

// Language bases.
constexpr int BaseGerman = 0;
constexpr int BaseEnglish = 10000;
constexpr int BaseDutch = 20000;

// The base of the current interface language; 0 until the settings are applied.
inline int SprachBasis = BaseGerman;

// One row of the language table.
struct LanguageRow {
    QString fieldName; // caption, text or list item
    QString fieldHelp; // hint; for a window its caption
};

// Holds the rows of both tables in memory once they are opened. The tables are small and read on
// every window creation, so they are read once instead of searched on disk for every control.
class LanguageService {
public:
    static LanguageService& instance();

    // Open the language or message table read-only and keep its rows; a storage error (missing
    // table, older layout) propagates so that the caller can report it, and leaves the table closed.
    void openLanguage(Database& db);
    void openMessages(Database& db);
    // Both tables; returns whether both are open. Failures leave the failing table closed.
    bool open(Database& db);
    void close();
    void closeLanguage();
    void closeMessages();

    bool isLanguageOpen() const { return m_languageOpen; }
    bool isMessagesOpen() const { return m_messagesOpen; }
    // Whether the open tables were read from this database (compared by its file).
    bool isFrom(const Database& db) const;

    // The language table's row of a number (base already added); null when missing or not open.
    const LanguageRow* row(int number) const;
    // The message table's text of a number (base already added); empty when missing or not open.
    std::optional<QString> message(int number) const;

    // Every number held (for completeness checks).
    QList<int> languageNumbers() const { return m_language.keys(); }
    QList<int> messageNumbers() const { return m_messages.keys(); }

private:
    LanguageService() = default;

    QHash<int, LanguageRow> m_language;
    QHash<int, QString> m_messages;
    bool m_languageOpen = false;
    bool m_messagesOpen = false;
    QString m_source; // file of the database the rows were read from
};

// The base chosen by a language name: "englisch" 10000, "hollaendisch" 20000 (without regard to
// case), anything else 0.
int languageBaseFor(const QString& language);

// Message text of number + SprachBasis; empty when the table is not open or the row is missing.
QString MeldungHolen(int number);
// The same into the caller's variable, which is left as it was when there is no text.
void MeldungHolen(int number, QString& text);
// FeldName of number + SprachBasis; empty when missing.
QString SprachText(int number);
// FeldName of number + the base of the given language name (see languageBaseFor).
QString SprachTextFuer(int number, const QString& language);
// The picture files of the tool-bar buttons "new", "search" and "duplicate" for a language base
// (English has pictures with English words; German and Dutch share the German ones).
QStringList toolBarPictureFiles(int base);
// Removes the first "&" (the accelerator mark) of a text.
QString OhneKuerzelzeichen(const QString& text);

} // namespace qv
