// Target selection by name: the user's targets first, then the factory's classes and identifiers,
// with the listing of everything selectable in the refusal.
#include "simulator/targetinterface/ARMTargetInterfaceFactory.h"
#include "tools/loader/DorrinProjectTargetInterfaceHelperFunctions.h"
#include "tools/loader/Loader.h"

#include "base/core/HException.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/wiggler/ARM14PinWigglerTargetInterface.h"
#include "target/wiggler/ARM20PinWigglerTargetInterface.h"
#include "target/zy1000/TaviskZylinZY1000TargetInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The three entries cover three outcomes. "board" has a class the factory knows, "ghost" has one
// it does not, and "sim" is also an identifier of the factory, so it shows which side wins.
const char kUserTargets[] = R"xml(<objects>
  <ARMGdbServerTargetInterface name="board"/>
  <UnknownTargetInterface name="ghost"/>
  <ARMSimulatorTargetInterface name="sim"/>
</objects>)xml";

// Every identifier of the target-kind table, in its order.
const char kDefaultTargets[] = "usb\nsim\nserial\nolimex_arm_usb_ocd\nolimex_arm_usb_tiny\namontec_jtagkey\n"
                               "signalyzer_h\ngeneric_ft2232\ncmsis_dap\nwiggler20\nwiggler14\ngeneric\n"
                               "zylin_zy1000\nGDB Server\nstlink";

struct LoaderTargetSelection : testing::Test
{
    // Selection only makes targets; nothing of a run is there to call back.
    DorrinProjectTargetInterfaceHelperFunctions helper{nullptr, nullptr};
    // Members are destroyed in reverse order, so the loader goes first, then the factory it points
    // to, then the helper the factory points to. Keep this order of declaration.
    ARMTargetInterfaceFactory factory{nullptr, &helper};
    Loader loader;
};
}

TEST_F(LoaderTargetSelection, UserTargetsComeBeforeTheFactorysNames)
{
    loader.setTargetSources(&factory, kUserTargets, {});
    // Each pair is a name to select and the implementation text of the target it must give. "sim"
    // fits both a user target and a factory identifier, and here both lead to the simulator.
    const std::pair<const char *, const char *> cases[] = {
        {"board", "GDB Server"},                         // a user target
        {"sim", "ARM Simulator"},                        // the user's target of that name
        {"GDB Server", "GDB Server"},                    // the factory's identifier
        {"cmsis_dap", "cmsis-dap"},
        {"CMSIS_DAP_ARMTargetInterface", "cmsis-dap"},
        {"usb", "quenmark_hardware"},
        {"ARMSimulatorTargetInterface", "ARM Simulator"}, // the factory's class
        {"generic_ft2232", "quenmark_hardware"},         // the FTDI models are made by both names
        {"OlimexARMUSBTinyTargetInterface", "quenmark_hardware"},
    };
    // One loader serves all the names, so each selection also has to replace the target left by
    // the one before.
    for (const auto &[name, implementation] : cases) {
        loader.selectTarget(name);
        EXPECT_EQ(dynamic_cast<ARMTargetInterface *>(loader.target())->implementation(), implementation) << name;
    }
}

TEST_F(LoaderTargetSelection, AnUnknownNameListsWhatCanBeSelected)
{
    loader.setTargetSources(&factory, kUserTargets, {});
    try {
        loader.selectTarget("ghost");
        FAIL() << "a user target of an unknown class was selected";
    } catch (const HException &refusal) {
        // "ghost" is missing from the first part because its class cannot be made, although the
        // user's list names it. "sim" stands in both parts: the listing does not merge a user
        // target with the factory identifier of the same name.
        EXPECT_EQ(refusal.message, "unknown target \"ghost\"\n\nHalvane Target Interfaces\n"
                                   "-----------------------------\nboard\nsim\n\nDefault Target Interfaces\n"
                                   "-------------------------\n" + std::string(kDefaultTargets));
    }
    EXPECT_THROW(loader.target(), HException) << "no target stays selected after a refusal";
}

TEST(LoaderTargetSelectionRefusal, AKindThatCannotBeMadeIsAnUnknownTarget)
{
    // A factory without the 14-pin wiggler's driver still lists the kind.
    struct FactoryWithoutWiggler14 : ARMTargetInterfaceFactory {
        using ARMTargetInterfaceFactory::ARMTargetInterfaceFactory;
        // Only creation is overridden. The kind table is inherited unchanged, which is why the
        // listing and the ability to make a kind can disagree here.
        TargetInterface *createTargetInterface(const QString &className) override
        {
            return className == QLatin1String("ARM14PinWigglerTargetInterface")
                       ? nullptr
                       : ARMTargetInterfaceFactory::createTargetInterface(className);
        }
    };
    DorrinProjectTargetInterfaceHelperFunctions helper{nullptr, nullptr};
    FactoryWithoutWiggler14 factory{nullptr, &helper};
    Loader loader;
    // With an empty user list the name can only be resolved by the factory, so the null it returns
    // is what causes the refusal.
    loader.setTargetSources(&factory, "<objects/>", {});
    try {
        loader.selectTarget("wiggler14");
        FAIL() << "a kind without its driver was selected";
    } catch (const HException &refusal) {
        // Comparing with targetList() ties the refusal to the same text the loader gives when
        // asked for its list, without repeating that list here.
        EXPECT_EQ(refusal.message, "unknown target \"wiggler14\"\n\n" + loader.targetList().toStdString());
        // The line breaks on both sides demand a line of its own. The name in the first line of
        // the message stands in quotes, so it cannot satisfy this search.
        EXPECT_NE(refusal.message.find("\nwiggler14\n"), std::string::npos) << refusal.message;
    }
}

TEST_F(LoaderTargetSelection, AMalformedUserListNamesItsPosition)
{
    // The call stands outside the try block: a malformed list is accepted here and is reported
    // only when a target is selected.
    loader.setTargetSources(&factory, "<objects>\n<broken", {});
    try {
        // The factory knows "sim" too, but a list that cannot be read is an error and is not
        // skipped in favour of the factory's names.
        loader.selectTarget("sim");
        FAIL();
    } catch (const HException &failure) {
        EXPECT_NE(failure.message.find(" line: 2 column: "), std::string::npos) << failure.message;
    }
}

TEST_F(LoaderTargetSelection, KindsAreFoundByExactNamesOnly)
{
    const auto &table = ARMTargetInterfaceFactory::table();
    // This has to be an assertion that stops the test, because table[2] is indexed below.
    ASSERT_EQ(table.size(), 15u);
    EXPECT_EQ(factory.kindOfIdentifier("GDB Server")->className, "ARMGdbServerTargetInterface");
    // The near misses differ from real identifiers by letter case, a trailing space or a missing
    // space.
    for (const char *identifier : {"GDB server", "SIM", "sim ", "gdbserver"})
        EXPECT_EQ(factory.kindOfIdentifier(identifier), nullptr) << identifier;
    EXPECT_EQ(int(table[2].listed), 0) << "the serial loader is the one kind not listed";
    // One letter too many, the wrong case and one letter too few: matching by prefix or without
    // regard to case would let one of them through.
    for (const char *name : {"CMSIS_DAP_ARMTargetInterfaceX", "cmsis_dap_armtargetinterface", "ARMSimulatorTargetInterfac"})
        EXPECT_EQ(factory.createTargetInterface(name), nullptr) << name;
    // Every kind of the table is made by this program.
    for (const auto &entry : table)
        EXPECT_NE(std::unique_ptr<TargetInterface>(factory.createTargetInterface(entry.className)), nullptr)
            << entry.identifier;
}

TEST_F(LoaderTargetSelection, TheParallelPortAndNetworkKindsAreMade)
{
    loader.setTargetSources(&factory, "<objects/>", {});
    loader.selectTarget("wiggler20");
    EXPECT_NE(dynamic_cast<ARM20PinWigglerTargetInterface *>(loader.target()), nullptr);
    loader.selectTarget("wiggler14");
    EXPECT_NE(dynamic_cast<ARM14PinWigglerTargetInterface *>(loader.target()), nullptr);
    loader.selectTarget("zylin_zy1000");
    auto *zy1000 = dynamic_cast<TaviskZylinZY1000TargetInterface *>(loader.target());
    ASSERT_NE(zy1000, nullptr);
    EXPECT_EQ(zy1000->targetName(), "Zylin ZY1000");
}

TEST_F(LoaderTargetSelection, TheSelectedTargetKeepsItsFactoryEntry)
{
    loader.setTargetSources(&factory, kUserTargets, {});
    loader.selectTarget("board");
    // The entry is found through the class in the user's list, not through the name selected:
    // "board" leads to the entry whose identifier is "GDB Server".
    ASSERT_NE(loader.selectedTargetEntry(), nullptr);
    EXPECT_STREQ(loader.selectedTargetEntry()->className, "ARMGdbServerTargetInterface");
    EXPECT_STREQ(loader.selectedTargetEntry()->identifier, "GDB Server");
    // Clearing the target must clear the entry as well, or it would go on describing a target that
    // is gone.
    loader.setTarget(nullptr);
    EXPECT_EQ(loader.selectedTargetEntry(), nullptr);
}
