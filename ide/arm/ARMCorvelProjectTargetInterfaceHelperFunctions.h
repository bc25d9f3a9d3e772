#pragma once
// The callbacks the ARM window hands to every target of the targets window: logs into the build
// logs, programs from the window's file cache, questions and choices as the window's dialogs.
#include <elfdwarf/ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h>

#include <functional>

class SymbolicDebuggerInterface;
class TargetInterface;

class ARMCorvelProjectTargetInterfaceHelperFunctions : public ElfDwarfCorvelProjectTargetInterfaceHelperFunctions
{
public:
    // What the window does for its targets: show their output and run their scripts.
    struct Window
    {
        std::function<void(const QString &)> terminalWrite;
        // A target's script run in the window's script system: whether it ran, or what it produced.
        std::function<bool(const QString &text, const QString &path)> runScript;
        std::function<QStringList(const QString &text, const QString &path)> runScriptForResults;
        // The window's connected target and its current debug project's debugger; null for none.
        std::function<TargetInterface *()> connectedTarget;
        std::function<SymbolicDebuggerInterface *()> currentDebugger;
        // A typed byte as 0 to 255; -1 when nothing was typed.
        std::function<int()> terminalRead;
    };

    ARMCorvelProjectTargetInterfaceHelperFunctions(BuildLog *messageLog, BuildLog *log, ElfDwarfFiles *files,
                                                   Window window);

    // The solution's project system, whose macros the targets expand; null without a solution.
    void setProjectSystem(StandardProjectSystem *system) { projectSystem = system; }

    bool ask(const QString &text) override;
    QString chooseItem(const QString &title, const QString &label, const QStringList &items) override;
    void terminalWrite(const QString &text) override;
    // Scripts run in the window's script system, which reports their errors itself.
    bool runScript(const QString &text, const QString &filePath, const QString &name) override;
    QStringList runScriptWithResult(const QString &text, const QString &filePath,
                                    const QStringList &arguments) override;
    // What the user typed into the debug terminal, for a target's console.
    int terminalRead() override { return window.terminalRead ? window.terminalRead() : -1; }
    bool environmentFlag() override { return false; }
    uint32_t evaluate(const QString &expression) override;
    // The text's value in the current debug project's debugger, outside any source context; 0 when
    // it does not evaluate or no debug project exists yet.
    uint32_t evaluateExpression(const char *text);
    // A script call goes to the window's connected target; without one, to the target of the
    // window's own debug session. False when neither exists.
    bool callTargetScriptFunction(ESContext *context, const TargetScriptCall &call, ESValue *result);
    bool callTarget(ESContext *context, const TargetScriptCall &call, ESValue *result) override;
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void programSections(MemorySegmentList &) override {}

private:
    Window window;
};
