#pragma once
// The callbacks the ARM window hands to every target of the targets window: logs into the build
// logs, programs from the window's file cache, questions and choices as the window's dialogs.
#include <elfdwarf/ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h>

#include <functional>

class ARMCorvelProjectTargetInterfaceHelperFunctions : public ElfDwarfCorvelProjectTargetInterfaceHelperFunctions
{
public:
    // What the window does for its targets: show their output and run their scripts.
    struct Window
    {
        std::function<void(const QString &)> terminalWrite;
        std::function<void(const QString &text, const QString &path)> runScript;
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
    // Without a debug session of its own the window has no typed input, expression or program
    // for a target to read.
    int terminalRead() override { return -1; }
    bool environmentFlag() override { return false; }
    uint32_t evaluate(const QString &) override { return 0; }
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void programSections(MemorySegmentList &) override {}

private:
    Window window;
};
