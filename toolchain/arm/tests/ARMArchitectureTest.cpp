/*
 * Checks the lookup functions that link ARM architectures and cores to their names, compiler
 * spellings and features. The first test sends enumerators through name and parser and back, then
 * feeds in spellings and values that must be refused. The second pins single answers for the
 * compiler names, default cores and predicates, including what they return for values outside the
 * enumerations.
 */
#include "ARMArchitecture.h"
#include "ARMPlatformFixture.h"

TEST(ARMArchitectureTest, NamesRoundTripAndOnlyExactOrLowerCaseSpellingsConvert)
{
    // The loop counts through the enumerators, so they have to stay contiguous from v4T up to
    // lastARMArchitecture, and a new one needs a name that the parser knows.
    for (unsigned value = v4T; value <= lastARMArchitecture; ++value) {
        const QString name = armArchitectureName(ARMArchitecture(value));
        EXPECT_EQ(armArchitectureFromName(name), value) << name.toStdString();
        EXPECT_EQ(armArchitectureFromName(name.toLower()), value) << name.toStdString();
    }
    // Matching is not case-insensitive: the exact spelling and its lower-case form convert, but
    // this upper-case one does not.
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("V7EM")), unknownArchitecture);
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("None")), unknownArchitecture);
    EXPECT_EQ(armArchitectureFromName(QStringLiteral("unknownArchitecture")), unknownArchitecture);
    // A value without a name gives the text "error", not an empty string.
    EXPECT_EQ(armArchitectureName(ARMArchitecture(15)), QStringLiteral("error"));

    for (unsigned value = ARM7TDMI; value <= lastARMCoreType; ++value)
        EXPECT_EQ(armCoreFromName(armCoreName(ARMCoreType(value))), value);
    EXPECT_EQ(armCoreFromName(QStringLiteral("ARM968E-S")), ARM968E_S);
    // Core names have no lower-case form as architectures do, so even the -mcpu spelling is
    // refused here.
    EXPECT_EQ(armCoreFromName(QStringLiteral("cortex-m4")), unknownCoreType);
    EXPECT_EQ(armCoreFromName(QStringLiteral("unknownCoreType")), unknownCoreType);
    EXPECT_EQ(armCoreName(ARMCoreType(44)), QStringLiteral("error"));
    EXPECT_EQ(armCoreMcpuName(ARMCoreType(44)), QStringLiteral("error"));
}

TEST(ARMArchitectureTest, CompilerNamesArchitecturesAndPredicates)
{
    // The flag asks for divide instructions: v7-R gains a "+idiv" suffix, v7-A changes to another
    // name, and v7E-M stays as it is.
    EXPECT_EQ(armArchitectureMarchName(v7R, true), QStringLiteral("armv7-r+idiv"));
    EXPECT_EQ(armArchitectureMarchName(v7R, false), QStringLiteral("armv7-r"));
    EXPECT_EQ(armArchitectureMarchName(v7A, true), QStringLiteral("armv7ve"));
    EXPECT_EQ(armArchitectureMarchName(v7EM, true), QStringLiteral("armv7e-m"));
    EXPECT_EQ(armArchitectureMarchName(unknownArchitecture, false), QStringLiteral("error"));
    EXPECT_EQ(armCoreMcpuName(Cortex_M0plus), QStringLiteral("cortex-m0plus"));
    EXPECT_EQ(armCoreMcpuName(ARM926EJ_S), QStringLiteral("arm926ej-s"));
    EXPECT_EQ(armCoreArchitecture(XScale), v5TE);
    EXPECT_EQ(armCoreArchitecture(Cortex_M85), v8_1M_Mainline);
    EXPECT_EQ(armCoreArchitecture(ARMCoreType(44)), unknownArchitecture);
    EXPECT_EQ(armCoreFpuName(Cortex_M7), QStringLiteral("FPv5-SP-D16"));
    // isNull() is stricter than isEmpty(): a core without an FPU name has to return a null string.
    EXPECT_TRUE(armCoreFpuName(Cortex_A55).isNull());
    EXPECT_EQ(armArchitectureDefaultCore(v7EM), Cortex_M4);
    EXPECT_EQ(armArchitectureDefaultCore(v6T2), ARM1136J_S);

    EXPECT_FALSE(armArchitectureHasARMState(v8_1M_Mainline));
    // Unknown and out-of-range values count as having ARM state, so a caller can't use this
    // predicate to validate an architecture.
    EXPECT_TRUE(armArchitectureHasARMState(unknownArchitecture));
    EXPECT_TRUE(armArchitectureHasARMState(ARMArchitecture(20)));
    EXPECT_TRUE(armArchitectureIsMainlineM(v8M_Mainline));
    EXPECT_FALSE(armArchitectureIsMainlineM(v8M_Baseline));
    EXPECT_FALSE(armCoreIsNotMProfileOrXScale(XScale));
    EXPECT_TRUE(armCoreIsNotMProfileOrXScale(Cortex_R5));
    EXPECT_TRUE(armCoreIsV8M(Cortex_M23));
    EXPECT_TRUE(armCoreIsV8_1M(Cortex_M85));
    EXPECT_TRUE(armCoreIsV8AR(Cortex_A57));
    EXPECT_FALSE(armCoreIsV8AR(Cortex_A72));
    EXPECT_TRUE(armCoreHasMMU(ARM926EJ_S));
    EXPECT_FALSE(armCoreHasMMU(ARM946E_S));
}
