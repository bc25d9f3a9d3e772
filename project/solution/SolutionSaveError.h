#pragma once
// The failure of writing a modified solution file, and who is asked what to do about it.
class ProjectElement;

// Thrown when a solution file could not be written; the files after it are not written either.
class SolutionSaveError
{
public:
    explicit SolutionSaveError(ProjectElement *element) : element(element) {}

    ProjectElement *element;
};

// Asked when a solution file cannot be written: true has the save tried once more.
class ProjectFileSaveErrorHandler
{
public:
    virtual ~ProjectFileSaveErrorHandler() = default;
    virtual bool handleSaveError(ProjectElement *element) = 0;
};
