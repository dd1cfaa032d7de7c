#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#ifndef QV_SOURCE_DATA_DIR
#define QV_SOURCE_DATA_DIR ""
#endif

namespace qv {

namespace {

QString absoluteClean(const QString& dir) {
    if (dir.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString userHome(const QProcessEnvironment& env) {
    const QString home = env.value(QStringLiteral("HOME"));
    return home.isEmpty() ? QDir::homePath() : home;
}

// XDG base directories must be absolute; a relative value is to be ignored.
QString xdgBase(const QProcessEnvironment& env, const QString& var, const QString& fallbackBelowHome) {
    const QString value = env.value(var);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    return userHome(env) + QLatin1Char('/') + fallbackBelowHome;
}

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

std::optional<Paths>& currentSlot() {
    static std::optional<Paths> slot;
    return slot;
}

} // namespace

Paths::Paths(const QString& homeDir, const QString& configDir)
    : m_home(absoluteClean(homeDir)), m_config(absoluteClean(configDir)) {}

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
    return m_home + QLatin1Char('/') + relative;
}

QString Paths::shippedDataDir() {
    const QString fromEnvironment = qEnvironmentVariable("QV_DATA_DIR");
    return fromEnvironment.isEmpty() ? QString::fromUtf8(QV_SOURCE_DATA_DIR) : fromEnvironment;
}

QString Paths::shippedData(const QString& relative) {
    return shippedDataDir() + QLatin1Char('/') + relative;
}

const Paths& Paths::current() {
    auto& slot = currentSlot();
    if (!slot) slot = resolve({}, {});
    return *slot;
}

void Paths::setCurrent(const Paths& paths) {
    currentSlot() = paths;
}

} // namespace qv
