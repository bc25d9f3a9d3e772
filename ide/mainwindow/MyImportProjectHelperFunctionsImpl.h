#pragma once
// The main window's helper for project importers: a new solution gets a project system of its
// own kind from the window, and messages go to the build log.
#include <target/importhelpers/ImportProjectHelperFunctionsImpl.h>

class CorvelWindow;

class MyImportProjectHelperFunctionsImpl : public ImportProjectHelperFunctionsImpl
{
public:
    explicit MyImportProjectHelperFunctionsImpl(CorvelWindow *window);
    virtual ~MyImportProjectHelperFunctionsImpl() = default;

    // Null when the window makes no project system of that kind.
    ProjectElement *newSolution(const QString &name, const QString &directory, int kind) override;
    void reportMessage(const QString &text) override;

private:
    CorvelWindow *window;
};
