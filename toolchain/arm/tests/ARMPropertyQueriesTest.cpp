/*
 * Checks what platform answers about a project's core, architecture, floating point, byte order
 * and unaligned access. Each test writes property texts with set and then queries platform for the
 * same project and the debug configuration. Values stay stored from one set call to the next, so a
 * later expectation can rest on text written several steps earlier. The tests also pin what comes
 * back for None, for empty text and for spellings that aren't recognised.
 */
#include "ARMPlatformFixture.h"
#include "ARMLinkerStackSizePropertyClass.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"

using ARMPropertyQueriesTest = ARMPlatformFixture;

TEST_F(ARMPropertyQueriesTest, TheCoreDecidesOverTheArchitectureProperty)
{
    set({{"arm_core_type", "Cortex-M4"}, {"arm_architecture", "v6M"}});
    EXPECT_EQ(platform->architecture(project, debug), v7EM);
    set({{"arm_core_type", "None"}});
    // With the core at None the lookup falls back to the v6M stored two steps above.
    EXPECT_EQ(platform->architecture(project, debug), v6M);
    set({{"arm_architecture", "None"}});
    EXPECT_EQ(platform->architecture(project, debug), unknownArchitecture);
    EXPECT_EQ(platform->coreType(project, debug), unknownCoreType);
    set({{"arm_architecture", "v7em"}, {"arm_core_type", "cortex-m4"}});
    // Core names match by exact case, so cortex-m4 is unknown and the architecture property
    // decides again; that one accepts v7em in lower case.
    EXPECT_EQ(platform->coreType(project, debug), unknownCoreType);
    EXPECT_EQ(platform->architecture(project, debug), v7EM);
    set({{"arm_core_type", "ARM968E-S"}});
    EXPECT_EQ(platform->coreType(project, debug), ARM968E_S);
    EXPECT_EQ(platform->architecture(project, debug), v5TE);
    // A value stored on the solution reaches the project.
    set({{"arm_core_type", "Cortex-A9"}}, solution);
    // The project still holds ARM968E-S, which would hide the solution's value.
    owner->removePropertyValue(project, platform->armCoreType, QStringLiteral("Common"));
    EXPECT_EQ(platform->coreType(project, debug), Cortex_A9);
}

TEST_F(ARMPropertyQueriesTest, FloatingPointEndianAndFeatureQueries)
{
    set({{"arm_core_type", "Cortex-M0"}, {"arm_fp_abi", "Hard"}});
    // Hard is asked for, but the architecture that Cortex-M0 resolves to turns it into Soft.
    EXPECT_EQ(platform->effectiveFPABI(project, debug, platform->architecture(project, debug)), "Soft");
    set({{"arm_core_type", "Cortex-M4"}, {"arm_fp_abi", "SoftFP"}});
    EXPECT_EQ(platform->effectiveFPABI(project, debug, v7EM), "SoftFP");
    set({{"arm_fp_abi", "None"}});
    // The architecture is an argument, so v7A counts here although the core is still Cortex-M4.
    EXPECT_EQ(platform->effectiveFPABI(project, debug, v7A), "Soft");

    const struct
    {
        const char *fpu;
        bool has, d16, single;
    } fpus[] = {{"FPv5-SP-D16", true, true, true}, {"VFPv4-D32", true, false, false}, {"None", false, false, false}};
    for (const auto &fpu : fpus) {
        set({{"arm_fpu_type", fpu.fpu}});
        EXPECT_EQ(platform->hasFPU(project, debug), fpu.has) << fpu.fpu;
        EXPECT_EQ(platform->fpuIsD16(project, debug), fpu.d16) << fpu.fpu;
        EXPECT_EQ(platform->fpuIsSinglePrecision(project, debug), fpu.single) << fpu.fpu;
    }
    set({{"arm_endian", "BE-8"}});
    // BE-8 answers true to both queries, while plain Big below is big-endian without the BE8 flag.
    EXPECT_TRUE(platform->endianness(project, debug) && platform->propertyIsBE8(project, debug));
    set({{"arm_endian", "Big"}});
    EXPECT_TRUE(platform->endianness(project, debug) && !platform->propertyIsBE8(project, debug));
    EXPECT_FALSE(platform->hasCMSE(project, debug) || platform->hasMVE(project, debug));
    EXPECT_TRUE(platform->hasMonitorMode(project, debug) && platform->hasVectorCatch(project, debug));
    EXPECT_EQ(platform->debugIOImplementation(project, debug), "None");
    EXPECT_TRUE(platform->isCoreTypeName(QStringLiteral("Cortex-M0+")));
    EXPECT_FALSE(platform->isCoreTypeName(QStringLiteral("cortex-m0+")));
}

TEST_F(ARMPropertyQueriesTest, UnalignedAccessFollowsAutoByArchitecture)
{
    // Here recognised is the expected return value and enabled the expected out parameter. Auto is
    // off for Cortex-M0 and Cortex-M23 but on for Cortex-M3, M33 and M55; an explicit Yes or No
    // wins over the core.
    const struct
    {
        const char *core, *setting;
        bool recognised, enabled;
    } cases[] = {{"Cortex-M0", "Auto", true, false},  {"Cortex-M23", "Auto", true, false},
                 {"Cortex-M3", "Auto", true, true},   {"Cortex-M33", "Auto", true, true},
                 {"Cortex-M55", "Auto", true, true},  {"None", "Auto", true, false},
                 {"Cortex-M0", "Yes", true, true},    {"Cortex-M4", "No", true, false},
                 {"Cortex-M4", "", false, false},     {"Cortex-M4", "Maybe", false, false}};
    set({{"arm_architecture", "None"}});
    for (const auto &c : cases) {
        set({{"arm_core_type", c.core}, {"arm_unaligned_access", c.setting}});
        // Starting from true proves that the query writes false itself, even when it rejects a
        // text such as Maybe.
        bool enabled = true;
        EXPECT_EQ(platform->unalignedAccess(project, debug, enabled), c.recognised) << c.core << " " << c.setting;
        EXPECT_EQ(enabled, c.enabled) << c.core << " " << c.setting;
    }
}

TEST_F(ARMPropertyQueriesTest, SettersStoreThroughTheOwnerAndDropOnePairOfQuotes)
{
    platform->setCoreType(project, debug, QStringLiteral("Cortex-M7"));
    EXPECT_EQ(platform->coreType(project, debug), Cortex_M7);
    platform->setCMSEImportLibraryFileName(project, debug, QStringLiteral("\"my lib.o\""));
    EXPECT_EQ(owner->getPropertyValue(project, platform->armLinkerCmseImportLibraryFileName, debug), "my lib.o");
    // A single leading quote is no pair, so it is stored as it stands.
    platform->setCMSEImportLibraryFileName(project, debug, QStringLiteral("\"half.o"));
    EXPECT_EQ(owner->getPropertyValue(project, platform->armLinkerCmseImportLibraryFileName, debug), "\"half.o");
    // This one character is both the first and the last, and the stored result is empty.
    platform->setCheckCMSEImportLibraryFileName(project, debug, QStringLiteral("\""));
    EXPECT_EQ(owner->getPropertyValue(project, platform->armLinkerCheckCmseImportLibraryFileName, debug), "");
}
