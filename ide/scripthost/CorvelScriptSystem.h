#pragma once
// The IDE's script system: nested script runs share one context, made afresh for each outermost run
// and filled with the main window's script objects; at most four runs nest. Errors of a run are
// shown to the user, and a stop asked for from outside ends the running scripts at their next poll.
#include <script/hosts/ScriptSystem.h>

#include <memory>

class ESContext;
class MyESContext;
struct ESValue;

class CorvelScriptSystem : public ScriptSystem
{
    Q_OBJECT

public:
    CorvelScriptSystem();
    ~CorvelScriptSystem() override;

    // Compile and run the text; every failure becomes a message box naming the line in error.
    bool runScript(const QString &source, bool processEvents, const QString &fileName, const QString &caption,
                   const QString &kind);
    QStringList runScriptForResults(const QString &source, bool processEvents, const QString &fileName,
                                    const QString &caption, const QString &kind);
    bool run(const QString &source, bool processEvents, const QString &fileName, const QString &caption,
             const QString &kind) override
    {
        return runScript(source, processEvents, fileName, caption, kind);
    }
    QStringList runForResults(const QString &source, bool processEvents, const QString &fileName,
                              const QString &caption, const QString &kind) override
    {
        return runScriptForResults(source, processEvents, fileName, caption, kind);
    }
    bool isRunning() const override { return runningScripts > 0; }
    bool stopRequested() const override { return stop; }

    // Entering a fifth nested run throws "script recursion limit reached"; the caller still ends it.
    void beginScript(bool processEvents);
    void endScript();
    // The context the runs share; null while none runs.
    MyESContext *scriptContext() const { return context.get(); }

    // The runs in progress, the outermost included.
    int runningScripts = 0;

    // Shows a script's thrown value: an error object with its place, a "Go To" to it when known,
    // any other value as an uncaught exception.
    static void reportThrown(ESContext *context, const ESValue &thrown, const QString &fileName,
                             const QString &caption, const QString &kind);

public slots:
    void requestStop() override { stop = true; }

private:
    bool runAndReport(const QString &source, bool processEvents, const QString &fileName, const QString &caption,
                      const QString &kind, QStringList *results);

    bool stop = false;
    std::unique_ptr<MyESContext> context;
};
