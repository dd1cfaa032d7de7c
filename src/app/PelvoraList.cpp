// The main window's animal list: sort and filter, row colours, double click, typing search, mouse
// wheel; and the recent animals of the menu "Katze".
#include "MainWindowRules.h"
#include "Pelvora.h"
#include "storage/TableNames.h"

#include "controls/Colours.h"
#include "controls/DBGrid.h"
#include "controls/DataSource.h"
#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "settings/SystemInfo.h"
#include "storage/Database.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

using qv::MessageService;

void TPelvora::buildListPane() {
    pShowCats = new QWidget(this);
    pShowCats->setObjectName(QStringLiteral("pShowCats"));
    auto* layout = new QVBoxLayout(pShowCats);
    layout->setContentsMargins(2, 2, 0, 2);
    layout->setSpacing(2);
    DataSourceList = new qv::DataSource(this);
    DataSourceList->setObjectName(QStringLiteral("DataSourceAnzeige"));
    DBGrid1 = new qv::DBGrid(pShowCats);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setIndicator(false);
    DBGrid1->setShowGrid(true);
    DBGrid1->setAlternatingRowColors(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setDataSource(DataSourceList);
    DBGrid1->setColumns({qv::DBGridColumn{QStringLiteral("Name"), QStringLiteral("Name"), 170, true},
                         qv::DBGridColumn{QStringLiteral("Status"), QStringLiteral("Status"), 48, true}});
    DBGrid1->setCellStyleCallback(
        [this](const qv::DBGridRow& row, const qv::DBGridColumn&, qv::DBGridCellStyle& style) {
            if (row.isCurrent()) return;
            const QColor c = rowColour(int(row.id()));
            if (c.isValid()) {
                style.background = c;
                style.foreground = c.lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black);
            }
        });
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    layout->addWidget(DBGrid1);
    pShowCats->setMinimumWidth(160);
}

void TPelvora::reloadList() {
    m_coloursLoaded = false;
    if (DBGrid1->gridModel()) DBGrid1->gridModel()->reload();
}

int TPelvora::listNumber() const {
    if (!TableAnzeige || !TableAnzeige->isOpen()) return 0;
    return int(TableAnzeige->currentId());
}

bool TPelvora::positionList(int number) {
    if (!TableAnzeige || !TableAnzeige->isOpen() || number <= 0) return false;
    return TableAnzeige->gotoId(number);
}

void TPelvora::loadListColours() {
    // Both tables are small beside the register; one read serves every row the list paints until the
    // next change of the database.
    m_topColours.clear();
    m_traitColours.clear();
    m_coloursLoaded = true;
    m_coloursVersion = m_db ? m_db->changeCount() : 0;
    if (!m_db) return;
    try {
        qv::Query top(*m_db, QStringLiteral("SELECT Katze, Farbe FROM %1 ORDER BY Katze, LaufendeNummer")
                                 .arg(qv::tables::topkatze));
        top.open();
        for (const auto& r : top.rows())
            if (!r[0].isNull() && !m_topColours.contains(r[0].toInt()))
                m_topColours.insert(r[0].toInt(), r[1].toInt());
        qv::Query trait(*m_db, QStringLiteral("SELECT km.Katze, m.farbe FROM %1 km "
                                              "JOIN %2 m ON m.LaufendeNummer = km.Merkmal "
                                              "ORDER BY km.Katze, km.LaufendeNummer")
                                   .arg(qv::tables::katzemerkmal, qv::tables::merkmale));
        trait.open();
        for (const auto& r : trait.rows()) {
            const int animal = r[0].toInt();
            if (m_traitColours.contains(animal)) continue;
            // Only the animal's first trait counts; its colour may be empty.
            m_traitColours.insert(animal, r[1].isNull() ? -1 : r[1].toInt());
        }
    } catch (const std::exception&) {
        // Without these tables the list keeps its own colours; the tables' errors were reported
        // when they were opened.
    }
}

int TPelvora::TableTopKatzeLaden(int number) {
    if (!m_coloursLoaded || (m_db && m_db->changeCount() != m_coloursVersion)) loadListColours();
    return m_topColours.value(number, 0);
}

QColor TPelvora::rowColour(int number) {
    if (!m_coloursLoaded || (m_db && m_db->changeCount() != m_coloursVersion)) loadListColours();
    const auto top = m_topColours.constFind(number);
    const auto trait = m_traitColours.constFind(number);
    const bool hasTop = top != m_topColours.constEnd();
    const bool hasTrait = trait != m_traitColours.constEnd() && *trait >= 0;
    if (!hasTop && !hasTrait) return {};
    // With MerkmalvorTop the trait's colour replaces the top-animal colour, otherwise the reverse.
    const bool traitWins = tsysteminfo::instance().MerkmalvorTop ? hasTrait : !hasTop;
    return qv::colourFromNumber(traitWins ? *trait : *top);
}

void TPelvora::DBGrid1DblClick() {
    if (refusedWhileNewAncestor()) return;
    const int num = listNumber();
    if (num <= 0) return;
    qv::AnimalWindow* tier = animalWindow();
    if (!tier) return;
    if (!tier->postInput() || !tier->showAnimal(num)) return;
    tier->refreshPage();
    m_services->announceCurrentAnimal(num);
}

void TPelvora::DBGrid1KeyPress(const QString& text) {
    if (refusedWhileNewAncestor()) return;
    suchName += text;
    try {
        TableAnzeige->findNearest({suchName});
    } catch (const std::exception&) {
        MessageService::showText(qv::MeldungHolen(19) + QStringLiteral("\n") + qv::MeldungHolen(20) +
                                     qv::MeldungHolen(21) + qv::MeldungHolen(22) + qv::MeldungHolen(23),
                                 MessageService::Kind::Information, MessageService::Ok, this);
    }
}

bool TPelvora::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (childWindowClosing(watched, static_cast<QCloseEvent*>(event))) return true;
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (menuMnemonic(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::Resize:
        // The client area changed (the list shown or hidden, the frame resized): the exclusive windows
        // keep filling it.
        if (m_mdi && watched == m_mdi->viewport()) fitExclusiveWindows();
        break;
    default:
        break;
    }
    if (DBGrid1 && watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            DBGrid1Escape();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            DBGrid1DblClick();
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            DBGrid1KeyPress(text);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int dy = wheel->angleDelta().y();
        QWidget* focus = QApplication::focusWidget();
        // A lookup combo box with the focus turns the wheel into the arrow keys, so that the wheel
        // moves its choice like the keys do instead of scrolling whatever lies under the mouse.
        if (focus && focus->inherits("qv::DBLookupComboBox") && dy != 0) {
            QKeyEvent press(QEvent::KeyPress, dy < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(focus, &press);
            return true;
        }
        if (DBGrid1 && watched == DBGrid1->viewport() && DBGrid1->hasFocus() && TableAnzeige &&
            TableAnzeige->isOpen() && dy != 0) {
            if (dy < 0)
                TableAnzeige->next();
            else
                TableAnzeige->prior();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip && !tsysteminfo::instance().hilfe)
        return true; // hints only in the status line
    return QMainWindow::eventFilter(watched, event);
}

bool TPelvora::childWindowClosing(QObject* watched, QCloseEvent* event) {
    // A child window's frame is closed with its window. The frame marks that it is closing before it
    // asks its window; a window that closes itself ("Zurück", "Schließen") closes its frame instead, so
    // that no empty frame stays behind and the window's own checks run once, from the frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        if (sub->mdiArea() != m_mdi || sub->property("qvInClose").toBool()) return false;
        // The frame's close is delivered here, so that activations while the window closes (the list
        // shown again, another window coming to the front) do not run the guard against it.
        sub->setProperty("qvInClose", true);
        sub->setProperty("qvClosing", true);
        ++m_closingWindows;
        QPointer<QMdiSubWindow> frame = sub;
        QCoreApplication::sendEvent(sub, event);
        --m_closingWindows;
        if (frame) {
            frame->setProperty("qvInClose", false);
            frame->setProperty("qvClosing", false);
        }
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    if (!sub || sub->widget() != w || sub->mdiArea() != m_mdi) return false;
    if (sub->property("qvClosing").toBool()) {
        sub->setProperty("qvClosing", false);
        return false;
    }
    event->ignore();
    QPointer<QMdiSubWindow> frame = sub;
    QTimer::singleShot(0, this, [frame] {
        if (frame) frame->close();
    });
    return true;
}

bool TPelvora::menuMnemonic(QKeyEvent* key) {
    // The main menu's letters win in every window: Alt and a menu title's letter opens that menu even
    // when a child window uses the letter too; F10 opens the first menu.
    if (!isActiveWindow() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    QAction* menuAction = nullptr;
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        const QList<QAction*> actions = menuBar()->actions();
        for (QAction* a : actions)
            if (a->isVisible() && a->isEnabled()) {
                menuAction = a;
                break;
            }
    } else if (key->modifiers() == Qt::AltModifier) {
        // A to Z by the key, umlauts and other letters by the text the key gives.
        const QString text =
            key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z ? QString(QChar(key->key())) : key->text();
        const QChar letter = text.size() == 1 && text.at(0).isLetter() ? text.at(0).toLower() : QChar();
        for (QAction* a : menuBar()->actions()) {
            const QString t = a->text();
            const qsizetype amp = t.indexOf(QLatin1Char('&'));
            if (!letter.isNull() && a->isVisible() && amp >= 0 && amp + 1 < t.size() &&
                t.at(amp + 1).toLower() == letter) {
                menuAction = a;
                break;
            }
        }
    }
    if (!menuAction) return false;
    key->accept();
    if (key->type() == QEvent::KeyPress) {
        menuBar()->setActiveAction(menuAction);
        if (QMenu* m = menuAction->menu())
            if (!m->actions().isEmpty()) m->setActiveAction(m->actions().first());
    }
    return true;
}

// --- recent animals ------------------------------------------------------------------------------------

void TPelvora::Load_LastCats() {
    // The settings object read the five values with the settings file; nothing else to do.
}

void TPelvora::SaveLastCats() {
    tsysteminfo::instance().saveLastAnimals();
}

void TPelvora::Create_LastCatsMenues() {
    for (QAction* a : NewItems) {
        MenuAnimal->removeAction(a);
        delete a;
    }
    NewItems.clear();
    const auto& list = tsysteminfo::instance().LastCats;
    QAction* anchor = action(QStringLiteral("LetzteKatzenEnde"));
    for (int i = 0; i < int(list.size()); ++i) {
        if (list[i] == QLatin1String("{}")) continue;
        auto* a = new QAction(list[i], MenuAnimal);
        a->setObjectName(QStringLiteral("LastCat%1").arg(i + 1));
        a->setStatusTip(QStringLiteral("Zuletzt angezeigtes Tier"));
        connect(a, &QAction::triggered, this, [this, i] { LastCatClick(i); });
        MenuAnimal->insertAction(anchor, a);
        NewItems << a;
    }
}

void TPelvora::AktualisiereLastCatsMenues() {
    Create_LastCatsMenues();
}

void TPelvora::onAnimalShown(const QString& name, int number) {
    tsysteminfo& info = tsysteminfo::instance();
    if (!qv::RecentAnimals::add(info.LastCats, name, number)) return;
    AktualisiereLastCatsMenues();
    SaveLastCats();
}

void TPelvora::LastCatClick(int index) {
    if (refusedWhileNewAncestor()) return;
    const auto& list = tsysteminfo::instance().LastCats;
    if (index < 0 || index >= int(list.size())) return;
    const int num = qv::RecentAnimals::numberFrom(list[index]);
    qv::AnimalWindow* tier = animalWindow();
    const bool found = num > 0 && (tier ? tier->showAnimal(num) : positionList(num));
    if (found && tier) positionList(num);
    if (tier) tier->refreshPage();
    if (found) m_services->announceCurrentAnimal(num);
}

void TPelvora::fitExclusiveWindows() {
    const QRect area(QPoint(0, 0), m_mdi->viewport()->size());
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        QWidget* w = sub->widget();
        if (!w || sub->isMinimized() || sub->isMaximized()) continue;
        for (const qv::ExclusiveWindow& f : qv::exclusiveWindows())
            if (w->objectName().compare(f.name, Qt::CaseInsensitive) == 0) {
                sub->setGeometry(area);
                break;
            }
    }
}
