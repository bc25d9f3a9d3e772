#pragma once
// What the explorer does when a solution file cannot be written: it asks whether to ignore the
// failure, make the file writable and try again, or cancel.
#include <project/solution/SolutionSaveError.h>

class ProjectWindowProjectFileSaveErrorHandler : public ProjectFileSaveErrorHandler
{
public:
    // True when the save shall be tried once more.
    bool handleSaveError(ProjectElement *element) override;
    // The user chose to go on without the file written.
    bool ignored() const { return ignoreFlag; }

private:
    bool ignoreFlag = false;
};
