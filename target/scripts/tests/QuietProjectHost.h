#pragma once
// A project's target host for tests that shows nothing and answers no question: no progress, log
// or groups, no choice, no expression or program memory, an empty terminal. What a test watches
// (messages, errors, scripts) its own host answers.
#include "target/core/ProjectTargetInterfaceHelperFunctions.h"

class QuietProjectHost : public ProjectTargetInterfaceHelperFunctions
{
public:
    using ProjectTargetInterfaceHelperFunctions::ProjectTargetInterfaceHelperFunctions;

    void setProgress(int, int, const QString &, const QString &, bool) override {}
    bool ask(const QString &) override { return false; }
    void logMessage(const QString &, bool, bool) override {}
    void beginGroup(const QString &, bool, bool, bool) override {}
    void endGroup(const QString &) override {}
    bool environmentFlag() override { return false; }
    uint32_t evaluate(const QString &) override { return 0; }
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void processEvents() override {}
    QString chooseItem(const QString &, const QString &, const QStringList &) override { return QString(); }
    int terminalRead() override { return -1; }
    void terminalWrite(const QString &) override {}
    void programSections(MemorySegmentList &) override {}
};
