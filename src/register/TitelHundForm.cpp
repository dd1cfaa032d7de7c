/*
 * Maintains the title table titelbez in a ReferenceWindow with the columns Titel, Kuerzel and
 * Sortierung, ordered by the Sortierung index. Clicking a column title reorders the rows by that
 * column's index. Posting refuses an abbreviation that is already taken. A new row gets its
 * Sortierung from qv::nextNumber, and usageCount counts the animals that hold the current title.
 */
#include "TitelHundForm.h"

#include "ReferenceRules.h"
#include "controls/DBGrid.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "storage/Query.h"
#include "storage/StorageError.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

namespace {
enum Tag { TagForm = 5475, TagTitle, TagAbbreviation, TagOrder };
constexpr int HelpTopic = 117;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("TitelHundForm");
    l.caption = QStringLiteral("Titel");
    l.formTag = TagForm;
    l.table = qv::tables::titelbez;
    l.index = QStringLiteral("Sortierung");
    l.fields = {{QStringLiteral("Titel"), QStringLiteral("&Titel"), TagTitle, 300},
                {QStringLiteral("Kuerzel"), QStringLiteral("&Kürzel"), TagAbbreviation, 120},
                {QStringLiteral("Sortierung"), QStringLiteral("&Sortierung"), TagOrder, 80}};
    l.helpTopic = HelpTopic;
    l.size = QSize(620, 400);
    return l;
}
} // namespace

TTitelHundForm::TTitelHundForm(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    connect(grid(), &qv::DBGrid::titleClick, this, [this](const QString& field, int) { orderBy(field); });
    openTable();
    services.translate(this);
}

void TTitelHundForm::orderBy(const QString& field) {
    // Titel and Kuerzel, in any case, pick their own index; any other column, Sortierung included,
    // orders by Sortierung.
    const QString index =
        field.compare(QStringLiteral("Titel"), Qt::CaseInsensitive) == 0     ? QStringLiteral("Titel")
        : field.compare(QStringLiteral("Kuerzel"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Kuerzel")
                                                                             : QStringLiteral("Sortierung");
    try {
        // When the data source cannot return to browsing, the order stays as it is.
        if (!dataSource()->checkBrowseMode()) return;
        // The current title's LaufendeNummer is kept across the index change and located again, so
        // the cursor stays on the same title. An empty table, or a number of 0, skips the locate.
        const qint64 current =
            table().isEmpty() ? 0 : table().fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt();
        table().setIndexName(index);
        if (current > 0) table().locate(QStringLiteral("LaufendeNummer"), {current});
    } catch (const qv::Abort&) {
    } catch (const std::exception& e) {
        reportError(e, table().tableName());
    }
}

void TTitelHundForm::checkPost(qv::Table& t) {
    const QString abbreviation = t.fieldByName(QStringLiteral("Kuerzel")).asString();
    // A row being inserted passes 0 as its own number, and an edited row passes its
    // LaufendeNummer, together with the abbreviation.
    const qint64 own = t.state() == qv::Table::State::Insert
                           ? 0
                           : t.fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt();
    if (!qv::reference::abbreviationTaken(services().database(), abbreviation, own)) return;
    // The animal window finds a title by its abbreviation; a second one would tie the wrong title.
    services().message(qv::refmsg::DuplicateAbbreviation, qv::MessageService::Kind::Information,
                       qv::MessageService::Ok, QStringLiteral(" ") + abbreviation.trimmed(), this);
    // The Abort stops the post after the message has been shown.
    throw qv::Abort();
}

int TTitelHundForm::usageCount() {
    // Counts each animal once, however many titelhund rows tie it to the current title's number.
    qv::Query q(
        services().database(),
        QStringLiteral("SELECT COUNT(DISTINCT Hund) FROM %1 WHERE Titel = :t").arg(qv::tables::titelhund));
    q.bindValue(QStringLiteral("t"), table().fieldByName(QStringLiteral("LaufendeNummer")).asLargeInt());
    q.open();
    return q.value(0).toInt();
}

void TTitelHundForm::newRow(qv::Table& t) {
    // A new title takes the place after the last one.
    t.fieldByName(QStringLiteral("Sortierung"))
        .setAsInteger(int(
            qv::nextNumber(services().database(), qv::tables::titelbez, QStringLiteral("Sortierung"), 10)));
}
