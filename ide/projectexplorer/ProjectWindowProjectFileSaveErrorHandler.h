#pragma once
// What the explorer does when a solution file cannot be written: it asks whether to ignore the
// failure, make the file writable and try again, or cancel.
class ProjectElement;

class ProjectWindowProjectFileSaveErrorHandler
{
public:
    // True when the save shall be tried once more.
    bool handleSaveError(ProjectElement *element);
    // The user chose to go on without the file written.
    bool ignored() const { return ignoreFlag; }

private:
    bool ignoreFlag = false;
};
