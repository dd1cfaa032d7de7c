#include "NameEntryChecks.h"

#include "PedigreeBoxes.h"

#include "storage/Query.h"
#include "storage/TableNames.h"

namespace qv::nameentry {

namespace {

// A connector word with its blanks. After: the kennel name follows it. Before: the kennel name is the
// text in front, kept up to the connector's position plus `keep` characters.
struct Connector {
    const char* text;
    bool after;
    int keep;
};

// The order decides: longer connectors that contain shorter ones come first, and the first blank is the
// last resort (the first word is the kennel name).
constexpr Connector connectors[] = {
    {" V.D. ", true, 0},    {" V. ", true, 0},      {" D' ", true, 0},      {" O' ", true, 0},
    {" VAN'T ", true, 0},   {" A LA ", true, 0},    {"'", false, 0},        {" A ", false, 2},
    {".", false, 1},        {"`", false, 1},        {" OF ", true, 0},      {" VOM ", true, 0},
    {" VAN DEN ", true, 0}, {" VON DEN ", true, 0}, {" VON DER ", true, 0}, {" VON ", true, 0},
    {" VAN DE ", true, 0},  {" DE LA ", true, 0},   {" DE ", true, 0},      {" FROM ", true, 0},
    {" DU ", true, 0},      {" ON ", true, 0},      {" AUS DEN ", true, 0}, {" AUS ", true, 0},
    {" AV ", true, 0},      {" Z ", true, 0},       {" DEL ", true, 0},     {" ZUR ", true, 0},
    {" DES ", true, 0},     {" FRA ", true, 0},     {" DA ", true, 0},      {" AF ", true, 0},
    {" EX ", true, 0},      {" THE ", true, 0},     {" AUX ", true, 0},     {" IZ ", true, 0},
    {" IT ", true, 0},      {" OK ", true, 0},      {" VAN HET ", true, 0}, {" VAN ", true, 0},
    {" BEIM ", true, 0},    {" AM ", true, 0},      {" ", false, 0},
};
static_assert(std::size(connectors) == 43);

} // namespace

QString kennelFromName(const QString& name, bool keepConnector) {
    for (const Connector& c : connectors) {
        const QString connector = QString::fromUtf8(c.text);
        // Compared letter by letter without regard to case, so positions stay those of the name.
        const qsizetype at = name.indexOf(connector, 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        if (!c.after) return name.left(at + c.keep);
        // The connector's leading blank goes in either case; its word stays when asked for.
        return keepConnector ? name.mid(at + 1) : name.mid(at + connector.size());
    }
    return {};
}

int breederOfKennel(Database& db, const QString& kennel) {
    if (kennel.isEmpty()) return 0;
    Query q(db,
            QStringLiteral("SELECT LaufendeNr FROM %1 WHERE Zwinger = :k ORDER BY Zwinger, Name, LaufendeNr "
                           "LIMIT 1")
                .arg(tables::adr_dat));
    q.bindValue(QStringLiteral("k"), kennel);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

int animalByName(Database& db, const QString& name) {
    if (name.isEmpty()) return 0;
    // Text columns compare without regard to case.
    Query q(db, QStringLiteral("SELECT LaufendeNummer FROM %1 WHERE Name = :n "
                               "ORDER BY Name, GebDatum, LaufendeNummer LIMIT 1")
                    .arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), name);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

int otherWithStudBookNumber(Database& db, const QString& number, int self) {
    if (number.isEmpty()) return 0;
    Query q(db, QStringLiteral(
                    "SELECT LaufendeNummer FROM %1 WHERE Zuchtbuchnummer1 = :z AND LaufendeNummer <> :s "
                    "ORDER BY LaufendeNummer LIMIT 1")
                    .arg(tables::catstamm));
    q.bindValue(QStringLiteral("z"), number);
    q.bindValue(QStringLiteral("s"), self);
    q.open();
    return q.isEmpty() ? 0 : q.value(0).toInt();
}

bool sexFitsParent(QChar parent, const QString& sex) {
    if (parent == QLatin1Char('M')) return sex == QLatin1String("2") || sex == QLatin1String("4");
    if (parent == QLatin1Char('V')) return sex == QLatin1String("1") || sex == QLatin1String("3");
    return true;
}

TakeRefusal checkTake(Database& db, int candidate, QChar parent, int child) {
    if (parent != QLatin1Char('M') && parent != QLatin1Char('V')) return TakeRefusal::None;
    Query q(db, QStringLiteral("SELECT Geschlecht FROM %1 WHERE LaufendeNummer = :n").arg(tables::catstamm));
    q.bindValue(QStringLiteral("n"), candidate);
    q.open();
    if (!sexFitsParent(parent, q.isEmpty() ? QString() : q.value(0).toString())) return TakeRefusal::WrongSex;
    if (pedboxes::wouldBeOwnAncestor(db, child, candidate)) return TakeRefusal::OwnAncestor;
    return TakeRefusal::None;
}

} // namespace qv::nameentry
