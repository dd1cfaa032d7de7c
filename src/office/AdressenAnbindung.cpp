/*
 * Each of the three helpers runs its hook when the main window has set one, and otherwise opens
 * the link on the desktop, shows a plain calendar dialog or reads the own-data table.
 */
#include "AdressenAnbindung.h"

#include "storage/Table.h"

#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace qv {

AdressenAnbindung& AdressenAnbindung::programm() {
    // One instance for the whole program, built on first use; its hooks stay empty until the main
    // window sets them.
    static AdressenAnbindung a;
    return a;
}

bool AdressenAnbindung::oeffnen(const QUrl& url) const {
    // An invalid or empty address reaches neither the hook nor the desktop and counts as not
    // opened.
    if (!url.isValid() || url.isEmpty()) return false;
    return adresseOeffnen ? adresseOeffnen(url) : QDesktopServices::openUrl(url);
}

std::optional<QDate> AdressenAnbindung::datumWaehlen(const QDate& start, QWidget* parent) const {
    if (kalender) return kalender(start, parent);
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("Kalender"));
    auto* cal = new QCalendarWidget(&dlg);
    cal->setGridVisible(true);
    if (start.isValid()) cal->setSelectedDate(start);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Activating a date by double click or Enter accepts the dialog at once, just like OK.
    QObject::connect(cal, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    auto* l = new QVBoxLayout(&dlg);
    l->addWidget(cal);
    l->addWidget(knoepfe);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return cal->selectedDate();
}

QPair<QString, QString> AdressenAnbindung::eigenerVornameName(Database& db) const {
    if (eigenerName) return eigenerName();
    Table t(db, QStringLiteral("eigen"));
    t.setReadOnly(true);
    t.open();
    t.first();
    QPair<QString, QString> r;
    // Without an own-data record the pair stays two empty strings.
    if (!t.eof())
        r = {t.fieldByName(QStringLiteral("Vorname")).asString(),
             t.fieldByName(QStringLiteral("Name")).asString()};
    t.close();
    return r;
}

} // namespace qv
