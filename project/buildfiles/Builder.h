#pragma once
// What the step generator hands every build step to: log groups, messages, commands, files to
// write or delete. Whoever runs, exports, counts or cleans a build supplies the real one; each
// operation does nothing here, so a builder overrides only what it acts on.
#include <QString>
#include <QStringList>
#include <vector>

class DiagnosticParser;
class ProjectElement;

class Builder
{
public:
    virtual ~Builder();
    virtual void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags);
    virtual void endStep(ProjectElement *element, const QString &configuration);
    // Starts the step's command: the first argument is the program. The output file is the file the
    // command writes, so that a failed or interrupted command does not leave it half-written.
    virtual void runCommand(const QString &workingDirectory, const QStringList &arguments,
                            const QString &outputFile);
    // A command whose output goes where the redirection words say (">", ">>", "2>" ... and a file).
    // They come from the step's own text, never from a value, so they travel apart from the
    // arguments; a builder that cannot redirect runs the plain command.
    virtual void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                      const QStringList &redirections, const QString &outputFile);
    // True once the command started last has ended, with its exit status.
    virtual bool commandFinished(ProjectElement *element, const QString &configuration, int &exitStatus);
    virtual void error(const QString &text);
    // The line that ends a failed job. The job's step may have reported the failure as an error of
    // its own already; it is one failure all the same. Here it is an error.
    virtual void jobFailed(const QString &text, bool errorReported);
    virtual void warning(const QString &text);
    virtual void note(const QString &text);
    virtual void message(const QString &text);
    virtual void information(const QString &text);
    virtual void terminate();
    virtual DiagnosticParser *diagnosticParser();
    // One line per item, each followed by a newline, written in UTF-8; the folder is made first.
    // False when the file could not be written whole: the error is reported and no file of that
    // name is left, so no later step or build takes an old or partial one.
    virtual bool writeLines(const QString &fileName, const QStringList &lines);
    virtual void removeFile(const QString &fileName, bool ignoreFailure);
    virtual void beginJob(ProjectElement *element, const QString &configuration, unsigned flags, int serial,
                          const std::vector<int> &waitsFor);
    // Descriptors that turn readable when the running command has news (output or its end), so a
    // caller with nothing to do can sleep on them instead of polling.
    virtual void waitDescriptors(std::vector<int> &descriptors);
};
