/*
 * Runs a job inside insert itself, driving the given builder and idler directly instead of
 * recording calls. A start job gets its pre-build, generated and, if it also finishes, post-build
 * steps in one go; a job that only finishes gets the post-build alone.
 */
#include "ExportProjectJobList.h"
#include "Builder.h"
#include "ProjectJob.h"
#include "ProjectSystemBuilder.h"
#include "StandardProjectSystem.h"

ExportProjectJobList::ExportProjectJobList(ProjectSystemBuilder *owner, StandardProjectSystem *projectSystem,
                                           Builder *builder, Idler *idler)
    : owner(owner), projectSystem(projectSystem), builder(builder), idler(idler)
{
}

void ExportProjectJobList::insert(ProjectJob *job)
{
    // No building thread takes the job here, so the list marks its start for the exporting builder.
    builder->beginJob(job->element, job->configuration, job->flags, job->serial, job->dependencySerials());
    if (owner->isDirectoryJob(job))
        owner->createBuildDirectories(job->element, job->configuration, builder);
    if (job->flags & BuildFlag::StartJob) {
        owner->preBuild(job->element, job->configuration, builder, job->flags);
        // Steps are generated with the start bit and everything above bit 15 cleared: 0x12345
        // would pass on at most 0x2345.
        projectSystem->generateBuildSteps(job->element, job->configuration, builder, idler,
                                          job->flags & ~BuildFlag::StartJob & 0xffffu);
        if (job->flags & BuildFlag::FinishJob)
            owner->postBuild(job->element, job->configuration, builder, true);
    } else if (job->flags & BuildFlag::FinishJob) {
        owner->postBuild(job->element, job->configuration, builder, true);
    }
}
