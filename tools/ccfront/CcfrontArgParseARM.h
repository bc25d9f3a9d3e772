#pragma once
// The compiler driver's command line: registers its options, turns every input word into a
// file of the driver's one project and each option into that project's property values.
#include "ArgParse.h"

class ARMProjectSystem;
class ProjectElement;
class PropertyClass;

class CcfrontArgParseARM : public QTx::ArgParse
{
public:
    CcfrontArgParseARM(ARMProjectSystem *system, ProjectElement *project);

    // Parses the words after argument 0; returns only when there was no error.
    void processArguments(const QStringList &arguments);
    [[noreturn]] void printUsage();
    // The options' documentation as a table of the suite's documentation markup.
    [[noreturn]] void writeHelpTable(const QString &fileName);
    void readStandardInput();

    // Properties of the project, or of an element, in configuration "Common".
    void set(const char *name, const QString &value, ProjectElement *element = nullptr);
    QString value(const char *name, ProjectElement *element = nullptr) const;
    void append(const char *name, const QString &item);

    ARMProjectSystem *system;
    ProjectElement *project;
    ProjectElement *currentFile = nullptr;
    QList<ProjectElement *> inputFiles;
    QString standardInputFileName;

    QString outputFileName;
    QString fileType;
    QString dependencyFileName;
    QString invocationName;
    QString packagesDirectory;
    bool compileOnly = false;
    bool debugInformation = false;
    bool verbose = false;
    bool dryRun = false;
    bool noStderr = false;
    bool archive = false;
    bool preprocessOnly = false;
    bool mapFile = false;
    bool userHeaderDependencies = false;
    bool dumpDefines = false;
    bool dependencies = false;
    bool linkStandardLibraries = true;
    bool linkLibGcc = false;
    bool linkLibM = false;
    bool linkLibC = false;
    bool nextIsLinkerScript = false;

protected:
    void argument(const QString &word) override;
    void unrecognisedOption(const QString &word) override;

private:
    void registerOptions();
    // The help entries in the order the usage and the help table list them.
    std::vector<std::pair<QString, QString>> sortedHelpEntries() const;
    void fileTypeOption(const QString &name, const QString &argument);
    void optimization(const QString &name, const QString &argument);
    void debugging(const QString &name, const QString &argument);
    void machine(const QString &name, const QString &argument);
    void library(const QString &name, const QString &argument);
    void linkerScript(const QString &name, const QString &argument);
    void linkerOptions(const QString &name, const QString &argument);
    // An enumeration value named as typed, matched without regard to case.
    bool setChoice(const char *name, const QString &typed);
};
