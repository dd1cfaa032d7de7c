/*
 * Builds the breeds reference window. The three text fields of the rasse table, ordered by the
 * RasseName index, go to qv::ReferenceWindow through windowLayout. The window adds three radio
 * groups bound to Haarart, Faltohr and Haarlos, each storing "1" or "2". The Delete key clears the
 * field of the group that has focus, and usageCount counts the animals that carry the current
 * breed's RCode. The coat-length and ear groups are built and bound but hidden.
 */
#include "Rassen.h"

#include "ReferenceRules.h"
#include "controls/DBRadioGroup.h"
#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace {
// Each radio group is followed by the numbers of its two items, so the later values are set
// explicitly to skip them. TagCoatLength counts to 5424.
enum Tag {
    TagForm = 5420,
    TagBreed,
    TagShortName,
    TagEnglishName,
    TagCoatLength,      // items 5425, 5426
    TagEars = 5427,     // items 5428, 5429
    TagHairless = 5430, // items 5431, 5432
};
// Help topic number passed on through the window layout.
constexpr int HelpTopic = 110;

// Each field entry gives the field name, its label, its tag and a width.
qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("Rassen");
    l.caption = QStringLiteral("Rassen");
    l.formTag = TagForm;
    l.table = qv::tables::rasse;
    l.index = QStringLiteral("RasseName");
    l.fields = {{QStringLiteral("RName"), QStringLiteral("Rasse"), TagBreed, 220},
                {QStringLiteral("RKurzname"), QStringLiteral("Kurzbez."), TagShortName, 90},
                {QStringLiteral("RNameEng"), QStringLiteral("Rassebez. englisch"), TagEnglishName, 220}};
    l.helpTopic = HelpTopic;
    l.size = QSize(620, 380);
    return l;
}
} // namespace

TRassen::TRassen(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    // Items take the values "1" and "2" in order, in two columns. The filter is put on the group
    // and on each button, so Delete reaches eventFilter wherever the focus sits.
    auto group = [this](const QString& title, int tag, const char* name, const QString& field,
                        const QStringList& items) {
        auto* g = new qv::DBRadioGroup(title, this);
        g->setObjectName(QString::fromLatin1(name));
        qv::setTag(g, tag);
        g->setItems(items);
        g->setValues({QStringLiteral("1"), QStringLiteral("2")});
        g->setColumns(2);
        g->setDataSource(dataSource());
        g->setDataField(field);
        g->installEventFilter(this);
        for (int i = 0; i < items.size(); ++i)
            g->button(i)->installEventFilter(this);
        return g;
    };
    DBRadioGroupHaarart =
        group(QStringLiteral("Haarart"), TagCoatLength, "DBRadioGroupHaarart", QStringLiteral("Haarart"),
              {QStringLiteral("Langhaar"), QStringLiteral("Kurzhaar")});
    DBRadioGroupOhren =
        group(QStringLiteral("Ohren"), TagEars, "DBRadioGroupOhren", QStringLiteral("Faltohr"),
              {QStringLiteral("Normalohr"), QStringLiteral("Faltohr")});
    DBRadioGroupHaarlos =
        group(QStringLiteral("Haarlos"), TagHairless, "DBRadioGroupHaarlos", QStringLiteral("Haarlos"),
              {QStringLiteral("Normalhaar"), QStringLiteral("Haarlos")});
    // The groups go below the rows the base window already built, in column 1.
    const int row = fieldsGrid()->rowCount();
    fieldsGrid()->addWidget(DBRadioGroupHaarart, row, 1);
    fieldsGrid()->addWidget(DBRadioGroupOhren, row + 1, 1);
    fieldsGrid()->addWidget(DBRadioGroupHaarlos, row + 2, 1);
    // Coat length and ears are not kept for dogs.
    DBRadioGroupHaarart->hide();
    DBRadioGroupOhren->hide();
    // The table is opened after every editor is bound to the data source.
    openTable();
    // Runs last, so the translation covers every widget built above.
    services.translate(this);
}

// Uses the RCode of the current breed record.
int TRassen::usageCount() {
    return qv::reference::animalsWithBreed(services().database(),
                                           table().fieldByName(QStringLiteral("RCode")).asLargeInt());
}

// Does nothing without a group, without a bound field, or when editing is refused. Errors go to
// the data source's handler.
void TRassen::clearGroup(qv::DBRadioGroup* group) {
    if (!group || !group->field() || !dataSource()->edit()) return;
    try {
        group->field()->clear();
    } catch (const std::exception& e) {
        dataSource()->handleError(e);
    }
}

// Delete on a group, or on a widget whose parent is that group, clears that group's field and
// consumes the key. Every other event goes to the base window.
bool TRassen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (qv::DBRadioGroup* g : {DBRadioGroupHaarart, DBRadioGroupOhren, DBRadioGroupHaarlos}) {
            if (watched == g || (watched->parent() == g)) {
                clearGroup(g);
                return true;
            }
        }
    }
    return qv::ReferenceWindow::eventFilter(watched, event);
}
