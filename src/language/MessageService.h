#pragma once
// The one way the program shows a message box: by message number (text from the message table in
// the current language) or by a text the caller gives. Tests replace the presenter and answer.

#include <QString>
#include <functional>

class QWidget;

namespace qv {

class MessageService {
public:
    enum class Kind { Information, Warning, Error, Confirmation, Plain };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8, Abort = 0x10, Retry = 0x20, Ignore = 0x40 };
    using Buttons = int;

    struct Request {
        Kind kind = Kind::Information;
        QString text;
        QString title;
        Buttons buttons = Ok;
        int number = 0; // the message number, 0 for a given text
    };
    // Shows the request and returns the button pressed.
    using Presenter = std::function<int(const Request&, QWidget* parent)>;

    // Message by number; extra is appended after the table text (as "text" + extra).
    static int show(int number, Kind kind, Buttons buttons = Ok, const QString& extra = {},
                    QWidget* parent = nullptr);
    // Message by text.
    static int showText(const QString& text, Kind kind, Buttons buttons = Ok, QWidget* parent = nullptr);
    // Texts written into the program in German and English: German for German, English for English
    // and, so that Dutch users never see an empty box, English for Dutch as well.
    static QString bilingual(const QString& german, const QString& english);
    // The text of the interface language.
    static QString inLanguage(const QString& german, const QString& english, const QString& dutch);

    static void setPresenter(Presenter p); // empty: the real message boxes
    static Presenter presenter();
};

} // namespace qv
