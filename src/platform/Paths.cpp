/*
 * Finds the home and config folders and the program's shipped data folder. For home and config,
 * options win over the program's own variables, which win over XDG defaults. A Paths value is a
 * pair of absolute, cleaned folders, and derived files are joined onto them with '/'. One
 * process-wide value is created lazily by current() from the environment alone, or set by
 * setCurrent(). Command-line options take effect only through fromArguments() followed by
 * setCurrent().
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

#ifndef QV_SOURCE_DATA_DIR
// An empty build-time folder turns off the source-tree fallback in chooseShippedDataDir, since an
// empty sourceDataDir is skipped there.
#define QV_SOURCE_DATA_DIR ""
#endif
#ifndef QV_BUILD_DIR
#define QV_BUILD_DIR ""
#endif

namespace qv {

namespace {

// Empty stays empty instead of becoming the working folder. Relative folders are made absolute
// against the working folder and cleaned, e.g. "a/../b" in /tmp gives /tmp/b.
QString absoluteClean(const QString& dir) {
    if (dir.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

// Reads HOME from the given environment, not the process's, and falls back to Qt's home path when
// it is unset or empty.
QString userHome(const QProcessEnvironment& env) {
    const QString home = env.value(QStringLiteral("HOME"));
    return home.isEmpty() ? QDir::homePath() : home;
}

// XDG base directories must be absolute; a relative value is to be ignored.
QString xdgBase(const QProcessEnvironment& env, const QString& var, const QString& fallbackBelowHome) {
    const QString value = env.value(var);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    // E.g. XDG_DATA_HOME=rel/dir with HOME=/home/u gives /home/u/.local/share.
    return userHome(env) + QLatin1Char('/') + fallbackBelowHome;
}

// Starts at index 1, skipping the program. It accepts "--home dir" and "--home=dir", and the last
// occurrence wins. A bare "--home" as the final argument is ignored, and an empty result means not
// given.
QString optionValue(const QStringList& args, const QString& name) {
    const QString prefix = name + QLatin1Char('=');
    QString found;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size())
            found = args[++i];
        else if (args[i].startsWith(prefix))
            found = args[i].mid(prefix.size());
    }
    return found;
}

// The folder of the running program with links resolved, so that a program started through a link
// still finds the data beside its real location.
QString programDir() {
    // Computed once per process and kept. Without /proc/self/exe it uses Qt's application folder,
    // and before any QCoreApplication exists that first result is empty.
    static const QString dir = [] {
        const QFileInfo self(QStringLiteral("/proc/self/exe"));
        if (self.exists()) return QFileInfo(self.canonicalFilePath()).absolutePath();
        return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    }();
    return dir;
}

bool isInside(const QString& dir, const QString& parent) {
    if (dir.isEmpty() || parent.isEmpty()) return false;
    const QString d = QDir::cleanPath(dir), p = QDir::cleanPath(parent);
    // A slash is added to the parent before the prefix test, so /a/bc does not count as inside
    // /a/b; equal folders count as inside.
    return d == p || d.startsWith(p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'));
}

QString canonicalOrClean(const QString& dir) {
    // A canonical path resolves links but is empty for a folder that does not exist, and the
    // cleaned path is used then.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

std::optional<Paths>& currentSlot() {
    // A function-local static, created on first use, holds the single current value.
    static std::optional<Paths> slot;
    return slot;
}

} // namespace

Paths::Paths(const QString& homeDir, const QString& configDir)
    : m_home(absoluteClean(homeDir)), m_config(absoluteClean(configDir)) {}

// E.g. with no option, no program variable and no XDG_DATA_HOME, and HOME=/home/u, home becomes
// /home/u/.local/share followed by the program's folder name.
Paths Paths::resolve(const QString& homeOption, const QString& configOption, const QProcessEnvironment& env) {
    QString home = homeOption;
    if (home.isEmpty()) home = env.value(QStringLiteral("QUENVORA_HOME"));
    if (home.isEmpty())
        home = xdgBase(env, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share")) +
               QStringLiteral("/Quenvora");

    QString config = configOption;
    if (config.isEmpty()) config = env.value(QStringLiteral("QUENVORA_CONFIG"));
    if (config.isEmpty())
        config = xdgBase(env, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config")) +
                 QStringLiteral("/Quenvora");
    return Paths(home, config);
}

Paths Paths::fromArguments(const QStringList& arguments, const QProcessEnvironment& env) {
    return resolve(optionValue(arguments, QStringLiteral("--home")),
                   optionValue(arguments, QStringLiteral("--config")), env);
}

QString Paths::dataDir() const {
    return inHome(QString::fromLatin1(DataFolderName));
}

QString Paths::settingsFile() const {
    return m_config + QLatin1Char('/') + QLatin1String(SettingsFileName);
}

QString Paths::updateFile() const {
    return m_config + QLatin1Char('/') + QLatin1String(UpdateFileName);
}

QString Paths::inHome(const QString& relative) const {
    // Joined as given, without cleaning.
    return m_home + QLatin1Char('/') + relative;
}

QString Paths::chooseShippedDataDir(const QString& fromEnvironment, const QString& programDir,
                                    const QString& buildDir, const QString& sourceDataDir) {
    // The environment value wins even when the folder does not exist. Next comes the installed
    // share folder beside the program's folder, then the source data folder while the program runs
    // inside the build folder. Last, the installed path is returned even though it is missing, so
    // the later check can name it; without a program folder that result is empty.
    if (!fromEnvironment.isEmpty()) return QDir::cleanPath(fromEnvironment);
    const QString installed =
        programDir.isEmpty() ? QString() : QDir::cleanPath(programDir + QStringLiteral("/../share/quenvora"));
    if (!installed.isEmpty() && QFileInfo(installed).isDir()) return installed;
    if (!sourceDataDir.isEmpty() && isInside(canonicalOrClean(programDir), canonicalOrClean(buildDir)))
        return QDir::cleanPath(sourceDataDir);
    return installed;
}

QString Paths::shippedDataDir() {
    return chooseShippedDataDir(qEnvironmentVariable("QV_DATA_DIR"), programDir(),
                                QString::fromUtf8(QV_BUILD_DIR), QString::fromUtf8(QV_SOURCE_DATA_DIR));
}

QString Paths::missingShippedData(const QString& dir) {
    const QString languageTexts = QDir(dir).filePath(QStringLiteral("language/sprache.tsv"));
    // An empty result means usable. Otherwise it is the expected path of the language file,
    // relative when dir is empty.
    return dir.isEmpty() || !QFileInfo(languageTexts).isFile() ? languageTexts : QString();
}

QString Paths::shippedDataProblem() {
    const QString dir = shippedDataDir();
    const QString missing = missingShippedData(dir);
    if (missing.isEmpty()) return {};
    // An empty folder is shown as the generic share path. The message is fixed text in three
    // languages, since the language file it reports on may itself be missing.
    const QString folder = QDir::toNativeSeparators(dir.isEmpty() ? QStringLiteral("share/quenvora") : dir);
    return QStringLiteral(
               "Der Datenordner des Programms %1 fehlt oder ist unvollständig (%2 nicht gefunden). "
               "(The program's data folder %1 is missing or incomplete (%2 not found).) "
               "(De gegevensmap van het programma %1 ontbreekt of is onvolledig (%2 niet "
               "gevonden).)")
        .arg(folder, QDir::toNativeSeparators(missing));
}

QString Paths::shippedData(const QString& relative) {
    return shippedDataDir() + QLatin1Char('/') + relative;
}

const Paths& Paths::current() {
    auto& slot = currentSlot();
    // The first call resolves from the environment alone, with no command-line options.
    if (!slot) slot = resolve({}, {});
    return *slot;
}

void Paths::setCurrent(const Paths& paths) {
    // Assigns into the same slot, so a reference returned earlier by current() sees the new value.
    currentSlot() = paths;
}

} // namespace qv
