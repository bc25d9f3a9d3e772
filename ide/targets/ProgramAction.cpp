/*
 * Carries out the erase, program, verify, lock and unlock actions, each chosen by its text, on the
 * connected target. executeProgramAction opens a LoadBracket, which selects the loader and begins
 * the load, and then works on all memory, on an address range or on the sections of a load file.
 * For a file, stepsOf turns the text into step bits and runSectionSteps performs them. The bracket
 * ends the load and returns to the default loader when it is destroyed; if nothing threw, the
 * memory views are invalidated after that.
 */
#include "ProgramAction.h"
#include "AddressText.h"
#include "TargetWindow.h"

#include <mainwindow/HalvaneWindow.h>
#include <tools/VerifyDiffDialog.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/MemorySegmentList.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/memory/TargetMemoryInterface.h>

#include <QFileInfo>
#include <QStringList>

#include <exception>
#include <memory>

namespace ProgramActions {
const char *const EraseProgramVerify = "Erase, Program and Verify";
const char *const EraseAllProgramVerify = "Erase All, Program and Verify";
const char *const EraseOnly = "Erase Only";
const char *const ProgramOnly = "Program Only";
const char *const VerifyOnly = "Verify Only";
const char *const EraseAll = "Erase All";
const char *const EraseRange = "Erase Range";
const char *const LockAll = "Lock All";
const char *const Lock = "Lock";
const char *const LockRange = "Lock Range";
const char *const UnlockAll = "Unlock All";
const char *const Unlock = "Unlock";
const char *const UnlockRange = "Unlock Range";

// Lists the action texts in table order. Program Only and Verify Only are offered even when memory
// is null; each other row needs the matching ability of the memory. The texts are also the keys
// that executeProgramAction compares, so a changed wording must come from these constants.
QStringList offeredBy(TargetMemoryInterface *memory)
{
    const bool erase = memory && memory->canErase(), eraseAll = memory && memory->canEraseAll();
    const bool lock = memory && memory->canLock(), unlock = memory && memory->canUnlock();
    const struct {
        const char *text;
        bool offered;
    } rows[] = {
        {EraseProgramVerify, erase}, {EraseAllProgramVerify, eraseAll}, {EraseOnly, erase},
        {ProgramOnly, true}, {VerifyOnly, true}, {EraseAll, eraseAll}, {EraseRange, erase},
        {LockAll, memory && memory->canLockAll()}, {Lock, lock}, {LockRange, lock},
        {UnlockAll, memory && memory->canUnlockAll()}, {Unlock, unlock}, {UnlockRange, unlock},
    };
    QStringList texts;
    for (const auto &row : rows)
        if (row.offered)
            texts << QLatin1String(row.text);
    return texts;
}
} // namespace ProgramActions

// Remembers how many exceptions are in flight at the start, so that the destructor can tell a
// failure inside the bracket from one that was already under way.
LoadBracket::LoadBracket(TargetInterface *target, const QString &loader, Reset reset)
    : target(target), failuresAtOpen(std::uncaught_exceptions())
{
    // The destructor does not run for an object whose constructor throws, so the loader has to be
    // put back here. opened is set only after beginLoad returns, so a failed start does not count
    // as an open load.
    try {
        target->selectLoader(loader);
        if (reset == ResetForDownload)
            target->resetTarget(true, true);
        target->beginLoad(nullptr);
    } catch (...) {
        cleanUp(true);
        throw;
    }
    opened = true;
}

// Prefers the loader's memory and falls back to the target's own.
TargetMemoryInterface *LoadBracket::memoryOf(TargetInterface *target)
{
    TargetMemoryInterface *loader = target->loaderMemoryInterface();
    return loader ? loader : target->memoryInterface();
}

// Declared noexcept(false) because cleanUp may rethrow; destructors are noexcept by default, and
// an exception leaving one would end the program.
LoadBracket::~LoadBracket() noexcept(false)
{
    cleanUp(std::uncaught_exceptions() > failuresAtOpen);
}

void LoadBracket::cleanUp(bool failing)
{
    // A failure already on its way to the caller must not be replaced; otherwise a load that
    // could not be finished (the loader's stop or reset, the load-end script) is the failure.
    std::exception_ptr endFailure;
    try {
        if (opened)
            target->endLoad();
    } catch (const HException &) {
        if (!failing)
            endFailure = std::current_exception();
    }
    opened = false;
    // A try of its own, so the default loader is selected again even after endLoad has failed. An
    // HException raised here is dropped.
    try {
        if (closeGroup)
            target->helper()->endGroup(QString());
        target->selectLoader(QString());
    } catch (const HException &) {
    }
    // Thrown last, once the loader has been dealt with.
    if (endFailure)
        std::rethrow_exception(endFailure);
}

namespace {
using namespace ProgramActions;

bool is(const QString &action, const char *text)
{
    return action == QLatin1String(text);
}

bool isOneOf(const QString &action, std::initializer_list<const char *> texts)
{
    for (const char *text : texts)
        if (is(action, text))
            return true;
    return false;
}

// The section steps of a file action; erasing all memory comes before them.
unsigned stepsOf(const QString &action)
{
    namespace Step = SectionSteps;
    static const struct {
        const char *action;
        unsigned steps;
    } table[] = {
        {EraseProgramVerify, Step::Erase | Step::Program | Step::Verify},
        {EraseAllProgramVerify, Step::Program | Step::Verify},
        {EraseOnly, Step::Erase}, {ProgramOnly, Step::Program}, {VerifyOnly, Step::Verify},
        {Lock, Step::Lock}, {Unlock, Step::Unlock},
    };
    for (const auto &row : table)
        if (is(action, row.action))
            return row.steps;
    // A text outside the table gives no steps, so runSectionSteps would do nothing with the
    // sections.
    return 0;
}

// The file's sections, with the load address given in the dialog.
struct OpenedFile {
    LoadFileFactory *factory;
    LoadFileInterface *file;
    // The file goes back to the factory that opened it, also when a step throws.
    ~OpenedFile() { factory->release(file); }
};
} // namespace

// Asks first, then reads the same sections back from the target and shows them beside the file's.
// The read happens only after a Yes.
void askToCompareVerifyDifferences(QWidget *parent, const QString &fileTitle, TargetInterface *target,
                                   TargetMemoryInterface *memory, const LoadFileSections &sections)
{
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Critical, parent, QStringLiteral("Target System"),
        QStringLiteral("Verifier has found errors"), QStringLiteral("Do you want to compare the differences?"),
        CorvelDialog::Yes | CorvelDialog::DefaultButton, CorvelDialog::No | CorvelDialog::EscapeButton);
    if (answer != CorvelDialog::Yes)
        return;
    LoadFileSections uploaded;
    {
        // The inner block ends the busy cursor before the dialog opens.
        BusyCursor busy;
        target->uploadSections(memory, sections, uint32_t(sections.totalSize()), uploaded);
    }
    // Twice the word size in bytes: a 4-byte word gives 8, the same as the fallback for null
    // memory.
    VerifyDiffDialog dialog(fileTitle, sections, target->deviceType() + QStringLiteral(" - ") + target->targetName(),
                            uploaded, memory ? 2 * memory->wordSizeInBytes() : 8, parent);
    dialog.exec();
}

// Performs the steps in a fixed order, whatever the order of the bits: unlocking comes before any
// change and locking after the verify. erased is handed from the erase to the program and verify
// steps; it belongs to the caller, so one list can span several files.
void runSectionSteps(QWidget *parent, const QString &fileTitle, TargetInterface *target,
                     TargetMemoryInterface *memory, MemorySegmentList &erased, const LoadFileSections &sections,
                     unsigned steps)
{
    namespace Step = SectionSteps;
    const auto total = uint32_t(sections.totalSize());
    if (steps & Step::Unlock)
        target->unlockSections(memory, sections, total);
    // The last argument is false only when erasing is the sole step: Erase Only passes false,
    // Erase, Program and Verify passes true.
    if (steps & Step::Erase)
        target->eraseSections(memory, erased, sections, total, false, false, steps != Step::Erase);
    if (steps & Step::Program) {
        target->programSections(memory, erased, sections, total, false, false);
        // Flushed before the verify step reads the memory.
        target->flush();
    }
    if (steps & Step::Verify) {
        // A mismatch is not thrown: the user may compare, and the function then goes on to the
        // lock step. Success is announced only when verifying was the sole step.
        if (!target->verifySections(memory, erased, sections, total, false, false))
            askToCompareVerifyDifferences(parent, fileTitle, target, memory, sections);
        else if (steps == Step::Verify)
            CorvelMessageBox::ask(CorvelMessageBox::Success, parent, QStringLiteral("Target System"),
                                  QStringLiteral("Verify complete"), QStringLiteral("Verifier has found no errors."),
                                  CorvelDialog::Ok);
    }
    if (steps & Step::Lock)
        target->lockSections(memory, sections, total);
}

void executeProgramAction(TargetWindow *window, const QString &region, const QString &fileName,
                          const QString &typeName, const QString &address, const QString &size,
                          const QString &action)
{
    auto *main = qobject_cast<HalvaneWindow *>(corvelWindow);
    TargetInterface *target = main ? main->connectedTargetInterface() : nullptr;
    // Without a connected target the action ends silently.
    if (!target)
        return;
    // The memory views read again once the bracket is closed and the default loader is back.
    {
        MemorySegmentList erased;
        LoadBracket bracket(target, region);
        TargetMemoryInterface *memory = bracket.memory();
        // These actions take the region alone; file, address and size are not used.
        if (isOneOf(action, {EraseAll, LockAll, UnlockAll})) {
            if (is(action, EraseAll))
                target->eraseAllOfKind(memory, region);
            else if (is(action, LockAll))
                target->lockAllOfKind(memory, region);
            else
                target->unlockAllOfKind(memory, region);
        } else if (isOneOf(action, {EraseRange, LockRange, UnlockRange})) {
            // Both texts are evaluated before the range is touched, so a bad size cannot surface
            // after an erase.
            const uint32_t start = AddressText::evaluate(address, "invalid start address");
            const uint32_t length = AddressText::evaluate(size, "invalid size");
            if (is(action, EraseRange))
                target->eraseRange(memory, erased, start, length);
            else if (is(action, LockRange))
                target->lockRange(memory, start, length);
            else
                target->unlockRange(memory, start, length);
        } else {
            LoadFileFactory *factory = main->loadFileFactory();
            ProjectLoadFileList files(nullptr, factory, nullptr);
            LoadFileInterface *file = files.openLoadFile(fileName, typeName, nullptr, QString());
            if (!file)
                throw HException("invalid file");
            // Declared inside the bracket's scope, so the file is released before the load ends.
            // sections below refers into this file and must not outlive it.
            OpenedFile opened{factory, file};
            // An empty address keeps the addresses the file was opened with. A given one has to be
            // set before the sort and the fit check, which work on the final placement.
            if (!address.isEmpty())
                file->setLoadAddress(AddressText::evaluate(address, "invalid load address"));
            file->sortSections();
            const LoadFileSections &sections = file->sections();
            target->checkLoadSectionsFit(memory, sections);
            // Erasing everything waits until the file has been opened and checked, so a file that
            // is refused leaves the memory as it was.
            if (is(action, EraseAllProgramVerify))
                target->eraseAllOfKind(memory, region);
            runSectionSteps(window, QFileInfo(fileName).fileName(), target, memory, erased, sections, stepsOf(action));
        }
        // Reached only if no step threw; a verify mismatch still gets here.
        bracket.succeeded();
    }
    main->emit_invalidateMemoryWindows();
}
