/*
 * Checks the options an ARM platform project system gives to GCC, the clang front end, the clang
 * driver, the assemblers, the link step and the LTO bridge, and also its predefined macros and
 * library configuration names. Each test stores property values with set, asks the platform for a
 * list or a name, and compares either the whole result or the part that the stored values should
 * change. Stored values last until a later set in the same test replaces them, so the blocks of a
 * test build on each other and can't be reordered freely.
 */
#include "ARMPlatformFixture.h"

namespace {
class ARMTargetOptionsTest : public ARMPlatformFixture
{
protected:
    // Starts from an empty list on each call, since the platform also edits what is already in the
    // list. With compilerMode a known core is given as -mcpu; without it the core is turned into
    // its -march.
    QStringList gcc(bool compilerMode)
    {
        QStringList options;
        platform->gccTargetOptions(project, debug, options, compilerMode);
        return options;
    }
    // Gives the front-end form, in which index 1 is the target triple. The ABI pairs are present
    // only with compilerMode.
    QStringList clang(bool compilerMode)
    {
        QStringList options;
        platform->clangTargetOptions(project, debug, options, compilerMode);
        return options;
    }
    // The feature texts of "-target-feature" pairs, in order.
    static QStringList features(const QStringList &options)
    {
        QStringList result;
        // The bound keeps options[i + 1] inside the list, so an empty list or a trailing
        // "-target-feature" gives nothing. It fits front-end lists only: in the driver form the
        // entry after "-target-feature" is another "-Xclang".
        for (int i = 0; i + 1 < options.size(); ++i)
            if (options[i] == QLatin1String("-target-feature"))
                result << options[i + 1];
        return result;
    }
    // Spells out the values behind the expected lists so that they don't rest on property
    // defaults. Tests call it first and then override single values.
    void setCortexM4()
    {
        set({{"arm_core_type", "Cortex-M4"}, {"arm_endian", "Little"}, {"arm_fp_abi", "Hard"},
             {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_abi", "AAPCS"}, {"arm_unaligned_access", "Auto"},
             {"arm_tls_model", "None"}, {"arm_fp16_format", "None"}});
    }
};
}

TEST_F(ARMTargetOptionsTest, GCCOptionsOfACortexM4)
{
    setCortexM4();
    // No instruction set is stored, yet -mthumb appears, and "Auto" turns into -munaligned-access.
    // "None" for the TLS model and the fp16 format adds nothing.
    EXPECT_EQ(gcc(true), (QStringList{"-mcpu=cortex-m4", "-mlittle-endian", "-mfloat-abi=hard", "-mabi=aapcs",
                                      "-mfpu=fpv4-sp-d16", "-mthumb", "-munaligned-access"}));
    // Without compilerMode the core becomes armv7e-m and -mabi drops out; the rest keeps its
    // order.
    EXPECT_EQ(gcc(false), (QStringList{"-march=armv7e-m", "-mlittle-endian", "-mfloat-abi=hard", "-mfpu=fpv4-sp-d16",
                                       "-mthumb", "-munaligned-access"}));
    set({{"arm_tls_model", "CP15"}, {"arm_fp16_format", "IEEE"}, {"arm_long_calls", "Yes"}, {"arm_v8M_has_cmse", "Yes"}});
    // The compiler-mode list above fills indices 0 to 6, so mid(7) is exactly what the new values
    // add.
    EXPECT_EQ(gcc(true).mid(7), (QStringList{"-mtp=cp15", "-mfp16-format=ieee", "-mlong-calls"}))
        << "CMSE only on v8-M";
}

TEST_F(ARMTargetOptionsTest, AValueLeftEmptyAddsNoOption)
{
    // An empty text names no model, data model or extension: "-mtp=", "-mabi=", "-mcmodel=" and
    // "+read-tp-" with nothing after them are refused or ignored by the compilers.
    setCortexM4();
    set({{"arm_tls_model", ""}});
    // The same list as with the TLS model "None".
    EXPECT_EQ(gcc(true), (QStringList{"-mcpu=cortex-m4", "-mlittle-endian", "-mfloat-abi=hard", "-mabi=aapcs",
                                      "-mfpu=fpv4-sp-d16", "-mthumb", "-munaligned-access"}));
    set({{"arm_core_type", "Cortex-A55"}, {"arm_fp_abi", "Soft"}});
    // This core does turn a TLS model into a feature: "CP15" gives "+read-tp-cp15" in
    // ClangFrontEndOptions. A bare prefix would therefore show up here.
    EXPECT_FALSE(features(clang(true)).contains("+read-tp-"));

    set({{"arm_core_type", "None"}, {"arm_architecture", "v8A"}, {"arm_v8A_architecture_extension", ""},
         {"arm_v8A_has_crc", "Yes"}});
    // An extension such as "Armv8.2" replaces the base version and gives armv8.2-a. Left empty,
    // armv8-a stays and +crc is still joined to it.
    EXPECT_EQ(gcc(false).first(), "-march=armv8-a+crc") << "no \"-march=-a\"";
    EXPECT_EQ(clang(true)[1], "armv8a-none-eabi") << "the plain architecture, as with \"None\"";

    set({{"arm_instruction_set", "ARM64"}, {"arm_core_type", "Cortex-A53"}, {"arm64_abi", ""}, {"arm64_code_model", ""}});
    const QStringList arm64 = gcc(true);
    EXPECT_TRUE(arm64.filter("-mabi=").isEmpty() && arm64.filter("-mcmodel=").isEmpty()) << arm64.join(' ').toStdString();
    // A stored ABI would put -mabi ahead of -mcpu, so finding -mcpu in first place also shows that
    // the empty ABI left nothing there.
    EXPECT_EQ(arm64.first(), "-mcpu=cortex-a53");
}

// The rows run in order against one project, and each changes only the values it lists. A new row
// in the middle changes the starting point of those after it.
TEST_F(ARMTargetOptionsTest, GCCArchitectureEntriesAndExtensions)
{
    const struct
    {
        // An empty list keeps the values of the row before and asks for the other mode, as with
        // Cortex-M33: -mcpu=cortex-m33+nodsp first, then -march=armv8-m.main+nodsp.
        Settings settings;
        bool compilerMode;
        // Compared as exact text, so the order of extensions counts. Cortex-M85 gets -march in
        // both modes, but with +dsp+mve.fp in compiler mode and +mve.fp+dsp outside it.
        const char *first;
    } cases[] = {
        {{{"arm_core_type", "Cortex-M33"}, {"arm_v8M_has_dsp", "No"}}, true, "-mcpu=cortex-m33+nodsp"},
        {{}, false, "-march=armv8-m.main+nodsp"},
        {{{"arm_v8M_has_dsp", "Yes"}}, true, "-mcpu=cortex-m33"},
        {{}, false, "-march=armv8-m.main+dsp"},
        {{{"arm_core_type", "Cortex-M85"}, {"arm_v81M_mve_type", "MVE.FP"}, {"arm_v81M_has_pacbti", "Yes"}},
         true,
         "-march=armv8.1-m.main+dsp+mve.fp+pacbti"},
        {{}, false, "-march=armv8.1-m.main+mve.fp+dsp+pacbti"},
        {{{"arm_core_type", "Cortex-M0+"}, {"arm_cm0_has_small_multiplier", "Yes"}},
         true,
         "-mcpu=cortex-m0plus.small-multiply"},
        {{}, false, "-march=armv6-m"},
        {{{"arm_core_type", "None"}, {"arm_architecture", "v8A"}, {"arm_v8A_architecture_extension", "Armv8.2"},
          {"arm_v8A_has_crc", "Yes"}, {"arm_v8A_has_crypto", "Yes"}},
         true,
         "-march=armv8.2-a+crc+crypto"},
        {{{"arm_core_type", "Cortex-A53"}}, true, "-mcpu=cortex-a53"},
        {{{"arm_core_type", "Cortex-R5"}, {"arm_instruction_set", "ARM"}, {"arm_v7_has_divide_instructions", "No"}},
         false,
         "-march=armv7-r+noidiv"},
        {{{"arm_instruction_set", "Thumb"}}, false, "-march=armv7-r"},
        {{{"arm_core_type", "None"}, {"arm_architecture", "v7A"}, {"arm_v7_has_divide_instructions", "Yes"}},
         false,
         "-march=armv7ve"},
        {{{"arm_architecture", "v6T2"}}, false, "-march=armv6t2"},
    };
    for (const auto &c : cases) {
        set(c.settings);
        const QStringList options = gcc(c.compilerMode);
        // first() needs a non-empty list, so the test stops here instead of going on.
        ASSERT_FALSE(options.isEmpty());
        EXPECT_EQ(options.first(), QLatin1String(c.first));
        // Core and architecture are alternatives. The check above sees only the first entry; this
        // sum also catches a second one further down.
        EXPECT_EQ(options.filter(QStringLiteral("-mcpu=")).size() + options.filter(QStringLiteral("-march=")).size(), 1)
            << c.first;
    }

    set({{"arm_core_type", "Cortex-M55"}, {"arm_architecture", "None"}});
    // The table left DSP at "Yes" and MVE at "MVE.FP". Cortex-M55 has both, so neither adds a
    // suffix.
    EXPECT_EQ(gcc(true).first(), "-mcpu=cortex-m55") << "defaults do not count";
    set({{"arm_v8M_has_dsp", "No"}, {"arm_v81M_mve_type", "MVE"}});
    // Only what differs from the core is written: DSP is taken away, and "MVE" keeps the integer
    // part but drops the floating-point part, hence +nomve.fp.
    EXPECT_EQ(gcc(true).first(), "-mcpu=cortex-m55+nodsp+nomve.fp");

    // A list that already names an architecture keeps that entry, and the extension is joined to
    // it, although compiler mode would otherwise lead with -mcpu=cortex-a53.
    QStringList earlier{"-march=armv8-a"};
    set({{"arm_core_type", "Cortex-A53"}, {"arm_v8A_architecture_extension", "None"}, {"arm_v8A_has_crc", "Yes"},
         {"arm_v8A_has_crypto", "No"}});
    platform->gccTargetOptions(project, debug, earlier, true);
    EXPECT_EQ(earlier.first(), "-march=armv8-a+crc");
}

TEST_F(ARMTargetOptionsTest, GCCArchitectureAndFPURows)
{
    set({{"arm_core_type", "None"}, {"arm_instruction_set", "Thumb"}, {"arm_fp_abi", "None"},
         {"arm_v7_has_divide_instructions", "No"}, {"arm_v8M_has_dsp", "No"}, {"arm_v81M_mve_type", "None"}});
    // The values stored above keep most suffixes away, so the rows show the plain names. DSP "No"
    // still marks v8M_Mainline with +nodsp. Divide "No" adds nothing to v7R here because the
    // instruction set is Thumb; with ARM it gives +noidiv, as in the test before.
    const std::pair<const char *, const char *> architectures[] = {
        {"v4T", "-march=armv4t"},          {"v5TE", "-march=armv5te"},         {"v6", "-march=armv6"},
        {"v6M", "-march=armv6-m"},         {"v7M", "-march=armv7-m"},          {"v7EM", "-march=armv7e-m"},
        {"v7R", "-march=armv7-r"},         {"v7A", "-march=armv7-a"},          {"v8A", "-march=armv8-a"},
        {"v8R", "-march=armv8-r"},         {"v8M_Baseline", "-march=armv8-m.base"},
        {"v8M_Mainline", "-march=armv8-m.main+nodsp"}, {"v8.1M_Mainline", "-march=armv8.1-m.main"}};
    for (const auto &row : architectures) {
        set({{"arm_architecture", row.first}});
        EXPECT_EQ(gcc(true).first(), row.second) << row.first;
    }
    set({{"arm_architecture", "unknownArchitecture"}});
    // An architecture that isn't known gives no -march at all rather than one the compiler would
    // refuse.
    EXPECT_TRUE(gcc(false).filter("-march=").isEmpty());

    set({{"arm_architecture", "v7A"}, {"arm_fp_abi", "SoftFP"}, {"arm_advanced_SIMD_type", "None"}});
    // SoftFP is needed for these rows, because "None" and "Soft" suppress -mfpu. GCC's names
    // without a suffix stand for 32 registers, so VFPv3-D32 becomes vfpv3 while VFPv3-D16 keeps
    // its -d16.
    const std::pair<const char *, const char *> fpus[] = {
        {"VFP", "-mfpu=vfp"},           {"VFP9", "-mfpu=vfp"},           {"VFPv3-D32", "-mfpu=vfpv3"},
        {"VFPv3-D16", "-mfpu=vfpv3-d16"}, {"VFPv4-D32", "-mfpu=vfpv4"},   {"VFPv4-D16", "-mfpu=vfpv4-d16"},
        {"FPv4-SP-D16", "-mfpu=fpv4-sp-d16"}, {"FPv5-SP-D16", "-mfpu=fpv5-sp-d16"}, {"FPv5-D16", "-mfpu=fpv5-d16"},
        {"FP-ARMv8", "-mfpu=fp-armv8"}};
    for (const auto &row : fpus) {
        set({{"arm_fpu_type", row.first}});
        // Comparing the whole filtered list also fails when -mfpu appears twice.
        EXPECT_EQ(gcc(false).filter("-mfpu="), QStringList{row.second}) << row.first;
    }
    set({{"arm_advanced_SIMD_type", "NEON"}});
    // NEON and the floating-point unit share one -mfpu option, so the SIMD type changes its name
    // instead of adding an entry: VFPv4-D32 goes from vfpv4 to neon-vfpv4.
    for (const auto &row : {std::pair<const char *, const char *>{"VFPv3-D32", "-mfpu=neon"},
                            {"VFPv4-D32", "-mfpu=neon-vfpv4"}, {"FP-ARMv8", "-mfpu=neon-fp-armv8"}}) {
        set({{"arm_fpu_type", row.first}});
        EXPECT_EQ(gcc(false).filter("-mfpu="), QStringList{row.second}) << row.first;
    }

    set({{"arm_core_type", "Cortex-M1"}, {"arm_cm0_has_small_multiplier", "Yes"}});
    EXPECT_EQ(gcc(true).first(), "-mcpu=cortex-m1.small-multiply");
    set({{"arm_instruction_set", "ARM64"}, {"arm64_abi", "ilp32"}});
    // Outside compiler mode an ARM64 list holds just the data model; the Cortex-M1 still stored
    // has no effect.
    EXPECT_EQ(gcc(false), QStringList{"-mabi=ilp32"});
}

TEST_F(ARMTargetOptionsTest, GCCInstructionSetFloatABIAndARM64)
{
    set({{"arm_core_type", "Cortex-A9"}, {"arm_instruction_set", "ARM"}});
    set({{"arm_architecture", "v7M"}}, solution);
    // The core is Cortex-A9 and the instruction set is ARM, but the v7M stored on the solution
    // still brings -mthumb, as M-profile processors run Thumb code only.
    EXPECT_TRUE(gcc(true).contains("-mthumb")) << "the stored architecture property is M-profile";
    set({{"arm_architecture", "v7A"}, {"arm_instruction_set", "thumb"}});
    // The value is matched without regard to case: "thumb" works like "Thumb".
    EXPECT_TRUE(gcc(true).contains("-mthumb"));

    set({{"arm_fp_abi", "None"}, {"arm_fpu_type", "VFPv4-D16"}});
    // Without a float ABI the FPU is left out too, even though VFPv4-D16 is stored.
    EXPECT_TRUE(gcc(true).filter("-mfloat-abi=").isEmpty() && gcc(true).filter("-mfpu=").isEmpty());
    set({{"arm_fp_abi", "Soft"}});
    EXPECT_EQ(gcc(true).filter("-mfloat-abi="), (QStringList{"-mfloat-abi=soft"}));
    // "Soft" keeps its -mfloat-abi but has no use for an FPU.
    EXPECT_TRUE(gcc(true).filter("-mfpu=").isEmpty());
    set({{"arm_fp_abi", "Hard"}, {"arm_fpu_type", "FP-ARMv8"}, {"arm_advanced_SIMD_type", "NEON"},
         {"arm_v8A_has_crypto", "Yes"}, {"arm_advanced_SIMD_auto_vectorize", "Yes"}});
    // FPU, NEON and crypto end up in one -mfpu name.
    EXPECT_TRUE(gcc(true).contains("-mfpu=crypto-neon-fp-armv8"));
    EXPECT_EQ(gcc(true).last(), "-ftree-vectorize");
    set({{"arm_fpu_type", "VFPv3-D32"}});
    // Crypto is still "Yes" but has no place in the name of an older FPU, so this is plain neon.
    EXPECT_TRUE(gcc(false).contains("-mfpu=neon"));

    set({{"arm_instruction_set", "ARM64"}, {"arm64_abi", "lp64"}, {"arm_core_type", "Cortex-A53"},
         {"arm64_code_model", "small"}, {"arm64_outline_atomics", "No"}, {"arm64_strict_align", "Yes"}});
    // The float ABI, FPU and auto-vectorize values stored above belong to 32-bit ARM and must
    // leave no trace here.
    EXPECT_EQ(gcc(true), (QStringList{"-mabi=lp64", "-mcpu=cortex-a53", "-mcmodel=small", "-mno-outline-atomics",
                                      "-mstrict-align"}));
    EXPECT_EQ(gcc(false), QStringList{"-mabi=lp64"});
}

TEST_F(ARMTargetOptionsTest, OptionsOfEachTool)
{
    setCortexM4();
    set({{"arm_unaligned_access", "No"}});
    QStringList compile, assemble, clangAssemble, lto;
    platform->compilerTargetOptions(true, project, debug, compile);
    platform->assemblerTargetOptions(true, project, debug, assemble);
    platform->assemblerTargetOptions(false, project, debug, clangAssemble);
    // "No" reaches the compiler as an option, whereas the GCC assembler list has neither form of
    // it.
    EXPECT_TRUE(compile.contains("-mno-unaligned-access"));
    EXPECT_TRUE(assemble.filter("unaligned-access").isEmpty());
    // The last two entries are one pair: -mllvm hands the option after it to LLVM, so they must
    // stay adjacent and in this order.
    EXPECT_EQ(clangAssemble.mid(clangAssemble.size() - 2), (QStringList{"-mllvm", "-arm-add-build-attributes"}));

    set({{"arm_core_type", "Cortex-M7"}});
    // The bridge has its own spelling, -float-abi without the "m".
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::ltoBridgeTargetOptions),
              (QStringList{"-mcpu=cortex-m7", "-float-abi=hard"}));
    set({{"arm_core_type", "None"}, {"arm_architecture", "v7EM"}, {"arm_fp_abi", "SoftFP"}});
    // With no core there is no -mcpu, and SoftFP adds no float ABI, so nothing is left.
    EXPECT_TRUE(optionsOf(&ARMPlatformProjectSystem::ltoBridgeTargetOptions).isEmpty());
    set({{"arm_core_type", "Cortex-M0"}, {"arm_fp_abi", "Hard"}});
    // Cortex-M0 has no floating-point unit, so the stored "Hard" is dropped.
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::ltoBridgeTargetOptions), QStringList{"-mcpu=cortex-m0"});

    set({{"arm_cm0_has_small_multiplier", "Yes"}, {"arm_fp16_format", "IEEE"}});
    const QStringList driver = optionsOf(&ARMPlatformProjectSystem::clangDriverTargetOptions);
    // The small multiplier is stored as "Yes", but the clang driver gets the plain core name
    // without GCC's .small-multiply suffix.
    EXPECT_EQ(driver.mid(0, 3), (QStringList{"-target", "arm-none-eabi", "-mcpu=cortex-m0"}));
    EXPECT_FALSE(driver.contains("-mfp16-format=ieee"));

    set({{"arm_core_type", "None"}, {"arm_architecture", "v7R"}, {"arm_instruction_set", "ARM"},
         {"arm_v7_has_divide_instructions", "Yes"}});
    QStringList idiv = optionsOf(&ARMPlatformProjectSystem::clangDriverTargetOptions);
    EXPECT_EQ(idiv[2], "-march=armv7-r");
    // The driver passes one argument on to the front end per -Xclang, so a feature pair takes four
    // entries.
    EXPECT_EQ(idiv.mid(idiv.size() - 4), (QStringList{"-Xclang", "-target-feature", "-Xclang", "+hwdiv-arm"}));
    set({{"arm_v7_has_divide_instructions", "No"}});
    idiv = optionsOf(&ARMPlatformProjectSystem::clangDriverTargetOptions);
    EXPECT_EQ(idiv[2], "-march=armv7-r");
    // "No" has no counterpart here: neither GCC's +noidiv suffix nor a feature pair is added.
    EXPECT_FALSE(idiv.contains("-Xclang"));
}

TEST_F(ARMTargetOptionsTest, BuildStepOptionsForExternalDriversAndTheCompilerDriver)
{
    // options is a copy, so each call starts from its own list, empty unless one is given. The
    // lambda also checks that the step is accepted and that the builder has recorded nothing.
    const auto step = [this](int kind, QStringList options = {}) {
        RecordingBuilder builder;
        EXPECT_TRUE(platform->buildStepTargetOptions(project, debug, kind, options, &builder));
        EXPECT_TRUE(builder.lines.isEmpty());
        return options;
    };
    setCortexM4();
    set({{"arm_fp16_format", "IEEE"}, {"use_clang_not_gcc", "Yes"}});
    EXPECT_FALSE(step(StandardProjectSystem::CompileC).contains("-mfp16-format=ieee"));
    // Shorter than the GCC list for the same core: -mthumb and -munaligned-access are absent from
    // this link.
    EXPECT_EQ(step(StandardProjectSystem::LinkExecutable),
              (QStringList{"-march=armv7e-m", "-mlittle-endian", "-mfloat-abi=hard", "-mfpu=fpv4-sp-d16"}));
    // Archiving takes no target options, so the list comes back as it was given.
    EXPECT_EQ(step(StandardProjectSystem::ArchiveLibrary, {"kept"}), QStringList{"kept"});

    set({{"use_compiler_driver", "Yes"}, {"arm_linker_heap_size", ""}});
    // An empty heap size still defines the macro, as 0.
    EXPECT_EQ(step(StandardProjectSystem::CompileCpp).last(), "-D__HEAP_SIZE__=0");
    set({{"arm_endian", "BE-8"}, {"arm_library_instruction_set", "Thumb"}, {"arm_library_optimization", "Small"},
         {"arm_library_architecture", "v7M"}});
    // Starts with "-be" to show that BE-8 replaces it with -be8 instead of adding a second byte
    // order. The library settings work alike: -mthumb appears once, and v7M takes the place of the
    // core's armv7e-m.
    const QStringList link = step(StandardProjectSystem::LinkExecutable, {"-be"});
    EXPECT_FALSE(link.contains("-be"));
    EXPECT_EQ(link.count("-mthumb"), 1);
    EXPECT_TRUE(link.contains("-be8") && link.contains("-Oz"));
    EXPECT_EQ(link.filter("-march="), QStringList{"-march=armv7-m"});
    // A library architecture that names none makes the driver refuse the link.
    set({{"arm_library_architecture", "v9Z"}});
    EXPECT_EQ(step(StandardProjectSystem::LinkExecutable).filter("-march="), QStringList{"-march=error"});
    set({{"arm_library_instruction_set", "ARM"}});
    // The library instruction set decides for the link, so "ARM" removes -mthumb although the core
    // is still a Cortex-M4.
    EXPECT_FALSE(step(StandardProjectSystem::LinkExecutable).contains("-mthumb"));

    build(true);
    set({{"arm_architecture", "v7A"}});
    QStringList untouched{"x"};
    RecordingBuilder builder;
    // A refused step returns false, leaves the caller's list alone and gives the builder three
    // lines, so a caller must look at the result before using the options.
    EXPECT_FALSE(platform->buildStepTargetOptions(project, debug, StandardProjectSystem::CompileC, untouched, &builder));
    EXPECT_EQ(untouched, QStringList{"x"});
    EXPECT_EQ(builder.lines.size(), 3);
}

TEST_F(ARMTargetOptionsTest, ClangFrontEndOptions)
{
    set({{"arm_core_type", "None"},    {"arm_architecture", "v7EM"},   {"arm_instruction_set", "Thumb"},
         {"arm_endian", "Little"},     {"arm_unaligned_access", "Auto"}, {"arm_tls_model", "Soft"},
         {"arm_fp_abi", "Hard"},       {"arm_abi", "AAPCS"},           {"arm_fpu_type", "FPv4-SP-D16"}});
    // With no core the CPU is "generic", and the FPU is spelled out as features, from vfp2sp up to
    // vfp4d16sp. A leading minus turns a feature off, so "-strict-align" permits unaligned access.
    EXPECT_EQ(clang(true), (QStringList{"-triple", "thumbv7em-none-eabi", "-target-cpu", "generic", "-target-feature",
                                        "-strict-align", "-target-abi", "aapcs", "-mfloat-abi", "hard",
                                        "-target-feature", "+fp16", "-target-feature", "+vfp2sp", "-target-feature",
                                        "+vfp3d16sp", "-target-feature", "+vfp4d16sp"}));
    QStringList assembling = clang(true);
    // Takes out -target-abi, aapcs, -mfloat-abi and hard. Index 6 is used four times because the
    // rest moves down after each removal.
    assembling.removeAt(6);
    assembling.removeAt(6);
    assembling.removeAt(6);
    assembling.removeAt(6);
    EXPECT_EQ(clang(false), assembling);
    set({{"arm_fp_abi", "Soft"}});
    // "Soft" puts the two soft-float features in the place of the FPU features, although
    // FPv4-SP-D16 is still stored.
    EXPECT_EQ(features(clang(true)), (QStringList{"-strict-align", "+soft-float", "+soft-float-abi"}));
    EXPECT_TRUE(clang(true).contains("-msoft-float"));

    set({{"arm_architecture", "v7R"}, {"arm_instruction_set", "ARM"}, {"arm_endian", "BE-8"}});
    EXPECT_EQ(clang(true)[1], "armebv7r-none-eabi");
    set({{"arm_architecture", "v7M"}, {"arm_endian", "Little"}});
    // The instruction set is still ARM, but an M-profile architecture gives a thumb triple.
    EXPECT_EQ(clang(true)[1], "thumbv7m-none-eabi");
    set({{"arm_architecture", "v8A"}, {"arm_v8A_architecture_extension", "Armv8.2"}});
    // With an extension the triple names no architecture version; plain v8A gives
    // armv8a-none-eabi.
    EXPECT_EQ(clang(true)[1], "arm-none-eabi");

    set({{"arm_architecture", "v8M_Baseline"}, {"arm_v8M_has_cmse", "Yes"}});
    const QStringList baseline = clang(true);
    // The feature and the switch that enables the CMSE language support must come together.
    EXPECT_EQ(baseline.mid(baseline.indexOf("+8msecext"), 2), (QStringList{"+8msecext", "-mcmse"}));
    // v8-M Baseline has neither DSP nor MVE, so they aren't even turned off.
    EXPECT_TRUE(features(baseline).filter("dsp").isEmpty() && features(baseline).filter("mve").isEmpty());
    set({{"arm_architecture", "v8M_Mainline"}});
    // DSP is optional in Mainline and is therefore turned off explicitly. MVE arrives with v8.1-M
    // and stays unmentioned.
    EXPECT_TRUE(features(clang(false)).contains("-dsp"));
    EXPECT_TRUE(features(clang(false)).filter("mve").isEmpty());

    set({{"arm_core_type", "Cortex-M55"}, {"arm_v81M_mve_type", "None"}, {"arm_fp_abi", "Hard"}});
    // "None" for the MVE type leaves the core's own extensions in force.
    EXPECT_TRUE(features(clang(true)).contains("+dsp") && features(clang(true)).contains("+mve.fp"));
    set({{"arm_v81M_mve_type", "MVE"}});
    // "MVE" keeps the integer instructions and turns off the floating-point ones.
    EXPECT_TRUE(features(clang(true)).contains("+mve") && features(clang(true)).contains("-mve.fp"));

    set({{"arm_core_type", "Cortex-A53"}, {"arm_fp_abi", "Soft"}, {"arm_advanced_SIMD_type", "None"}});
    // The repeated feature is expected, so removing duplicates from the list would break this
    // line.
    EXPECT_EQ(features(clang(true)).count("-neon"), 2);
    set({{"arm_core_type", "Cortex-M7"}, {"arm_fpu_type", "FPv5-D16"}, {"arm_fp_abi", "Hard"}});
    // FPv5-D16 is what the compiler assumes for a Cortex-M7, so no FPU feature is listed.
    EXPECT_EQ(features(clang(true)), QStringList{"-strict-align"});
    set({{"arm_fpu_type", "FPv5-SP-D16"}});
    // mid(1) skips "-strict-align". The rest takes double precision away from what the core has by
    // default.
    EXPECT_EQ(features(clang(true)).mid(1),
              (QStringList{"-fp-armv8d16", "-fp64", "-vfp2", "-vfp3d16", "-vfp4d16"}));
    for (const char *abi : {"Soft", "Hard"}) {
        set({{"arm_core_type", "Cortex-A55"}, {"arm_fp_abi", abi}, {"arm_tls_model", "CP15"}});
        // Without compilerMode the list is the same for both float ABIs.
        EXPECT_EQ(features(clang(false)), (QStringList{"-crc", "-crypto", "-strict-align", "+read-tp-cp15"}));
    }

    set({{"arm_instruction_set", "ARM64"}, {"arm64_strict_align", "Yes"}, {"arm_v8M_has_cmse", "Yes"}});
    // The CMSE and CP15 values are still stored but mean nothing on ARM64. Strict alignment is now
    // requested, hence the plus.
    EXPECT_EQ(clang(true), (QStringList{"-triple", "aarch64-none-eabi", "-target-cpu", "cortex-a55", "-target-feature",
                                        "+strict-align"}));
    QStringList compiled;
    set({{"clang_merge_globals", "No"}});
    platform->compilerTargetOptions(false, project, debug, compiled);
    // The target options checked above fill indices 0 to 5, so mid(6) is what a compile adds. Only
    // the final -mllvm pair comes from clang_merge_globals.
    EXPECT_EQ(compiled.mid(6), (QStringList{"-fno-signed-char", "-fnative-half-type",
                                            "-fnative-half-arguments-and-returns", "-mllvm",
                                            "-arm-global-merge=false"}));
}

TEST_F(ARMTargetOptionsTest, PredefinedMacros)
{
    setCortexM4();
    set({{"arm_linker_heap_size", "1024"}});
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::predefinedMacros),
              (QStringList{"-D__ARM_ARCH_7EM__", "-D__QUENMARK_ARM", "-D__ARM_ARCH_FPV4_SP_D16__", "-D__HEAP_SIZE__=1024"}));
    for (const char *core : {"Cortex-M0", "Cortex-M23"}) {
        set({{"arm_core_type", core}});
        // These cores have no FPU, so the type still stored must not produce its macro.
        EXPECT_TRUE(optionsOf(&ARMPlatformProjectSystem::predefinedMacros).filter("FPV4").isEmpty()) << core;
    }
    set({{"arm_core_type", "Cortex-M3"}, {"arm_linker_heap_size", ""}});
    // An empty heap size counts as 0, whereas "None", stored next, leaves the macro out.
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::predefinedMacros).last(), "-D__HEAP_SIZE__=0");
    set({{"arm_linker_heap_size", "None"}, {"arm_core_type", "None"}, {"arm_architecture", "v6T2"},
         {"arm_fp_abi", "Soft"}});
    macros.setMacro(QStringLiteral("PackagesDir"), QStringLiteral("/packs"), QString());
    // The directory is joined to -isystem in one argument, and it appears once PackagesDir is
    // defined. v6T2 gives no architecture macro.
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::predefinedMacros),
              (QStringList{"-D__QUENMARK_ARM", "-isystem/packs/include"}));
}

TEST_F(ARMTargetOptionsTest, LibraryConfigurationNames)
{
    const auto name = [this] { return platform->libraryConfigurationName(project, debug); };
    set({{"arm_core_type", "Cortex-M4"}, {"arm_fp_abi", "Soft"}, {"arm_fpu_type", "FPv4-SP-D16"}});
    // The FPU is part of the name only when the float ABI uses it, so "Soft" leaves FPv4-SP-D16
    // out.
    EXPECT_EQ(name(), "V7EM THUMB LE Soft Fast WCHAR32 EnumMinSize Release");
    set({{"arm_fp_abi", "Hard"}, {"stack_overflow_prevention", "Yes"}});
    EXPECT_EQ(name(), "V7EM FPv4-SP-D16 THUMB LE Hard Fast WCHAR32 EnumMinSize STOP Release");
    set({{"arm_core_type", "Cortex-A9"}, {"arm_v7_has_divide_instructions", "Yes"}, {"arm_instruction_set", "ARM"},
         {"arm_fpu_type", "VFPv4-D16"}, {"arm_endian", "Big"}, {"stack_overflow_prevention", "No"}});
    EXPECT_EQ(name(), "V7A_IDIV VFPv4-D16 ARM BE Hard Fast WCHAR32 EnumMinSize Release");
    set({{"arm_library_instruction_set", "Thumb"}});
    // The library instruction set, when given, goes before the target's own ARM.
    EXPECT_EQ(name(), "V7A_IDIV VFPv4-D16 THUMB BE Hard Fast WCHAR32 EnumMinSize Release");
    set({{"arm_core_type", "None"}, {"arm_architecture", "v8A"}, {"arm_library_instruction_set", "ARM64"},
         {"arm64_abi", "ilp32"}, {"arm_library_optimization", "Small"}});
    // For ARM64 the data model takes the place of the float ABI, and the wchar and enum parts drop
    // out.
    EXPECT_EQ(name(), "V8A VFPv4-D16 ARM64 BE ILP32 Small Release");
    set({{"arm_architecture", "None"}, {"arm_library_instruction_set", "Default"}, {"arm_fp_abi", "Soft"},
         {"gcc_wchar_size", "16-Bit"}, {"gcc_short_enum", "Int Size"}});
    // "Default" falls back to the target's instruction set, which is still ARM. A missing
    // architecture gives a name with a placeholder, not an empty one.
    EXPECT_EQ(name(), "UNKNOWNARCHITECTURE ARM BE Soft Small WCHAR16 EnumIntSize Release");
    set({{"arm_architecture", "v8M_Mainline"}, {"arm_v8M_has_dsp", "Yes"}});
    // ARM is still the stored instruction set, yet an M-profile library is named THUMB.
    EXPECT_TRUE(name().startsWith("V8M Mainline DSP THUMB"));
}

TEST_F(ARMTargetOptionsTest, ValuesTheTablesOrTheToolchainDoNotKnowGiveNoOption)
{
    set({{"arm_core_type", "Cortex-M85"}, {"arm_fpu_type", "FPv5-D16"}, {"arm_fp_abi", "Hard"}});
    const QStringList m85 = clang(true);
    // No -target-cpu name is given for this core, so the triple carries the architecture and the
    // features below spell out what the core has.
    EXPECT_EQ(m85.mid(1, 3), (QStringList{"thumbv8.1m.main-none-eabi", "-target-cpu", "generic"}));
    for (const char *feature : {"+dsp", "+mve.fp", "+fp-armv8d16", "+fp64"})
        EXPECT_TRUE(features(m85).contains(QLatin1String(feature))) << feature;
    // The bridge leaves the core out in the same way but keeps the float ABI.
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::ltoBridgeTargetOptions), QStringList{"-float-abi=hard"});
    EXPECT_TRUE(gcc(true).filter("cortex-m85").isEmpty());

    set({{"arm_core_type", "Cortex-R5"}, {"arm_fpu_type", "VFPv9-D64"}});
    EXPECT_TRUE(gcc(true).filter("-mfpu").isEmpty());
    EXPECT_TRUE(optionsOf(&ARMPlatformProjectSystem::predefinedMacros).filter("VFP").isEmpty());
    set({{"arm_core_type", "None"}, {"arm_architecture", "v9A"}});
    EXPECT_TRUE(gcc(false).filter("-march").isEmpty());
    // The triple falls back to plain arm, whereas GCC just gets no -march.
    EXPECT_EQ(clang(true)[1], "arm-none-eabi");
}
