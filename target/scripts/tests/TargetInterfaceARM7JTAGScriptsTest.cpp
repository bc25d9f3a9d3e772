/*
 * Checks which script functions the ARM7 JTAG registration calls hand to a host that records each
 * one as a line of text. Single selectors are tried first, then the whole family in one call.
 */
#include "DebugLayerFixture.h"

#include <gtest/gtest.h>

namespace {

class ARM7JTAGScriptFamilyTest : public DebugLayerFixture<FakeDebugInterface>
{
};

TEST_F(ARM7JTAGScriptFamilyTest, MembersAreDefinedBySelector)
{
    // 49 and 73 lie just beyond the range 50 to 72 that the full registration below covers.
    for (int outside : {49, 73})
        target.registerARM7JTAGScriptFunction(nullptr, nullptr, outside);
    EXPECT_TRUE(host.registered.isEmpty());

    // 51 and 52 are crossed; 58 has two names.
    target.registerARM7JTAGScriptFunction(nullptr, nullptr, 51);
    target.registerARM7JTAGScriptFunction(nullptr, nullptr, 58);
    EXPECT_EQ(host.registered,
              (QStringList{"52 getICEBreakerRegister ARM7JTAGTargetInterface.prototype.getICEBreakerRegister 1",
                           "58 resetDebugInterface ARM7JTAGTargetInterface.prototype.resetDebugInterface 1",
                           "58 trst ARM7JTAGTargetInterface.prototype.trst 1"}));

    host.registered.clear();
    target.registerARM7JTAGScriptFunctions(nullptr, nullptr);
    // Selectors 50 to 72 are 23 values, and 58 registers two names, which makes 24 entries.
    EXPECT_EQ(host.registered.size(), 24);
    EXPECT_EQ(host.registered.first(),
              "50 setICEBreakerBreakpoint ARM7JTAGTargetInterface.prototype.setICEBreakerBreakpoint 7");
    EXPECT_EQ(host.registered.last(), "72 pokeDebugWord TargetInterface.prototype.pokeDebugWord 2");
    EXPECT_TRUE(host.registered.contains("69 getDebugRegister TargetInterface.prototype.getDebugRegister 1"));
}

} // namespace
