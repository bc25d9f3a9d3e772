#pragma once
// A builder that writes the build down instead of running it: as a POSIX shell script (a "cd" line
// when the directory changes, one line per command, the files the steps write and remove) or as
// the rules of a makefile. Every word is quoted for the shell that runs it, and for make too in a
// makefile, so the text runs exactly the commands the build would, whatever the names hold.
#include "Builder.h"
#include "Idler.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DiagnosticParser;
class ProjectElement;
class ProjectSystemBuilder;
class StandardProjectSystem;

class ExportBuilder : public Builder, public Idler
{
public:
    // The parser is owned. A shell script starts with the lines that make it stop at a failure.
    ExportBuilder(ProjectSystemBuilder *owner, DiagnosticParser *parser, bool makefile);
    ~ExportBuilder() override;

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void endStep(ProjectElement *element, const QString &configuration) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    // "ERROR occurred " and the text, as a comment; a script stops there, as the build would.
    void error(const QString &text) override;
    DiagnosticParser *diagnosticParser() override;
    bool writeLines(const QString &fileName, const QStringList &lines) override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;

    // The makefile of a solution or project: "all" over every project's output and the directories
    // the build creates, then each project's rules, dependencies first. Another element gives only
    // the empty "all". Each project's export gets a parser of its own from newParser.
    static QStringList makefileLines(StandardProjectSystem *system, ProjectElement *element,
                                     const QString &configuration, bool noUnityBuild,
                                     const std::function<DiagnosticParser *()> &newParser);
    // Where the makefile of the element goes: beside it, named after it, "\\" and "/" made "_".
    static QString makefilePath(StandardProjectSystem *system, ProjectElement *element);
    // A file name as a make target or prerequisite: blanks, "$" and "#" escaped.
    static QString makeWord(const QString &name);
    // False for names that make would read as more than a file name, escaped or not.
    static bool makeCanHold(const QString &name);

    QStringList lines;
    // Makefile mode: the directories the build creates.
    QStringList directories;

private:
    void append(const QString &line) { lines.append(line); }
    // The command as one line; in a makefile a tab first, a "cd" into the directory and "$" doubled.
    void command(const QStringList &words, const QStringList &redirections, const QString &directory);
    void changeDirectory(const QString &directory);
    // makeWord, with an error for a name make cannot hold.
    QString makeName(const QString &name);

    ProjectSystemBuilder *owner;
    std::unique_ptr<DiagnosticParser> parser;
    bool makefile;
    QString currentDirectory;
    ProjectElement *currentElement = nullptr;
    QString pendingTarget;
};
