// Every option property reaches the compile line on each of the three ways an ARM source is built:
// the compiler front ends run directly, an external GCC driver, and the suite's compiler driver.
#include "ARMSystemFixture.h"
#include "StepRecorder.h"

namespace {

// The single paths are separate bits, so a row can name several in one mask: Drivers is 2 | 4 = 6
// and AllPaths is 1 | 2 | 4 = 7. A further path needs the next free bit, 8, and a wider AllPaths.
enum PathBit : unsigned { FrontEnds = 1, ExternalGcc = 2, CompilerDriver = 4, Drivers = 6, AllPaths = 7 };

struct CommandPath
{
    const char *name;
    PathBit bit;
    // This and the next field hold the text written to use_external_gcc and use_compiler_driver.
    // Both are spelled out for each path, so choosing one also switches off the path that ran
    // before it.
    const char *useExternalGcc;
    const char *useCompilerDriver;
};
const CommandPath kPaths[] = {{"front ends", FrontEnds, "No", "No"},
                              {"external GCC", ExternalGcc, "Yes", "No"},
                              {"compiler driver", CompilerDriver, "No", "Yes"}};

enum Source { C, Cpp };

// A property set away from its default, on a source of the kind, and the words that it gives;
// with `absent`, words that the default gives and the value takes away. Where a path spells the
// value its own way, a row for each.
struct OptionCase
{
    const char *property;
    const char *value;
    Source source;
    // Each entry must equal one whole argument of the command, as the test looks it up with
    // QStringList::contains; part of an argument does not match.
    QStringList words;
    bool absent = false;
    // Being last, this can be given only when `absent` is written out too, hence the explicit
    // false in the rows limited to Drivers.
    unsigned paths = AllPaths;
};

// A row holds only if its value changes the command. Where Yes and No both have a row, as for
// gcc_strict_aliasing, neither word may be there by default.
const OptionCase kCases[] = {
    {"gcc_c_language_standard", "c90", C, {"-std=c90"}},
    {"gcc_c_language_standard", "gnu11", C, {"-std=gnu11"}},
    {"gcc_cplusplus_language_standard", "c++17", Cpp, {"-std=c++17"}},
    {"gcc_cplusplus_language_standard", "gnu++1z", Cpp, {"-std=gnu++17"}, false, Drivers},
    // The compiler proper takes the draft name as it stands.
    {"gcc_cplusplus_language_standard", "gnu++1z", Cpp, {"-std=gnu++1z"}, false, FrontEnds},
    {"cpp_enable_exceptions", "Yes", Cpp, {"-fexceptions"}, false, Drivers},
    {"cpp_enable_rtti", "Yes", Cpp, {"-frtti"}, false, Drivers},
    // The C++ compiler proper has both unless told otherwise.
    {"cpp_enable_exceptions", "Yes", Cpp, {"-fno-exceptions"}, true, FrontEnds},
    {"cpp_enable_rtti", "Yes", Cpp, {"-fno-rtti"}, true, FrontEnds},
    {"gcc_enable_all_warnings", "Yes", C, {"-Wall", "-Wextra"}},
    {"c_enforce_ansi_checking", "Yes", C, {"-pedantic"}},
    {"gcc_enable_coroutines", "Yes", Cpp, {"-fcoroutines"}},
    {"gcc_use_cxa_at_exit", "No", Cpp, {"-fno-use-cxa-atexit"}},
    {"gcc_thread_safe_statics", "No", Cpp, {"-fno-threadsafe-statics"}},
    {"gcc_omit_frame_pointer", "No", C, {"-fno-omit-frame-pointer"}},
    {"gcc_no_common", "No", C, {"-fcommon"}},
    {"arm_use_builtins", "No", C, {"-fno-builtin"}},
    {"arm_math_errno", "No", C, {"-fno-math-errno"}},
    {"arm_instrument_functions", "Yes", C, {"-finstrument-functions"}},
    {"gcc_function_sections", "No", C, {"-ffunction-sections"}, true},
    {"gcc_data_sections", "No", C, {"-fdata-sections"}, true},
    {"gcc_strict_aliasing", "Yes", C, {"-fstrict-aliasing"}},
    {"gcc_strict_aliasing", "No", C, {"-fno-strict-aliasing"}},
    {"gcc_tls_model", "Local-Exec", C, {"-ftls-model=local-exec"}},
    {"gcc_fast_math", "Yes", C, {"-ffast-math"}},
    {"gcc_fast_math", "No", C, {"-fno-fast-math"}},
    {"build_treat_warnings_as_errors", "Yes", C, {"-Werror"}},
    {"build_suppress_warnings", "Yes", C, {"-w"}},
    {"build_quietly", "No", C, {"-v"}},
    {"c_additional_options", "-Wshadow;-fstack-protector", C, {"-Wshadow", "-fstack-protector"}},
    {"c_only_additional_options", "-Wstrict-prototypes", C, {"-Wstrict-prototypes"}},
    {"cpp_only_additional_options", "-Wnon-virtual-dtor", Cpp, {"-Wnon-virtual-dtor"}},
    {"gcc_optimization_level", "Level 1", C, {"-O1"}},
    {"gcc_optimization_level", "Optimize For Size", C, {"-Os"}},
    {"gcc_debugging_level", "Level 3", C, {"-g3"}},
    {"gcc_wchar_size", "16-Bit", C, {"-fshort-wchar"}},
    {"gcc_short_enum", "Int Size", C, {"-fno-short-enums"}},
    {"gcc_signed_char", "Yes", C, {"-fsigned-char"}},
};

class CommandPathsTest : public ARMSystemFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the values below are set on top of its state.
        // Starting from build_quietly "Yes" keeps -v out of the baseline, which the row for "No"
        // relies on.
        ARMSystemFixture::SetUp();
        set({{"arm_core_type", "Cortex-M3"}, {"build_quietly", "Yes"}, {"build_intermediate_directory", "Debug"},
             {"arm_supply_absolute_file_path", "No"}});
    }
    // The compile command of the file as the path builds it.
    QStringList compileWords(const CommandPath &path, Source source)
    {
        set({{"use_external_gcc", path.useExternalGcc}, {"use_compiler_driver", path.useCompilerDriver}});
        // The project element, the file name and the build step are all picked from `source` and
        // must agree.
        ProjectElement *file = source == C ? cFile : cppFile;
        const QString name = source == C ? QStringLiteral("main.c") : QStringLiteral("util.cpp");
        // For util.cpp this gives Debug/util.o; the folder matches the
        // build_intermediate_directory set in SetUp.
        const QString object = QStringLiteral("Debug/") + QFileInfo(name).baseName() + QStringLiteral(".o");
        StepRecorder recorder;
        system->buildStepCommands(file, debug, source == C ? StandardProjectSystem::CompileC
                                                           : StandardProjectSystem::CompileCpp,
                                  object, directory.filePath(object), {name}, &recorder, 0, false, false);
        // With nothing recorded, value(0) yields an empty list instead of failing here; the test
        // asserts on that.
        return recorder.commands.value(0);
    }
};

TEST_F(CommandPathsTest, EveryOptionPropertyGivesItsWordsOnEveryPath)
{
    for (const OptionCase &entry : kCases) {
        for (const CommandPath &path : kPaths) {
            // A row for Drivers (6) skips the front ends, as 6 & 1 is 0, and runs for external
            // GCC, as 6 & 2 is 2.
            if (!(entry.paths & path.bit))
                continue;
            const QStringList before = compileWords(path, entry.source);
            // An empty baseline would let the "not by default" check pass without proving
            // anything, so the test stops here, before the property is changed.
            ASSERT_FALSE(before.isEmpty()) << path.name;
            set({{entry.property, entry.value}});
            const QStringList after = compileWords(path, entry.source);
            // The value is taken out before the next baseline is built. Left in place, -Wall from
            // one path would already be in `before` on the next, and the check on the default
            // would fail.
            system->removePropertyValue(app, option(entry.property), debug);
            for (const QString &word : entry.words) {
                const std::string where = std::string(entry.property) + "=" + entry.value + " on the " +
                                          path.name + " path: " + after.join(' ').toStdString();
                // For gcc_function_sections=No, -ffunction-sections must be in `before` and gone
                // from `after`; for an ordinary row it is the reverse. Checking both sides shows
                // that the property made the difference.
                if (entry.absent) {
                    EXPECT_TRUE(before.contains(word)) << word.toStdString() << " by default; " << where;
                    EXPECT_FALSE(after.contains(word)) << word.toStdString() << " taken away; " << where;
                } else {
                    EXPECT_FALSE(before.contains(word)) << word.toStdString() << " not by default; " << where;
                    EXPECT_TRUE(after.contains(word)) << word.toStdString() << " given; " << where;
                }
            }
        }
    }
}

} // namespace
