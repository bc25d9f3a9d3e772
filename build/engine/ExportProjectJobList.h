#pragma once
// The job list of an export build: each job runs the moment the plan inserts it, so every command
// of the request reaches the exporting builder in plan order, dependencies first.
#include "ProjectJobList.h"

class Builder;
class Idler;
class ProjectSystemBuilder;
class StandardProjectSystem;

class ExportProjectJobList : public ProjectJobList
{
public:
    ExportProjectJobList(ProjectSystemBuilder *owner, StandardProjectSystem *projectSystem, Builder *builder,
                         Idler *idler);
    void insert(ProjectJob *job) override;

private:
    ProjectSystemBuilder *owner;
    StandardProjectSystem *projectSystem;
    Builder *builder;
    Idler *idler;
};
