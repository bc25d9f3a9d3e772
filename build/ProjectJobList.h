#pragma once
// The jobs of a build, in the order they were collected. It refers to the jobs; their runner owns them.
#include <list>

class ProjectJob;

class ProjectJobList : public std::list<ProjectJob *>
{
public:
    virtual ~ProjectJobList() = default;
    virtual void append(ProjectJob *job) { push_back(job); }
};
