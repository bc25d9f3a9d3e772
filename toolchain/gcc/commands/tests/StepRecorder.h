/*
 * Notes the calls it overrides in lists that a test reads afterwards. Commands are not run and
 * files are not removed, but lines to write still go on to the base class.
 */
#pragma once
// A builder that records what a step generator hands it, one line per call.
#include "Builder.h"

class StepRecorder : public Builder
{
public:
    void beginStep(ProjectElement *, const QString &text, const QString &, int) override
    {
        calls.append(QStringLiteral("begin ") + text);
    }
    void endStep(ProjectElement *, const QString &) override { calls.append(QStringLiteral("end")); }
    void runCommand(const QString &directory, const QStringList &arguments, const QString &outputFile) override
    {
        // Commands and directories grow together, so equal indexes belong to the same run.
        commands.append(arguments);
        directories.append(directory);
        // value(0) gives an empty string for an empty argument list.
        calls.append(QStringLiteral("run ") + arguments.value(0) + QStringLiteral(" -> ") + outputFile);
    }
    void runRedirectedCommand(const QString &directory, const QStringList &arguments, const QStringList &redirections,
                              const QString &outputFile) override
    {
        runCommand(directory, arguments, outputFile);
        // Only redirected runs add an entry here, so its indexes do not follow those of commands.
        // The parameter hides the field, hence `this->`.
        this->redirections.append(redirections);
    }
    bool writeLines(const QString &fileName, const QStringList &lines) override
    {
        written.append(fileName);
        writtenLines.append(lines);
        return Builder::writeLines(fileName, lines);
    }
    void removeFile(const QString &fileName, bool force) override
    {
        calls.append(QStringLiteral("remove ") + fileName + (force ? QStringLiteral(" force") : QString()));
    }

    QStringList calls;
    QList<QStringList> commands;
    QStringList directories;
    QList<QStringList> redirections;
    QStringList written;
    QList<QStringList> writtenLines;
};
