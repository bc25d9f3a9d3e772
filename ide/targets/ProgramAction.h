#pragma once
// The memory actions of the Program Target Memory dialog on the connected target: erase, program,
// verify, lock and unlock a load file's sections, a range or all memory of the loader's kind.
#include <QString>

class LoadFileSections;
class MemorySegmentList;
class QWidget;
class TargetInterface;
class TargetMemoryInterface;
class TargetWindow;

// The action texts, in the order the dialog offers them.
namespace ProgramActions {
extern const char *const EraseProgramVerify, *const EraseAllProgramVerify, *const EraseOnly, *const ProgramOnly,
    *const VerifyOnly, *const EraseAll, *const EraseRange, *const LockAll, *const Lock, *const LockRange,
    *const UnlockAll, *const Unlock, *const UnlockRange;
// The actions the memory interface can do, in dialog order.
QStringList offeredBy(TargetMemoryInterface *memory);
}

// Carries out one action on the connected target with the loader named by the region; the type
// name is a load-file type of the main window's factory. Throws HException on failure, after the
// load bracket is closed and the default loader selected again.
void executeProgramAction(TargetWindow *window, const QString &region, const QString &fileName,
                          const QString &typeName, const QString &address, const QString &size,
                          const QString &action);

// After a verify found differences: asks whether to compare, and on Yes reads the sections back
// and shows file and target side by side.
void askToCompareVerifyDifferences(QWidget *parent, const QString &fileTitle, TargetInterface *target,
                                   TargetMemoryInterface *memory, const LoadFileSections &sections);

// The steps of programming a load file's sections; they run in the order unlock, erase, program,
// verify, lock. Erasing erases before programming unless it is the only step.
namespace SectionSteps {
enum : unsigned { Erase = 0x100, Verify = 0x200, Program = 0x400, Lock = 0x800, Unlock = 0x1000 };
}

// Runs the steps on sections already checked to fit the target. A failed verify offers the
// comparison; a verify that is the only step reports its success.
void runSectionSteps(QWidget *parent, const QString &fileTitle, TargetInterface *target,
                     TargetMemoryInterface *memory, MemorySegmentList &erased, const LoadFileSections &sections,
                     unsigned steps);

// Closes an opened load bracket and selects the default loader, however the operation ends.
class LoadBracket
{
public:
    enum Reset { NoReset, ResetForDownload };
    // Selects the loader, stops and resets the target for a download when asked, then opens the
    // bracket.
    LoadBracket(TargetInterface *target, const QString &loader, Reset reset = NoReset);
    // Throws the failure to finish the load unless another failure is already propagating.
    ~LoadBracket() noexcept(false);
    LoadBracket(const LoadBracket &) = delete;
    LoadBracket &operator=(const LoadBracket &) = delete;

    // The memory the selected loader works on; the target's own where the loader has none, so
    // that nothing is silently left undone.
    TargetMemoryInterface *memory() const { return memoryOf(target); }
    static TargetMemoryInterface *memoryOf(TargetInterface *target);
    // Closes the target log group left open by a failure.
    void closeLogGroupOnFailure() { closeGroup = true; }
    // The operation ended well: nothing to clean up but the bracket and the loader.
    void succeeded() { closeGroup = false; }

private:
    void cleanUp(bool failing);

    TargetInterface *target;
    int failuresAtOpen;
    bool opened = false;
    bool closeGroup = true;
};
