// The new-project step of the IDE's main walk on the assembled IDE with the example open.
#include "NewProjectSteps.h"

namespace {
class NewProjectWalkTest : public AssembledIdeTest
{
};
} // namespace

TEST_F(NewProjectWalkTest, TheInstalledTemplatesMakeAProgramAndALibraryThatBuildAndRun)
{
    newprojectsteps::aNewProjectBuildsAndRuns(assemble(), user.filePath("projects"));
}
