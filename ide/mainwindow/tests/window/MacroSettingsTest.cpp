// The macro settings changed while the example solution is open: what its project macros give after.
#include "ExampleWindowTest.h"

#include <project/StandardProjectSystem.h>

namespace {

class MacroSettingsTest : public ExampleWindowTest
{
protected:
    void SetUp() override
    {
        ExampleWindowTest::SetUp();
        // From here on the window follows the settings, as after start-up.
        arm->restoreWindowState();
        openExampleIn(work.path() + "/hello");
        system = arm->projectSystem();
        hello = system->findProject(QStringLiteral("Hello"));
        ASSERT_NE(hello, nullptr);
    }
    QString expand(const char *text) { return system->expandMacros(hello, QLatin1String(text), QStringLiteral("Debug")); }

    StandardProjectSystem *system = nullptr;
    ProjectElement *hello = nullptr;
};

TEST_F(MacroSettingsTest, AListedVariableThatIsNotSetIsAnEmptyMacroInPlaceOfTheToolDefault)
{
    qunsetenv("CCFRONT");
    EXPECT_TRUE(expand("$(CCFRONT)").endsWith(QLatin1String("/bin/ccfront"))) << "the suite's own by default";
    setSetting("Environment/System Macros From Environment Variables", QStringLiteral("CCFRONT"));
    EXPECT_EQ(expand("[$(CCFRONT)]"), "[]");
}

} // namespace
