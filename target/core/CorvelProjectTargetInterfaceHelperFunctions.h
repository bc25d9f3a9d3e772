#pragma once
// The host callbacks that write into the IDE's build logs (messages and errors line by line, log
// groups with their progress, and the message log) and run the target's scripts in the IDE's
// script system. The window-bound callbacks (questions, the stop request, the debugger and the
// terminal) are the IDE's own.
#include "ProjectTargetInterfaceHelperFunctions.h"

class BuildLog;
class BuildLogItem;
class ScriptSystem;

class CorvelProjectTargetInterfaceHelperFunctions : public ProjectTargetInterfaceHelperFunctions
{
public:
    CorvelProjectTargetInterfaceHelperFunctions(BuildLog *messageLog, BuildLog *log,
                                                StandardProjectSystem *projectSystem, ScriptSystem *scriptSystem);

    void setProgress(int value, int maximum, const QString &caption, const QString &unit, bool flag) override;
    // Each non-empty line becomes its own item of the current group.
    void message(const QString &text, unsigned flags) override;
    void error(const QString &text) override;
    void logMessage(const QString &text, bool isError, bool flag) override;
    void beginGroup(const QString &title, bool flagA, bool flagB, bool flagC) override;
    void endGroup(const QString &text) override;
    void processEvents() override;
    // The script system reports a script's errors itself, the script function error's among them;
    // one of its own (the nesting limit) passes to the calling target.
    bool runScript(const QString &text, const QString &filePath, const QString &name) override;
    QStringList runScriptWithResult(const QString &text, const QString &filePath,
                                    const QStringList &arguments) override;

protected:
    BuildLog *messageLog;
    BuildLog *log;
    BuildLogItem *currentGroup = nullptr;
    ScriptSystem *scriptSystem;
};
