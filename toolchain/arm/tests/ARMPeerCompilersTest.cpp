// The target options, macros, build attributes and library variants of a table of cores, checked
// against the cross compilers the suite drives.
#include "ARMLibraryVariant.h"
#include "ARMPlatformFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <project/buildfiles/tests/PeerProgram.h>

namespace {
// The outcome of one tool run as text. The exit code starts at -1, so a value that was never
// filled in does not pass for success.
struct PeerRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

PeerRun runPeer(const QString &program, const QStringList &arguments, const QString &directory)
{
    const PeerResult result = runPeerProgram(program, arguments, directory);
    return {result.exitCode, QString::fromLocal8Bit(result.output), QString::fromLocal8Bit(result.errors)};
}

// The C and assembly sources every peer run builds.
void writeSources(const QTemporaryDir &directory)
{
    for (const auto &[name, text] : {std::pair<const char *, const char *>{"empty.c", "int answer(void) { return 42; }\n"},
                                     {"empty.S", "\t.text\n"}}) {
        QFile file(directory.filePath(QLatin1String(name)));
        // A failed assertion leaves just this function; the caller carries on, and its tool runs
        // then fail for lack of a source.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
}

bool peersInstalled()
{
    // One missing tool is enough to skip, since the tests compile with both compilers and read the
    // objects with readelf.
    for (const char *peer : {"arm-none-eabi-gcc", "clang-14", "arm-none-eabi-readelf"})
        if (QStandardPaths::findExecutable(QLatin1String(peer)).isEmpty())
            return false;
    return true;
}

struct Core
{
    const char *name;
    // Property names and values, applied in this order on top of the fixture's defaults.
    std::vector<std::pair<const char *, const char *>> settings;
    ARMArchitecture architecture;
    // The architecture macro each compiler defines, where it differs from ours.
    const char *gccMacro;
    // Null means that the compiler defines the same macro as the platform. Cortex-M55 shows why
    // there are two fields: GCC defines __ARM_ARCH_8M_MAIN__ and Clang __ARM_ARCH_8_1M_MAIN__.
    const char *clangMacro;
    // readelf's Tag_CPU_arch of a GCC and a Clang object, and Tag_CPU_arch_profile.
    const char *gccAttributeArch;
    // Kept apart from GCC's value because the two can differ for one core: ARM926EJ-S is v5TEJ in
    // a GCC object and v5TE in a Clang one.
    const char *clangAttributeArch;
    // Null for ARM926EJ-S and ARM7TDMI, whose objects carry no profile tag; it then compares equal
    // to the empty text of a missing tag.
    const char *attributeProfile;
    // The multilib folder of the variant where the compiler picks another one for the options.
    const char *ownMultilib;
};

// A new row runs through all parameterised tests below. Its name has to stay unique after
// punctuation is replaced by underscores, because the test names are made from it.
const Core kCores[] = {
    {"Cortex-M0+", {{"arm_core_type", "Cortex-M0+"}}, v6M, nullptr, nullptr, "v6S-M", "v6S-M", "Microcontroller", nullptr},
    {"Cortex-M3", {{"arm_core_type", "Cortex-M3"}}, v7M, nullptr, nullptr, "v7", "v7", "Microcontroller", nullptr},
    {"Cortex-M4F",
     {{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_fp_abi", "Hard"}},
     v7EM, nullptr, nullptr, "v7E-M", "v7E-M", "Microcontroller", nullptr},
    {"Cortex-M7 double precision",
     {{"arm_core_type", "Cortex-M7"}, {"arm_fpu_type", "FPv5-D16"}, {"arm_fp_abi", "Hard"}},
     v7EM, nullptr, nullptr, "v7E-M", "v7E-M", "Microcontroller", nullptr},
    {"Cortex-M23", {{"arm_core_type", "Cortex-M23"}, {"arm_v8M_has_cmse", "Yes"}}, v8M_Baseline,
     "__ARM_ARCH_8M_BASE__", "__ARM_ARCH_8M_BASE__", "v8-M.baseline", "v8-M.baseline", "Microcontroller", nullptr},
    {"Cortex-M33",
     {{"arm_core_type", "Cortex-M33"}, {"arm_fpu_type", "FPv5-SP-D16"}, {"arm_fp_abi", "SoftFP"},
      {"arm_v8M_has_dsp", "Yes"}, {"arm_v8M_has_cmse", "Yes"}},
     v8M_Mainline, "__ARM_ARCH_8M_MAIN__", "__ARM_ARCH_8M_MAIN__", "v8-M.mainline", "v8-M.mainline", "Microcontroller", nullptr},
    {"Cortex-M55",
     {{"arm_core_type", "Cortex-M55"}, {"arm_fpu_type", "FPv5-D16"}, {"arm_fp_abi", "Hard"},
      {"arm_v81M_mve_type", "MVE.FP"}},
     v8_1M_Mainline, "__ARM_ARCH_8M_MAIN__", "__ARM_ARCH_8_1M_MAIN__", "v8.1-M.mainline", "v8.1-M.mainline", "Microcontroller", nullptr},
    {"Cortex-R5",
     {{"arm_core_type", "Cortex-R5"}, {"arm_instruction_set", "ARM"}, {"arm_fpu_type", "VFPv3-D16"},
      {"arm_fp_abi", "Hard"}, {"arm_v7_has_divide_instructions", "Yes"}},
     v7R, nullptr, nullptr, "v7", "v7", "Realtime", nullptr},
    {"Cortex-A9",
     {{"arm_core_type", "Cortex-A9"}, {"arm_instruction_set", "Thumb"}, {"arm_fpu_type", "VFPv3-D32"},
      {"arm_fp_abi", "SoftFP"}, {"arm_advanced_SIMD_type", "NEON"}},
     // The variant names no NEON build; its VFP libraries run on NEON cores too.
     v7A, nullptr, nullptr, "v7", "v7", "Application", "thumb/v7-a+fp/softfp"},
    {"ARM926EJ-S",
     {{"arm_core_type", "ARM926EJ-S"}, {"arm_instruction_set", "ARM"}, {"arm_fpu_type", "VFP9"},
      {"arm_fp_abi", "SoftFP"}},
     v5TE, "__ARM_ARCH_5TEJ__", "__ARM_ARCH_5TEJ__", "v5TEJ", "v5TE", nullptr, nullptr},
    {"ARM7TDMI", {{"arm_core_type", "ARM7TDMI"}, {"arm_instruction_set", "ARM"}}, v4T, nullptr, nullptr, "v4T", "v4T", nullptr, nullptr},
    {"Cortex-M3 big-endian", {{"arm_core_type", "Cortex-M3"}, {"arm_endian", "Big"}}, v7M, nullptr, nullptr, "v7", "v7", "Microcontroller", nullptr},
    {"Cortex-R5 big-endian",
     {{"arm_core_type", "Cortex-R5"}, {"arm_instruction_set", "ARM"}, {"arm_fpu_type", "VFPv3-D16"},
      {"arm_fp_abi", "Hard"}, {"arm_endian", "Big"}},
     v7R, nullptr, nullptr, "v7", "v7", "Realtime", nullptr},
    {"Cortex-A9 BE-8",
     {{"arm_core_type", "Cortex-A9"}, {"arm_instruction_set", "ARM"}, {"arm_fpu_type", "VFPv3-D16"},
      {"arm_fp_abi", "Hard"}, {"arm_endian", "BE-8"}},
     v7A, nullptr, nullptr, "v7", "v7", "Application", nullptr},
};

// GoogleTest finds this overload through the namespace of Core and uses it in its messages;
// without it, a failing row would be printed as raw bytes.
void PrintTo(const Core &core, std::ostream *out)
{
    *out << core.name;
}

class ARMPeerCompilersTest : public ARMPlatformFixture, public ::testing::WithParamInterface<Core>
{
protected:
    void SetUp() override
    {
        ARMPlatformFixture::SetUp();
        // A skip in the set-up also keeps the test body from running.
        if (!peersInstalled())
            GTEST_SKIP() << "the cross compilers are not installed";
        // Since set takes a list of pairs, each setting goes in as a list of one.
        for (const auto &setting : GetParam().settings)
            set({setting});
        writeSources(directory);
    }
    // Runs the peer and expects it to take the options without a word of complaint.
    PeerRun accepted(const QString &program, const QStringList &arguments)
    {
        // The tools run in the temporary directory, so the bare file names in the arguments refer
        // to the sources written there and to objects from earlier runs.
        const PeerRun run = runPeer(program, arguments, directory.path());
        // Expectations, not assertions: the run is returned even after a failure, so that the
        // caller's later checks still report.
        EXPECT_EQ(run.exitCode, 0) << program.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
                                   << run.errors.toStdString();
        // With -### GCC prints its commands to standard error without running them, so output
        // there is normal and just the words "warning" and "unused" count as complaints.
        if (!arguments.contains(QStringLiteral("-###")))
            EXPECT_TRUE(run.errors.isEmpty()) << program.toStdString() << " " << arguments.join(' ').toStdString()
                                              << "\n" << run.errors.toStdString();
        else
            EXPECT_FALSE(run.errors.contains(QLatin1String("warning")) || run.errors.contains(QLatin1String("unused")))
                << run.errors.toStdString();
        return run;
    }
    QStringList compileOptions(bool useGCC)
    {
        QStringList options;
        // With false the options are in the form of Clang's -cc1 front end, not that of its
        // driver, so callers have to put -cc1 before them.
        platform->compilerTargetOptions(useGCC, project, debug, options);
        return options;
    }
    // The "__ARM_ARCH_..." names the compiler predefines for the options.
    QStringList architectureMacros(const QString &program, const QStringList &options)
    {
        // -dM with -E prints the macros defined after preprocessing instead of compiling; empty.c
        // defines none itself.
        const PeerRun run = accepted(program, options + QStringList{"-dM", "-E", "empty.c"});
        QStringList names;
        // The name has to end in two underscores: "#define __ARM_ARCH_7M__ 1" yields
        // __ARM_ARCH_7M__, while __ARM_ARCH and __ARM_ARCH_PROFILE do not match. The multiline
        // option lets ^ match at every line of the output.
        const QRegularExpression define(QStringLiteral("^#define (__ARM_ARCH_[0-9A-Z_]*__) "),
                                        QRegularExpression::MultilineOption);
        for (auto match = define.globalMatch(run.output); match.hasNext();)
            names << match.next().captured(1);
        return names;
    }
    void expectAttributes(const QString &object, const char *architecture)
    {
        const PeerRun run = accepted(QStringLiteral("arm-none-eabi-readelf"), {"-A", object});
        const auto tag = [&](const char *name) {
            // The colon after the name keeps Tag_CPU_arch from matching the Tag_CPU_arch_profile
            // line. A tag that readelf does not list gives an empty string.
            const QRegularExpression line(QStringLiteral("^  %1: (.*)$").arg(QLatin1String(name)),
                                          QRegularExpression::MultilineOption);
            return line.match(run.output).captured(1);
        };
        EXPECT_EQ(tag("Tag_CPU_arch"), QLatin1String(architecture)) << object.toStdString();
        EXPECT_EQ(tag("Tag_CPU_arch_profile"), QLatin1String(GetParam().attributeProfile)) << object.toStdString();
        const QString fpABI = platform->effectiveFPABI(project, debug, platform->architecture(project, debug));
        // Checked in both directions: an object for Hard must pass floating-point arguments in VFP
        // registers, and one for Soft or SoftFP must not be marked so.
        EXPECT_EQ(tag("Tag_ABI_VFP_args") == QLatin1String("VFP registers"), fpABI == QLatin1String("Hard"))
            << object.toStdString();
    }
};
}

TEST_P(ARMPeerCompilersTest, EveryToolTakesItsTargetOptions)
{
    const QString gcc = QStringLiteral("arm-none-eabi-gcc");
    // Comes first because the link command below names gcc.o.
    accepted(gcc, compileOptions(true) + QStringList{"-c", "empty.c", "-o", "gcc.o"});
    QStringList assembler;
    platform->assemblerTargetOptions(true, project, debug, assembler);
    accepted(gcc, assembler + QStringList{"-c", "empty.S", "-o", "gas.o"});
    QStringList link;
    ASSERT_TRUE(platform->buildStepTargetOptions(project, debug, StandardProjectSystem::LinkExecutable, link, nullptr));
    // GCC just prints the link commands here, so this checks that the driver takes the options; no
    // app.elf is made.
    accepted(gcc, link + QStringList{"-###", "-nostdlib", "gcc.o", "-o", "app.elf"});

    const QString clang = QStringLiteral("clang-14");
    // Clang is tried in three forms: the driver, its -cc1 front end and its -cc1as assembler. They
    // take different option spellings, so the platform has a separate option list for each.
    accepted(clang, optionsOf(&ARMPlatformProjectSystem::clangDriverTargetOptions) +
                        QStringList{"-c", "empty.c", "-o", "driver.o"});
    accepted(clang, QStringList{"-cc1"} + compileOptions(false) + QStringList{"-emit-obj", "empty.c", "-o", "cc1.o"});
    QStringList integrated;
    platform->assemblerTargetOptions(false, project, debug, integrated);
    accepted(clang, QStringList{"-cc1as"} + integrated + QStringList{"-filetype", "obj", "empty.S", "-o", "as.o"});
}

TEST_P(ARMPeerCompilersTest, ArchitectureMacrosAgreeWithTheCompilers)
{
    // The architecture macro has to stay first in the list. mid(2) cuts off the two-character
    // option prefix and leaves the bare name.
    const QString ours = optionsOf(&ARMPlatformProjectSystem::predefinedMacros).first().mid(2);
    const auto theirs = [&](const char *macro) { return macro ? QString::fromLatin1(macro) : ours; };
    const QStringList gccMacros = architectureMacros(QStringLiteral("arm-none-eabi-gcc"), compileOptions(true));
    const QStringList clangMacros = architectureMacros(
        QStringLiteral("clang-14"), optionsOf(&ARMPlatformProjectSystem::clangDriverTargetOptions));
    EXPECT_TRUE(gccMacros.contains(theirs(GetParam().gccMacro))) << gccMacros.join(' ').toStdString();
    EXPECT_TRUE(clangMacros.contains(theirs(GetParam().clangMacro))) << clangMacros.join(' ').toStdString();
    // Keeps the table honest: a row that lists a GCC macro of its own fails as soon as GCC also
    // defines ours, and a row without one fails if GCC does not.
    EXPECT_EQ(gccMacros.contains(ours), !GetParam().gccMacro) << "differences are listed in the core table";
    EXPECT_EQ(clangMacros.contains(ours), !GetParam().clangMacro) << "differences are listed in the core table";
    // The FPU macros are the suite's own: no compiler predefines them.
    for (const QString &option : optionsOf(&ARMPlatformProjectSystem::predefinedMacros).filter("_ARCH_F"))
        EXPECT_FALSE(gccMacros.contains(option.mid(2)));
}

TEST_P(ARMPeerCompilersTest, ObjectsCarryTheBuildAttributesOfTheArchitecture)
{
    // Ties the row to the platform's own answer first, so a wrong architecture shows here and not
    // merely as an odd tag in an object.
    EXPECT_EQ(platform->architecture(project, debug), GetParam().architecture);
    accepted(QStringLiteral("arm-none-eabi-gcc"), compileOptions(true) + QStringList{"-c", "empty.c", "-o", "gcc.o"});
    expectAttributes(QStringLiteral("gcc.o"), GetParam().gccAttributeArch);
    // Compiled from the same source and settings as gcc.o, so a difference between the two
    // objects' tags comes from the compilers or their options.
    accepted(QStringLiteral("clang-14"),
             QStringList{"-cc1"} + compileOptions(false) + QStringList{"-emit-obj", "empty.c", "-o", "cc1.o"});
    expectAttributes(QStringLiteral("cc1.o"), GetParam().clangAttributeArch);
}

TEST_P(ARMPeerCompilersTest, LibraryVariantsNameTheToolchainsMultilibFolder)
{
    MacroMap map;
    platform->addBuildMacros(project, debug, map);
    ARMLibraryVariant variant;
    // An assertion, because the folder comparison below would mean nothing for a variant that did
    // not parse.
    ASSERT_TRUE(variant.parse(map.value(QStringLiteral("LibExt")))) << map.value("LibExt").toStdString();
    QStringList options;
    platform->gccTargetOptions(project, debug, options, false);
    // The compiler prints the library folder it would pick for these options and compiles nothing.
    // The output ends in a newline, hence the trim below.
    const PeerRun run = accepted(QStringLiteral("arm-none-eabi-gcc"), options + QStringList{"-print-multi-directory"});
    // The toolchain has no big-endian builds and answers with a little-endian folder.
    const QString expected = variant.bigEndian        ? QString()
                             : GetParam().ownMultilib ? QLatin1String(GetParam().ownMultilib)
                                                      : run.output.trimmed();
    // The variant works out its folder from LibExt alone. Big-endian rows expect an empty name,
    // Cortex-A9 the folder given in its row, and the others whatever GCC answered.
    EXPECT_EQ(variant.multilibDirectory(), expected) << map.value("LibExt").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cores, ARMPeerCompilersTest, ::testing::ValuesIn(kCores),
                         [](const ::testing::TestParamInfo<Core> &info) {
                             QString name = QLatin1String(info.param.name);
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, so Cortex-M0+ becomes Cortex_M0_.
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

using ARMEveryCoreTest = ARMPlatformFixture;

// Every core the property offers, with the FPU it is usually built with: neither compiler rejects
// or questions an option of any tool.
TEST_F(ARMEveryCoreTest, NoCompilerRejectsTheOptionsOfAnyCore)
{
    if (!peersInstalled())
        GTEST_SKIP() << "the cross compilers are not installed";
    writeSources(directory);
    // Counts through the enumeration with the last core included, so it relies on the values from
    // ARM7TDMI to lastARMCoreType having no gaps.
    for (unsigned value = ARM7TDMI; value <= lastARMCoreType; ++value) {
        const ARMCoreType core = ARMCoreType(value);
        // A null name stands for a core without an FPU, which is then set up with None and the
        // Soft ABI in place of Hard.
        const QString fpu = armCoreFpuName(core);
        // M-profile cores execute Thumb code alone, so asking for ARM code would make the
        // compilers refuse the options.
        const bool mProfile = armArchitectureIsMProfile(armCoreArchitecture(core));
        // Held in a variable because set gets a bare pointer into it and the failure message uses
        // it again later.
        const QByteArray coreName = armCoreName(core).toLatin1();
        set({{"arm_core_type", coreName.constData()},
             {"arm_fpu_type", fpu.isNull() ? "None" : fpu.toLatin1().constData()},
             {"arm_fp_abi", fpu.isNull() ? "Soft" : "Hard"},
             {"arm_instruction_set", mProfile ? "Thumb" : "ARM"}});
        // Stricter than a check of the exit code: a single warning on standard error fails too.
        // One test covers the whole loop, so the message has to name the core.
        const auto expectAccepted = [&](const char *program, const QStringList &arguments) {
            const PeerRun run = runPeer(QLatin1String(program), arguments, directory.path());
            EXPECT_TRUE(run.exitCode == 0 && run.errors.isEmpty())
                << coreName.constData() << ": " << program << " " << arguments.join(' ').toStdString() << "\n"
                << run.errors.toStdString();
        };
        // Fresh lists for each core, since the platform's functions fill a list handed to them and
        // options of the previous core must not linger.
        QStringList gcc, gas, cc1, cc1as;
        platform->compilerTargetOptions(true, project, debug, gcc);
        platform->assemblerTargetOptions(true, project, debug, gas);
        platform->compilerTargetOptions(false, project, debug, cc1);
        platform->assemblerTargetOptions(false, project, debug, cc1as);
        expectAccepted("arm-none-eabi-gcc", gcc + QStringList{"-c", "empty.c", "-o", "gcc.o"});
        expectAccepted("arm-none-eabi-gcc", gas + QStringList{"-c", "empty.S", "-o", "gas.o"});
        expectAccepted("clang-14", QStringList{"-cc1"} + cc1 + QStringList{"-emit-obj", "empty.c", "-o", "cc1.o"});
        expectAccepted("clang-14", QStringList{"-cc1as"} + cc1as + QStringList{"-filetype", "obj", "empty.S", "-o", "as.o"});
        // The driver form is checked as well, because its options come from a different function
        // than those for -cc1.
        expectAccepted("clang-14", optionsOf(&ARMPlatformProjectSystem::clangDriverTargetOptions) +
                                       QStringList{"-c", "empty.c", "-o", "driver.o"});
    }
}
