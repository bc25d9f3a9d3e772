#pragma once
// What the project system asks of whoever runs, exports or cleans a build: steps with their
// messages and errors, and the commands of a step. The build engine supplies the real ones.
#include <QString>
#include <QStringList>

class ProjectElement;

class Builder
{
public:
    virtual ~Builder();
    virtual void beginStep(ProjectElement *element, const QString &title, const QString &configuration,
                           int flags) = 0;
    virtual void endStep(ProjectElement *element, const QString &configuration) = 0;
    virtual void error(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void message(const QString &text) = 0;
    // Runs the arguments as one process in the directory; the first is the program. The text is
    // what the log shows for it.
    virtual void runCommand(const QString &directory, const QStringList &arguments, const QString &text) = 0;
};
