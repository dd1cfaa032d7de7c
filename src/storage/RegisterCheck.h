#pragma once
// What the register file of a data folder is, found without writing a byte to it: missing, in use by
// another program, damaged, a file of some other program, left half-made by an interrupted set-up,
// or ready (possibly only for reading). Start-up and the command line tell the user which, in
// German, English and Dutch.

#include "StorageError.h"

#include <QString>

namespace qv {

struct RegisterStatus {
    enum class Kind { Ready, Missing, Busy, Damaged, Foreign, Unfinished };
    enum class Language { German, English, Dutch };

    Kind kind = Kind::Missing;
    bool readOnly = false; // Ready, but the file or its folder cannot be written
    QString file;
    QString detail; // SQLite's own words or what was found, for the second line of a message

    bool isReady() const { return kind == Kind::Ready; }
    // The message for the user; for a ready register the read-only notice, or empty.
    QString text(Language language) const;
    // German, English and Dutch one after the other (before the settings name the language).
    QString textInAllLanguages() const;
    // The engine code an open reports the state with.
    int engineCode() const;
};

// Raised by Database::open when the file is not a usable register; carries what was found.
class RegisterError : public EngineError {
public:
    explicit RegisterError(const RegisterStatus& status);
    const RegisterStatus& status() const { return m_status; }

private:
    RegisterStatus m_status;
};

namespace registerfile {

// Written into the header of every register this program makes ("QVNR").
constexpr int ApplicationId = 0x51564E52;
// Bookkeeping of the register itself, hidden from the table list.
constexpr const char* StateTable = "qv_state";

// Looks at a register file, read-only. With table given, a sound register without that table counts
// as missing (the start-up's "is there an animal table" test). Waits up to busyTimeoutMs for a
// program that holds the file locked.
RegisterStatus inspect(const QString& file, const QString& table = {}, int busyTimeoutMs = 3000);

} // namespace registerfile

} // namespace qv
