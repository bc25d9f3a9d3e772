#pragma once
// What a main-window variant does for the project model of its target: making and dropping the model
// and its diagnostic parser, hearing of solutions and configurations, and adjusting the new-file and
// new-project dialogs to its templates.
#include <QString>

class DiagnosticParser;
class NewFileDialog;
class NewProjectDialog;
class ProjectElement;
class StandardProjectSystem;

class CorvelWindowProjectModelHooks
{
public:
    virtual ~CorvelWindowProjectModelHooks() = default;

    virtual bool matchesKind(int kind, int wanted) { return wanted == 0 || wanted == kind; }
    virtual DiagnosticParser *createDiagnosticParser() = 0;
    virtual void deleteDiagnosticParser(DiagnosticParser *parser) = 0;
    virtual bool supportsProjectSystemKind(int kind) = 0;
    // A project model for the target that the window does not hold (the new-project wizard's new
    // solution until it is finished); null for a target the window has none for.
    virtual StandardProjectSystem *newProjectSystem(int target) = 0;
    virtual bool createProjectSystem(int target) = 0;
    virtual void deleteProjectSystem() = 0;
    virtual void solutionOpened() {}
    virtual void solutionClosed() {}
    virtual void forEachTargetHook() {}
    virtual void buildConfigurationChanged(ProjectElement *, const QString &) {}

    // Where a window class adds its own templates, before the standard ones.
    virtual void prepareNewFileDialog(NewFileDialog *) {}
    // The new-project wizard's questions to the window: adjusting it before it runs, hiding a
    // template, and which templates suit a solution's target.
    virtual void prepareNewProjectDialog(NewProjectDialog *) {}
    virtual bool vetoTemplate(const QString &, const QString &, const QString &) { return false; }
    virtual bool templateTargetMatches(int targetKind, int templateTarget)
    {
        return templateTarget == 0 || templateTarget == targetKind;
    }
};
