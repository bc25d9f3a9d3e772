/*
 * Turns a solution or project into a flat list of jobs in which a job's dependencies stand before
 * it. addSolutionJobs walks the tree and hands projects to addProjectJobs, which recurses into
 * what a project depends on before it adds the project's own start, file and finish jobs. The
 * finish job stands for the whole project: dependents wait for it, and plannedProjects keeps it so
 * that a project reached twice is linked, not planned again. Once stop is set, by an idle hook or
 * a cycle between files, the walk returns early and generateJobs leaves the partial list unrun.
 */
#include "BuildTargetChecks.h"
#include "ProjectElement.h"
#include "ProjectJob.h"
#include "ProjectSystemBuilder.h"
#include "ProjectSystemHelpers.h"
#include "StandardProjectSystem.h"

namespace {
const QString kNo = QStringLiteral("No");
const QString kYes = QStringLiteral("Yes");
}

void ProjectSystemBuilder::addSolutionJobs(ProjectElement *element, const QString &configuration, unsigned flags,
                                           bool batch, bool wholeElement, ProjectJobList &jobList)
{
    // Folders and nested solutions are planned first, then projects that name dependencies, then
    // the rest. The grouping affects only where jobs fall in the list, since addProjectJobs pulls
    // a dependency forward wherever it stands in the tree.
    QList<ProjectElement *> folders, solutions, withDependencies, withoutDependencies;
    PropertyClass *dependenciesClass = system->projectDependenciesClass();
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        if (StandardProjectSystem::isFolder(child))
            folders.append(child);
        else if (StandardProjectSystem::isSolution(child))
            solutions.append(child);
        else if (StandardProjectSystem::isProject(child))
            (dependenciesClass && !system->getPropertyValue(child, dependenciesClass, configuration).isNull()
                 ? withDependencies
                 : withoutDependencies)
                .append(child);
    }
    for (ProjectElement *folder : folders + solutions) {
        addSolutionJobs(folder, configuration, flags, batch, wholeElement, jobList);
        if (stop)
            return;
    }
    for (ProjectElement *project : withDependencies + withoutDependencies) {
        // At this level nothing waits for the project, so the finish jobs collected here are
        // dropped; the jobs themselves are in jobList.
        ProjectJobList scratch;
        addProjectJobs(project, configuration, flags, batch, configuration, wholeElement, true, jobList, scratch,
                       nullptr);
        if (stop)
            return;
    }
}

// Appends the project's jobs to jobList and puts one finish job per planned configuration into
// dependentJobs, for the caller to wait on. A non-null previous is a project that must finish
// before this one although no property names it.
void ProjectSystemBuilder::addProjectJobs(ProjectElement *element, const QString &configuration, unsigned flags,
                                          bool batch, const QString &requestConfiguration, bool wholeElement,
                                          bool followDependencies, ProjectJobList &jobList,
                                          ProjectJobList &dependentJobs, ProjectElement *previous)
{
    const QStringList configurations = batch ? system->matchingConfigurations(element, requestConfiguration)
                                             : QStringList(configuration);
    for (const QString &c : configurations) {
        // A configuration is planned only when the property reads exactly "No"; an empty or
        // different value leaves it out.
        if (system->namedPropertyValue(element, "build_exclude_from_build", c) != kNo)
            continue;
        ++planned;
        idle();
        if (stop)
            return;
        // Reached before through another path: the caller waits for the finish job that exists.
        // Without this, a project shared by two others would be built twice.
        auto plannedElement = plannedProjects.find(element);
        if (plannedElement != plannedProjects.end() && plannedElement->second.contains(c)) {
            dependentJobs.insert(plannedElement->second.value(c));
            continue;
        }

        QList<ProjectElement *> order;
        if (previous)
            order.append(previous);
        // A dependency with a problem is left out of the order, and the loop goes on so that one
        // report names them all. The cycle test also bounds the recursion, because plannedProjects
        // gets its entry only after the dependencies are planned.
        QStringList problems;
        if (followDependencies) {
            for (const QString &name : system->getProjectDependencyNames(element, c, false)) {
                ProjectElement *dependency = system->findProject(element, name);
                if (!dependency)
                    problems.append(QStringLiteral("Can't find project '") + name + QLatin1Char('\''));
                else if (!system->hasConfiguration(dependency, c))
                    problems.append(QStringLiteral("Configuration '") + c +
                                    QStringLiteral("' doesn't apply to dependent project '") +
                                    system->projectName(dependency) + QLatin1Char('\''));
                else if (system->dependencyClosure(dependency, c).contains(element))
                    problems.append(QStringLiteral("Project '") + system->projectName(element) +
                                    QStringLiteral("' has cyclic dependency on project '") +
                                    system->projectName(dependency) + QLatin1Char('\''));
                else
                    order.append(dependency);
            }
        }
        if (!problems.isEmpty() && system->helpers)
            system->helpers->reportMessages(element, c,
                                            QStringLiteral("Dependency error detected in '") +
                                                StandardProjectSystem::elementName(element) + QLatin1Char('\''),
                                            problems);
        // The rest is still built, but a project built without what it depends on is no success.
        if (!problems.isEmpty())
            failureAbsorbed = true;

        // When this project rules out parallel building, its dependencies are chained as well.
        // With the order A, B, C, B is planned with A as previous and C with B, so they run one
        // after another.
        const bool parallel = system->canBuildInParallel(element, c);
        ProjectJobList myDependencies;
        ProjectElement *before = nullptr;
        for (ProjectElement *dependency : order) {
            idle();
            if (stop)
                return;
            // The finish jobs gather in myDependencies for the start job below. In a batch the
            // dependency matches requestConfiguration afresh, so this configuration waits for each
            // configuration planned there, not just for c.
            addProjectJobs(dependency, c, flags, batch, requestConfiguration, wholeElement, followDependencies,
                           jobList, myDependencies, parallel ? nullptr : before);
            before = dependency;
        }

        if (system->namedPropertyValue(element, "generate_compilation_database_file", c) == kYes)
            system->exportCompilationDatabase(element, c, false);

        // Exports of these three types get a separate job for the directories, ahead of the start
        // job. Adding 0x10000 to the flags gives it a weight of 1.
        ProjectJob *directoryJob = nullptr;
        const QString type = system->getProjectType(element, c);
        if ((flags & BuildFlag::Export) && (type == QLatin1String("Executable") || type == QLatin1String("Library") ||
                                            type == QLatin1String("Object file"))) {
            directoryJob = newJob(element, c, flags + 0x10000u);
            directoryJobs.insert(directoryJob);
            jobList.insert(directoryJob);
        }
        // The step count travels in the upper half of the flags: 5 steps become 0x50000, which
        // weight() shifts back to 5. The lower half stays free for the BuildFlag bits.
        const int weight = system->buildStepCount(element, c, flags);
        totalWeight += weight;
        ProjectJob *start = newJob(element, c, flags | BuildFlag::StartJob | unsigned(weight) << 16);
        if (directoryJob)
            start->dependencies.insert(directoryJob);
        for (ProjectJob *dependency : myDependencies)
            start->dependencies.insert(dependency);
        jobList.insert(start);

        // A whole element gets just a start and a finish job, and the finish job lacks NoChildren.
        // Otherwise each file has its own job between the two, and NoChildren marks the finish job
        // as having none left to handle.
        ProjectJob *finish = nullptr;
        if (wholeElement) {
            finish = newJob(element, c, flags | BuildFlag::FinishJob);
        } else {
            ProjectJobList fileJobs;
            // Where module dependencies apply, tree order may put a file before one it needs, so
            // the jobs go through a sort first. A cycle there has no valid order and stops the
            // whole request, which then ends as Terminated.
            if (system->scanModuleDependencies(element, c)) {
                ProjectJobList scratch;
                addChildJobs(element, c, flags, scratch);
                if (!orderFileJobs(element, c, scratch, fileJobs)) {
                    stop = true;
                    return;
                }
            } else {
                addChildJobs(element, c, flags, fileJobs);
            }
            finish = newJob(element, c, flags | BuildFlag::FinishJob | BuildFlag::NoChildren);
            for (ProjectJob *file : fileJobs)
                addCheckedFiles(file);
            for (ProjectJob *file : fileJobs) {
                jobList.insert(file);
                // These edges come after the sort because visitJob follows every dependency; an
                // earlier edge to the start job would put that job among the file jobs.
                file->dependencies.insert(start);
                finish->dependencies.insert(file);
            }
        }
        // Needed even with file jobs present, since a project without buildable files would
        // otherwise have a finish job that waits for nothing.
        finish->dependencies.insert(start);
        jobList.insert(finish);
        dependentJobs.insert(finish);
        plannedProjects[element].insert(c, finish);
    }
}

// Collects the source, the output and the dependency file of a compile job, so that generateJobs
// can have their times looked up together. Jobs for folders and for other actions add nothing.
void ProjectSystemBuilder::addCheckedFiles(ProjectJob *job)
{
    ProjectElement *element = job->element;
    if (!StandardProjectSystem::isFile(element))
        return;
    const int action = system->buildActionFor(element, job->configuration, job->flags);
    if (!StandardProjectSystem::isCompileAction(action))
        return;
    const QString object = system->outputPathFor(action, element, job->configuration, false);
    checkedFiles << system->getAbsoluteFilePath(element, job->configuration)
                 << system->outputPathFor(action, element, job->configuration, true)
                 << system->dependencyFileName(element, job->configuration, object, true, false);
}

void ProjectSystemBuilder::addChildJobs(ProjectElement *element, const QString &configuration, unsigned flags,
                                        ProjectJobList &list)
{
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        // A folder that is not included is still walked, because each file below answers for
        // itself. Only a unity-build folder becomes a job of its own, and then its files get none.
        const bool included = system->isIncludedInBuild(child, configuration);
        if (StandardProjectSystem::isFolder(child)) {
            if (included && system->isUnityBuildFolder(child, configuration, flags & BuildFlag::NoUnityBuild))
                list.insert(newJob(child, configuration, flags));
            else
                addChildJobs(child, configuration, flags, list);
        } else if (StandardProjectSystem::isFile(child)) {
            if (included && system->isBuildable(child, configuration, flags))
                list.insert(newJob(child, configuration, flags));
        }
    }
}

// Links the jobs by their prerequisites and appends them to out in an order that respects the
// links. If a.cpp needs b.cpp, the list a, b comes out as b, a; unrelated jobs keep their order.
// On a cycle it returns false and out stays untouched.
bool ProjectSystemBuilder::orderFileJobs(ProjectElement *, const QString &, ProjectJobList &fileJobs,
                                         ProjectJobList &out)
{
    // A prerequisite without a job in this list is ignored, so it neither delays nor blocks the
    // file.
    for (ProjectJob *job : fileJobs)
        for (ProjectElement *prerequisite : system->prerequisiteElements(job->element, job->configuration))
            for (ProjectJob *other : fileJobs)
                if (other->element == prerequisite)
                    job->dependencies.insert(other);
    doneJobs.clear();
    inProgressJobs.clear();
    orderedJobs.clear();
    for (ProjectJob *job : fileJobs)
        if (!doneJobs.count(job) && !visitJob(job))
            return false;
    for (ProjectJob *job : orderedJobs)
        out.insert(job);
    return true;
}

// Depth-first visit that appends a job after everything it depends on. A job is in progress while
// its dependencies are being visited, so meeting it again in that state means a cycle, including a
// job that needs itself.
bool ProjectSystemBuilder::visitJob(ProjectJob *job)
{
    if (doneJobs.count(job))
        return true;
    if (inProgressJobs.count(job))
        return false;
    inProgressJobs.insert(job);
    for (ProjectJob *dependency : job->dependencies) {
        if (!visitJob(dependency)) {
            // Each caller on the way back reports its own pair. For a and b needing each other, b
            // reports first and then a, so the messages trace the path.
            if (system->helpers)
                system->helpers->reportMessages(
                    job->element, job->configuration, QStringLiteral("Cyclic Dependency Detected"),
                    {QStringLiteral("Cycle between '") + system->elementDisplayName(job->element) +
                     QStringLiteral("' and '") + system->elementDisplayName(dependency->element) + QLatin1Char('\'')});
            return false;
        }
    }
    inProgressJobs.erase(job);
    doneJobs.insert(job);
    orderedJobs.push_back(job);
    return true;
}
