// Programming a project's load files through the loader its explorer entry chose: unlock, erase,
// program, verify and lock, as the entry's identifier selects.
#include "ARMHalvaneWindow.h"
#include "HalvaneProjectWindow.h"

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/LoadFileList.h>
#include <base/loadfile/LoadFileSections.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/loadfiles/ProjectLoadFileListHelperFunctions.h>

#include <QFileInfo>

namespace {

// The steps above the loader's index in the low byte of the chosen identifier.
enum ProgramStep { Erase = 0x100, Verify = 0x200, Program = 0x400, Lock = 0x800, Unlock = 0x1000 };

// A project's load files carry their own addresses here; none is asked for.
class FixedAddresses : public ProjectLoadFileListHelperFunctions
{
public:
    bool loadAddress(uint64_t &) override { return false; }
    bool startAddress(uint64_t &) override { return false; }
};

// Closes the open log group and the load bracket, releases the files and puts the default loader
// back, however the flow ends; on the way out of an error a failure to close adds nothing to it.
class ProgrammingScope
{
public:
    ProgrammingScope(TargetInterface &target, ProjectLoadFileList &files) : target(target), files(files) {}
    ~ProgrammingScope()
    {
        try {
            close();
        } catch (const HException &) {
        }
    }
    void close()
    {
        if (closed)
            return;
        closed = true;
        files.clear(list);
        if (groupOpen && target.helper())
            target.helper()->endGroup(QString());
        if (loading)
            target.endLoad();
        target.selectLoader(QString());
    }

    TargetInterface &target;
    ProjectLoadFileList &files;
    LoadFileList list;
    bool loading = false;
    bool groupOpen = false;
    bool closed = false;
};

} // namespace

void ARMHalvaneWindow::programProject(ProjectElement *project, const QString &configuration)
{
    TargetInterface *target = connectedTargetInterface();
    auto *explorer = qobject_cast<HalvaneProjectWindow *>(projectWindow.data());
    if (!target || !explorer || !loadFileFactory())
        return;
    const int choice = explorer->activatedId();
    const QStringList loaders = target->applicableLoaders();
    const int index = choice & 0xff;
    if (index >= loaders.size())
        throw HException("invalid loader");
    const int steps = choice & ~0xff;
    FixedAddresses addresses;
    ProjectLoadFileList files(&addresses, loadFileFactory(), projectSystem());
    ProgrammingScope scope(*target, files);
    target->selectLoader(loaders.at(index));
    target->resetTarget(true);
    MemorySegmentList erased;
    target->beginLoad(&scope);
    scope.loading = true;
    TargetMemoryInterface *memory = target->memoryInterface();
    if (!files.collect(project, configuration, scope.list))
        throw HException("invalid file");
    scope.list.sortByAddress();
    for (const LoadFileListEntry &entry : scope.list) {
        const QString name = QFileInfo(QString::fromStdString(entry.fileName)).fileName();
        if (TargetInterfaceHelperFunctions *helper = target->helper()) {
            helper->beginGroup(QStringLiteral("Programming '") + name + QStringLiteral("' on ") + target->targetName(),
                               true, true, true);
            scope.groupOpen = true;
        }
        const LoadFileSections &sections = entry.file->sections();
        const auto total = uint32_t(sections.totalSize());
        target->checkLoadSectionsFit(memory, sections);
        if (steps & Unlock)
            target->unlockSections(memory, sections, total);
        if (steps & Erase)
            target->eraseSections(memory, erased, sections, total, false, false, steps != Erase);
        if (steps & Program) {
            target->programSections(memory, erased, sections, total, false, false);
            target->flush();
        }
        if (steps & Verify) {
            if (!target->verifySections(memory, erased, sections, total, false, false))
                CorvelMessageBox::ask(CorvelMessageBox::Warning, QStringLiteral("Target System"),
                                      QStringLiteral("Verifier has found errors"),
                                      QStringLiteral("Target memory differs from '") + name + QStringLiteral("'."),
                                      CorvelDialog::Ok);
            else if (steps == Verify)
                CorvelMessageBox::ask(CorvelMessageBox::Success, QStringLiteral("Target System"),
                                      QStringLiteral("Verify complete"),
                                      QStringLiteral("Verifier has found no errors."), CorvelDialog::Ok);
        }
        if (steps & Lock)
            target->lockSections(memory, sections, total);
        if (scope.groupOpen) {
            target->helper()->endGroup(QString());
            scope.groupOpen = false;
        }
    }
    scope.close();
    emit_invalidateMemoryWindows();
}
