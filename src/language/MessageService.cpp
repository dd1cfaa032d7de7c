/*
 * Builds a Request from a message number or a given text and hands it to a presenter. The
 * presenter is a replaceable std::function kept in a function-local static, or, while that is
 * empty, a QMessageBox. show fetches the text through MeldungHolen in the current SprachBasis and
 * appends the extra text. titleFor and iconFor derive caption and icon from the kind. The box
 * turns the button bitmask into Qt standard buttons and maps the pressed one back, so callers
 * compare results with MessageService::Button values.
 */
#include "MessageService.h"

#include "LanguageService.h"
#include "Translator.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qv {

namespace {

// Empty until setPresenter is given a function; every call in the process shares it.
MessageService::Presenter& customPresenter() {
    static MessageService::Presenter presenter;
    return presenter;
}

// Dialog captions by kind, in the interface language.
QString titleFor(MessageService::Kind kind) {
    // Information reads the same in German and English, so only Dutch differs there.
    const bool english = SprachBasis == BaseEnglish;
    const bool dutch = SprachBasis == BaseDutch;
    switch (kind) {
    case MessageService::Kind::Information:
        return dutch ? QStringLiteral("Informatie") : QStringLiteral("Information");
    case MessageService::Kind::Warning:
        return english ? QStringLiteral("Warning")
               : dutch ? QStringLiteral("Waarschuwing")
                       : QStringLiteral("Warnung");
    case MessageService::Kind::Error:
        return english ? QStringLiteral("Error") : dutch ? QStringLiteral("Fout") : QStringLiteral("Fehler");
    case MessageService::Kind::Confirmation:
        return english ? QStringLiteral("Confirm")
               : dutch ? QStringLiteral("Bevestigen")
                       : QStringLiteral("Bestätigen");
    case MessageService::Kind::Plain:
        break;
    }
    // Plain has no caption of its own and takes the application's display name.
    return QGuiApplication::applicationDisplayName();
}

QMessageBox::Icon iconFor(MessageService::Kind kind) {
    switch (kind) {
    case MessageService::Kind::Information:
        return QMessageBox::Information;
    case MessageService::Kind::Warning:
        return QMessageBox::Warning;
    case MessageService::Kind::Error:
        return QMessageBox::Critical;
    case MessageService::Kind::Confirmation:
        return QMessageBox::Question;
    case MessageService::Kind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    MessageService::Button ours;
    QMessageBox::StandardButton qt;
};
// One table serves both directions: request bits become Qt buttons before showing, and Qt's return
// value becomes our bit afterwards.
constexpr ButtonMap kButtons[] = {
    {MessageService::Yes, QMessageBox::Yes},       {MessageService::No, QMessageBox::No},
    {MessageService::Ok, QMessageBox::Ok},         {MessageService::Cancel, QMessageBox::Cancel},
    {MessageService::Abort, QMessageBox::Abort},   {MessageService::Retry, QMessageBox::Retry},
    {MessageService::Ignore, QMessageBox::Ignore},
};

int showBox(const MessageService::Request& request, QWidget* parent) {
    // The standard buttons read "Ja", "Nein", "Abbrechen" in German and follow the other languages.
    ensureQtTranslations(SprachBasis);
    QMessageBox box(iconFor(request.kind), request.title, request.text, QMessageBox::NoButton, parent);
    QMessageBox::StandardButtons buttons;
    for (const ButtonMap& b : kButtons)
        if (request.buttons & b.ours) buttons |= b.qt;
    // A request with no known bit set still gets an Ok button, so the box can always be left by a
    // button.
    if (!buttons) buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    // A question blocks the program until it is answered: it never hides behind a window that stays on
    // top (the reminders shown at the start).
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // exec returns the StandardButton value of the standard button pressed.
    const int pressed = box.exec();
    for (const ButtonMap& b : kButtons)
        if (pressed == b.qt) return b.ours;
    // Closed without a button: the answer that declines.
    for (MessageService::Button b : {MessageService::Cancel, MessageService::No, MessageService::Ok})
        if (request.buttons & b) return b;
    // Example: Yes|No closed without a button gives No, and Ok|Cancel gives Cancel. When none of
    // the three was requested, Cancel is returned anyway.
    return MessageService::Cancel;
}

int present(const MessageService::Request& request, QWidget* parent) {
    // A custom presenter takes every request, with its title, and its return value is passed on
    // unchanged.
    if (customPresenter()) return customPresenter()(request, parent);
    return showBox(request, parent);
}

} // namespace

int MessageService::show(int number, Kind kind, Buttons buttons, const QString& extra, QWidget* parent) {
    Request request;
    request.kind = kind;
    // A missing message row leaves the table part empty, so only extra is shown.
    request.text = MeldungHolen(number) + extra;
    request.title = titleFor(kind);
    request.buttons = buttons;
    // The number is kept for presenters; showText leaves it 0.
    request.number = number;
    return present(request, parent);
}

int MessageService::showText(const QString& text, Kind kind, Buttons buttons, QWidget* parent) {
    Request request;
    request.kind = kind;
    request.text = text;
    request.title = titleFor(kind);
    request.buttons = buttons;
    return present(request, parent);
}

QString MessageService::bilingual(const QString& german, const QString& english) {
    // Every base other than German, Dutch included, gets the English text.
    return SprachBasis == BaseGerman ? german : english;
}

QString MessageService::inLanguage(const QString& german, const QString& english, const QString& dutch) {
    return SprachBasis == BaseEnglish ? english : SprachBasis == BaseDutch ? dutch : german;
}

void MessageService::setPresenter(Presenter p) {
    customPresenter() = std::move(p);
}

MessageService::Presenter MessageService::presenter() {
    return customPresenter();
}

} // namespace qv
