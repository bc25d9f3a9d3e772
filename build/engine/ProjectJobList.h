#pragma once
// Jobs in the order they were planned. The list refers to the jobs; the request owns them.
#include <list>

class ProjectJob;

class ProjectJobList : public std::list<ProjectJob *>
{
public:
    virtual ~ProjectJobList() = default;
    virtual void insert(ProjectJob *job) { push_back(job); }
};
