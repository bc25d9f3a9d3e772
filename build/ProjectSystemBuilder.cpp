/*
 * Walks the project tree depth first and turns buildable files and unity-build folders into jobs.
 * The builder owns each job, while the caller's list gets plain pointers that must not be used
 * after the builder is gone.
 */
#include "ProjectSystemBuilder.h"
#include "ProjectJob.h"
#include "StandardProjectSystem.h"

ProjectSystemBuilder::ProjectSystemBuilder(StandardProjectSystem *system) : projectSystem(system) {}

// Defined here because destroying the owned jobs needs the complete ProjectJob type, which the
// header only declares.
ProjectSystemBuilder::~ProjectSystemBuilder() = default;

void ProjectSystemBuilder::addChildJobs(ProjectElement *element, const QString &configuration, unsigned flags,
                                        ProjectJobList &list)
{
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        const bool included = projectSystem->isIncludedInBuild(child, configuration);
        if (StandardProjectSystem::isFolder(child)) {
            // A unity folder becomes one job and its children get none; any other folder, even an
            // excluded one, is still descended into.
            if (included && projectSystem->isUnityBuildFolder(child, configuration,
                                                                flags & StandardProjectSystem::UnityBuildsOff))
                addJob(child, configuration, flags, list);
            else
                addChildJobs(child, configuration, flags, list);
        } else if (StandardProjectSystem::isFile(child)) {
            if (included && projectSystem->isBuildable(child, configuration, flags))
                addJob(child, configuration, flags, list);
        }
    }
}

void ProjectSystemBuilder::addJob(ProjectElement *element, const QString &configuration, unsigned flags,
                                  ProjectJobList &list)
{
    ownedJobs.push_back(std::make_unique<ProjectJob>(element, configuration, flags));
    list.append(ownedJobs.back().get());
}
