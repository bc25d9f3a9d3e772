// Target and link options parsed in-process into the driver's project: the property values,
// parser fields and error texts each command line leaves.
#include "ARMProjectSystem.h"
#include "CcfrontArgParseARM.h"
#include "ErrorRecord.h"
#include "InstallDirectories.h"
#include "ProjectElement.h"
#include "SystemMacros.h"
#include "ToolRun.h"

#include <QDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Runs words through a real CcfrontArgParseARM and compares what can be read back afterwards.
// SetUp builds the chain the parser works on: macros, then an ARMProjectSystem, then one project
// in it. parse() feeds the words in and returns the error text that the shared ErrorRecord wrote
// through errorStream into errorText. State builds up on one parser and project until SetUp is
// called again, so the table tests call it for each case, mostly through expectValues, while a few
// checks reuse the parser the last case left behind.
class CcfrontOptionsTest : public ::testing::Test
{
public:
    // Runs many times within one test: gtest calls it before the body, and expectValues and the
    // table loops call it again for a fresh project. It is public so that expectValues, a free
    // function, can reach it. The error record is not renewed, so its count runs on across cases.
    void SetUp() override
    {
        // The parser holds raw pointers to the system and the project, so it goes before the
        // assignment to system below destroys what they point to.
        parser.reset();
        // The install directories are set first because the next line reads installDirectory(),
        // and macros is filled before a system is built on it with paths spelt $(CorvelDir).
        QTx::setInstallDirectories(installedTool(QStringLiteral("ccfront")), 1);
        macros.addCorvelMacros(QTx::installDirectory());
        ErrorRecord::setCurrent(&errors);
        system = std::make_unique<ARMProjectSystem>(macros, QString(), QStringList(), false, false, nullptr,
                                                    QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                                    QStringLiteral("$(CorvelDir)"));
        // The order matters: createProject takes system->solution, so the solution has to exist by
        // then, and the parser is built last, on the finished project.
        system->newSolution(QDir::tempPath(), QString(), 8);
        project = system->createProject(system->solution, QStringLiteral("p"), QDir::tempPath(),
                                        QStringLiteral("Executable"));
        system->rebuildProjectList(nullptr);
        parser = std::make_unique<CcfrontArgParseARM>(system.get(), project);
    }
    // The current record is a pointer to the member errors, which dies with the fixture, so the
    // pointer is withdrawn first.
    void TearDown() override { ErrorRecord::setCurrent(nullptr); }

    // The errors the words gave, the prefix of each included.
    QString parse(const QStringList &words)
    {
        // Only the text starts afresh here. Properties and parser flags from earlier calls stay,
        // so two calls without a SetUp between them act like one longer command line.
        errorText.clear();
        parser->parse(words, 1);
        // errorText is filled through the stream, so the stream is flushed before the string is
        // copied out.
        errorStream.flush();
        return errorText;
    }
    // Reads through the parser, not from the project's attributes, so a property no option has set
    // can still give a value: with no words at all, linker_keep_indirect_files reads "No".
    QString value(const char *name) const { return parser->value(name); }
    // The names of the project's files: the linker scripts, or the inputs.
    QStringList fileNames(bool linkerScripts) const
    {
        QStringList names;
        for (XMLNode *node = project->firstChild; node; node = node->nextSibling) {
            // Children may be nodes of another class, for which the cast gives null, so the
            // pointer is tested before kind is read.
            auto *file = dynamic_cast<ProjectElement *>(node);
            if (file && file->kind == ProjectElement::File &&
                (parser->value("file_type", file) == QLatin1String("Linker Script")) == linkerScripts)
                names << file->attribute(QStringLiteral("file_name"));
        }
        return names;
    }

    SystemMacros macros;
    QString errorText;
    // Bound to the address of errorText, so it is declared after it; errors in turn takes the
    // stream and follows both.
    QTextStream errorStream{&errorText};
    ErrorRecord errors{"ccfront", errorStream};
    // Declared before parser, so that it is destroyed after it: members go in reverse order and
    // the parser points into the system.
    std::unique_ptr<ARMProjectSystem> system;
    // Made by system in SetUp and never deleted here. After another SetUp the old value is stale,
    // so a test should not keep a copy of it.
    ProjectElement *project = nullptr;
    std::unique_ptr<CcfrontArgParseARM> parser;
};

using Values = std::vector<std::pair<const char *, const char *>>;

// One command line and the properties to look up after it, as pairs of property name and expected
// text.
struct Case
{
    QStringList words;
    Values values;
};

// Every case parses into a fresh project and must leave exactly the listed values.
void expectValues(CcfrontOptionsTest *test, const Case &c);

// The expected text is the property's own spelling, not the user's: V7M is stored as v7M and
// cortex-m4 as Cortex-M4. Later words win, property by property: -thumb sets both the instruction
// set and the library's, then -marm changes the first alone, leaving ARM and Thumb. Some options
// store a negated value, as -framepointer does with "No" for gcc_omit_frame_pointer.
TEST_F(CcfrontOptionsTest, TargetOptionsStoreTheEnumerationsSpelling)
{
    const Case cases[] = {
        {{"-arch=V7M"}, {{"arm_architecture", "v7M"}}},
        {{"-cpu=cortex-m4", "-fpu=fpv4-sp-d16", "-fpabi=hard"},
         {{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}, {"arm_fp_abi", "Hard"}}},
        {{"-thumb", "-marm"}, {{"arm_instruction_set", "ARM"}, {"arm_library_instruction_set", "Thumb"}}},
        {{"-mthumb"}, {{"arm_instruction_set", "Thumb"}, {"arm_library_instruction_set", ""}}},
        {{"-be8", "-le"}, {{"arm_endian", "Little"}}},
        {{"-mbe8"}, {{"arm_endian", "BE-8"}}},
        {{"-simd=neon", "-vectorize", "-longcalls", "-instrument", "-stack-sizes", "-framepointer", "-lunwind"},
         {{"arm_advanced_SIMD_type", "NEON"}, {"arm_advanced_SIMD_auto_vectorize", "Yes"}, {"arm_long_calls", "Yes"},
          {"arm_instrument_functions", "Yes"}, {"generate_stack_sizes", "Yes"}, {"gcc_omit_frame_pointer", "No"},
          {"arm_unwind_tables", "Yes"}}},
        {{"-Rc,.fast", "-Rd,", "-Rk,.ro", "-Rz,.zi", "-gcc-target=arm-none-eabi"},
         {{"default_code_section", ".fast"}, {"default_data_section", ""}, {"default_const_section", ".ro"},
          {"default_zeroed_section", ".zi"}, {"gcc_target", "arm-none-eabi"}}},
        {{"--target=anything"}, {{"arm_assembler_variant", "clang"}, {"arm_compiler_variant", "clang"}}},
        {{"-clang", "-gcc"}, {{"arm_assembler_variant", "gcc"}, {"arm_compiler_variant", "gcc"}}},
        {{"-hascmse", "-hasidiv", "-hassmallmultiplier", "-hasdsp", "-hascrc", "-hascrypto"},
         {{"arm_v8M_has_cmse", "Yes"}, {"arm_v7_has_divide_instructions", "Yes"},
          {"arm_cm0_has_small_multiplier", "Yes"}, {"arm_v8M_has_dsp", "Yes"}, {"arm_v8A_has_crc", "Yes"},
          {"arm_v8A_has_crypto", "Yes"}}},
    };
    for (const Case &c : cases)
        expectValues(this, c);
}

TEST_F(CcfrontOptionsTest, GccArchitectureCoreAndFpuNamesWithExtensions)
{
    const Case cases[] = {
        {{"-march=armv7-a+idiv+crc"},
         {{"arm_architecture", "v7A"}, {"arm_v7_has_divide_instructions", "Yes"}, {"arm_v8A_has_crc", "Yes"}}},
        {{"-march=armv7-a++crc+bogus"}, {{"arm_architecture", "v7A"}, {"arm_v8A_has_crc", "Yes"}}},
        {{"-march=armv7ve"}, {{"arm_architecture", "v7A"}, {"arm_v7_has_divide_instructions", "Yes"}}},
        {{"-march=armv8.1-m.main+mve.fp+pacbti"},
         {{"arm_architecture", "v8.1M_Mainline"}, {"arm_v81M_mve_type", "MVE.FP"}, {"arm_v81M_has_pacbti", "Yes"}}},
        {{"-march=armv8.1-m.main+mve.fp+nomve.fp"}, {{"arm_v81M_mve_type", "MVE"}}},
        {{"-mcpu=cortex-m33"}, {{"arm_core_type", "Cortex-M33"}, {"arm_v8M_has_dsp", "Yes"}}},
        {{"-mcpu=cortex-m33+nodsp"}, {{"arm_core_type", "Cortex-M33"}, {"arm_v8M_has_dsp", "No"}}},
        {{"-mcpu=cortex-m55+"}, {{"arm_core_type", "Cortex-M55"}, {"arm_v8M_has_dsp", ""}}},
        {{"-mcpu=cortex-m0plus"}, {{"arm_core_type", "Cortex-M0+"}, {"arm_cm0_has_small_multiplier", ""}}},
        {{"-mcpu=cortex-m0plus.small-multiply"},
         {{"arm_core_type", "Cortex-M0+"}, {"arm_cm0_has_small_multiplier", "Yes"}}},
        {{"-mcpu=cortex-m4", "-cpu=Cortex-M7"}, {{"arm_core_type", "Cortex-M7"}}},
        {{"-mfpu=neon"}, {{"arm_fpu_type", "VFPv3-D32"}, {"arm_advanced_SIMD_type", "NEON"}}},
        {{"-mfpu=fpv5-d16", "-mfpu=auto"}, {{"arm_fpu_type", "FPv5-D16"}, {"arm_advanced_SIMD_type", ""}}},
        {{"-mfloat-abi=softfp"}, {{"arm_fp_abi", "SoftFP"}}},
        {{"-munaligned-access", "-mfp16-format=ieee", "-mtp=soft", "-mlong-calls", "-mcmse", "-mabi=aapcs"},
         {{"arm_unaligned_access", "Yes"}, {"arm_fp16_format", "IEEE"}, {"arm_tls_model", "Soft"},
          {"arm_long_calls", "Yes"}, {"arm_v8M_has_cmse", "Yes"}, {"c_additional_options", ""}}},
        {{"-mno-unaligned-access"}, {{"arm_unaligned_access", "No"}}},
        // Whatever the driver does not map reaches the compiler as typed.
        {{"-mfoo=1", "-mno-thumb-interwork", "-mgeneral-regs-only"},
         {{"c_additional_options", "-mfoo=1;-mno-thumb-interwork;-mgeneral-regs-only"}}},
    };
    for (const Case &c : cases)
        expectValues(this, c);
}

// One character decides and its case is ignored: 3foo counts as 3 and G as the debug level. Only
// some levels touch the library's setting, so -O3 followed by -O0 ends at Level 0 with the library
// still "Fast".
TEST_F(CcfrontOptionsTest, OptimisationLevelsByTheirFirstCharacter)
{
    const Case cases[] = {
        {{"-O0"}, {{"gcc_optimization_level", "Level 0"}, {"arm_library_optimization", ""}}},
        {{"-O2"}, {{"gcc_optimization_level", "Level 2"}}},
        {{"-O3foo"}, {{"gcc_optimization_level", "Level 3"}, {"arm_library_optimization", "Fast"}}},
        {{"-O3", "-O0"}, {{"gcc_optimization_level", "Level 0"}, {"arm_library_optimization", "Fast"}}},
        {{"-OG"}, {{"gcc_optimization_level", "Debug"}}},
        {{"-Oz"}, {{"gcc_optimization_level", "Optimize For Size"}, {"arm_library_optimization", "Small"}}},
    };
    for (const Case &c : cases)
        expectValues(this, c);
}

// A rejected value leaves the property as it was: after -Fbin -Felf the format is still bin. Other
// parts of the same word can still take effect: armv9-a+crc fails on the architecture yet turns
// CRC on. A rejected printf alias is not passed on as a plain symbol definition either.
TEST_F(CcfrontOptionsTest, RejectedValuesAreReportedAndParsingGoesOn)
{
    const struct
    {
        QStringList words;
        // The start of the error text, not all of it, so a long list of choices can be cut short,
        // as the cores are after ARM7TDMI. A list ending in None has no newline after it, so the
        // next error follows directly on the same line.
        const char *errors;
        Values values;
    } cases[] = {
        {{"-O"}, "ccfront: error:  unsupported optimization level\n", {{"gcc_optimization_level", "None"}}},
        {{"-Ofast"}, "ccfront: error: fast unsupported optimization level\n", {{"gcc_optimization_level", "None"}}},
        {{"-hasfpu"}, "ccfront: error: fpu unsupported option -hasfpu\n", {}},
        {{"-march=armv6t2"}, "ccfront: error: v6T2 unsupported - choose from:\nv4T\nv5TE\nv6\nv6M\nv7M\nv7EM\nv7R\nv7A\n"
                             "v8A\nv8R\nv8M_Baseline\nv8M_Mainline\nv8.1M_Mainline\nNone",
         {{"arm_architecture", ""}}},
        {{"-march=armv9-a+crc"}, "ccfront: error: armv9-a unsupported architecture\n", {{"arm_v8A_has_crc", "Yes"}}},
        {{"-cpu=Cortex-M4", "-fpabi=firm", "-mcpu=cortex-q9"},
         "ccfront: error: firm unsupported - choose from:\nSoft\nSoftFP\nHard\nNone"
         "ccfront: error: cortex-q9 unsupported - choose from:\nARM7TDMI\n",
         {{"arm_core_type", "Cortex-M4"}, {"arm_fp_abi", ""}}},
        {{"-arm64"}, "ccfront: error: ARM64 unsupported - choose from:\nARM\nThumb\nNone", {}},
        {{"-stripall", "-nowarn-all", "-kobj"},
         "ccfront: error: all unsupported strip option\nccfront: error: all unsupported warning\n"
         "ccfront: error: obj unsupported option -kobj\n",
         {}},
        {{"-printf=x"}, "ccfront: error: x unsupported printf option\n", {{"linker_printf_wchar_enabled", "No"}}},
        {{"-scanf=fc"}, "ccfront: error: fc unsupported scanf option\n",
         {{"linker_scanf_character_group_matching_enabled", "Yes"}}},
        {{"-debugio=swo"}, "ccfront: error: swo unsupported debugio option - bkpt, dcc, mempoll are supported\n", {}},
        {{"-d__BRANNOC_RTL_vfprintf=__BRANNOC_RTL_vfprintf_huge"}, "ccfront: error: huge unsupported printf option\n",
         {{"linker_printf_fmt_level", ""}, {"link_symbol_definitions", ""}}},
        {{"-Fbin", "-Felf"}, "ccfront: error: elf unsupported - choose from:\nNone\nbin\nsrec\nhex",
         {{"linker_output_format", "bin"}}},
    };
    for (const auto &c : cases) {
        SetUp();
        // The record outlives SetUp and its count keeps growing over the cases, so only the
        // difference belongs to this one.
        const int before = errors.errorCount;
        const QString text = parse(c.words);
        const std::string words = c.words.join(' ').toStdString();
        EXPECT_TRUE(text.startsWith(QLatin1String(c.errors))) << words << "\n" << text.toStdString();
        // Ties the counter to the text: each counted error has to have printed one prefix. For
        // -fpabi=firm with -mcpu=cortex-q9 the count rises by 2 and the prefix appears twice.
        EXPECT_EQ(errors.errorCount - before, text.count(QLatin1String("ccfront: error: "))) << words;
        for (const auto &[name, expected] : c.values)
            EXPECT_EQ(value(name), QLatin1String(expected)) << words << ' ' << name;
    }
}

// Repeated options differ in how they combine: -K, -L and -l add to a list joined with semicolons,
// while a second -symbols= replaces the first. -lgcc stays out of the library list, giving
// foo;bar. One option may fill several properties, as -fill does, and $(OutDir) in the patch
// command is stored unexpanded. -nostartfiles, -static, -specs and --icf are accepted without
// being handed on to linker or compiler.
TEST_F(CcfrontOptionsTest, LinkOptionsSetTheirPropertiesAndFields)
{
    const Case cases[] = {
        {{"-ereset", "-emit-relocs", "-allow-multiple-definition", "-Kvectors", "-Kboot"},
         {{"gcc_entry_point", "reset"}, {"arm_linker_emit_relocations", "Yes"},
          {"arm_linker_allow_multiple_definition", "Yes"}, {"linker_keep_symbols", "vectors;boot"}}},
        // The entry point is left to the ARM project's own, the start-up's reset handler.
        {{}, {{"gcc_entry_point", ""}, {"linker_keep_indirect_files", "No"}, {"keep_linker_script_file", "No"}}},
        {{"-Llib", "-L/opt/lib", "-lfoo", "-lgcc", "-lbar"},
         {{"arm_linker_search_path", "lib;/opt/lib"}, {"linker_additional_system_libraries", "foo;bar"}}},
        {{"-libdir", "/l", "-memorymap", "m.xml", "-memorymapmacros", "A=1", "-placement", "p.xml", "-placementmacros",
          "B=2", "-placementsegments", "FLASH RAM", "-patch", "patch $(OutDir)", "-inputfiles", "in.txt"},
         {{"link_standard_libraries_directory", "/l"}, {"linker_memory_map_file", "m.xml"},
          {"linker_memory_map_macros", "A=1"}, {"linker_section_placement_file", "p.xml"},
          {"linker_section_placement_macros", "B=2"}, {"linker_section_placements_segments", "FLASH RAM"},
          {"linker_patch_build_command", "patch $(OutDir)"}, {"inputs_file", "in.txt"}}},
        {{"-fill=0xff", "-Fhex", "-symbols=a.sym", "-symbols=b.sym", "-cmselib=veneers.o"},
         {{"arm_linker_script_generator_default_fill_pattern", "0xff"},
          {"arm_linker_additional_output_file_gap_fill", "0xff"}, {"linker_output_format", "hex"},
          {"arm_linker_symbols_files", "b.sym"}, {"arm_linker_cmse_import_library_file_name", "veneers.o"}}},
        {{"-Fnone"}, {{"linker_output_format", "None"}}},
        {{"-stripsymbols", "-stripdebug", "-nowarn-mismatch", "-nowarn-rwx-segments", "-nowarn-warn-execstack",
          "-nowarn-enumsize", "-nowarn-wcharsize"},
         {{"gcc_strip_symbols", "Yes"}, {"linker_strip_debug_information", "Yes"},
          {"arm_linker_no_warn_on_mismatch", "Yes"}, {"arm_linker_no_warn_on_rwx_segments", "Yes"},
          {"arm_linker_no_warn_on_executable_stack", "Yes"}, {"arm_linker_no_enum_size_warning", "Yes"},
          {"arm_linker_no_wchar_size_warning", "Yes"}}},
        {{"-kasm", "-kldscript", "-klto", "-kind", "-kpp"},
         {{"arm_keep_assembly", "Yes"}, {"keep_linker_script_file", "Yes"}, {"link_keep_lto_files", "Yes"},
          {"linker_keep_indirect_files", "Yes"}, {"arm_keep_preprocessor_output", "Yes"}}},
        {{"-Wl,-Map,out/p.map"}, {{"linker_map_file_name", "out/p.map"}}},
        {{"-nostartfiles", "-static", "-specs=nano.specs", "-Wl,--icf=all"},
         {{"linker_additional_options", ""}, {"c_additional_options", ""}}},
    };
    for (const Case &c : cases)
        expectValues(this, c);

    // Continues on the parser of the table's last case. The mapFile check below relies on that
    // case naming no map, so a case with -Map must not be put last.
    parse({"-lm", "-lc", "-nostdlib"});
    EXPECT_TRUE(parser->linkLibM && parser->linkLibC && !parser->linkLibGcc && !parser->linkStandardLibraries);
    EXPECT_FALSE(parser->mapFile);
    parse({"-Wl,-Map,p.map"});
    EXPECT_TRUE(parser->mapFile);
}

// An item inside -Wl or after -Xlinker follows the driver's own rules first, so -mthumb there sets
// the instruction set and -mfoo goes to the compiler. What no rule takes is passed to the linker,
// empty items included: a,,b becomes a;;b. An option may find its value in the next item, even
// across -Xlinker words, but a pending -e does not swallow a following -Wl word: the entry point
// stays empty and --cref is passed on.
TEST_F(CcfrontOptionsTest, LinkerItemsAreSplitAtCommasAndTakenByRule)
{
    const Case cases[] = {
        {{"-Wl,--gc-sections,--emit-relocs,-estart"},
         {{"build_remove_unused_symbols", "Yes"}, {"arm_linker_emit_relocations", "Yes"}, {"gcc_entry_point", "start"},
          {"linker_additional_options", ""}}},
        {{"-Wl,--gc-sections", "-Xlinker", "--no-gc-sections", "-Wl,--no-emit-relocs"},
         {{"build_remove_unused_symbols", "No"}, {"arm_linker_emit_relocations", "No"}}},
        {{"-Wl,a,,b", "-Xlinker", "--cref", "-Wl,-Xlinker"}, {{"linker_additional_options", "a;;b;--cref"}}},
        {{"-Wl,-Map=out.map"}, {{"linker_map_file_name", "out.map"}}},
        // Values in the next item, as the linker reads them.
        {{"-Wl,--cref,-Map,out.map,-e,reset"},
         {{"linker_map_file_name", "out.map"}, {"gcc_entry_point", "reset"}, {"linker_additional_options", "--cref"}}},
        {{"-Xlinker", "-Map", "-Xlinker", "out.map", "-Xlinker", "-e", "-Xlinker", "reset", "-Xlinker", "--defsym",
          "-Xlinker", "X=1", "-Xlinker", "-e", "-Wl,--cref"},
         {{"linker_map_file_name", "out.map"}, {"gcc_entry_point", ""}, {"link_symbol_definitions", "X=1"},
          {"linker_additional_options", "--cref"}}},
        {{"-Wl,-mthumb,-mfoo"}, {{"arm_instruction_set", "Thumb"}, {"c_additional_options", "-mfoo"}}},
        {{"-Wl,-lfoo,-lm"}, {{"linker_additional_system_libraries", "foo"}}},
        {{"-Wl,--defsym=__HEAPSIZE__=0x400"}, {{"arm_linker_heap_size", "0x400"}, {"linker_additional_options", ""}}},
        {{"-Wl,--gc-sections,--defsym=__HEAPSIZE__=0,--defsym,X=1", "-Xlinker", "--defsym=__STACKSIZE__=64"},
         {{"arm_linker_heap_size", "0"}, {"arm_linker_stack_size", "64"}, {"link_symbol_definitions", "X=1"},
          {"linker_additional_options", ""}}},
    };
    for (const Case &c : cases)
        expectValues(this, c);
    // A -Map with no name after it still raises the flag while the file name stays empty. The last
    // case above has no map either, so nothing is left over in the property.
    parse({"-Wl,-Map"});
    EXPECT_TRUE(parser->mapFile);
    EXPECT_EQ(value("linker_map_file_name"), QString());

    // "-Wl,-Wall" is "-Wall", whatever that does.
    parse({"-Wl,-Wall"});
    // Both values are saved before SetUp replaces the project they come from; the second parse
    // then starts clean and cannot inherit the result of the first.
    const QString passed = value("c_additional_options");
    const QString warnings = value("gcc_enable_all_warnings");
    SetUp();
    parse({"-Wall"});
    EXPECT_EQ(value("c_additional_options"), passed);
    EXPECT_EQ(value("gcc_enable_all_warnings"), warnings);
    EXPECT_EQ(value("linker_additional_options"), QString());
}

TEST_F(CcfrontOptionsTest, WholeArchiveMarksTheInputsNamedWhileItIsOn)
{
    parse({"a.o", "-Wl,--gc-sections,--whole-archive", "libx.a", "liby.a", "-Wl,--no-whole-archive", "libz.a"});
    EXPECT_EQ(value("arm_linker_whole_archive"), QStringLiteral("libx.a;liby.a"));
    EXPECT_EQ(value("build_remove_unused_symbols"), QStringLiteral("Yes"));
    EXPECT_EQ(value("linker_use_indirect_files"), QStringLiteral("Yes")) << "where the link marks whole archives";
    EXPECT_FALSE(parser->wholeArchive);
    EXPECT_EQ(fileNames(false), (QStringList{"a.o", "libx.a", "liby.a", "libz.a"}));
}

TEST_F(CcfrontOptionsTest, LinkerScriptsBecomeFilesOfTheProject)
{
    // The script's word is the next input, the next word or the next linker item, as gcc reads them.
    const struct
    {
        QStringList words;
        const char *script;
        // What is left in linker_additional_options, joined with semicolons. Neither -T nor the
        // script's name may show up here, while items around them, such as --cref and
        // --no-undefined, are kept in order.
        const char *passed;
    } cases[] = {
        {{"-Tboard.ld", "a.o"}, "board.ld", ""},
        {{"-T", "board.ld", "a.o"}, "board.ld", ""},
        {{"-Wl,-T", "board.ld", "a.o"}, "board.ld", ""},
        {{"-Wl,-Tboard.ld", "a.o"}, "board.ld", ""},
        {{"-Wl,--cref,-T,board.ld,--no-undefined", "a.o"}, "board.ld", "--cref;--no-undefined"},
        {{"-Xlinker", "-T", "-Xlinker", "board.ld", "a.o"}, "board.ld", ""},
        {{"-Xlinker", "-T", "board.ld", "-Xlinker", "--cref", "a.o"}, "board.ld", "--cref"},
    };
    for (const auto &c : cases) {
        SetUp();
        parse(c.words);
        const std::string words = c.words.join(' ').toStdString();
        // a.o alone shows two things: the script's name was not also taken as an input, and the
        // word after it was not taken as a second script.
        EXPECT_EQ(fileNames(false), QStringList{"a.o"}) << words;
        EXPECT_EQ(fileNames(true), QStringList{QLatin1String(c.script)}) << words;
        EXPECT_EQ(value("linker_additional_options"), QLatin1String(c.passed)) << words;
        // The flag is how a bare -T waits for its name, so it has to be down again once the script
        // is found.
        EXPECT_FALSE(parser->nextIsLinkerScript) << words;
    }
    // With no word after -T the flag stays up at the end of the parse. The fresh project keeps
    // this apart from the scripts above.
    SetUp();
    parse({"a.o", "-T"});
    EXPECT_TRUE(parser->nextIsLinkerScript);
}

// Codes are read letter by letter and build on earlier words: -printf=llp then -printf=dll keeps
// width and precision "Yes" and adds Double. A plain d also sets the level to long, so i then d
// ends at long, whereas dll gives long long. The alias symbols carry the same choices in their
// names, _long_nwp meaning long without width and precision, and do not appear among the symbol
// definitions.
TEST_F(CcfrontOptionsTest, PrintfAndScanfVariantsFromCodesAndSymbolAliases)
{
    const Case cases[] = {
        {{"-printf=ipw"},
         {{"linker_printf_fmt_level", "int"}, {"linker_printf_fp_enabled", "No"},
          {"linker_printf_width_precision_supported", "Yes"}, {"linker_printf_wchar_enabled", "Yes"}}},
        {{"-printf=llp", "-printf=dll"},
         {{"linker_printf_fmt_level", "long long"}, {"linker_printf_fp_enabled", "Double"},
          {"linker_printf_width_precision_supported", "Yes"}, {"linker_printf_wchar_enabled", "No"}}},
        {{"-printf=i", "-printf=d"}, {{"linker_printf_fmt_level", "long"}, {"linker_printf_fp_enabled", "Double"}}},
        {{"-printf=fw"}, {{"linker_printf_fp_enabled", "Float"}, {"linker_printf_wchar_enabled", "Yes"}}},
        {{"-scanf=dc"},
         {{"linker_scanf_fp_enabled", "Yes"}, {"linker_scanf_fmt_level", "long"},
          {"linker_scanf_character_group_matching_enabled", "Yes"}}},
        {{"-scanf=dll", "-scanf=i"},
         {{"linker_scanf_fp_enabled", "Yes"}, {"linker_scanf_fmt_level", "int"},
          {"linker_scanf_character_group_matching_enabled", "No"}}},
        {{"-d__BRANNOC_RTL_vfprintf=__BRANNOC_RTL_vfprintf_long_nwp"},
         {{"linker_printf_fmt_level", "long"}, {"linker_printf_fp_enabled", "No"},
          {"linker_printf_width_precision_supported", "No"}, {"linker_printf_wchar_enabled", "No"},
          {"link_symbol_definitions", ""}}},
        {{"-Wl,--defsym=__BRANNOC_RTL_vfprintf=__BRANNOC_RTL_vfprintf_short_float_long_long_wchar"},
         {{"linker_printf_fmt_level", "long long"}, {"linker_printf_fp_enabled", "Float"},
          {"linker_printf_wchar_enabled", "Yes"}}},
        {{"-d__BRANNOC_RTL_vfscanf=__BRANNOC_RTL_vfscanf_long_long_cc"},
         {{"linker_scanf_fmt_level", "long long"}, {"linker_scanf_character_group_matching_enabled", "Yes"}}},
        {{"-debugio=bkpt"}, {{"arm_link_debugio_type", "Breakpoint"}}},
        {{"-debugio=mempoll"}, {{"arm_link_debugio_type", "Memory Poll"}}},
    };
    for (const Case &c : cases) {
        expectValues(this, c);
        // Reads the parser expectValues has just left. The expected flag is worked out from the
        // first word alone: true for -d and -W words, which covers the aliases and -debugio, false
        // for -printf and -scanf. A new case has to fit that pattern.
        EXPECT_EQ(parser->supplyLibrarySymbols, c.words.first().startsWith(QLatin1String("-d")) ||
                                                    c.words.first().startsWith(QLatin1String("-W")))
            << c.words.join(' ').toStdString();
    }
    // The last case above already left the flag set, so without a new parser the check would pass
    // whatever -debugio=swo did.
    SetUp();
    parse({"-debugio=swo"});
    EXPECT_TRUE(parser->supplyLibrarySymbols) << "debug I/O needs the library's symbols even when rejected";
}

// Known names go to their own properties and the rest to link_symbol_definitions, whether they
// come by -d or --defsym. Values stay as typed: 0x800 is not converted, and 0 is stored as "0",
// not treated as unset. Only the first = after the option ends the name, so BAR=FOO+4 passes
// through whole and joins FOO=1 in one list.
TEST_F(CcfrontOptionsTest, LinkerSymbolDefinitionsSetSizesOrPassOn)
{
    const Case cases[] = {
        {{"-d__STACKSIZE__=0x800", "-d__STACKSIZE_PROCESS__=256", "-d__HEAPSIZE__=0", "-Wl,--defsym=__dso_handle=0"},
         {{"arm_linker_stack_size", "0x800"}, {"arm_linker_process_stack_size", "256"}, {"arm_linker_heap_size", "0"},
          {"link_dso_handle_value", "0"}, {"link_symbol_definitions", ""}}},
        {{"-d__STACKSIZE_IRQ__=1", "-d__STACKSIZE_FIQ__=2", "-d__STACKSIZE_SVC__=3", "-d__STACKSIZE_ABT__=4",
          "-d__STACKSIZE_UND__=5"},
         {{"arm_linker_irq_stack_size", "1"}, {"arm_linker_fiq_stack_size", "2"}, {"arm_linker_svc_stack_size", "3"},
          {"arm_linker_abt_stack_size", "4"}, {"arm_linker_und_stack_size", "5"}}},
        {{"-dFOO=1", "-Wl,--defsym=BAR=FOO+4"}, {{"link_symbol_definitions", "FOO=1;BAR=FOO+4"}}},
    };
    for (const Case &c : cases)
        expectValues(this, c);
}

void expectValues(CcfrontOptionsTest *test, const Case &c)
{
    // Drops whatever the previous case, or gtest's own SetUp, left behind. On return the fixture
    // still holds this case's parser and project, which some callers go on to inspect.
    test->SetUp();
    const QString errors = test->parse(c.words);
    const std::string words = c.words.join(' ').toStdString();
    // Any error text fails the case, so words that should be rejected belong in the table that
    // expects errors.
    EXPECT_TRUE(errors.isEmpty()) << words << ": " << errors.toStdString();
    // Properties not listed are not looked at. An expected "" matches a null string as well as an
    // empty one, so it stands for unset and for set to nothing, as with -Rd,.
    for (const auto &[name, expected] : c.values)
        EXPECT_EQ(test->value(name), QLatin1String(expected)) << words << ' ' << name;
}
} // namespace
