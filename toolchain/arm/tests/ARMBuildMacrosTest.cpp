/*
 * Sets project properties, has the platform fill a macro map from them and compares the entries.
 * Most cases look at LibExt, the suffix that names a library variant by architecture, FPU, float
 * ABI, instruction set, byte order and further options. Settings pile up within a test, so a case
 * inherits what earlier cases set, and their order matters. The last test covers ARM64 projects
 * and a null element, where many macros are left out.
 */
#include "ARMPlatformFixture.h"
#include "ProjectElement.h"

namespace {
class ARMBuildMacrosTest : public ARMPlatformFixture
{
protected:
    // Starts from an empty map on each call. addBuildMacros keeps entries it finds, so a reused
    // map could go on showing values from before a settings change.
    MacroMap macrosOf(ProjectElement *element)
    {
        MacroMap map;
        platform->addBuildMacros(element, debug, map);
        return map;
    }
    QString libExt() { return macrosOf(project).value(QStringLiteral("LibExt")); }
};
}

TEST_F(ARMBuildMacrosTest, ACortexM4ProjectGetsEveryMacro)
{
    set({{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_fp_abi", "Hard"},
         {"arm_instruction_set", "Thumb"}, {"arm_library_optimization", "Small"}, {"gcc_wchar_size", "32-Bit"},
         {"arm_target_device_name", "STM32F407$(Suffix:VG)"}});
    // The whole map is compared, so an extra macro fails as well as a missing one. The device name
    // shows the default form of a reference: nothing here sets Suffix, so "$(Suffix:VG)" yields
    // "VG" and the name ends up as STM32F407VG.
    const MacroMap expected{{"GCCTarget", "arm-none-eabi"},
                            {"GCCVersion", ""},
                            {"GCCPrefix", "arm-none-eabi-"},
                            {"CoreType", "cortex-m4"},
                            {"Arch", "v7em"},
                            {"Arch2", "armv7e-m"},
                            {"FPU", "fpv4-sp-d16"},
                            {"FPU2", "fpv4-sp"},
                            {"FPU3", "vfpv4_sp"},
                            {"Endian", "little"},
                            {"LibArch", "v7em"},
                            {"FPABI", "hard"},
                            {"LibEndianExt", "_le"},
                            {"LibExt", "_v7em_fpv4_sp_d16_hard_t_le_eabi_small"},
                            {"DeviceName", "STM32F407VG"}};
    EXPECT_EQ(macrosOf(project), expected);

    set({{"arm_fp_abi", "SoftFP"}});
    // SoftFP drops just the "_hard" part. The FPU part stays, since the code still uses FPU
    // instructions and differs only in how arguments are passed.
    EXPECT_EQ(libExt(), "_v7em_fpv4_sp_d16_t_le_eabi_small");
    EXPECT_EQ(macrosOf(project).value("FPABI"), "softfp");

    MacroMap given{{"DeviceName", "kept"}};
    platform->addBuildMacros(project, debug, given);
    // An entry the caller put in beforehand wins over the project's own device name.
    EXPECT_EQ(given.value("DeviceName"), "kept");
}

TEST_F(ARMBuildMacrosTest, LibraryVariantSuffixes)
{
    // A row names only the settings it changes. The third row switches the Cortex-R5 case to Thumb
    // and keeps the rest, which also removes "_idiv", although divide instructions are still set.
    const struct
    {
        ARMPlatformFixture::Settings settings;
        // The rows also show that a library architecture overrides the core's (v7M for a
        // Cortex-M4), that BE-8 and Big both give "_be", and that v6T2 has no name here, which
        // leaves the double underscore in "__t_le_eabi".
        const char *libExt;
    } cases[] = {
        {{{"arm_core_type", "Cortex-M3"}, {"arm_fp_abi", "Soft"}}, "_v7m_t_le_eabi"},
        {{{"arm_core_type", "Cortex-R5"}, {"arm_library_instruction_set", "ARM"},
          {"arm_v7_has_divide_instructions", "Yes"}, {"arm_fpu_type", "VFPv3-D16"}, {"arm_fp_abi", "Hard"},
          {"arm_endian", "Big"}, {"arm_library_optimization", "Small"}, {"gcc_wchar_size", "16-Bit"},
          {"gcc_short_enum", "Int Size"}},
         "_v7r_idiv_vfpv3_d16_hard_a_be_eabi_small_swc_ienum"},
        {{{"arm_library_instruction_set", "Thumb"}}, "_v7r_vfpv3_d16_hard_t_be_eabi_small_swc_ienum"},
        {{{"arm_core_type", "Cortex-A9"}, {"arm_instruction_set", "ARM"}, {"arm_library_instruction_set", "Thumb"},
          {"arm_fpu_type", "VFPv3-D32"}, {"arm_endian", "BE-8"}, {"arm_v7_has_divide_instructions", "No"},
          {"arm_library_optimization", "Fast"}, {"gcc_wchar_size", "None"}, {"gcc_short_enum", "None"}},
         "_v7a_vfpv3_d32_hard_t_be_eabi"},
        {{{"arm_core_type", "Cortex-M4"}, {"arm_library_architecture", "v7M"}, {"arm_endian", "Little"},
          {"arm_fpu_type", "None"}},
         "_v7m_hard_t_le_eabi"},
        {{{"arm_core_type", "None"}, {"arm_architecture", "v6T2"}, {"arm_library_architecture", "Default"},
          {"arm_fp_abi", "Soft"}},
         "__t_le_eabi"},
        {{{"arm_core_type", "Cortex-M33"}, {"arm_v8M_has_dsp", "Yes"}, {"arm_fpu_type", "FPv5-SP-D16"},
          {"arm_fp_abi", "Hard"}},
         "_v8mml_dsp_fpv5_sp_d16_hard_t_le_eabi"},
    };
    // Runs in table order without resetting anything between rows, so a row moved or inserted can
    // change the suffix of those after it.
    for (const auto &c : cases) {
        set(c.settings);
        EXPECT_EQ(libExt(), QLatin1String(c.libExt));
    }

    // The library instruction set is the executable's choice only; a library follows its own code.
    set({{"arm_core_type", "Cortex-A9"}, {"arm_instruction_set", "ARM"}, {"arm_library_instruction_set", "Thumb"}});
    EXPECT_TRUE(libExt().contains("_t_"));
    set({{"project_type", "Library"}});
    EXPECT_TRUE(libExt().contains("_a_"));

    set({{"arm_core_type", "Cortex-M4"}, {"arm_library_architecture", "v7M"}, {"arm_fpu_type", "FP-ARMv8"}});
    const MacroMap m = macrosOf(project);
    // The library architecture set above affects the library choice; Arch still describes the
    // core.
    EXPECT_EQ(m.value("Arch"), "v7em");
    EXPECT_EQ(m.value("FPU"), "fp-armv8");
    // Macros with no spelling for this FPU are left out of the map, not set to an empty string.
    EXPECT_FALSE(m.contains("FPU2") || m.contains("FPU3"));
    set({{"arm_endian", "BE-8"}});
    // Endian tells BE-8 apart, unlike the "_be" of the library suffix.
    EXPECT_EQ(macrosOf(project).value("Endian"), "be-8");
    set({{"arm_fpu_type", "None"}});
    EXPECT_EQ(macrosOf(project).value("FPU2"), "softvfp");
}

TEST_F(ARMBuildMacrosTest, ARM64AndNullElements)
{
    set({{"arm_instruction_set", "ARM64"}, {"arm64_abi", "ilp32"}, {"arm_library_optimization", "Small"}});
    const MacroMap arm64 = macrosOf(project);
    // The ARM64 suffix has its own layout: architecture, "a64", byte order and the data model,
    // with no FPU or float ABI part.
    EXPECT_EQ(arm64.value("LibExt"), "_v8a_a64_le_ilp32_small");
    EXPECT_EQ(arm64.value("Arch"), "arm64");
    EXPECT_EQ(arm64.value("GCCTarget"), "aarch64-none-elf") << "the ARM default of gcc_target is no stored value";
    EXPECT_EQ(arm64.value("GCCPrefix"), "aarch64-none-elf-");
    EXPECT_FALSE(arm64.contains("CoreType") || arm64.contains("Endian") || arm64.contains("DeviceName"));
    set({{"gcc_target", "aarch64-vendor-elf"}}, solution);
    // The value is set on the solution and read through the project, so an inherited target also
    // beats the derived "aarch64-none-elf".
    EXPECT_EQ(macrosOf(project).value("GCCTarget"), "aarch64-vendor-elf");

    // A null element is allowed and still yields the two toolchain macros.
    EXPECT_EQ(macrosOf(nullptr).keys(), (QStringList{"GCCTarget", "GCCVersion"}));
}
