#pragma once
// A builder that writes the build as a POSIX shell script instead of running it: a "cd" line when
// the directory changes, one line per command, the files the steps write and remove. Every word is
// quoted for the shell, so the script runs exactly the commands the build would.
#include "Builder.h"
#include "Idler.h"

class QTextStream;

class ExportBuilder : public Builder, public Idler
{
public:
    // The stream belongs to the caller; the script's first lines go to it at once.
    explicit ExportBuilder(QTextStream *stream);

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    // An error ends the script at that point: the commands after it would not run in the build.
    void error(const QString &text) override;
    bool writeLines(const QString &fileName, const QStringList &lines) override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;
    void beginJob(ProjectElement *element, const QString &configuration, unsigned flags, int serial,
                  const std::vector<int> &waitsFor) override;

    QStringList errors;

private:
    void changeDirectory(const QString &directory);
    void line(const QString &text);

    QTextStream *stream;
    QString lastDirectory;
};
