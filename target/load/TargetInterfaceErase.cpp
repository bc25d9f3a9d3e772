// Erase, lock and unlock: whole memories, memories of one kind, address ranges and the ranges a
// load file occupies, with the erased-range record that differential download reads.
#include "LoadFlowProgress.h"
#include "LoadOperationFrame.h"

#include "base/core/HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

#include <algorithm>

namespace {

const LoadFlowProgress::Texts eraseTexts = {"Not erasing section %1", "Not erasing addresses %1 - %2",
                                            "Erasing %1 of %2 addresses %3 - %4", "Erasing %1 of addresses %2 - %3"};

bool needsErasing(TargetMemoryInterface *memory)
{
    return memory && memory->eraseSupported();
}

// Runs one range operation in chunks of at most `limit`; the cancel poll comes before each chunk.
template <typename Step>
void rangeLoop(LoadFlowProgress &progress, uint64_t address, uint32_t size, Step step)
{
    uint32_t remaining = size;
    while (remaining > 0) {
        progress.pollCancel();
        const uint32_t chunk = step(address, remaining);
        address += chunk;
        remaining -= chunk;
        progress.advance(chunk);
    }
}

// Calls endErase on every way out once beginErase has run.
struct EraseBracket {
    explicit EraseBracket(TargetMemoryInterface *memory) : memory(memory) { memory->beginErase(); }
    ~EraseBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() == 0) {
            memory->endErase();
            return;
        }
        try {
            memory->endErase();
        } catch (...) {
            // The first failure is the one reported.
        }
    }
    TargetMemoryInterface *memory;
};

// Erases [address, address + count) unless a recorded range already covers its start; the bytes dealt with.
uint32_t eraseChunk(TargetMemoryInterface *memory, MemorySegmentList &erased, uint64_t address, uint32_t count)
{
    if (const MemorySegment *done = erased.find(address))
        return uint32_t(std::min<uint64_t>(count, done->end() - address + 1));
    const uint32_t chunk = std::min(count, memory->maxEraseSize());
    uint64_t erasedStart = address;
    uint32_t erasedCount = chunk;
    memory->erase(address, chunk, &erasedStart, &erasedCount);
    if (erasedCount != 0)
        erased.addReadWrite(erasedStart, erasedStart + erasedCount - 1, true);
    return chunk;
}

// What tells locking from unlocking in the range and section flows.
struct LockFlow {
    const char *group;
    const char *success;
    const char *cancel;
    const char *failure;
    const char *rangeText;
    const char *caption;
    LoadFlowProgress::Texts sectionTexts;
    void (TargetMemoryInterface::*operation)(uint64_t, uint32_t);
    uint32_t (TargetMemoryInterface::*limit)();
};

const LockFlow lockFlow = {"Locking memory range", "Lock successful", "Lock cancelled", "Lock failed",
                           "Locking %1 of addresses %2 - %3", "Locking",
                           {nullptr, nullptr, "Locking %1 of %2 addresses %3 - %4", "Locking %1 of addresses %2 - %3"},
                           &TargetMemoryInterface::lock, &TargetMemoryInterface::maxLockSize};
const LockFlow unlockFlow = {"Unlocking memory range", "Unlock successful", "Unlock cancelled", "Unlock failed",
                             "Unlocking %1 of addresses %2 - %3", "Unlocking",
                             {nullptr, nullptr, "Unlocking %1 of %2 addresses %3 - %4",
                              "Unlocking %1 of addresses %2 - %3"},
                             &TargetMemoryInterface::unlock, &TargetMemoryInterface::maxUnlockSize};

void rangeFlow(TargetInterface &target, TargetMemoryInterface *memory, uint64_t address, uint32_t size,
               const LockFlow &flow)
{
    LoadOperationFrame frame(target, flow.group, flow.success, flow.cancel, flow.failure);
    frame.run([&] {
        TargetInterfaceHelperFunctions *helper = target.helper();
        helper->message(QString(flow.rangeText)
                            .arg(helper->formatSize(size), target.formatAddress(address),
                                 target.formatAddress(address + size - 1)),
                        0);
        LoadFlowProgress progress(target, size);
        helper->setProgress(0, int(size), flow.caption, "bytes", true);
        rangeLoop(progress, address, size, [&](uint64_t at, uint32_t remaining) {
            const uint32_t chunk = std::min(remaining, (memory->*flow.limit)());
            (memory->*flow.operation)(at, chunk);
            return chunk;
        });
        return true;
    });
}

// The cancel poll comes after each chunk here, so the chunk under way is always issued.
void sectionFlow(TargetInterface &target, TargetMemoryInterface *memory, const LoadFileSections &sections,
                 uint32_t total, const LockFlow &flow)
{
    if (!memory)
        return;
    LoadFlowProgress progress(target, total);
    progress.start(flow.caption);
    for (const auto &section : sections) {
        progress.announce(*section, flow.sectionTexts, false);
        uint64_t address = section->address();
        uint32_t remaining = section->size();
        while (remaining > 0) {
            const uint32_t chunk = std::min(remaining, (memory->*flow.limit)());
            (memory->*flow.operation)(address, chunk);
            progress.pollCancel();
            address += chunk;
            remaining -= chunk;
            progress.advance(chunk);
        }
    }
    progress.finish();
}

} // namespace

void TargetInterface::runWholeMemoryStep(TargetMemoryInterface *memory, const QString &caption,
                                         void (TargetMemoryInterface::*operation)())
{
    helper()->setProgress(0, 10, caption, QString(), true);
    (memory->*operation)();
    helper()->setProgress(10, -1, QString(), QString(), true);
}

void TargetInterface::forEachWholeMemory(bool eraseOnly, const char *flashCaption, const char *eepromCaption,
                                         void (TargetMemoryInterface::*operation)())
{
    const std::pair<TargetMemoryInterface *, const char *> memories[] = {{memoryInterface(), flashCaption},
                                                                         {eepromMemoryInterface(), eepromCaption}};
    for (const auto &[memory, caption] : memories) {
        if (!memory || (eraseOnly && !memory->eraseSupported()))
            continue;
        runWholeMemoryStep(memory, caption, operation);
    }
}

void TargetInterface::eraseAll()
{
    LoadOperationFrame frame(*this, "Erasing all memory", "Erase successful", "Erase cancelled", "Erase failed");
    frame.run([&] {
        erasedRanges.addReadWrite(0, 0xFFFFFFFF, true);
        wholeMemoryErasedRanges.addReadWrite(0, 0xFFFFFFFF, true);
        // Memories that need no erasing are passed over: with none left the erase is done.
        forEachWholeMemory(true, "Erasing entire Flash memory", "Erasing entire EEPROM memory",
                           &TargetMemoryInterface::eraseAll);
        return true;
    });
}

void TargetInterface::eraseAllOfKind(TargetMemoryInterface *memory, const QString &memoryKind)
{
    LoadOperationFrame frame(*this, "Erasing all memory", "Erase successful", "Erase cancelled", "Erase failed");
    frame.run([&] {
        runWholeMemoryStep(memory, "Erasing entire " + memoryKind + " memory", &TargetMemoryInterface::eraseAll);
        return true;
    });
}

void TargetInterface::eraseRange(TargetMemoryInterface *memory, MemorySegmentList &erased, uint64_t address,
                                 uint32_t size)
{
    LoadOperationFrame frame(*this, "Erasing memory range", "Erase successful", "Erase cancelled", "Erase failed");
    frame.run([&] {
        helper()->message(QString("Erasing %1 of addresses %2 - %3")
                              .arg(helper()->formatSize(size), formatAddress(address),
                                   formatAddress(address + size - 1)),
                          0);
        LoadFlowProgress progress(*this, size);
        helper()->setProgress(0, int(size), "Erasing", "bytes", true);
        EraseBracket bracket(memory);
        rangeLoop(progress, address, size, [&](uint64_t at, uint32_t remaining) {
            return eraseChunk(memory, erased, at, remaining);
        });
        return true;
    });
}

bool TargetInterface::blankCheck()
{
    throw HException("Blank check not possible on this target interface");
}

void TargetInterface::lockAll()
{
    LoadOperationFrame frame(*this, "Locking All Memory", "Lock successful", "Lock cancelled", "Lock failed");
    frame.run([&] {
        forEachWholeMemory(false, "Locking entire FLASH memory", "Locking entire EEPROM memory",
                           &TargetMemoryInterface::lockAll);
        return true;
    });
}

void TargetInterface::lockAllOfKind(TargetMemoryInterface *memory, const QString &memoryKind)
{
    LoadOperationFrame frame(*this, "Locking all memory", "Lock succesful", "Lock cancelled", "Lock failed");
    frame.run([&] {
        runWholeMemoryStep(memory, "Locking entire " + memoryKind + " memory", &TargetMemoryInterface::lockAll);
        return true;
    });
}

void TargetInterface::unlockAll()
{
    LoadOperationFrame frame(*this, "Unlocking all memory", "Unlock successful", "Unlock cancelled",
                             "Unlock failed");
    frame.run([&] {
        forEachWholeMemory(false, "Unlocking entire FLASH memory", "Unlocking entire EEPROM memory",
                           &TargetMemoryInterface::unlockAll);
        return true;
    });
}

void TargetInterface::unlockAllOfKind(TargetMemoryInterface *memory, const QString &memoryKind)
{
    LoadOperationFrame frame(*this, "Unlocking all memory", "Unlock successful", "Unlock cancelled",
                             "Unlock failed");
    frame.run([&] {
        runWholeMemoryStep(memory, "Unlocking entire " + memoryKind + " memory", &TargetMemoryInterface::unlockAll);
        return true;
    });
}

void TargetInterface::lockRange(TargetMemoryInterface *memory, uint64_t address, uint32_t size)
{
    rangeFlow(*this, memory, address, size, lockFlow);
}

void TargetInterface::unlockRange(TargetMemoryInterface *memory, uint64_t address, uint32_t size)
{
    rangeFlow(*this, memory, address, size, unlockFlow);
}

void TargetInterface::eraseFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential)
{
    LoadOperationFrame::requireReadable(file, fileName);
    if (!needsErasing(memoryInterface()) && !needsErasing(eepromMemoryInterface()))
        return;
    LoadOperationFrame frame(*this, "Erasing '" + LoadOperationFrame::fileNamePart(fileName) + "' on " + deviceType(), "Erase successful",
                             "Erase cancelled", "Erase failed");
    frame.run([&] {
        const LoadFileSections &sections = file->sections();
        eraseSections(memoryInterface(), erasedRanges, sections, uint32_t(sections.totalSize()), useCopy,
                      differential, true);
        return true;
    });
}

void TargetInterface::eraseSections(TargetMemoryInterface *memory, MemorySegmentList &erased,
                                    const LoadFileSections &sections, uint32_t total, bool useCopy,
                                    bool differential, bool skipUnneededErase)
{
    if (!memory || total == 0 || !memory->eraseSupported())
        return;
    LoadFlowProgress progress(*this, total);
    progress.start("Erasing");
    EraseBracket bracket(memory);
    const bool compare = progress.differentialApplies(memory, differential);
    for (const auto &section : sections) {
        if (progress.announce(*section, eraseTexts, true))
            continue;
        const uint64_t start = section->address();
        const unsigned char *data = section->data(useCopy);
        rangeLoop(progress, start, section->size(), [&](uint64_t at, uint32_t remaining) -> uint32_t {
            if (const MemorySegment *done = erased.find(at))
                return uint32_t(std::min<uint64_t>(remaining, done->end() - at + 1));
            if (compare) {
                const uint32_t length = std::min(remaining, memory->maxVerifySize());
                if (memory->verify(at, length, progress.expected(data, at - start, length)))
                    return length;
            }
            const uint32_t length = std::min(remaining, memory->maxEraseSize());
            if (skipUnneededErase && !memory->eraseRequired()) {
                erased.addReadWrite(at, at + length - 1, true);
                return length;
            }
            return eraseChunk(memory, erased, at, length);
        });
    }
}

void TargetInterface::lockSections(TargetMemoryInterface *memory, const LoadFileSections &sections, uint32_t total)
{
    sectionFlow(*this, memory, sections, total, lockFlow);
}

void TargetInterface::unlockSections(TargetMemoryInterface *memory, const LoadFileSections &sections,
                                     uint32_t total)
{
    sectionFlow(*this, memory, sections, total, unlockFlow);
}
