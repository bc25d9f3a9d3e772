// Programming a project's load files through the loader its explorer entry chose: unlock, erase,
// program, verify and lock, as the entry's identifier selects.
#include "ProgramAction.h"

#include <arm/HalvaneProjectWindow.h>
#include <mainwindow/HalvaneWindow.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/LoadFileList.h>
#include <base/loadfile/LoadFileSections.h>
#include <base/loadfile/MemorySegmentList.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>

#include <QFileInfo>

namespace {
// Frees the collected files however the flow ends.
struct CollectedFiles {
    ProjectLoadFileList &files;
    LoadFileList list;
    ~CollectedFiles() { files.clear(list); }
};
} // namespace

void HalvaneWindow::programProject(ProjectElement *project, const QString &configuration)
{
    TargetInterface *target = connectedTargetInterface();
    auto *explorer = qobject_cast<HalvaneProjectWindow *>(projectWindow.data());
    ProjectLoadFileList *files = menuLoadFileList();
    if (!target || !explorer || !files)
        return;
    const int choice = explorer->activatedId();
    const QStringList loaders = target->applicableLoaders();
    const int index = choice & 0xff;
    if (index >= loaders.size())
        throw HException("invalid loader");
    const unsigned steps = unsigned(choice) & ~0xffu;
    showTargetLog(false);
    // The memory views read again once the bracket is closed and the default loader is back.
    {
        // The window's list asks for the load address of a raw image that neither the file nor the
        // project gives. The bracket is left before the files are freed.
        CollectedFiles collected{*files, {}};
        LoadBracket bracket(target, loaders.at(index), LoadBracket::ResetForDownload);
        TargetMemoryInterface *memory = bracket.memory();
        MemorySegmentList erased;
        if (!files->collect(project, configuration, collected.list))
            throw HException("invalid file");
        collected.list.sortByAddress();
        for (const LoadFileListEntry &entry : collected.list) {
            const QString name = QFileInfo(QString::fromStdString(entry.fileName)).fileName();
            target->helper()->beginGroup(QStringLiteral("Programming '") + name + QStringLiteral("' on ") +
                                             target->targetName(),
                                         true, true, true);
            const LoadFileSections &sections = entry.file->sections();
            target->checkLoadSectionsFit(memory, sections);
            runSectionSteps(this, name, target, memory, erased, sections, steps);
            target->helper()->endGroup(QString());
        }
        bracket.succeeded();
    }
    emit_invalidateMemoryWindows();
}
