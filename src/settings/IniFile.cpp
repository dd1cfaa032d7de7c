/*
 * Reads and edits INI text files while keeping their layout. Lookups parse the file into an
 * IniSnapshot, a case-folded hash in which the first section of a name and the first key in it
 * win. Edits load the whole file as lines, change or add single lines, and save them back through
 * QSaveFile with the original byte-order mark and line ending. Section and key names match
 * regardless of case throughout.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <atomic>
#include <cmath>

namespace qv {

// Holds a file as lines without their endings, plus what save needs to write it back in the same
// form: CRLF endings and a leading UTF-8 byte-order mark.
struct IniFile::Lines {
    QStringList lines;
    bool crlf = false;
    bool bom = false;
};

namespace {

// Text after the closing bracket is ignored, so "[Main] ; note" names Main and "[ x ]" names x; an
// opening bracket without a closing one is not a header.
bool headerName(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool isComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The value is the rest of the trimmed line, neither unquoted nor stripped of trailing comments.
// For example, "k = v" gives k and v, while "=v" has no key and is no entry.
bool keyValue(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t)) return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    *key = t.left(eq).trimmed();
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

// Counts every load attempt, including files that could not be opened; it is atomic so counts from
// several threads stay exact.
std::atomic<qint64> g_fileReads{0};

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// [begin, end) of the first section of that name; begin is the header line; -1 when missing.
std::pair<int, int> sectionRange(const QStringList& lines, const QString& section) {
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!headerName(lines[i], &name)) continue;
        // Example: for section A in ["[A]", "x=1", "", "[B]"] the range is {0, 3}. The last
        // section runs to the end of the file, and a later section of the same name is never
        // reached.
        if (begin >= 0) return {begin, i};
        if (same(name, section)) begin = i;
    }
    return {begin, begin >= 0 ? int(lines.size()) : -1};
}

int keyLine(const QStringList& lines, std::pair<int, int> range, const QString& key) {
    if (range.first < 0) return -1;
    for (int i = range.first + 1; i < range.second; ++i) {
        QString k;
        if (keyValue(lines[i], &k, nullptr) && same(k, key)) return i;
    }
    return -1;
}

// Line breaks become spaces so a value stays on its own line and cannot start another entry or
// header; "a\r\nb" gives "a b".
QString oneLine(QString value) {
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

void setValue(QStringList& lines, const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + oneLine(value);
    const auto range = sectionRange(lines, section);
    // A missing section is appended at the end, after a blank separator unless the file is empty
    // or already ends with a blank line.
    if (range.first < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(line);
        return;
    }
    const int existing = keyLine(lines, range, key);
    if (existing >= 0) {
        lines[existing] = line;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    int at = range.second;
    // Example: adding y to A in ["[A]", "x=1", "", "[B]"] moves at from 3 to 2, which gives
    // ["[A]", "x=1", "y=…", "", "[B]"]. The loop never passes the header, so an empty section gets
    // the key right after it.
    while (at - 1 > range.first && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, line);
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const {
    return QFileInfo(m_path).isFile();
}

qint64 IniFile::fileReads() {
    return g_fileReads.load();
}

IniFile::Lines IniFile::load() const {
    return loadFile(m_path);
}

IniFile::Lines IniFile::loadFile(const QString& path) {
    Lines result;
    QFile file(path);
    ++g_fileReads;
    // A missing or unreadable file reads as empty, with LF endings and no BOM, so a first write
    // creates it in that form.
    if (!file.open(QIODevice::ReadOnly)) return result;
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.bom = true;
        bytes.remove(0, 3);
    }
    // One CRLF anywhere makes save write CRLF on every line; lone CRs stay inside the lines.
    result.crlf = bytes.contains("\r\n");
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.lines = text.split(QLatin1Char('\n'));
    // The final line break does not start another line.
    if (!result.lines.isEmpty() && result.lines.last().isEmpty()) result.lines.removeLast();
    return result;
}

bool IniFile::save(const Lines& content) const {
    // The directory is created first. QSaveFile writes to a temporary file and commit replaces the
    // target only when everything succeeded, so a failed save leaves the old file as it was.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString eol = content.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QByteArray bytes;
    if (content.bom) bytes = "\xEF\xBB\xBF";
    // Every line, the last included, ends with eol; this matches loadFile dropping the final empty
    // line, so a load and save round trip keeps the file's content.
    for (const QString& line : content.lines)
        bytes += (line + eol).toUtf8();
    file.write(bytes);
    return file.commit();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return snapshot().readString(section, key, def);
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return snapshot().find(section, key);
}

bool IniFile::sectionExists(const QString& section) const {
    // Structure queries work on the raw lines, so sectionNames lists every header, repeated ones
    // included.
    return sectionRange(load().lines, section).first >= 0;
}

QStringList IniFile::sectionNames() const {
    QStringList names;
    for (const QString& line : load().lines) {
        QString name;
        if (headerName(line, &name)) names << name;
    }
    return names;
}

QStringList IniFile::keyNames(const QString& section) const {
    const Lines content = load();
    const auto range = sectionRange(content.lines, section);
    QStringList names;
    // The range.first check in the loop condition makes a missing section yield no names; keys
    // come back as spelled in the file.
    for (int i = range.first + 1; range.first >= 0 && i < range.second; ++i) {
        QString k;
        if (keyValue(content.lines[i], &k, nullptr)) names << k;
    }
    return names;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    return snapshot().readInteger(section, key, def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return snapshot().readBool(section, key, def);
}

double IniFile::readFloat(const QString& section, const QString& key, double def, bool* ok) const {
    return snapshot().readFloat(section, key, def, ok);
}

QDate IniFile::readDate(const QString& section, const QString& key, const QDate& def) const {
    return snapshot().readDate(section, key, def);
}

// --- the snapshot ------------------------------------------------------------------------------------

IniSnapshot::IniSnapshot(const QString& path) : m_path(path) {
    const IniFile::Lines content = IniFile::loadFile(path);
    QSet<QString> seen;
    QHash<QString, QString>* current = nullptr; // null before the first header and in repeated sections
    for (const QString& line : content.lines) {
        QString name;
        if (headerName(line, &name)) {
            const QString folded = name.toCaseFolded();
            current = nullptr;
            // A repeated section is skipped whole rather than merged, matching the edits, which
            // only touch the first section of a name.
            if (!seen.contains(folded)) {
                seen.insert(folded);
                current = &m_values[folded];
            }
            continue;
        }
        QString key, value;
        if (current && keyValue(line, &key, &value)) {
            const QString folded = key.toCaseFolded();
            // A repeated key keeps its first value, the same line keyLine would edit.
            if (!current->contains(folded)) current->insert(folded, value);
        }
    }
}

bool IniSnapshot::find(const QString& section, const QString& key, QString* value) const {
    const auto s = m_values.constFind(section.toCaseFolded());
    if (s == m_values.constEnd()) return false;
    const auto k = s->constFind(key.toCaseFolded());
    if (k == s->constEnd()) return false;
    if (value) *value = k.value();
    return true;
}

QString IniSnapshot::readString(const QString& section, const QString& key, const QString& def) const {
    QString value;
    return find(section, key, &value) ? value : def;
}

int IniSnapshot::readInteger(const QString& section, const QString& key, int def) const {
    bool ok = false;
    // Text that toInt cannot read, such as "1.5" or "yes", gives def.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : def;
}

bool IniSnapshot::readBool(const QString& section, const QString& key, bool def) const {
    // Any integer other than 0 is true; text such as "true" is not an integer and gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniSnapshot::readFloat(const QString& section, const QString& key, double def, bool* ok) const {
    const QString text = readString(section, key);
    // ok stays true for empty text and turns false only for non-empty text that parseDecimal
    // refuses.
    if (ok) *ok = true;
    if (text.isEmpty()) return def;
    if (const auto value = IniFile::parseDecimal(text)) return *value;
    if (ok) *ok = false;
    return def;
}

QDate IniSnapshot::readDate(const QString& section, const QString& key, const QDate& def) const {
    const auto value = IniFile::parseDate(readString(section, key));
    return value ? *value : def;
}

// --- writing -----------------------------------------------------------------------------------------

bool IniFile::write(const QList<Entry>& entries) {
    // All entries share one load and one save, so a batch writes the file once.
    Lines content = load();
    for (const Entry& e : entries)
        setValue(content.lines, e.section, e.key, e.value);
    return save(content);
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    return write({{section, key, value}});
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString& section, const QString& key, double value) {
    return writeString(section, key, formatDecimal(value));
}

bool IniFile::writeDate(const QString& section, const QString& key, const QDate& value) {
    // An invalid date is written as an empty value, which readDate turns back into its default.
    return writeString(section, key, value.isValid() ? value.toString(Qt::ISODate) : QString());
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    Lines content = load();
    const int at = keyLine(content.lines, sectionRange(content.lines, section), key);
    // Nothing to delete counts as success and leaves the file unwritten, so a missing file is not
    // created.
    if (at < 0) return true;
    content.lines.removeAt(at);
    return save(content);
}

bool IniFile::eraseSection(const QString& section) {
    Lines content = load();
    const auto range = sectionRange(content.lines, section);
    if (range.first < 0) return true;
    // Removes the header and every line up to the next header, including the blank lines before
    // it.
    content.lines.remove(range.first, range.second - range.first);
    return save(content);
}

std::optional<double> IniFile::parseDecimal(const QString& text) {
    QString t = text.trimmed();
    // One separator only: "7,5" and "7.5" are both seven and a half; "1.234,5" is refused rather
    // than guessed at.
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) return std::nullopt;
    // With a single separator, "1,234" reads as 1.234.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString IniFile::formatDecimal(double value) {
    // Fifteen significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20", both of which
    // parseDecimal reads back.
    return QString::number(value, 'g', 15);
}

std::optional<QDate> IniFile::parseDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QDate date = QDate::fromString(t, Qt::ISODate);
    // The ISO form is tried first, then day.month.year with two-digit day and month, then with
    // unpadded ones.
    if (!date.isValid()) date = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid()) date = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace qv
