// The ARM window's construction, its project-system and parser factories, the texts a property gets
// when it is refreshed, and the macro expansion its targets use.
#include <mainwindow/tests/window/ARMWindowFixture.h>

#include <base/core/SystemMacros.h>
#include <debugger/arm/callsites/ARMCallSiteFinder.h>
#include <toolchain/arm/ARMPlatformProjectSystem.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/core/TargetInterfaceFactory.h>
#include <toolchain/arm/ARMLinkerStackSizePropertyClass.h>
#include <toolchain/arm/ARMProjectSystem.h>
#include <toolchain/gcc/diagnostics/GCCDiagnosticParser.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {
class ARMHalvaneWindowTest : public ARMWindowTest
{
protected:
    void openSolution(const char *architecture)
    {
        writeTestFile(work, "s.duz",
                      QStringLiteral("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"8\" version=\"2\">\n"
                                     "  <configuration Name=\"Debug\"/>\n  <project Name=\"A\">\n"
                                     "    <configuration Name=\"Common\" arm_architecture=\"%1\"/>\n"
                                     "  </project>\n</solution>\n")
                          .arg(QLatin1String(architecture))
                          .toUtf8());
        arm->openSolution(work.filePath("s.duz"), true);
        ASSERT_NE(arm->projectSystem(), nullptr);
    }
    ProjectElement *project() const
    {
        return arm->projectSystem()->findProject(arm->projectSystem()->solution, QStringLiteral("A"));
    }

    QTemporaryDir work;
};

TEST_F(ARMHalvaneWindowTest, ConstructionNamesTheCortexMVariantAndPresetsNoTarget)
{
    EXPECT_EQ(arm->variantName(), "Cortex-M");
    EXPECT_TRUE(arm->lastConnectedTargetName().isEmpty());
    EXPECT_EQ(arm->autoConnectCapabilities(), 0u);
    ARMHalvaneWindow full(&macros, QString(), false);
    EXPECT_TRUE(full.variantName().isEmpty());
}

TEST_F(ARMHalvaneWindowTest, ProjectSystemKinds)
{
    EXPECT_TRUE(arm->supportsProjectSystemKind(8));
    EXPECT_FALSE(arm->supportsProjectSystemKind(0));
    EXPECT_FALSE(arm->createProjectSystem(15));
    EXPECT_EQ(arm->projectSystem(), nullptr);
    for (int kind : {0, 8}) {
        ASSERT_TRUE(arm->createProjectSystem(kind)) << kind;
        EXPECT_NE(dynamic_cast<ARMProjectSystem *>(arm->projectSystem()), nullptr) << kind;
        arm->deleteProjectSystem();
        EXPECT_EQ(arm->projectSystem(), nullptr);
    }
}

// Records the solution hooks with the project system the window holds when each is called.
class HookedARMWindow : public ARMHalvaneWindow
{
public:
    using ARMHalvaneWindow::ARMHalvaneWindow;
    void solutionOpened() override
    {
        opened.push_back(projectSystem());
        ARMHalvaneWindow::solutionOpened();
    }
    void solutionClosed() override
    {
        closed.push_back(projectSystem());
        ARMHalvaneWindow::solutionClosed();
    }
    std::vector<StandardProjectSystem *> opened, closed;
};

TEST_F(ARMHalvaneWindowTest, ProjectSystemsAreAnnouncedThroughTheSolutionHooks)
{
    HookedARMWindow hooked(&macros, QString(), true);
    ASSERT_TRUE(hooked.createProjectSystem(8));
    StandardProjectSystem *system = hooked.projectSystem();
    EXPECT_EQ(hooked.opened, std::vector<StandardProjectSystem *>{system});
    EXPECT_TRUE(hooked.closed.empty());
    // The close is told while the system still exists, so what was registered with it can go.
    hooked.deleteProjectSystem();
    EXPECT_EQ(hooked.closed, std::vector<StandardProjectSystem *>{system});
    EXPECT_EQ(hooked.projectSystem(), nullptr);
    EXPECT_FALSE(hooked.createProjectSystem(3));
    EXPECT_EQ(hooked.opened.size(), 1u);
}

TEST_F(ARMHalvaneWindowTest, BuildsReadGccDiagnostics)
{
    DiagnosticParser *parser = arm->createDiagnosticParser();
    EXPECT_NE(dynamic_cast<GCCDiagnosticParser *>(parser), nullptr);
    arm->deleteDiagnosticParser(parser);
    arm->deleteDiagnosticParser(nullptr);
}

TEST_F(ARMHalvaneWindowTest, RefreshingAnyPropertyRelabelsTheStackSize)
{
    const struct {
        const char *architecture;
        const char *text;
    } cases[] = {{"v7M", "Main Stack Size"}, {"v7A", "Stack Size (User/System Mode)"}};
    for (const auto &c : cases) {
        openSolution(c.architecture);
        auto *system = dynamic_cast<ARMProjectSystem *>(arm->projectSystem());
        ASSERT_NE(system, nullptr);
        system->armLinkerStackSize->setShortDescription(QStringLiteral("-"));
        arm->refreshPropertyClass(project(), QStringLiteral("Debug"),
                                  system->findPropertyClass(QStringLiteral("arm_architecture")));
        EXPECT_EQ(system->armLinkerStackSize->shortDescription(), c.text) << c.architecture;
        arm->closeSolution();
    }
}

// Outside a debug session the analysers work for the active project's core.
TEST_F(ARMHalvaneWindowTest, CallSitesAreFoundForTheActiveProjectsArchitecture)
{
    arm->createProjectExplorer();
    openSolution("v7EM");
    ASSERT_NE(projectWindow, nullptr);
    ASSERT_EQ(projectWindow->activeProjectElement(), project());
    auto *platform = dynamic_cast<ARMPlatformProjectSystem *>(arm->projectSystem());
    const int expected = int(platform->architecture(project(), arm->buildConfiguration()));
    EXPECT_NE(expected, 0);
    std::unique_ptr<CallSiteFinder> finder(arm->createCallSiteFinder(nullptr));
    auto *found = dynamic_cast<ARMCallSiteFinder *>(finder.get());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->architecture, expected);
}

// The targets' texts expand with the window's macros whether or not a solution is open.
TEST_F(ARMHalvaneWindowTest, TargetsExpandWithTheApplicationMacros)
{
    macros.setValue(QStringLiteral("Board"), QStringLiteral("stm"));
    macros.systemMacroMap[QStringLiteral("Chip")] = QStringLiteral("f4");
    std::unique_ptr<TargetInterface> target(
        arm->targetInterfaceFactory()->createTargetInterface(QStringLiteral("ARMSimulatorTargetInterface")));
    ASSERT_NE(target, nullptr);
    TargetInterfaceHelperFunctions *helper = target->helper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->expandMacros(QStringLiteral("$(Board)-$(Chip)")), "stm-f4");
    EXPECT_EQ(helper->expandMacrosNoDefaults(QStringLiteral("$(Board)-$(Chip)")),
              macros.replaceMacros(MacroMap(), QStringLiteral("$(Board)-$(Chip)"), false, true));
    EXPECT_EQ(helper->expandMacrosWith(QStringLiteral("$(Type)/$(Chip)"), {QStringLiteral("Type=rpc")}),
              macros.replaceMacros(makeMacroMap({QStringLiteral("Type=rpc")}), QStringLiteral("$(Type)/$(Chip)"), false,
                                   false));
    EXPECT_TRUE(helper->expandMacrosWith(QStringLiteral("$(Type)/$(Chip)"), {QStringLiteral("Type=rpc")})
                    .startsWith(QStringLiteral("rpc/")));
}
} // namespace
