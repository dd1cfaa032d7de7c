#pragma once
// IniFile: the program's profile files ("Quenvora.ini", "QVUPD.ini", "HTMLQuenvora.ini").
// Every read opens the file, reads and closes it; every write opens it, writes the keys and closes
// it, so two objects on one file never hold stale copies. Sections and keys are matched without
// regard to case; everything a write does not touch (other sections, keys, comments, blank lines,
// line-end style) stays as it was. Files are UTF-8. Booleans are written as "1" and "0".

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The keys of a profile file read once, for readers of many keys (the settings at start): each read
// answers from memory as IniFile's reads answer from the file at the moment the snapshot was taken.
class IniSnapshot {
public:
    explicit IniSnapshot(const QString& path);

    const QString& path() const { return m_path; }
    // Whether the key is present; its value (without surrounding blanks) goes to *value.
    bool find(const QString& section, const QString& key, QString* value = nullptr) const;
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    double readFloat(const QString& section, const QString& key, double def, bool* ok = nullptr) const;
    QDate readDate(const QString& section, const QString& key, const QDate& def = {}) const;
    bool valueExists(const QString& section, const QString& key) const { return find(section, key); }

private:
    QString m_path;
    // Case-folded section -> case-folded key -> value; the first section and key of a name win.
    QHash<QString, QHash<QString, QString>> m_values;
};

class IniFile {
public:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    // A missing file, section or key gives the default. Values are read without surrounding blanks.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Text that is not a whole number gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    // A whole number other than 0 is true; text that is not a number gives the default.
    bool readBool(const QString& section, const QString& key, bool def) const;
    // A decimal with "," or "." as separator. A missing or empty value gives the default with *ok
    // true; a value that is not a number gives the default with *ok false.
    double readFloat(const QString& section, const QString& key, double def, bool* ok = nullptr) const;
    // ISO "yyyy-MM-dd", or the German "dd.MM.yyyy"; anything else gives the default.
    QDate readDate(const QString& section, const QString& key, const QDate& def = {}) const;
    bool valueExists(const QString& section, const QString& key) const;
    bool sectionExists(const QString& section) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;

    // Each write returns false when the file could not be written. Line breaks inside a value are
    // written as blanks: a value can never start a new key or section.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeFloat(const QString& section, const QString& key, double value);
    bool writeDate(const QString& section, const QString& key, const QDate& value);
    // Several keys in one open-write-close.
    bool write(const QList<Entry>& entries);
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

    static std::optional<double> parseDecimal(const QString& text);
    static QString formatDecimal(double value);
    static std::optional<QDate> parseDate(const QString& text);

    // All keys of the file, read with one open-read-close.
    IniSnapshot snapshot() const { return IniSnapshot(m_path); }
    // How many times profile files were opened for reading in this process (tests check that a
    // reader of many keys reads its file once).
    static qint64 fileReads();

private:
    struct Lines;
    Lines load() const;
    friend class IniSnapshot;
    static Lines loadFile(const QString& path);
    bool save(const Lines& lines) const;

    QString m_path;
};

} // namespace qv
