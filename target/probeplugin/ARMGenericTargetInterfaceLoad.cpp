// Downloads and erases of a plug-in that programs memory itself: an erase pass through
// eraseBytes that skips what earlier answers reported erased, then a program pass through
// loadBytes. A plug-in that does not program memory leaves every step to the hardware target.
#include "ARMGenericTargetInterface.h"

#include "PluginText.h"

#include "HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "base/loadfile/LoadFileSectionInterface.h"
#include "base/loadfile/LoadFileSections.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/debug/ARMv7MDebugInterface.h"
#include "target/load/LoadFlowProgress.h"
#include "target/load/LoadOperationFrame.h"
#include "target/memory/TargetMemoryInterface.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const LoadFlowProgress::Texts eraseTexts = {"Not erasing section %1", "Not erasing addresses %1 - %2",
                                            "Erasing %1 of %2 addresses %3 - %4", "Erasing %1 of addresses %2 - %3"};
const LoadFlowProgress::Texts programTexts = {"Not loading section %1", "Not loading addresses %1 - %2",
                                              "Programming %1 of %2 addresses %3 - %4",
                                              "Programming %1 of addresses %2 - %3"};
// The most bytes handled between two polls for a cancel. A section of 25000 bytes is erased in
// steps of 10240, 10240 and 4520, but programmed in one.
constexpr uint32_t eraseStep = 10240, programStep = 102400, fillStep = 10240;

// Closed ranges the plug-in reported erased during one download.
class ErasedRanges
{
public:
    void add(uint32_t start, uint32_t size)
    {
        // The end is stored inclusive: start 0x8000 with size 0x400 becomes 0x8000 to 0x83FF, and
        // a range may reach 0xFFFFFFFF without overflowing. A size of 0 has no last address, and
        // at start 0 the subtraction would wrap to cover all memory, so it is not stored.
        if (size)
            ranges.emplace_back(start, start + size - 1);
    }
    // The last address of the range holding `address`, or false.
    bool contains(uint32_t address, uint32_t &last) const
    {
        // The first range added that holds the address wins. With overlapping ranges the caller
        // may get the shorter one, which costs it just another lookup.
        for (const auto &[first, end] : ranges)
            if (address >= first && address <= end) {
                // Written only on a hit; on false the caller's variable keeps its old contents.
                last = end;
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
};

} // namespace

void ARMGenericTargetInterface::downloadFile(LoadFileInterface *file, const char *fileName, bool useCopy,
                                             bool differential)
{
    if (!pluginLoads()) {
        ARMHardwareTargetInterface::downloadFile(file, fileName, useCopy, differential);
        return;
    }
    // Stands ahead of both passes, since the first of them already clears memory.
    LoadOperationFrame::requireReadable(file, fileName);
    // Both passes measure their progress against this same size of all sections, skipped ones
    // included.
    const uint32_t total = uint32_t(file->sections().totalSize());
    // A plug-in that can't erase goes straight to programming.
    if (object->canErase())
        erasePass(file, fileName, total);
    programPass(file, fileName, total, useCopy);
}

// Walks the sections in steps and asks the plug-in to erase only addresses that no earlier answer
// covered. The record of erased ranges lives for this one pass, so a new download starts with
// nothing counted as erased.
void ARMGenericTargetInterface::erasePass(LoadFileInterface *file, const char *fileName, uint32_t total)
{
    LoadOperationFrame frame(*this, "Erasing '" + LoadOperationFrame::fileNamePart(fileName) + "' to " + deviceType(),
                             "Erase successful", "Erase cancelled", "Erase failed");
    frame.run([&] {
        ErasedRanges erased;
        LoadFlowProgress progress(*this, total);
        // Unlike programming, the erase pass shows its bar for an empty file too.
        helper()->setProgress(0, int(total), "Erasing", "bytes", true);
        for (const auto &section : file->sections()) {
            // A true answer means the section is left out, so none of its addresses reach the
            // plug-in.
            if (progress.announce(*section, eraseTexts, true))
                continue;
            uint32_t address = uint32_t(section->address());
            uint32_t remaining = section->size();
            while (remaining > 0) {
                progress.pollCancel();
                uint32_t last = 0, step;
                // Suppose a 0x100-byte section at 0x8000 was answered with start 0x8000 and size
                // 0x4000. A later section of 0x200 bytes at 0x8100 then finds last = 0xBFFF, takes
                // min(0x200, 0x3F00) = 0x200 as its step, and passes without an erase call.
                if (erased.contains(address, last)) {
                    step = std::min(remaining, last - address + 1);
                } else {
                    step = std::min(remaining, eraseStep);
                    // Filled in by the plug-in with the range it really erased, which may be wider
                    // than the one asked for. If they stay 0, nothing is recorded and later
                    // addresses are asked for again.
                    unsigned start = 0, size = 0;
                    // A failed erase would otherwise only show as wrong contents after programming.
                    if (!object->eraseBytes(address, step, start, size)) {
                        const QString reason = pluginText(object->getLastError());
                        helper()->error(reason);
                        // The range in the message is inclusive: address 0x08000000 with a step of
                        // 10240 reads 0x08000000 - 0x080027FF. The plug-in's reason follows only
                        // if it gave one.
                        throwError(QString::asprintf("Erasing 0x%08X - 0x%08X failed", address, address + step - 1) +
                                   (reason.isEmpty() ? QString() : ": " + reason));
                    }
                    erased.add(start, size);
                }
                // Moves on by the step asked for, not by the range reported; whatever else that
                // range covers is skipped by the lookup on later turns.
                address += step;
                remaining -= step;
                progress.advance(step);
            }
        }
        progress.finish();
        return true;
    });
}

// Sends section data to the plug-in in blocks, the final one marked as last, and fills sections
// without data with zeros through the target's memory interface.
void ARMGenericTargetInterface::programPass(LoadFileInterface *file, const char *fileName, uint32_t total,
                                            bool useCopy)
{
    LoadOperationFrame frame(*this, "Downloading '" + LoadOperationFrame::fileNamePart(fileName) + "' to " +
                                        deviceType(),
                             "Download successful", "Download cancelled", "Download failed");
    frame.run([&] {
        // The plug-in finishes a download at the block marked last: that is the last block it is
        // given, also when sections without data or excluded ones follow it.
        uint32_t programmed = 0;
        // Counts the bytes the loop below will hand over, so both must leave out the same
        // sections. If one counted here were skipped there, given would never reach programmed and
        // no block would be marked last.
        for (const auto &section : file->sections())
            if (section->data(useCopy) && !isNoLoadSection(section->name(), section->address(), section->size()))
                programmed += section->size();
        uint32_t given = 0;
        LoadFlowProgress progress(*this, total);
        progress.start("Programming");
        for (const auto &section : file->sections()) {
            if (progress.announce(*section, programTexts, true))
                continue;
            uint32_t address = uint32_t(section->address());
            uint32_t remaining = section->size();
            const unsigned char *data = section->data(useCopy);
            while (remaining > 0) {
                progress.pollCancel();
                uint32_t step;
                if (data) {
                    step = std::min(remaining, programStep);
                    progress.done += step;
                    // Raised before the call so that the block's own bytes count in the
                    // comparison. With 150000 bytes in one section, the block of 102400 goes out
                    // unmarked and the block of 47600 brings given to 150000 and is marked last.
                    given += step;
                    if (!object->loadBytes(address, step, data, given == programmed)) {
                        const QString reason = pluginText(object->getLastError());
                        helper()->error(reason);
                        throwError(reason);
                    }
                    data += step;
                } else {
                    // These bytes are not part of programmed or given, so a fill neither triggers
                    // nor delays the last-block mark.
                    step = std::min(remaining, fillStep);
                    targetMemoryInterface()->fill(address, step, 0);
                    progress.done += step;
                }
                address += step;
                remaining -= step;
                // Comes after the write, so the bar never shows a block that is still under way,
                // though done was raised before it.
                progress.report();
            }
        }
        progress.finish();
        return true;
    });
}

void ARMGenericTargetInterface::eraseAll()
{
    // The plug-in is asked about a chip erase only once pluginLoads has answered true.
    if (!pluginLoads() || !object->canEraseChip()) {
        TargetInterface::eraseAll();
        return;
    }
    helper()->beginGroup("Erasing Chip", false, false, false);
    // The result is kept so that the group is closed before a failure throws; throwing here
    // directly would leave it open.
    const bool erased = object->eraseChip();
    helper()->endGroup(QString());
    if (!erased)
        throwError("Erasing the chip failed: " + pluginText(object->getLastError()));
}

void ARMGenericTargetInterface::eraseFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential)
{
    // With a plug-in that programs memory this does nothing; such a plug-in erases during
    // downloadFile, or through eraseAll.
    if (!pluginLoads())
        ARMHardwareTargetInterface::eraseFile(file, fileName, useCopy, differential);
}

bool ARMGenericTargetInterface::eraseAllBeforeLoad()
{
    // Only the exact text "Yes" asks for the chip erase. A plug-in without one leaves the answer
    // to the hardware target.
    if (pluginLoads() && object->canEraseChip())
        return getProjectProperty("target_loader_erase_all", true) == "Yes";
    return ARMHardwareTargetInterface::eraseAllBeforeLoad();
}

void ARMGenericTargetInterface::prepareLoader()
{
    if (!pluginLoads()) {
        ARMHardwareTargetInterface::prepareLoader();
        return;
    }
    // From here until finishLoader, loadInProgress answers true for a plug-in that programs
    // memory.
    loaderActive = true;
}

void ARMGenericTargetInterface::finishLoader()
{
    if (!pluginLoads()) {
        ARMHardwareTargetInterface::finishLoader();
        return;
    }
    // Cleared first, so the register re-read and the reset below no longer count as part of a
    // load.
    loaderActive = false;
    // A library that programs memory itself may run code of its own on the core, or reset it:
    // the register file of the stop before the download is read again, never written back.
    if (auto *mProfile = dynamic_cast<ARMv7MDebugInterface *>(debugInterface()); mProfile && mProfile->isHalted())
        mProfile->enterDebugState();
    const QString loader = getProjectProperty("arm_target_loader_default_loader", true);
    // Without a loader file path the method ends here, and no reset follows even if the reset
    // property says "Yes".
    if (propertyValueText("arm_target_flash_loader_file_path", true, loader).isEmpty())
        return;
    if (propertyValueText("arm_target_loader_reset_after_download", false, loader) == "Yes")
        resetTarget(true, false);
}

bool ARMGenericTargetInterface::matchPartName(const QString &name)
{
    // A plug-in that programs memory accepts every part name, because the hardware target's own
    // matching is not consulted.
    return pluginLoads() || ARMHardwareTargetInterface::matchPartName(name);
}

QStringList ARMGenericTargetInterface::applicableLoaders()
{
    return pluginLoads() ? QStringList() : ARMHardwareTargetInterface::applicableLoaders();
}

// A plug-in that programs memory names no loader, yet the target can program its memory.
bool ARMGenericTargetInterface::hasLoader()
{
    return pluginLoads() || ARMHardwareTargetInterface::hasLoader();
}

TargetMemoryInterface *ARMGenericTargetInterface::loaderMemoryInterface()
{
    // Callers have to cope with null here although hasLoader answers true.
    return pluginLoads() ? nullptr : ARMHardwareTargetInterface::loaderMemoryInterface();
}

void ARMGenericTargetInterface::insertBreakpointsIntoLoadFile(LoadFileInterface *loadFile)
{
    // With a plug-in that programs memory the load file stays as it is, and no breakpoints are
    // written into it.
    if (!pluginLoads())
        ARMHardwareTargetInterface::insertBreakpointsIntoLoadFile(loadFile);
}

bool ARMGenericTargetInterface::loadInProgress()
{
    return pluginLoads() ? loaderActive : ARMHardwareTargetInterface::loadInProgress();
}
