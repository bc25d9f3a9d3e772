#pragma once
// The compiler driver's command line: registers its options, turns every input word into a
// file of the driver's one project and each option into that project's property values.
#include "ArgParse.h"

class QTextStream;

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

    // The handler operations: properties of the project, or of an element, in configuration "Common".
    // A plain set stores the text unchecked.
    void set(const char *name, const QString &value, ProjectElement *element = nullptr);
    // The element's own value, nothing inherited.
    QString value(const char *name, ProjectElement *element = nullptr) const;
    void setPropertyYes(const char *name);
    void setPropertyNo(const char *name);
    void setPropertyYesNo(const char *name, bool yes);
    // Stores the enumeration entry equal to the text regardless of case; otherwise reports the
    // choices as an option error and leaves the value. False after an error.
    bool setPropertyChoice(const char *name, const QString &text);
    void appendPropertyItem(const char *name, const QString &item);
    // The general list form: the own or the inherited value, the item appended or put in front.
    void addPropertyItem(const char *name, const QString &item, bool ownValueOnly, bool append);
    // Prints the enumeration and ends the driver with status 0.
    [[noreturn]] void listPropertyChoices(const char *name);
    // Counts the error and starts its line with the error prefix; the handler writes the message.
    QTextStream &reportOptionError();

    ARMProjectSystem *system;
    ProjectElement *project;
    ProjectElement *currentFile = nullptr;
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

    // Code-generation, ARM target, link, library and run-time options.
    bool wholeArchive = false;
    bool supplyLibrarySymbols = false;
    // A linker item that ended its option without the value it takes.
    QString pendingLinkerItem;
    // Prints the names on one line and ends the driver with status 0.
    [[noreturn]] static void listChoices(const QStringList &names);
    void optimizationOption(const QString &name, const QString &value);
    void hasOption(const QString &name, const QString &value);
    void machineOption(const QString &name, const QString &value);
    void machineNoOption(const QString &name, const QString &value);
    // A gcc architecture, core or FPU name, extensions after "+" for the first two.
    void architectureOption(const QString &text);
    void coreOption(const QString &text);
    void fpuOption(const QString &text);
    void featureExtensions(const QStringList &extensions);
    void linkerScriptOption(const QString &name, const QString &value);
    void libraryOption(const QString &name, const QString &value);
    void linkerItemsOption(const QString &name, const QString &value);
    void stripOption(const QString &name, const QString &value);
    void noWarnOption(const QString &name, const QString &value);
    void keepOption(const QString &name, const QString &value);
    void printfOption(const QString &name, const QString &value);
    void scanfOption(const QString &name, const QString &value);
    void debugIoOption(const QString &name, const QString &value);
    void linkerSymbolOption(const QString &name, const QString &value);

    // Language, preprocessor, diagnostic and debug options.
    QString precompiledHeaderFileName;
    bool ansi = false;
    bool precompileHeader = false;
    bool nextIsUserIncludeDirectory = false;
    bool nextIsSystemIncludeDirectory = false;
    void fileTypeOption(const QString &name, const QString &argument);
    void languageStandardOption(const QString &name, const QString &argument);
    void featureOption(const QString &name, const QString &argument);
    void negativeFeatureOption(const QString &name, const QString &argument);
    void warningOption(const QString &name, const QString &argument);
    void doubleDashOption(const QString &name, const QString &argument);
    void debugOption(const QString &name, const QString &argument);
    [[noreturn]] void versionOption(const QString &name, const QString &argument);
    void userIncludeDirectoryOption(const QString &name, const QString &argument);
    // "-J" and "-isystem": in front of earlier ones and of the inherited standard directories.
    void systemIncludeDirectoryOption(const QString &name, const QString &argument);
    void noStandardIncludesOption(const QString &name, const QString &argument);
    // "-Wc," and "-Wa,": every comma-separated part is one item, empty parts included.
    void passThroughOption(const QString &name, const QString &argument);

protected:
    void argument(const QString &word) override;
    void unrecognisedOption(const QString &word) override;

private:
    void registerOptions();
    // Counts an error for every input file that the output would overwrite.
    void refuseOutputOverInput(const ProjectElement *parent);
};
