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
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use hello
        // without checking it again.
        ASSERT_NE(hello, nullptr);
    }
    QString expand(const char *text) { return system->expandMacros(hello, QLatin1String(text), QStringLiteral("Debug")); }

    StandardProjectSystem *system = nullptr;
    ProjectElement *hello = nullptr;
};

TEST_F(MacroSettingsTest, AListedVariableThatIsNotSetIsAnEmptyMacroInPlaceOfTheToolDefault)
{
    // With the variable gone from the process environment, the setting below lists a name that has
    // no value.
    qunsetenv("CCFRONT");
    EXPECT_TRUE(expand("$(CCFRONT)").endsWith(QLatin1String("/bin/ccfront"))) << "the suite's own by default";
    setSetting("Environment/System Macros From Environment Variables", QStringLiteral("CCFRONT"));
    // The brackets make an empty expansion visible: "[" + "" + "]" gives "[]", while a leftover
    // default path would stand between them.
    EXPECT_EQ(expand("[$(CCFRONT)]"), "[]");
}

TEST_F(MacroSettingsTest, GlobalMacrosChangedWhileABuildRunsReachItsRemainingSteps)
{
    ProjectElement *main = StandardProjectSystem::findFileByName(hello, QStringLiteral("main.c"));
    ASSERT_NE(main, nullptr);
    // The property is set on the project under Common but read below for main.c and for Debug, so
    // the value has to be inherited. With G=one, $(G)/obj expands to one/obj.
    system->setElementPropertyValue(hello, system->intermediateDirectoryClass, QStringLiteral("Common"),
                                    QStringLiteral("$(G)/obj"));
    setSetting("Environment/Macros/Global Macros", QStringLiteral("G=one"));
    // The build flag goes up before the first expansion, so both one/obj results are obtained
    // during the build. A value kept from then would show as one/obj again after G changes to two.
    system->setInBuild(true);
    const auto intermediate = [&](ProjectElement *element) {
        return system->expandMacros(element, QStringLiteral("$(IntDir)"), QStringLiteral("Debug"));
    };
    EXPECT_EQ(intermediate(main), "one/obj");
    EXPECT_EQ(intermediate(hello), "one/obj");
    setSetting("Environment/Macros/Global Macros", QStringLiteral("G=two"));
    EXPECT_EQ(intermediate(main), "two/obj");
    EXPECT_EQ(intermediate(hello), "two/obj");
    system->setInBuild(false);
}

} // namespace
