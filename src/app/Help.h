#pragma once
// Help: the program's help is a folder "Help" of HTML pages below the home folder. Topic N is the
// page "N.html"; a topic without its own page opens the contents page "index.html". Pages open in
// the desktop's browser.

#include <QString>
#include <QUrl>
#include <functional>

namespace qv {

class Help {
public:
    // The help folder of the run (home folder/Help).
    static QString folder();
    // The contents page, whose presence the start checks.
    static QString indexPage();
    static bool available();
    // The page of a topic: its own page when present, else the contents page.
    static QUrl topicUrl(int topic);
    // Opens a topic; false when the help folder has neither page or nothing could open it.
    static bool showTopic(int topic);

    // How a page is opened; tests record instead. Empty: the desktop's browser.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);
};

} // namespace qv
