#pragma once
// The script class "Build": IDE scripts build, clean and rebuild the solution or the active project
// as the menus do, waiting for each build to end, choose the configuration and the active project,
// and go through the target processors of the active project.
#include <script/ESClass.h>

class PropertyValueGroupClass;
class ProjectElement;

class BuildESClass : public ESClass
{
public:
    BuildESClass();

    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

private:
    // Runs a build of the main window's kind to its end; false when it failed or was terminated.
    static bool build(int kind);
    // The active project and the "Target" group its property-groups file gives it in "Common";
    // false when either is missing.
    static bool targetProperty(ProjectElement **project, PropertyValueGroupClass **property);
    static bool buildAllTargets();
};
