#pragma once
// Help: the program's help is a folder "Help" of HTML pages below the home folder. Topic N is the page
// "N.html"; a topic without its own page opens the contents page "index.html". The services open the pages
// in the desktop's browser.

#include <QString>
#include <QUrl>

namespace qv {

class Help {
public:
    // The help folder of the run (home folder/Help).
    static QString folder();
    // The contents page, whose presence the start checks.
    static QString indexPage();
    static bool available();
    // The page of a topic: its own page when present, else the contents page; empty when neither exists.
    static QUrl topicUrl(int topic);
};

} // namespace qv
