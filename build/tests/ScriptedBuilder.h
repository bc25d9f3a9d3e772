#pragma once
// A builder that records what the engine asks of it, one line each, and plays each command: it
// ends after a chosen number of polls with a chosen exit status and, on success, writes the
// command's output file as a compiler would.
#include "Builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

// What several scripted builders of one request share: the record and the running count.
struct ScriptedRun
{
    QStringList lines;
    QStringList commands;
    // The working directory of each command, beside it.
    QStringList directories;
    // Exit status by the command's output file name (its last path part) or program; 0 otherwise.
    QMap<QString, int> statuses;
    int pollsPerCommand = 1;
    int running = 0;
    int mostRunning = 0;
};

class ScriptedBuilder : public Builder
{
public:
    explicit ScriptedBuilder(ScriptedRun &run) : run(run) {}

    void beginStep(ProjectElement *, const QString &text, const QString &, int) override { add("begin " + text); }
    void endStep(ProjectElement *, const QString &) override { add("end"); }
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override
    {
        run.directories.append(workingDirectory);
        command = arguments;
        output = outputFile;
        polls = 0;
        active = true;
        run.commands.append(arguments.join(QLatin1Char(' ')));
        add("run " + arguments.join(QLatin1Char(' ')));
        run.mostRunning = std::max(run.mostRunning, ++run.running);
    }
    bool commandFinished(ProjectElement *, const QString &, int &exitStatus) override
    {
        if (!active)
            return true;
        if (++polls < run.pollsPerCommand)
            return false;
        active = false;
        --run.running;
        exitStatus = status();
        if (exitStatus == 0 && !output.isEmpty()) {
            QDir().mkpath(QFileInfo(output).absolutePath());
            QFile file(output);
            if (file.open(QIODevice::WriteOnly))
                file.write("built\n");
        }
        return true;
    }
    void terminate() override
    {
        if (active) {
            active = false;
            --run.running;
            add("terminate " + command.join(QLatin1Char(' ')));
        }
    }
    void error(const QString &text) override { add("error " + text); }
    void warning(const QString &text) override { add("warning " + text); }
    void note(const QString &text) override { add("note " + text); }
    void message(const QString &text) override { add("message " + text); }
    void information(const QString &text) override { add("information " + text); }
    void removeFile(const QString &fileName, bool) override
    {
        add("remove " + fileName);
        QFile::remove(fileName);
    }

private:
    void add(const QString &line) { run.lines.append(line); }
    int status() const
    {
        const QString name = output.mid(output.lastIndexOf(QLatin1Char('/')) + 1);
        if (run.statuses.contains(name))
            return run.statuses.value(name);
        return run.statuses.value(command.value(0), 0);
    }

    ScriptedRun &run;
    QStringList command;
    QString output;
    int polls = 0;
    bool active = false;
};
