#pragma once
// The command line of tembrel: the option table, the value store it fills, the two passes with the
// start-up work between them, the consistency checks and the usage text.
#include "ArgParse.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class EnvironmentSettings;
class SystemMacros;

class TembrelArgParse : public QTx::ArgParse
{
public:
    explicit TembrelArgParse(SystemMacros &macros);
    ~TembrelArgParse() override;

    // Reads the whole command line (program name first); returns only when it is consistent,
    // otherwise ends the program (usage: status 0, errors: status 1).
    void processArguments(const QStringList &arguments);
    [[noreturn]] void printUsage();
    // Reads the command line as processArguments does, but reports, ends and sets up nothing:
    // false when a word is in error.
    bool readQuietly(const QStringList &arguments);
    bool asksForHelp() const { return help || helpTable; }
    // When the command line asked for help ("-help" or "-helpdg", the first of them), gives it and
    // ends the program; returns otherwise.
    void answerHelp();
    // An environment setting's text, the default when it is unset or empty.
    QString settingText(const QString &key, const QString &defaultValue) const;

    QString configuration;
    QString solutionFile;
    QString projectName;
    QString solutionName;
    QString installationDirectory;
    QString rootUserDirectory;
    QString packagesDirectory;
    QString templateName;
    QString templatesFile;
    QString projectType;
    QString lockFile;
    QString solutionConfiguration;
    QStringList files;
    QStringList projectProperties;
    QStringList solutionProperties;
    bool batch = false;
    bool clean = false;
    bool echo = false;
    bool exportBuild = false;
    bool exportParallelBuild = false;
    bool exportProjectNames = false;
    bool show = false;
    bool rebuild = false;
    bool verbose = false;
    bool noStandardError = false;
    bool keepGoing = false;
    bool noUnity = false;
    bool order = false;
    bool host = false;
    bool time = false;
    bool fileParallel = false;
    bool showConfigurations = false;
    QMap<QString, QString> macroDefinitions;
    unsigned threadCount = 0;
    SystemMacros &macros;
    // The program's environment settings, made between the two passes.
    std::unique_ptr<EnvironmentSettings> settings;

protected:
    void argument(const QString &word) override;
    QTextStream &errorStream() override;

private:
    void endOnErrors();
    [[noreturn]] void fail(const QString &message);
    bool help = false;
    bool helpTable = false;
    QString helpTableFile;
};

// Splits "name=value" at the first "="; without one the whole text is the name.
void splitAssignment(const QString &text, QString &name, QString &value);
