/*
 * Checks the reverse way of a library suffix: parse() splits it into architecture, extension, FPU
 * and flags, and multilibDirectory() turns those parts into the toolchain's library folder. The
 * second test feeds suffixes through both steps in that order.
 */
#include "ARMLibraryVariant.h"
#include "ARMPlatformFixture.h"

TEST(ARMLibraryVariantTest, SuffixesSplitIntoTheirParts)
{
    ARMLibraryVariant variant;
    ASSERT_TRUE(variant.parse(QStringLiteral("_v7r_idiv_vfpv3_d16_hard_a_be_eabi_small_swc_ienum")));
    EXPECT_EQ(variant.architecture, "v7r");
    EXPECT_EQ(variant.extension, "idiv");
    EXPECT_EQ(variant.fpu, "vfpv3_d16");
    EXPECT_TRUE(variant.hard && !variant.thumb && variant.bigEndian && variant.small && variant.shortWchar &&
                variant.intEnums);
    // The same object is parsed again, so the FPU, hard and small values of the first suffix must
    // be reset and not linger.
    ASSERT_TRUE(variant.parse(QStringLiteral("_v8mml_dsp_t_le_eabi")));
    EXPECT_EQ(variant.extension, "dsp");
    EXPECT_TRUE(variant.fpu.isEmpty() && !variant.hard && variant.thumb && !variant.small);

    // Refused in turn: empty text, no ABI at the end, no leading underscore, an unknown
    // instruction set letter, an empty architecture and the ARM64 layout.
    for (const char *text : {"", "_v7m_t_le", "v7m_t_le_eabi", "_v7m_x_le_eabi", "__t_le_eabi", "_v8a_a64_le_small"})
        EXPECT_FALSE(variant.parse(QLatin1String(text))) << text;
    EXPECT_TRUE(variant.architecture.isEmpty()) << "a failed parse leaves no parts behind";
}

TEST(ARMLibraryVariantTest, FoldersOfVariantsTheTableOfCoresDoesNotReach)
{
    // An expected "." is the toolchain's top library folder and a valid answer, whereas an empty
    // string means that no build fits.
    const struct
    {
        const char *suffix, *folder;
    } cases[] = {
        {"_v4t_t_le_eabi", "thumb/nofp"},
        {"_v5te_vfp_a_le_eabi", "arm/v5te/softfp"},
        {"_v6_vfp_hard_a_le_eabi_small", "arm/v5te/hard"},
        {"_v5te_vfp_t_le_eabi", "."},
        {"_v7em_fpv5_sp_d16_hard_t_le_eabi", "thumb/v7e-m+fp/hard"},
        {"_v81mml_t_le_eabi", "thumb/v8-m.main/nofp"},
        {"_v8r_fp_armv8_hard_t_le_eabi", "thumb/v7-r+fp.sp/hard"},
        {"_v8r_t_le_eabi", "thumb/v7/nofp"},
        {"_v8a_fp_armv8_hard_a_le_eabi", "thumb/v8-a+simd/hard"},
        // The toolchain has no build for an FPU these cores lack, nor for big-endian code.
        {"_v7m_fpv4_sp_d16_hard_t_le_eabi", ""},
        {"_v7em_t_be_eabi", ""},
        {"_v9a_t_le_eabi", ""},
    };
    for (const auto &c : cases) {
        ARMLibraryVariant variant;
        // A failed parse leaves the parts empty, so going on would report a wrong folder instead
        // of the real cause.
        ASSERT_TRUE(variant.parse(QLatin1String(c.suffix))) << c.suffix;
        EXPECT_EQ(variant.multilibDirectory(), QLatin1String(c.folder)) << c.suffix;
    }
}
