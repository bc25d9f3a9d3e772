#pragma once
// The explorer's answer when a solution file to be read does not exist: it never offers another,
// so a missing file is always a load error naming that file.
#include <project/solution/SolutionLoadError.h>

class ProjectWindowProjectFileNotFoundErrorHandler : public ProjectFileNotFoundErrorHandler
{
public:
    bool fileNotFound(const QString &) override { return false; }
};
