/*
 * Serves the members of the script object "Build" from one table. A call arrives with a member id,
 * which indexes the table: an entry with a build kind runs that build and waits for it, the others
 * go through a switch to the main window or its project system. The target processor members share
 * one lookup of the active project's property, and building for all targets sets that property in
 * turn around ordinary builds. No state is kept here, so each call works on what is active in the
 * window at that moment.
 */
#include "BuildESClass.h"
#include "CorvelScriptBuildWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <project/StandardProjectSystem.h>
#include <script/ESContext.h>
#include <script/ESMemberTable.h>
#include <script/ESObjectRecord.h>
#include <settings/PropertyValueGroupClass.h>

#include <iterator>

namespace {
struct Member {
    const char *name;
    const char *qualifiedName;
    int length;
    const char *help;
    // The main window's build kind; -1 for the members that build nothing.
    int kind;
};

// Positions in kMembers of the members that build nothing themselves, so the first value equals
// the number of entries with a kind (0 to 11). An entry inserted or moved in the table must be
// matched here, or a call would run another member's case.
enum {
    BuildConfiguration = 12, SetBuildConfiguration, ActiveProject, SetActiveProject, ListTargetProcessors,
    TargetProcessor, SetTargetProcessor, BuildActiveProjectAllTargets
};

// The member order (build, clean, rebuild) is not the kind order (build, rebuild, clean).
const Member kMembers[] = {
    {"buildSolution", "Build.prototype.buildSolution", 0, "<b>Build.buildSolution()</b> builds the current solution.", 0},
    {"cleanSolution", "Build.prototype.cleanSolution", 0, "<b>Build.cleanSolution()</b> cleans the current solution.", 2},
    {"rebuildSolution", "Build.prototype.rebuildSolution", 0,
     "<b>Build.rebuildSolution()</b> rebuilds the current solution.", 1},
    {"batchBuildSolution", "Build.prototype.batchBuildSolution", 0,
     "<b>Build.batchBuildSolution()</b> batch builds the current solution.", 3},
    {"batchCleanSolution", "Build.prototype.batchCleanSolution", 0,
     "<b>Build.batchCleanSolution()</b> batch cleans the current solution.", 5},
    {"batchRebuildSolution", "Build.prototype.batchRebuildSolution", 0,
     "<b>Build.batchRebuildSolution()</b> batch rebuilds the current solution.", 4},
    {"buildActiveProject", "Build.prototype.buildActiveProject", 0,
     "<b>Build.buildActiveProject()</b> builds the active project.", 7},
    {"cleanActiveProject", "Build.prototype.cleanActiveProject", 0,
     "<b>Build.cleanActiveProject()</b> cleans the active project.", 9},
    {"rebuildActiveProject", "Build.prototype.rebuildActiveProject", 0,
     "<b>Build.rebuildActiveProject()</b> rebuilds the active project.", 8},
    {"batchBuildActiveProject", "Build.prototype.batchBuildActiveProject", 0,
     "<b>Build.batchBuildActiveProject()</b> batch builds the active project.", 11},
    {"batchCleanActiveProject", "Build.prototype.batchCleanActiveProject", 0,
     "<b>Build.batchCleanActiveProject()</b> batch cleans the active project.", 13},
    {"batchRebuildActiveProject", "Build.prototype.batchRebuildActiveProject", 0,
     "<b>Build.batchRebuildActiveProject()</b> batch rebuilds the active project.", 12},
    {"buildConfiguration", "Build.prototype.buildConfiguration", 0,
     "<b>Build.buildConfiguration()</b> returns the active build configuration.", -1},
    {"setBuildConfiguration", "Build.prototype.setBuildConfiguration", 1,
     "<b>Build.setBuildConfiguration(configuration)</b> sets the active build configuration to "
     "<i>configuration</i>.",
     -1},
    {"activeProject", "Build.prototype.activeProject", 0,
     "<b>Build.activeProject(project)</b> returns the name of the active project.", -1},
    {"setActiveProject", "Build.prototype.setActiveProject", 1,
     "<b>Build.setActiveProject(project)</b> makes <i>project</i> the active project.", -1},
    {"listTargetProcessors", "Build.prototype.listTargetProcessors", 0,
     "<b>Build.listTargetProcessors()</b> returns the target processors of the active project.", -1},
    {"targetProcessor", "Build.prototype.targetProcessor", 1,
     "<b>Build.targetProcessor()</b> returns the target processor of the active project.", -1},
    {"setTargetProcessor", "Build.prototype.setTargetProcessor", 1,
     "<b>Build.setTargetProcessor(target)</b> sets the target processor of the active project to <i>target</i>.",
     -1},
    {"buildActiveProjectAllTargets", "Build.prototype.buildActiveProjectAllTargets", 0,
     "<b>Build.buildActiveProjectAllTargets()</b> builds the active project for each of its target processors.",
     -1},
};

// Finding, reading and writing the target property all pass this one name, so a value that is set
// is read back from the same place.
const QString kCommon = QStringLiteral("Common");
} // namespace

BuildESClass::BuildESClass() : ESClass("Build") {}

ESObjectRecord *BuildESClass::install(ESContext *context)
{
    ESObjectRecord *object = ESClass::install(context);
    esInstallMemberTable(context, object, this, kMembers);
    return object;
}

// The kind is the table's last column, not a member's position: cleanActiveProject is entry 7 but
// has kind 9. Without a main window the answer is false, the same as for a failed build.
bool BuildESClass::build(int kind)
{
    if (!corvelWindow)
        return false;
    // The temporary adapter lives until the whole expression is evaluated, so it is there for as
    // long as the build is waited for.
    return CorvelScriptBuildWindow(corvelWindow).buildAndWait(kind);
}

bool BuildESClass::targetProperty(ProjectElement **project, PropertyValueGroupClass **property)
{
    // Each step yields null when the one before it did, so both outputs are assigned in every
    // case. A true result also means that the window and its project system exist, which the
    // callers rely on when they use them without a check.
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    *project = system ? system->findProject(corvelWindow->activeProjectName()) : nullptr;
    *property = *project ? system->findPropertyGroup(*project, kCommon, QStringLiteral("Target"),
                                                     system->usesCPlusPlus(*project, kCommon))
                         : nullptr;
    return *property != nullptr;
}

// Builds the active project once for each value its target property offers, stopping at the first
// failure. An empty enumeration builds nothing and returns true; a missing property returns false.
bool BuildESClass::buildAllTargets()
{
    ProjectElement *project;
    PropertyValueGroupClass *property;
    if (!targetProperty(&project, &property))
        return false;
    StandardProjectSystem *system = corvelWindow->projectSystem();
    // Read before the loop overwrites it, as the property itself holds the target to return to.
    const QString previous = system->getPropertyGroupValue(project, kCommon, property);
    bool built = true;
    for (const QString &target : property->enumeration()) {
        system->setPropertyValue(project, kCommon, property, target);
        // 7 is the kind of buildActiveProject. The target has to be set first, since the build is
        // given no target of its own.
        if (!build(7)) {
            built = false;
            break;
        }
    }
    // Reached after a failed build too, because the loop is left with break and not return; the
    // user's chosen target comes back either way.
    system->setPropertyValue(project, kCommon, property, previous);
    return built;
}

void BuildESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    const int id = function->memberId;
    // The id is checked before it indexes the table. A call without a main window gives undefined,
    // so the cases below can use the window freely.
    if (id < 0 || id >= int(std::size(kMembers)) || !corvelWindow) {
        argv[0] = ESValue();
        return;
    }
    // Kind 0 is a real build (buildSolution), so the test must include zero; only -1 goes on to
    // the switch.
    if (kMembers[id].kind >= 0) {
        argv[0] = esBoolean(build(kMembers[id].kind));
        return;
    }
    // Converted once for the three setters; the other cases do not use it.
    const QString text = context->toString(esArgument(argc, argv, 0), 10);
    ProjectElement *project;
    PropertyValueGroupClass *property;
    switch (id) {
    case BuildConfiguration:
        argv[0] = ESContext::stringValue(corvelWindow->buildConfiguration());
        return;
    case SetBuildConfiguration:
        corvelWindow->setBuildConfiguration(text);
        // Leaving the switch leads to the common undefined result at the end; the cases that
        // return have dealt with the result themselves.
        break;
    case ActiveProject:
        argv[0] = ESContext::stringValue(corvelWindow->activeProjectName());
        return;
    case SetActiveProject:
        corvelWindow->setActiveProject(text);
        break;
    case ListTargetProcessors:
        // An active project without the property gives undefined, which a script can tell from an
        // empty array.
        argv[0] = targetProperty(&project, &property)
                      ? esObjectValue(context->newStringArray(property->enumeration()))
                      : ESValue();
        return;
    case TargetProcessor: {
        // This may be null, but it is used only when targetProperty succeeds, which rules that
        // out.
        StandardProjectSystem *system = corvelWindow->projectSystem();
        argv[0] = targetProperty(&project, &property)
                      ? ESContext::stringValue(system->getPropertyGroupValue(project, kCommon, property))
                      : ESValue();
        return;
    }
    case SetTargetProcessor:
        // Without the property the result is undefined; with it the member sets none.
        if (!targetProperty(&project, &property)) {
            argv[0] = ESValue();
            return;
        }
        // The text is passed on without a check against the property's enumeration.
        corvelWindow->projectSystem()->setPropertyValue(project, kCommon, property, text);
        return;
    case BuildActiveProjectAllTargets:
        argv[0] = esBoolean(buildAllTargets());
        return;
    }
    argv[0] = ESValue();
}
