#include "LanguageService.h"
#include "storage/TableNames.h"

#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Table.h"

namespace qv {

LanguageService& LanguageService::instance() {
    static LanguageService service;
    return service;
}

void LanguageService::openSprache(Database& db) {
    closeSprache();
    Table table(db, qv::tables::sprache);
    table.setReadOnly(true);
    table.open();
    Field& nummer = table.fieldByName(QStringLiteral("Nummer"));
    Field& name = table.fieldByName(QStringLiteral("FeldName"));
    Field& hilfe = table.fieldByName(QStringLiteral("FeldHilfe"));
    QHash<int, SpracheZeile> rows;
    for (table.first(); !table.eof(); table.next())
        rows.insert(nummer.asInteger(), SpracheZeile{name.asString(), hilfe.asString()});
    table.close();
    m_sprache = std::move(rows);
    m_spracheOpen = true;
    m_source = db.filePath();
}

void LanguageService::openMeldungen(Database& db) {
    closeMeldungen();
    Table table(db, qv::tables::sprmel);
    table.setReadOnly(true);
    table.open();
    Field& nummer = table.fieldByName(QStringLiteral("Nummer"));
    Field& meldung = table.fieldByName(QStringLiteral("Meldung"));
    QHash<int, QString> rows;
    for (table.first(); !table.eof(); table.next())
        rows.insert(nummer.asInteger(), meldung.asString());
    table.close();
    m_meldungen = std::move(rows);
    m_meldungenOpen = true;
    m_source = db.filePath();
}

bool LanguageService::open(Database& db) {
    try {
        openMeldungen(db);
    } catch (const std::exception&) {
    }
    try {
        openSprache(db);
    } catch (const std::exception&) {
    }
    return m_spracheOpen && m_meldungenOpen;
}

void LanguageService::close() {
    closeSprache();
    closeMeldungen();
}

void LanguageService::closeSprache() {
    m_sprache.clear();
    m_spracheOpen = false;
}

void LanguageService::closeMeldungen() {
    m_meldungen.clear();
    m_meldungenOpen = false;
}

bool LanguageService::isFrom(const Database& db) const {
    return (m_spracheOpen || m_meldungenOpen) && m_source == db.filePath();
}

const SpracheZeile* LanguageService::zeile(int nummer) const {
    if (!m_spracheOpen) return nullptr;
    const auto it = m_sprache.constFind(nummer);
    return it == m_sprache.cend() ? nullptr : &it.value();
}

std::optional<QString> LanguageService::meldung(int nummer) const {
    if (!m_meldungenOpen) return std::nullopt;
    const auto it = m_meldungen.constFind(nummer);
    if (it == m_meldungen.cend()) return std::nullopt;
    return it.value();
}

int sprachBasisFuer(const QString& sprache) {
    const QString s = sprache.toLower();
    if (s == QLatin1String("englisch")) return BasisEnglisch;
    if (s == QLatin1String("hollaendisch")) return BasisHollaendisch;
    return BasisDeutsch;
}

QString MeldungHolen(int nummer) {
    QString text;
    MeldungHolen(nummer, text);
    return text;
}

void MeldungHolen(int nummer, QString& text) {
    if (auto m = LanguageService::instance().meldung(SprachBasis + nummer)) text = *m;
}

QString SprachText(int nummer) {
    const SpracheZeile* z = LanguageService::instance().zeile(SprachBasis + nummer);
    return z ? z->feldName : QString();
}

QString SprachTextFuer(int nummer, const QString& sprache) {
    const SpracheZeile* z = LanguageService::instance().zeile(sprachBasisFuer(sprache) + nummer);
    return z ? z->feldName : QString();
}

QStringList toolBarPictureFiles(int base) {
    if (base == BasisEnglisch)
        return {QStringLiteral("TATZENEW.BMP"), QStringLiteral("TATZESEARCH.BMP"),
                QStringLiteral("TATZECOPY.BMP")};
    return {QStringLiteral("TATZEN.BMP"), QStringLiteral("TATZES.BMP"), QStringLiteral("TATZEKOPIE.BMP")};
}

QString OhneKuerzelzeichen(const QString& text) {
    QString s = text;
    const qsizetype pos = s.indexOf(u'&');
    if (pos >= 0) s.remove(pos, 1);
    return s;
}

} // namespace qv
