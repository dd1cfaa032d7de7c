/*
 * Builds a stay-on-top window whose stacked widget holds three pages: expired medicines,
 * vaccinations due and dewormings due, each filled once from the reminders handed to the
 * constructor. FensterZeigen asks those reminders for the first panel, shows it, centres the
 * window on the primary screen and brings it to the front; it returns false without showing
 * anything when the answer is None. Each OK asks the reminders for the panel after the one in
 * m_panel and closes the window when none follows. Closing also deletes the window.
 */
#include "FormWarnungen.h"

#include "controls/ProgramServices.h"
#include "language/Translator.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using Panel = qv::Reminders::Panel;

namespace {
// The values run on from 5790 in declaration order (TagExpired 5791, TagMedicine 5794, TagOk
// 5797), so inserting a member shifts every later tag.
enum Tag {
    TagForm = 5790,
    TagExpired,
    TagVaccinations,
    TagDewormings,
    TagMedicine,
    TagNext,
    TagAnimal,
    TagOk
};

// Two-digit day and month and a four-digit year, separated by dots; an invalid date leaves the
// cell empty.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
} // namespace

TFormWarnungen::TFormWarnungen(qv::ProgramServices& services, qv::Reminders reminders, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_reminders(std::move(reminders)) {
    setObjectName(QStringLiteral("FormWarnungen"));
    setWindowTitle(QStringLiteral("Warnungen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    Panels = new QStackedWidget(this);
    // Each call adds its page to Panels, so the order of the three calls below fixes the stack
    // indices 0, 1 and 2 that showPanel maps to. dateFirst makes two-cell rows (date, text) and
    // must match a two-entry columns list; otherwise each row has only the text.
    auto page = [this](const QString& heading, int tag, const char* name, QStringList columns,
                       const QList<int>& tags, const QVector<qv::ReminderRow>& rows, bool dateFirst) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* caption = new QLabel(heading, w);
        caption->setObjectName(QLatin1String(name) + QStringLiteral("Titel"));
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        qv::setTag(caption, tag);
        auto* list = new QTreeWidget(w);
        list->setObjectName(QLatin1String(name));
        list->setRootIsDecorated(false);
        list->setHeaderLabels(columns);
        // Column titles follow the interface language through hidden labels of their own.
        for (int i = 0; i < tags.size(); ++i) {
            auto* t = new QLabel(columns[i], w);
            t->hide();
            qv::setTag(t, tags[i]);
            // The name is the list's name plus "Spalte" and the column number, e.g.
            // "ListeImpfungenSpalte1" for "Tier"; the constructor finds the label again by exactly
            // this name.
            t->setObjectName(QLatin1String(name) + QStringLiteral("Spalte%1").arg(i));
        }
        for (const qv::ReminderRow& r : rows)
            new QTreeWidgetItem(list,
                                dateFirst ? QStringList{dateText(r.date), r.text} : QStringList{r.text});
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        l->addWidget(caption);
        l->addWidget(list, 1);
        Panels->addWidget(w);
        return list;
    };
    ListExpired =
        page(QStringLiteral("Achtung, Verfallsdatum überschritten"), TagExpired, "ListeVerfallsdatum",
             {QStringLiteral("Medikament")}, {TagMedicine}, m_reminders.expired, false);
    ListVaccinations = page(QStringLiteral("Fällige Impfungen"), TagVaccinations, "ListeImpfungen",
                            {QStringLiteral("nächste am"), QStringLiteral("Tier")}, {TagNext, TagAnimal},
                            m_reminders.vaccinations, true);
    ListDewormings = page(QStringLiteral("Fällige Wurmkuren"), TagDewormings, "ListeWurmkuren",
                          {QStringLiteral("nächste am"), QStringLiteral("Tier")}, {TagNext, TagAnimal},
                          m_reminders.dewormings, true);

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    qv::setTag(BitBtnOK, TagOk);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(Panels, 1);
    main->addWidget(BitBtnOK, 0, Qt::AlignRight);
    resize(460, 320);
    // Translation runs after every widget, including the hidden column labels, exists, so the loop
    // below reads the translated titles.
    services.translate(this);
    // The list headers take the translated column titles.
    for (QTreeWidget* list : {ListExpired, ListVaccinations, ListDewormings}) {
        QStringList titles;
        for (int i = 0; i < list->columnCount(); ++i)
            if (auto* t = findChild<QLabel*>(list->objectName() + QStringLiteral("Spalte%1").arg(i)))
                titles << t->text();
        list->setHeaderLabels(titles);
    }
}

bool TFormWarnungen::FensterZeigen() {
    const Panel first = m_reminders.first();
    if (first == Panel::None) return false;
    showPanel(first);
    // Moves the window so its centre meets the centre of the screen's available area; without a
    // primary screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    return true;
}

void TFormWarnungen::showPanel(Panel panel) {
    m_panel = panel;
    // Expiry maps to 0, Vaccinations to 1 and any other panel to 2, matching the order in which
    // the constructor added the pages.
    Panels->setCurrentIndex(panel == Panel::Expiry ? 0 : panel == Panel::Vaccinations ? 1 : 2);
}

void TFormWarnungen::BitBtnOKClick() {
    // The next panel is found from m_panel, so showPanel must have run before; None closes the
    // window, and WA_DeleteOnClose then deletes it.
    const Panel next = m_reminders.next(m_panel);
    if (next == Panel::None) {
        close();
        return;
    }
    showPanel(next);
}
