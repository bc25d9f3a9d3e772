// Programming a project's load files through the loader its explorer entry chose: unlock, erase,
// program, verify and lock, as the entry's identifier selects; and the JTAG chain position of the
// device the project debugs, as the chain explorer found it.
#include "ARMHalvaneWindow.h"
#include "HalvaneProjectWindow.h"

#include <targets/ProgramAction.h>

#include <base/core/HException.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/PropertyClass.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/LoadFileList.h>
#include <base/loadfile/LoadFileSections.h>
#include <base/loadfile/MemorySegmentList.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/loadfiles/ProjectLoadFileListHelperFunctions.h>

#include <QFileInfo>

namespace {

// A project's load files carry their own addresses here; none is asked for.
class FixedAddresses : public ProjectLoadFileListHelperFunctions
{
public:
    bool loadAddress(uint64_t &) override { return false; }
    bool startAddress(uint64_t &) override { return false; }
};

// Frees the collected files however the flow ends.
struct CollectedFiles {
    ProjectLoadFileList &files;
    LoadFileList list;
    ~CollectedFiles() { files.clear(list); }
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
    const unsigned steps = unsigned(choice) & ~0xffu;
    showTargetLog(false);
    FixedAddresses addresses;
    ProjectLoadFileList files(&addresses, loadFileFactory(), projectSystem());
    // The bracket is left before the files are freed.
    CollectedFiles collected{files, {}};
    target->resetTarget(true);
    LoadBracket bracket(target, loaders.at(index));
    TargetMemoryInterface *memory = bracket.memory();
    MemorySegmentList erased;
    if (!files.collect(project, configuration, collected.list))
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
    emit_invalidateMemoryWindows();
}

void ARMHalvaneWindow::setTargetDebugInterfaceType(int kind, unsigned preIR, unsigned postIR, unsigned preDR,
                                                   unsigned postDR)
{
    static const struct {
        int kind;
        const char *name;
    } kinds[] = {{2, "ARM7TDI"}, {3, "ARM9TDI"}, {5, "ARM11"}, {6, "ADIv5"},
                 {7, "XScale"}, {8, "XScale7BitIR"}, {9, "Feroceon"}};
    QString type;
    for (const auto &entry : kinds)
        if (entry.kind == kind)
            type = QLatin1String(entry.name);
    StandardProjectSystem *system = projectSystem();
    ProjectElement *project = projectWindow ? projectWindow->activeProjectElement() : nullptr;
    if (!system || !project)
        return;
    const struct {
        const char *property;
        QString value;
    } values[] = {{"arm_target_debug_interface_type", type},
                  {"arm_linker_jtag_pad_pre_ir", QString::number(preIR)},
                  {"arm_linker_jtag_pad_post_ir", QString::number(postIR)},
                  {"arm_linker_jtag_pad_pre_dr", QString::number(preDR)},
                  {"arm_linker_jtag_pad_post_dr", QString::number(postDR)}};
    for (const auto &entry : values)
        if (PropertyClass *property = system->findPropertyClass(QLatin1String(entry.property)))
            system->setElementPropertyValue(project, property, QStringLiteral("Common"), entry.value);
}
