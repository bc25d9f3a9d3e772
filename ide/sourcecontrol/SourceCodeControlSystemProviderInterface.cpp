/*
 * Answers for a provider without branches or extra commands: the lists stay as they came, the
 * current branch is null and each request is refused with false. An override replaces one answer
 * without touching the others.
 */
#include "SourceCodeControlSystemProviderInterface.h"

void SourceCodeControlSystemProviderInterface::getExtras(std::list<const char *> &) {}

bool SourceCodeControlSystemProviderInterface::executeExtra(const char *)
{
    return false;
}

const char *SourceCodeControlSystemProviderInterface::getBranches(std::list<const char *> &)
{
    return nullptr;
}

bool SourceCodeControlSystemProviderInterface::createBranch(const char *)
{
    return false;
}

bool SourceCodeControlSystemProviderInterface::deleteBranch(const char *)
{
    return false;
}

bool SourceCodeControlSystemProviderInterface::switchToBranch(const char *)
{
    return false;
}

SourceCodeControlSystemProviderInterface::~SourceCodeControlSystemProviderInterface() = default;
