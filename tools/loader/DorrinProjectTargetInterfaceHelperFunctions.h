#pragma once
// The command-line loader's target callbacks: progress and messages on the console, target
// errors as exceptions (or recorded for the simulator host), scripts and the terminal of the run.
#include "base/core/TextProgressBar.h"
#include "debugger/programs/ElfLoaderFileCache.h"
#include "target/core/ProjectTargetInterfaceHelperFunctions.h"

#include <memory>

class ElfDwarfFiles;
class LoaderRunHost;

class DorrinProjectTargetInterfaceHelperFunctions : public ProjectTargetInterfaceHelperFunctions
{
public:
    DorrinProjectTargetInterfaceHelperFunctions(StandardProjectSystem *projectSystem, LoaderRunHost *host);

    void setDifferential(bool on) { differential = on; }
    // Cleared by the simulator host, which reports target errors after the run stops.
    void setThrowErrors(bool on) { throwErrors = on; }
    void setQuiet(bool on) { quiet = on; }
    void setVerbose(bool on) { verbose = on; }
    TextProgressBar &progressBar() { return bar; }
    // The run's shared program files, through which the target opens its ELF files; without
    // them each open reads its file afresh.
    void setProgramFiles(ElfDwarfFiles *files);

    void setProgress(int value, int maximum, const QString &caption, const QString &unit, bool flag) override;
    void message(const QString &text, unsigned flags) override;
    void error(const QString &text) override;
    bool ask(const QString &) override { return false; }
    void logMessage(const QString &, bool, bool) override {}
    void beginGroup(const QString &, bool, bool, bool) override {}
    // A group that ends before its progress completed (a failed verify) takes its bar with it.
    void endGroup(const QString &) override { bar.abandon(); }
    bool environmentFlag() override { return differential; }
    uint32_t evaluate(const QString &expression) override;
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void processEvents() override;
    bool runScript(const QString &text, const QString &filePath, const QString &name) override;
    QStringList runScriptWithResult(const QString &text, const QString &filePath,
                                    const QStringList &arguments) override;
    QString chooseItem(const QString &, const QString &, const QStringList &) override { return QString(); }
    // A byte as 0 to 255, so that 0xFF is not taken for the -1 of no input.
    int terminalRead() override;
    void terminalWrite(const QString &text) override;
    void programSections(MemorySegmentList &) override {}
    LoadFileInterface *openLoadFile(const QString &path, const QString &type) override;
    void closeLoadFile(LoadFileInterface *file) override;
    ElfFile *loadLoaderFile(const QString &path, uint64_t loadOffset) override;
    void releaseLoaderFile(ElfFile *file) override;

private:
    LoaderRunHost *host;
    bool differential = false;
    TextProgressBar bar{80};
    bool throwErrors = true;
    bool quiet = false;
    bool verbose = false;
    std::unique_ptr<ElfLoaderFileCache> programFiles;
};
