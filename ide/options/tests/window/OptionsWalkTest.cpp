// The options step of the IDE's main walk on the assembled IDE with the example: the dialog's pages
// show their settings, a change takes effect and a restart reads it back.
#include "OptionsSteps.h"

namespace {
class OptionsWalkTest : public AssembledIdeTest
{
};
} // namespace

TEST_F(OptionsWalkTest, EveryPageShowsItsSettingsAndAChangedOneHoldsAfterARestart)
{
    optionssteps::changeASettingInTheOptionsDialog(assemble());
    optionssteps::theChangedSettingHoldsAfterARestart(restart());
}
