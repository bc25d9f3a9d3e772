#pragma once
// The IDE's command line: the option table of both start-up passes and what the words ask for
// (settings, directories, package servers, macros, switches, the solution and the files to open),
// which the start-up reads and acts on.
#include <base/qtx/ArgParse.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class ErrorRecord;

class HalvaneArgParse : public QTx::ArgParse
{
public:
    using Pairs = QList<QPair<QString, QString>>;

    // The error logger collects the messages of both passes and counts them.
    explicit HalvaneArgParse(ErrorRecord &errorLogger);

    // The package files, then the solution, then the other files, in command-line order.
    QStringList filesToOpen() const;

    const Pairs &settingsToApply() const { return settings; }
    const QString &templatesFile() const { return templates; }
    const QString &packagesDirectory() const { return packagesDir; }
    const QString &solutionFile() const { return solution; }
    const QStringList &packageFiles() const { return packages; }
    const QStringList &otherFiles() const { return others; }
    const QStringList &packagesUrls() const { return urls; }
    // Positional words naming nothing on disk, which the start-up reports.
    const QStringList &missingFiles() const { return missing; }
    bool hostMode() const { return host; }
    bool saveSettings() const { return save; }
    bool permitMultipleInstances() const { return permitMultiple; }
    bool noStyle() const { return noStyleFlag; }
    bool noLoad() const { return noLoadFlag; }
    bool noLsp() const { return noLspFlag; }
    bool cortexM() const { return cortexMFlag; }
    bool initialiseFormattingStyle() const { return initialiseFormatting; }
    const Pairs &macroDefinitions() const { return macros; }

protected:
    void argument(const QString &word) override;
    QTextStream &errorStream() override;

private:
    void saveSettingsOffOption(const QString &name, const QString &value);
    void setSettingOption(const QString &name, const QString &value);
    void disableLauncherOption(const QString &name, const QString &value);
    void permitMultipleInstancesOption(const QString &name, const QString &value);
    void rootUserDirOption(const QString &name, const QString &value);
    void packagesDirOption(const QString &name, const QString &value);
    void packagesUrlOption(const QString &name, const QString &value);
    void defineMacroOption(const QString &name, const QString &value);
    void templatesFileOption(const QString &name, const QString &value);
    void enableCrashTestOption(const QString &name, const QString &value);
    void ignoreOption(const QString &name, const QString &value);

    ErrorRecord &logger;
    Pairs settings;
    QString templates;
    QString packagesDir;
    QString solution;
    QStringList packages;
    QStringList others;
    QStringList urls;
    QStringList missing;
    bool host = false;
    bool save = true;
    bool permitMultiple = false;
    bool noStyleFlag = false;
    bool noLoadFlag = false;
    bool noLspFlag = false;
    bool cortexMFlag = false;
    bool initialiseFormatting = false;
    Pairs macros;
};
