#pragma once
// The main window's helper for project-import plug-ins: a new solution gets a project system of
// its kind from the window, templates are chosen with the user (once for every project of the
// import when asked), and messages go to the build log. One object serves one import command.
#include <target/importhelpers/ImportProjectHelperFunctionsImpl.h>

class CorvelWindow;
class XMLElement;

class MyImportProjectHelperFunctionsImpl : public ImportProjectHelperFunctionsImpl
{
public:
    explicit MyImportProjectHelperFunctionsImpl(CorvelWindow *window);
    virtual ~MyImportProjectHelperFunctionsImpl();

    // Null when the window makes no project system of that kind.
    ProjectElement *newSolution(const QString &name, const QString &directory, int kind) override;
    // The one template that knows the device, else the one chosen earlier in the import, else the
    // user's choice; false when the user cancels. Throws HException for a name the templates lack.
    bool createProjectFromTemplate(QString &device, ProjectElement *parent, ProjectElement *project,
                                   const QStringList &configurations, const QString &kind) override;
    // False when the project's property-group file has no "Target" group.
    bool setTargetDevice(ProjectElement *project, const QString &configuration, const QString &device) override;
    void reportMessage(const QString &text) override;

    // The project whose chosen settings the later projects of the import take.
    ProjectElement *rememberedProject = nullptr;

private:
    void copyChosenSettings(const XMLElement *projectTemplate, ProjectElement *project);

    CorvelWindow *window;
};
