#pragma once
// GridReplace: searching one field of a table record by record for a text and replacing it, as the search
// and replace dialog of a grid does it.
//
// A record matches when its field holds the search text (both lower-cased when case is ignored). With
// "whole word" an occurrence counts only when it begins the text or follows a blank and ends the text or
// is followed by a blank; every occurrence is looked at, not only the first ("Max" is found in
// "Maxi Max"). A record that already holds the (non-empty) replacement does not match, unless the
// replacement is part of the search text: replace-all then leaves records alone that read "Maximus"
// when "Max" becomes "Maximus". "Ersetzen" replaces the one occurrence found; replace-all replaces every
// counting occurrence of each matching record, each record once.

#include <QString>
#include <functional>

namespace qv {

class Table;

struct ReplaceOptions {
    QString search;
    QString replacement;
    bool ignoreCase = false;
    bool wholeWord = false;
};

class GridReplace {
public:
    enum class Outcome {
        Found,        // the current record matches; the search can go on
        NothingFound, // nothing matched since the search started (message 200)
        EndReached,   // the end after at least one match (message 203)
        AllReplaced,  // replace-all reached the end (messages 210, or 201 and 202 with the count)
        Cancelled,
    };

    // The position (0-based) of the first counting occurrence at or after from, -1 when none.
    static int findIn(const QString& text, const ReplaceOptions& options, int from = 0);
    // Whether the text matches (the replacement rule included), with the position of the occurrence.
    static bool matches(const QString& text, const ReplaceOptions& options, int* position = nullptr);
    // The text with every counting occurrence replaced.
    static QString replaceEvery(const QString& text, const ReplaceOptions& options, int* count = nullptr);

    GridReplace(Table& table, const QString& field);

    void setOptions(const ReplaceOptions& options);
    const ReplaceOptions& options() const { return m_options; }
    // Ends a search under way (any change of the texts or options does).
    void reset();
    bool started() const { return m_started; }
    bool found() const { return m_found; }
    int position() const { return m_position; }
    int replacements() const { return m_count; }

    // "Suchen" / "Weitersuchen": from the first record, or after the current one when a search is under
    // way. The table stays on a found record. cancel is asked before each record.
    Outcome search(const std::function<bool()>& cancel = {});
    // "Ersetzen": replaces the occurrence found and posts the record. False without a match.
    bool replace();
    // "Alle ersetzen": replaces the current match, then every further match up to the end.
    Outcome replaceAll(const std::function<bool()>& cancel = {});

private:
    bool testRecord();
    void replaceCurrent();
    void advance(); // to the next record not yet looked at
    Table& m_table;
    QString m_field;
    ReplaceOptions m_options;
    bool m_started = false;
    bool m_found = false;
    bool m_nothingYet = true;
    bool m_all = false;
    bool m_stay = false; // the current record has not been looked at yet
    int m_position = -1;
    int m_count = 0;
};

} // namespace qv
