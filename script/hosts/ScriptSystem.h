#pragma once
// What the rest of the suite needs of the IDE's script system: running a script text, its results,
// whether a run is in progress, and the stop that the running scripts' polls read.
#include <QObject>
#include <QStringList>

class ScriptSystem : public QObject
{
    Q_OBJECT

public:
    // True when the text completed without an uncaught error; errors are reported to the user.
    // The caption goes in front of error headers; the kind names the script file that would define
    // the functions the text calls.
    virtual bool run(const QString &source, bool processEvents, const QString &fileName, const QString &caption,
                     const QString &kind) = 0;
    // The result's texts; empty after an error.
    virtual QStringList runForResults(const QString &, bool, const QString &, const QString &, const QString &)
    {
        return QStringList();
    }
    virtual bool isRunning() const = 0;
    virtual bool stopRequested() const = 0;

public slots:
    virtual void requestStop() = 0;
};
