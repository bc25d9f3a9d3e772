// The flash-loader side of the hardware target: choosing and configuring the loader from the
// project, the capabilities that follow from it, running it around a load, and programming the
// instruction writes that wait for flash with the RAM it borrows put back on every path.
#include "ARMHardwareTargetInterface.h"

#include "HException.h"
#include "elf/ElfFile.h"
#include "elf/ElfSection.h"
#include "elf/ElfSymbol.h"
#include "project/StandardProjectSystem.h"
#include "project/groups/PropertyValueGroupValue.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterface.h"
#include "target/flashloader/CMSIS_FLM_MemoryInterface.h"
#include "target/flashloader/STLDR_MemoryInterface.h"
#include "target/flashloader/TargetScriptMemoryInterface.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>
#include <exception>

namespace {

constexpr uint32_t SHT_PROGBITS_ = 1, SHT_NOBITS_ = 8;
constexpr uint64_t SHF_WRITE_ = 1, SHF_ALLOC_ = 2, SHF_EXECINSTR_ = 4;

// Capability bits that the loader choice decides.
enum LoaderCapability : unsigned {
    CanPeek = 0x1, CanVerify = 0x8, CanEraseRange = 0x100, CanEraseAll = 0x800, CanLockRange = 0x2000,
    CanLockAll = 0x4000, CanUnlockRange = 0x8000, CanUnlockAll = 0x10000, VerifyOnlyWithDownload = 0x20000,
    DownloadOnlyAfterErase = 0x40000,
};

// A flash programming pass shows its progress in this many steps.
constexpr int FlashProgressSteps = 10;
const char *const FlashLoaderProgressText = "Saving RAM and downloading flash loader";

// Reads numbers as C writes them, since base 0 lets the prefix decide: 0x10 is 16 and 010 is 8.
// Empty or malformed text gives 0, so callers that must tell a missing value from a zero have to
// test the text themselves.
uint32_t cNumber(const QString &text)
{
    bool ok = false;
    const uint32_t value = text.trimmed().toUInt(&ok, 0);
    return ok ? value : 0;
}

QStringList splitNames(const QString &text)
{
    return text.split(';', Qt::SkipEmptyParts);
}

// Writes the lowest `size` bytes of the value in the target's byte order; 0xBE00 with size 2
// becomes 00 BE in little-endian order and BE 00 in big-endian order.
void putValue(uint8_t *bytes, uint32_t size, uint32_t value, bool bigEndian)
{
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(value >> (8 * (bigEndian ? size - 1 - i : i)));
}

QString hex(uint32_t value)
{
    return QString("0x%1").arg(value, 8, 16, QChar('0'));
}

} // namespace

// Looks a loader setting up from the most specific place to the most general: the selected
// "Target" group value for the configuration, the same value without a configuration, then the
// project's own property. An empty string counts as not set at each level. Without a project
// system the result is empty.
QString ARMHardwareTargetInterface::propertyValueText(const QString &name, bool expand, const QString &configuration)
{
    StandardProjectSystem *system = boundProjectSystem();
    if (!system)
        return QString();
    const QString wanted = configuration.isEmpty() ? loaderConfiguration() : configuration;
    // The board the project's "Target" group selects may name its own loader settings.
    ProjectElement *element = boundProject();
    const QString used = wanted.isEmpty() ? boundConfiguration() : wanted;
    if (element && !used.isEmpty())
        if (PropertyValueGroupClass *group =
                system->findPropertyGroup(element, used, "Target", system->usesCPlusPlus(element, used))) {
            const PropertyValueGroupValue selected(system, group, element, used);
            QString value = selected.entryPropertyValue(name, used);
            if (value.isEmpty())
                value = selected.entryPropertyValue(name, QString());
            if (!value.isEmpty())
                return system->expandMacros(element, value, used);
        }
    return getProjectProperty(name, expand, wanted);
}

QString ARMHardwareTargetInterface::loaderConfiguration()
{
    return endDebuggingText;
}

// Brings the loader back to the state before any was chosen. It leaves loaderSetupPath alone,
// which setupLoader uses to recognise a path it has already handled.
void ARMHardwareTargetInterface::clearLoaderState()
{
    loaderPath.clear();
    // The loader was built on the file, so it is destroyed before the file is released.
    ownedLoader.reset();
    if (loaderFile)
        if (TargetInterfaceHelperFunctions *host = helper())
            host->releaseLoaderFile(loaderFile);
    loaderFile = nullptr;
    firstProgramSection.clear();
    lastProgramSection.clear();
    loaderResetScript.clear();
    loaderActive = false;
    resetAfterDownload = false;
}

// Reads the loader's settings from the project, sets the capability bits and creates the matching
// memory interface. It is called before each use of the loader, and returns early while the
// configured path is the same. With no path there is no loader and the bits that depend on one are
// cleared.
void ARMHardwareTargetInterface::setupLoader()
{
    const QString path = propertyValueText("arm_target_flash_loader_file_path", true);
    if (path.isEmpty()) {
        clearLoaderState();
        loaderSetupPath.clear();
        for (unsigned bit : {CanEraseRange, CanEraseAll, CanLockRange, CanLockAll, CanUnlockRange, CanUnlockAll,
                             VerifyOnlyWithDownload, DownloadOnlyAfterErase})
            setInterfaceKindBits(bit, false);
        setInterfaceKindBits(CanPeek, true);
        return;
    }
    // Compares the path as the project gives it, because loaderPath may be changed further down. A
    // path whose file could not be loaded also counts as handled, so its error is not shown again
    // on each call.
    if (path == loaderSetupPath && (ownedLoader || !loaderPath.isEmpty()))
        return;
    clearLoaderState();
    loaderSetupPath = path;
    loaderPath = path;
    QString kind = propertyValueText("arm_target_loader_type", true);
    auto yes = [this](const char *name) { return propertyValueText(name, true) == "Yes"; };
    // The suffix is compared in upper case, so flash.flm is an "FLM" algorithm and loader.elf
    // falls through to "MEMKIT RPC".
    if (kind == "Detect") {
        const QString suffix = QFileInfo(loaderPath).suffix().toUpper();
        kind = suffix == "FLM" || suffix == "STLDR" ? suffix : QString("MEMKIT RPC");
    }
    // The lock and unlock bits stay off for the two algorithm formats even if the project says
    // "Yes".
    const bool algorithm = kind == "FLM" || kind == "STLDR";
    setInterfaceKindBits(CanEraseRange, yes("arm_target_loader_can_erase_range"));
    setInterfaceKindBits(CanEraseAll, yes("arm_target_loader_can_erase_all"));
    setInterfaceKindBits(CanLockRange, !algorithm && yes("arm_target_loader_can_lock_range"));
    setInterfaceKindBits(CanLockAll, !algorithm && yes("arm_target_loader_can_lock_all"));
    setInterfaceKindBits(CanUnlockRange, !algorithm && yes("arm_target_loader_can_unlock_range"));
    setInterfaceKindBits(CanUnlockAll, !algorithm && yes("arm_target_loader_can_unlock_all"));
    setInterfaceKindBits(CanVerify, yes("arm_target_loader_can_verify"));
    setInterfaceKindBits(VerifyOnlyWithDownload, yes("arm_target_loader_can_only_verify_with_download"));
    setInterfaceKindBits(DownloadOnlyAfterErase, yes("arm_target_loader_can_only_download_after_erase"));
    setInterfaceKindBits(CanPeek, yes("arm_target_loader_can_peek"));
    // A project may still name an .exe where the build leaves an .elf: loader.exe becomes
    // loader.elf, but only if the .exe does not exist.
    if (loaderPath.endsWith(".exe") && !QFileInfo::exists(loaderPath))
        loaderPath.replace(loaderPath.indexOf(".exe"), 4, ".elf");
    loaderRAMStart = cNumber(propertyValueText("arm_target_flash_loader_load_offset", true));
    loaderRAMSize = cNumber(propertyValueText("arm_target_flash_loader_load_size", true));
    if (TargetInterfaceHelperFunctions *host = helper())
        loaderPath = host->expandMacrosWith(loaderPath, {"LoaderType=rpc"});
    const QString parameter = propertyValueText("arm_target_loader_parameter", false);
    // Kept apart from the value, since cNumber returns 0 both for a parameter of 0 and for none.
    hasLoaderParameter = !parameter.isEmpty();
    loaderParameter = cNumber(parameter);
    firstProgramSection = propertyValueText("arm_target_loader_first_program_section", false);
    lastProgramSection = propertyValueText("arm_target_loader_last_program_section", false);
    // With only the first section named, the range that prepareLoader preserves runs from the
    // start to the end of that one section.
    if (lastProgramSection.isEmpty())
        lastProgramSection = firstProgramSection;
    resetAfterDownload = propertyValueText("arm_target_loader_reset_after_download", false) == "Yes";
    loaderResetScript = propertyValueText("target_loader_reset_script", false);
    eraseAll = propertyValueText("target_loader_erase_all", false) == "Yes";
    eraseAllTimeout = propertyValueText("arm_target_loader_erase_all_timeout", false).toUInt();
    loaderTimeout = propertyValueText("arm_target_loader_operation_timeout", false).toUInt();
    // A script loader has no ELF file. loaderFile stays null, and prepareLoader and
    // commitFlashWrites use that to skip the download of an image.
    if (kind == "Target Script") {
        ownedLoader = std::make_unique<TargetScriptMemoryInterface>(loaderPath, this, loaderTimeout, eraseAllTimeout);
        return;
    }
    TargetInterfaceHelperFunctions *host = helper();
    // Only an FLM algorithm is loaded at the RAM address from the project; the other kinds pass 0.
    loaderFile = host ? host->loadLoaderFile(loaderPath, kind == "FLM" ? loaderRAMStart : 0) : nullptr;
    if (!loaderFile) {
        if (host)
            host->error("Cannot access loader file " + loaderPath);
        return;
    }
    if (kind == "FLM")
        ownedLoader = std::make_unique<CMSIS_FLM_MemoryInterface>(loaderFile, this, loaderTimeout,
                                                                  eraseAllTimeout);
    else if (kind == "STLDR")
        ownedLoader = std::make_unique<STLDR_MemoryInterface>(loaderFile, this, loaderTimeout, 0,
                                                              eraseAllTimeout, 1024);
    else
        ownedLoader.reset(ARM_MEMKIT_RPC_MemoryInterface::create(*loaderFile, this, loaderTimeout, eraseAllTimeout));
}

// Names without a loader file path in their own configuration are left out, so each name returned
// has a path to set up.
QStringList ARMHardwareTargetInterface::applicableLoaders()
{
    QStringList names;
    for (const QString &name : splitNames(propertyValueText("arm_target_loader_applicable_loaders", true)))
        if (!propertyValueText("arm_target_flash_loader_file_path", true, name).isEmpty())
            names << name;
    return names;
}

// Never returns an empty list: without a default it holds one empty name, which propertyValueText
// takes to mean that no configuration was given.
QStringList ARMHardwareTargetInterface::defaultLoaders()
{
    const QStringList names = splitNames(propertyValueText("arm_target_loader_default_loader", true));
    return names.isEmpty() ? QStringList{QString()} : names;
}

QStringList ARMHardwareTargetInterface::loaderConfigurations()
{
    return defaultLoaders();
}

void ARMHardwareTargetInterface::selectLoaderConfiguration(const QString &name)
{
    selectLoader(name);
}

// Accepts two spellings of a linker symbol. For section text and "start" it looks for
// __text_start__ first and __text_section_start__ second. It throws when neither exists or no
// loader file is loaded.
uint32_t ARMHardwareTargetInterface::loaderSymbol(const QString &section, const QString &which)
{
    const QString first = "__" + section + "_" + which + "__";
    const QString second = "__" + section + "_section_" + which + "__";
    if (loaderFile)
        for (const QString &name : {first, second})
            if (const ElfSymbol *symbol = loaderFile->findSymbol(name))
                return uint32_t(symbol->address());
    throw HException(("Cannot find " + first + " symbol in loader.").toStdString());
}

// Copies the given ranges of target RAM to the host, all or nothing: a read that fails throws.
// Callers run it before their first write, so a failure here leaves the target as it was.
std::vector<ARMHardwareTargetInterface::SavedRam>
ARMHardwareTargetInterface::saveRam(const std::vector<FlashLoaderImage::Part> &ranges)
{
    ARMDebugInterface &debug = requireDebugInterface();
    std::vector<SavedRam> saved;
    for (const FlashLoaderImage::Part &range : ranges) {
        SavedRam ram{range.address, std::vector<uint8_t>(range.size)};
        if (!debug.readBytes(ram.address, range.size, ram.bytes.data()))
            throw HException(("Cannot read target RAM at " + hex(ram.address)).toStdString());
        saved.push_back(std::move(ram));
    }
    return saved;
}

// Writes the loader's code by sections and returns what was in RAM before, which the caller must
// hand to restoreRam once the loader has stopped. `progressStep` goes up by one for each section
// that occupies RAM, written or not.
std::vector<ARMHardwareTargetInterface::SavedRam> ARMHardwareTargetInterface::downloadLoaderSections(int &progressStep)
{
    // The RAM under every section is kept first, so that nothing the loader overwrites is lost
    // whatever fails later.
    ARMDebugInterface &debug = requireDebugInterface();
    // Sections without contents count as well, because the loader overwrites their RAM when it
    // runs even though nothing is downloaded there. Those with none of the three flags, such as
    // debug information, take no target memory.
    auto occupies = [](const ElfSection *section) {
        return (section->sh_type == SHT_PROGBITS_ || section->sh_type == SHT_NOBITS_) &&
               (section->sh_flags & (SHF_WRITE_ | SHF_ALLOC_ | SHF_EXECINSTR_)) && section->sh_size != 0;
    };
    std::vector<FlashLoaderImage::Part> occupied;
    for (uint32_t i = 0; i < loaderFile->sectionCount(); ++i) {
        const ElfSection *section = loaderFile->section(i);
        if (occupies(section))
            occupied.push_back({uint32_t(section->sh_addr), uint32_t(section->sh_size)});
    }
    std::vector<SavedRam> saved = saveRam(occupied);
    try {
        for (uint32_t i = 0; i < loaderFile->sectionCount(); ++i) {
            const ElfSection *section = loaderFile->section(i);
            if (!occupies(section))
                continue;
            // Executable sections and read-only ones are downloaded. Flags of 6 or 2 pass this
            // test, while 3, which is writable data, does not: its RAM is saved but nothing is
            // written to it.
            const bool code = (section->sh_flags & SHF_EXECINSTR_) ||
                              ((section->sh_flags & SHF_ALLOC_) && !(section->sh_flags & SHF_WRITE_));
            if (section->sh_type == SHT_PROGBITS_ && code && section->data) {
                const uint32_t address = uint32_t(section->sh_addr), size = uint32_t(section->sh_size);
                if (!debug.writeBytes(address, size, section->data))
                    throw HException(("Cannot write loader at " + hex(address)).toStdString());
            }
            showFlashProgress(++progressStep, FlashLoaderProgressText);
        }
    } catch (...) {
        // The caller has not received the saved RAM yet, so its own clean-up could not put it
        // back.
        restoreRam(saved);
        throw;
    }
    return saved;
}

// The copy taken here serves only a failed download and is dropped after a good one. RAM that must
// survive the whole load is kept by the preserveLoaderRam and restoreLoaderRam calls in
// prepareLoader and finishLoader.
void ARMHardwareTargetInterface::downloadLoaderImage()
{
    // An algorithm goes where its load offset puts it, its data with it; an external loader
    // without the device record the loader took out of its segments.
    const std::vector<SavedRam> saved = saveRam(FlashLoaderImage::parts(*loaderFile));
    try {
        FlashLoaderImage::download(*loaderFile, *targetMemoryInterface());
    } catch (...) {
        restoreRam(saved);
        throw;
    }
}

void ARMHardwareTargetInterface::restoreRam(const std::vector<SavedRam> &saved)
{
    ARMDebugInterface &debug = requireDebugInterface();
    for (const SavedRam &ram : saved)
        debug.writeBytes(ram.address, uint32_t(ram.bytes.size()), ram.bytes.data());
}

void ARMHardwareTargetInterface::prepareLoad()
{
    prepareLoader();
}

void ARMHardwareTargetInterface::finishLoad()
{
    finishLoader();
}

// Gets the target ready for a load, and must be paired with finishLoader. With a loader it keeps
// RAM, downloads the image and starts it; without one it only halts the core. Both methods decide
// by the type of ownedLoader, so the loader must not change between them.
void ARMHardwareTargetInterface::prepareLoader()
{
    setupLoader();
    auto *loader = dynamic_cast<ARMTargetLoaderInterface *>(ownedLoader.get());
    if (!loader) {
        beginHalt();
        return;
    }
    // Has to come before the download, while the RAM still holds the program's contents.
    if (!firstProgramSection.isEmpty())
        loader->preserveLoaderRam(loaderSymbol(firstProgramSection, "start"), loaderSymbol(lastProgramSection, "end"));
    if (loaderFile) {
        downloadLoaderImage();
        // The flag is true only while the loader starts and gets its old value back even if the
        // start throws.
        const QScopedValueRollback<bool> starting(startingLoader, true);
        loader->startLoader(uint32_t(loaderFile->e_entry), hasLoaderParameter, loaderParameter, false,
                            loaderRAMStart + loaderRAMSize);
    }
    loaderActive = true;
}

// Takes prepareLoader back in the reverse order: the loader is stopped, the core is reset or
// stopped, and only then is the borrowed RAM restored. Without a loader it ends the halt that
// prepareLoader began.
void ARMHardwareTargetInterface::finishLoader()
{
    auto *loader = dynamic_cast<ARMTargetLoaderInterface *>(ownedLoader.get());
    if (!loader) {
        endHalt(0);
        return;
    }
    loaderActive = false;
    loader->stopLoader();
    if (resetAfterDownload)
        resetTarget(true, false);
    else
        stop();
    loader->restoreLoaderRam();
}

// Programs the queued flash writes in one go, with as much set-up and clean-up around them as the
// loader needs. An empty queue, a missing session or a commit already under way returns at once.
void ARMHardwareTargetInterface::commitFlashWrites()
{
    // The loader's own runs go through `go`, which would commit again.
    if (!currentSession || currentSession->pendingFlashWrites.empty() || committingFlashWrites)
        return;
    // Permanent breakpoints stay in flash while debugging; a session that ends takes them out.
    if (flashBreakpointMode == Permanent && !currentSession->ending)
        return;
    committingFlashWrites = true;
    // Clears the flag on every way out, an exception included; if it stayed set, all later commits
    // would be skipped. Being declared before the clean-up work, it does so after that work is
    // done.
    struct Committing {
        bool &flag;
        ~Committing() { flag = false; }
    } committing{committingFlashWrites};
    ARMDebugInterface &debug = requireDebugInterface();
    // The loader and the flash reads run on a stopped core; a running one is stopped for them.
    const bool halted = debug.debugAccessAllowed();
    if (halted)
        beginHalt();
    std::vector<SavedRam> saved;
    bool registersPushed = false;
    ARM_MEMKIT_RPC_MemoryInterface *memkit = nullptr;
    // Every path puts back what the loader borrowed and leaves the core as it was; a write that was
    // not programmed fails the commit naming its address.
    auto cleanUp = [&]() {
        std::exception_ptr failure;
        try {
            if (memkit && memkit->isRunning())
                memkit->stopLoader();
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            restoreRam(saved);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (registersPushed)
            popRegisterFile();
        if (halted)
            endHalt(0);
        return failure;
    };
    try {
        int progressStep = 0;
        showFlashProgress(progressStep, FlashLoaderProgressText);
        setupLoader();
        memkit = dynamic_cast<ARM_MEMKIT_RPC_MemoryInterface *>(loaderMemoryInterface());
        // Only a MEMKIT loader that this object owns and has a file for is downloaded and started
        // here. If there is no MEMKIT loader at all, the writes go to the target's own memory
        // interface.
        if (ownedLoader && loaderFile && memkit == ownedLoader.get()) {
            saved = downloadLoaderSections(progressStep);
            // The loader's run changes registers, so it works on a pushed copy. The flag is set
            // straight after the push, so the clean-up pops exactly what was pushed.
            pushRegisterFile();
            registersPushed = true;
            const QScopedValueRollback<bool> starting(startingLoader, true);
            memkit->startLoader(uint32_t(loaderFile->e_entry), hasLoaderParameter, loaderParameter, true, 0);
        }
        programPendingWrites(memkit, saved, progressStep);
        showFlashProgress(progressStep, "Restoring RAM");
    } catch (...) {
        // Writes not programmed stay pending, so a later commit still takes them out of flash.
        cleanUp();
        throw;
    }
    if (std::exception_ptr failure = cleanUp())
        std::rethrow_exception(failure);
}

void ARMHardwareTargetInterface::showFlashProgress(int step, const QString &caption)
{
    // More sections and sectors than steps leave the bar full rather than past its end.
    if (TargetInterfaceHelperFunctions *host = helper())
        host->setProgress(std::min(step, FlashProgressSteps), FlashProgressSteps, caption, QString(), false);
}

// Works through the queue one block at a time: read the block, erase it if there is a MEMKIT
// loader, put all writes that fall in it into the copy, and write it back. `saved` belongs to the
// caller, so RAM added to it here is restored by the caller's clean-up even if a later block
// throws.
void ARMHardwareTargetInterface::programPendingWrites(ARM_MEMKIT_RPC_MemoryInterface *memkit,
                                                      std::vector<SavedRam> &saved, int &progressStep)
{
    ARMDebugInterface &debug = requireDebugInterface();
    FlashBreakpointList &pending = currentSession->pendingFlashWrites;
    TargetMemoryInterface &memory = memkit ? *static_cast<TargetMemoryInterface *>(memkit) : *targetMemoryInterface();
    const bool bigEndian = memoryBigEndian();
    if (memkit && memkit->isRunning() && memkit->communicationBufferSize()) {
        // A sector is the most one write moves: the buffer narrows to the largest sector touched
        // (8 bytes at least), so less of the program's RAM is borrowed.
        uint32_t largest = 0;
        for (const FlashBreakpoint &w : pending) {
            uint32_t start = 0, size = 0;
            memkit->sectorAt(w.address, w.size, start, size);
            largest = std::max(largest, size);
        }
        if (largest < memkit->communicationBufferSize())
            memkit->setCommunicationBufferSize(std::max<uint32_t>(largest, 8));
        // The loader's transfer buffer is RAM of the program too.
        SavedRam buffer{memkit->communicationBuffer(), std::vector<uint8_t>(memkit->communicationBufferSize())};
        if (debug.readBytes(buffer.address, uint32_t(buffer.bytes.size()), buffer.bytes.data()))
            saved.push_back(std::move(buffer));
    }
    // Each pass covers at least the first write of the queue, which then leaves it, so the loop
    // ends unless a step throws.
    while (!pending.empty()) {
        // A copy and not a reference, because the error messages and checks need it while the
        // queue itself changes.
        const FlashBreakpoint first = pending.front();
        // The sector of the first write: the loader's, else the memory-map segment that holds it,
        // narrowed to the writes that fall in it.
        uint64_t low = first.address, high = uint64_t(first.address) + first.size;
        if (memkit) {
            uint32_t start = 0, size = 0;
            memkit->sectorAt(first.address, first.size, start, size);
            // The sector is used only if it holds the whole write; otherwise the block stays as
            // small as the write itself.
            if (start <= first.address && uint64_t(first.address) + first.size <= uint64_t(start) + size) {
                low = start;
                high = uint64_t(start) + size;
            }
        } else if (const MemorySegment *segment = targetMemoryInterface()->memorySegments().find(first.address)) {
            // Writes of 2 bytes at 0x08000100 and 4 bytes at 0x08000204 in the same segment give a
            // block from 0x08000100 to 0x08000208, which is 264 bytes.
            for (const FlashBreakpoint &w : pending)
                if (segment->containsRange(w.address, uint64_t(w.address) + w.size - 1)) {
                    low = std::min<uint64_t>(low, w.address);
                    high = std::max<uint64_t>(high, uint64_t(w.address) + w.size);
                }
        }
        const QString programming =
            QString("Programming %1 bytes at address 0x%2").arg(high - low).arg(uint32_t(low), 0, 16);
        showFlashProgress(progressStep, programming);
        std::vector<uint8_t> buffer(size_t(high - low));
        // The contents are needed before the erase, since the code around the breakpoints has to
        // be written back with them.
        if (!debug.readBytes(uint32_t(low), uint32_t(buffer.size()), buffer.data()))
            throw HException(("Cannot program flash breakpoint at " + hex(first.address) + ": the flash cannot be read")
                                 .toStdString());
        if (memkit) {
            // Preset to the requested range, and so still right if the loader does not report the
            // range it erased.
            uint64_t erasedStart = low;
            uint32_t erasedCount = uint32_t(buffer.size());
            try {
                memkit->erase(low, uint32_t(buffer.size()), &erasedStart, &erasedCount);
            } catch (const HException &e) {
                throw HException(("Cannot program flash breakpoint at " + hex(first.address) + ": " +
                                  QString::fromStdString(e.message))
                                     .toStdString());
            }
            // The erase must cover the write that chose the sector, or the sector is left half-done.
            if (erasedStart > first.address || erasedStart + erasedCount < uint64_t(first.address) + first.size)
                throw HException(("Cannot program flash breakpoint at " + hex(first.address) +
                                  ": the sector was not erased")
                                     .toStdString());
        }
        // In list order, so that the last write to an address wins; a write leaves the list only
        // once its sector has been written.
        std::vector<size_t> done;
        for (size_t i = 0; i < pending.size(); ++i) {
            const FlashBreakpoint &w = pending[i];
            // Writes that reach outside the block are left for a later pass, so none is ever cut
            // in two.
            if (w.address < low || uint64_t(w.address) + w.size > high)
                continue;
            putValue(buffer.data() + (w.address - low), w.size == 2 ? 2 : 4, w.savedInstruction, bigEndian);
            done.push_back(i);
        }
        // The error is thrown again with the address of the write that chose the block. The queue
        // has not been touched yet, so all of the block's writes remain for another commit.
        try {
            memory.writeBytes(low, uint32_t(buffer.size()), buffer.data());
        } catch (const HException &e) {
            throw HException(("Cannot program flash breakpoint at " + hex(first.address) + ": " +
                              QString::fromStdString(e.message))
                                 .toStdString());
        }
        // Removed from the back so that the remaining indices stay valid: with 0 and 2 done, entry
        // 2 goes first and entry 0 is still in its place.
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            pending.erase(pending.begin() + long(*it));
        showFlashProgress(++progressStep, programming);
    }
}
