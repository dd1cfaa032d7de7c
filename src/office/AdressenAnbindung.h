#pragma once
// What the address book windows need from the rest of the program, in one place: the main window's
// guard, window fitting and animal list, the desktop for links, help, the calendar and the user's own
// name. The main window fills it once; every member may stay empty (tests, headless runs), and the
// windows then use the plain defaults named at each member.

#include <QDate>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace qv {

class Database;

struct AdressenAnbindung {
    // Brings a child window to the front and keeps exclusive windows apart (CheckFormOpen). Empty: none.
    std::function<void(QWidget* fenster)> nachVorne;
    // Hides (false) or shows (true) the main window's animal list pShowCats. Empty: nothing.
    std::function<void(bool sichtbar)> tierlisteZeigen;
    // Fits the child windows to the main window (FensterAnpassen). Empty: nothing.
    std::function<void()> fensterAnpassen;
    // The client area size of the main window, from which the address book takes its size. Empty:
    // the window keeps its own size.
    std::function<QSize()> clientGroesse;
    // Opens a web or mailto address with the desktop. Empty: QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> adresseOeffnen;
    // Opens a help topic. Empty: nothing.
    std::function<void(int topic)> hilfe;
    // The calendar dialog; the chosen date or nothing on cancel. Empty: a plain calendar dialog.
    std::function<std::optional<QDate>(const QDate& start, QWidget* parent)> kalender;
    // The user's own first name and name (own data). Empty: the first record of the own-data table.
    std::function<QPair<QString, QString>()> eigenerName;

    // The program-wide hooks, set by the main window at start.
    static AdressenAnbindung& programm();

    bool oeffnen(const QUrl& url) const;
    std::optional<QDate> datumWaehlen(const QDate& start, QWidget* parent) const;
    QPair<QString, QString> eigenerVornameName(Database& db) const;
};

} // namespace qv
