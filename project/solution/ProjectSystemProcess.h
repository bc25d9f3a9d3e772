#pragma once
// Runs one command of a solution to its end, its output going to the load progress.
#include <QString>
#include <QStringList>

class ProjectLoadProgressInterface;

class ProjectSystemProcess
{
public:
    // The words are the program and its arguments as they stand: nothing in them is a redirection.
    ProjectSystemProcess(ProjectLoadProgressInterface *progress, const QStringList &words,
                         const QString &workingDirectory, const QStringList &environment);

    // 0 on success; -1 when the program could not be run (or exited with 255); else its status.
    int exitStatus() const { return status; }

private:
    int status = -1;
};
