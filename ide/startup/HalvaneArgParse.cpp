#include "HalvaneArgParse.h"

#include <base/core/UserDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <gui/application/InstallationLauncher.h>
#include <gui/actions/Actions.h>

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

HalvaneArgParse::HalvaneArgParse(ErrorRecord &errorLogger) : logger(errorLogger)
{
    addOption("-save-settings-off", NoArgument, member(&HalvaneArgParse::saveSettingsOffOption), QString(), 1);
    addOption("-set-setting", NextWord, member(&HalvaneArgParse::setSettingOption), QString(), 1);
    addOption("-disable-launcher", NoArgument, member(&HalvaneArgParse::disableLauncherOption), QString(), 1);
    addOption("-permit-multiple-corvel-instances", NoArgument,
              member(&HalvaneArgParse::permitMultipleInstancesOption), QString(), 1);
    addOption("-rootuserdir", NextWord, member(&HalvaneArgParse::rootUserDirOption), QString(), 0);
    addOption("-packagesdir", NextWord, member(&HalvaneArgParse::packagesDirOption), QString(), 0);
    addOption("-packagesurl", NextWord, member(&HalvaneArgParse::packagesUrlOption), QString(), 0);
    addOption("-D", NextWord, member(&HalvaneArgParse::defineMacroOption), QString(), 1);
    addOption("-host", &host, QString(), 1);
    addOption("-templatesfile", NextWord, member(&HalvaneArgParse::templatesFileOption), QString(), 1);
    addOption("-enable-crash-test", NoArgument, member(&HalvaneArgParse::enableCrashTestOption), QString(), 1);
    addOption("-disable-crash-handler", NoArgument, member(&HalvaneArgParse::ignoreOption), QString(), 1);
    addOption("-nostyle", &noStyleFlag, QString(), 1);
    addOption("-noload", &noLoadFlag, QString(), 1);
    addOption("-nolsp", &noLspFlag, QString(), 1);
    // The logging options acted in the start-up's own pre-scan; here they only consume their words.
    for (const char *name : {"-log", "-log-flags", "-log-level"})
        addOption(name, NextWord, member(&HalvaneArgParse::ignoreOption), QString(), 1);
    for (const char *name : {"-log-time", "-log-elapsed-time"})
        addOption(name, NoArgument, member(&HalvaneArgParse::ignoreOption), QString(), 1);
    addOption("-initialise-formatting-style-settings", &initialiseFormatting, QString(), 1);
    addOption("-cortexm", &cortexMFlag, QString(), 1);
}

QStringList HalvaneArgParse::filesToOpen() const
{
    QStringList files = packages;
    if (!solution.isEmpty())
        files.append(solution);
    return files + others;
}

void HalvaneArgParse::argument(const QString &word)
{
    const QFileInfo info(QDir::current().absoluteFilePath(word));
    const QString path = info.absoluteFilePath();
    if (!info.exists()) {
        missing.append(path);
        return;
    }
    const QString suffix = info.completeSuffix().toLower();
    if (suffix == QLatin1String("duz") || suffix == QLatin1String("olnproject")) {
        if (solution.isEmpty())
            solution = path;
    } else if (suffix == QLatin1String("duq") || suffix == QLatin1String("olnpackage")) {
        packages.append(path);
    } else {
        others.append(path);
    }
}

QTextStream &HalvaneArgParse::errorStream()
{
    ++logger.errorCount;
    *logger.stream << logger.programName << ": error: ";
    return *logger.stream;
}

void HalvaneArgParse::saveSettingsOffOption(const QString &, const QString &)
{
    save = false;
}

void HalvaneArgParse::setSettingOption(const QString &, const QString &value)
{
    const QStringList parts = value.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (parts.size() == 2)
        settings.append({parts[0], parts[1]});
}

void HalvaneArgParse::disableLauncherOption(const QString &, const QString &)
{
    InstallationLauncher::instance().setEnabled(false);
}

void HalvaneArgParse::permitMultipleInstancesOption(const QString &, const QString &)
{
    permitMultiple = true;
}

void HalvaneArgParse::rootUserDirOption(const QString &, const QString &value)
{
    setRootUserDirectory(value);
}

void HalvaneArgParse::packagesDirOption(const QString &, const QString &value)
{
    packagesDir = value;
}

void HalvaneArgParse::packagesUrlOption(const QString &, const QString &value)
{
    urls.append(value);
}

void HalvaneArgParse::defineMacroOption(const QString &, const QString &value)
{
    const int equals = value.indexOf(QLatin1Char('='));
    if (equals < 0)
        macros.append({value, QString()});
    else
        macros.append({value.left(equals), value.mid(equals + 1)});
}

void HalvaneArgParse::templatesFileOption(const QString &, const QString &value)
{
    templates = value;
}

void HalvaneArgParse::enableCrashTestOption(const QString &, const QString &)
{
    Actions::setCrashTestEnabled(true);
}

void HalvaneArgParse::ignoreOption(const QString &, const QString &)
{
}
