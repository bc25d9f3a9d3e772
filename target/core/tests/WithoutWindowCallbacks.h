#pragma once
// A host-callback class with the callbacks only a window answers (questions, the terminal, the
// program) answering nothing, for tests of the rest without a window.
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <QStringList>

template <class Helper>
class WithoutWindowCallbacks : public Helper
{
public:
    using Helper::Helper;
    bool ask(const QString &) override { return false; }
    bool environmentFlag() override { return false; }
    uint32_t evaluate(const QString &) override { return 0; }
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    QString chooseItem(const QString &, const QString &, const QStringList &) override { return QString(); }
    int terminalRead() override { return -1; }
    void terminalWrite(const QString &) override {}
    void programSections(MemorySegmentList &) override {}
};
