#pragma once
// One call a building thread recorded from the step generator, to be replayed on the real builder.
#include <QString>
#include <QStringList>

class ProjectElement;

struct BuildMessage
{
    enum Kind {
        BeginStep,
        EndStep,
        StartCommand,
        AwaitCommand,
        BeginProject,
        StepDone,
        EndProject,
        Error,
        Warning,
        Note,
        Message,
        Information,
        WriteLines,
        RemoveFile,
        RemoveFileIgnoringFailure
    };

    Kind kind = BeginStep;
    ProjectElement *element = nullptr;
    QString configuration;
    QString text;
    int number = -1;
    QString workingDirectory;
    // The command's arguments, or the lines of writeLines.
    QStringList arguments;
    // The command's output file, or the file of writeLines and removeFile.
    QString fileName;
    // The command's redirection words, kept apart from its arguments.
    QStringList redirections;
};
