// The properties step of the IDE's main walk on the assembled IDE with the example.
#include "PropertiesSteps.h"

namespace {
class PropertiesWalkTest : public AssembledIdeTest
{
};
} // namespace

TEST_F(PropertiesWalkTest, TheExplorersSelectionIsShownAndAnEditChangesTheSavedProject)
{
    CorvelWindow *ide = assemble();
    propertiessteps::theSelectionsPropertiesAreShown(ide);
    propertiessteps::aPropertyEditedThereChangesTheProject(ide);
}
