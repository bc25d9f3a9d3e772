// The compiler driver's options that describe the sources rather than the target: file types,
// language standards and switches, preprocessor and include search, warnings and debug information.
#include "ARMProjectSystem.h"
#include "CcfrontArgParseARM.h"
#include "CcfrontTemporaries.h"
#include "ProductInformation.h"
#include "PropertyClass.h"

#include <QTextStream>
#include <cstdio>

namespace {
// What one "-f" or "-fno-" word does: a property and its value, or nothing when the
// property is null; `choice` values are checked against the property's entries.
struct Feature
{
    // Text after the prefix, compared whole, so "lto" does not match "lto=auto".
    const char *word;
    const char *property;
    const char *value;
    // Set where the value is one of the property's named entries, such as "16-Bit"; the plain Yes
    // and No rows leave it false.
    bool choice;
};

// Words the compiler is given anyway or that make no sense for these targets.
const char *const kIgnoredFeatures[] = {"strict-aliasing",   "pic", "pie", "defer-pop", "reorder-functions",
                                        "asynchronous-unwind-tables"};

// Rows for the positive form. "common" looks inverted because the property is gcc_no_common:
// "-fcommon" writes No here and "-fno-common" writes Yes in the negative table.
const Feature kFeatures[] = {
    {"builtin", "arm_use_builtins", "Yes", false},
    {"common", "gcc_no_common", "No", false},
    {"coroutines", "gcc_enable_coroutines", "Yes", false},
    {"debug-types-section", "gcc_dwarf_generate_debug_types", "Yes", false},
    {"diagnostics-color=always", "compiler_color_diagnostics", "Yes", false},
    {"diagnostics-color=never", "compiler_color_diagnostics", "No", false},
    {"diagnostics-show-caret", "compiler_diagnostics_show_caret", "Yes", false},
    {"exceptions", "cpp_enable_exceptions", "Yes", false},
    {"rtti", "cpp_enable_rtti", "Yes", false},
    {"lto", "link_time_optimization", "Yes", false},
    {"math-errno", "arm_math_errno", "Yes", false},
    {"modules-ts", "gcc_enable_modules", "Yes", false},
    {"omit-frame-pointer", "gcc_omit_frame_pointer", "Yes", false},
    {"short-wchar", "gcc_wchar_size", "16-Bit", true},
    {"short-enums", "gcc_short_enum", "Minimal Container Size", true},
    {"signed-char", "gcc_signed_char", "Yes", false},
    {"tree-vectorize", "arm_advanced_SIMD_auto_vectorize", "Yes", false},
    {"unwind-tables", "arm_unwind_tables", "Yes", false},
    {"function-sections", "gcc_function_sections", "Yes", false},
    {"data-sections", "gcc_data_sections", "Yes", false},
};

// Words such as "lto" and "data-sections" have no row here, so their negative forms go to the
// compiler as typed. A word added to one table does not gain its opposite by itself.
const Feature kNegativeFeatures[] = {
    {"builtin", "arm_use_builtins", "No", false},
    {"common", "gcc_no_common", "Yes", false},
    {"coroutines", "gcc_enable_coroutines", "No", false},
    {"diagnostics-show-caret", "compiler_diagnostics_show_caret", "No", false},
    {"exceptions", "cpp_enable_exceptions", "No", false},
    {"rtti", "cpp_enable_rtti", "No", false},
    {"math-errno", "arm_math_errno", "No", false},
    {"omit-frame-pointer", "gcc_omit_frame_pointer", "No", false},
    {"short-wchar", "gcc_wchar_size", "32-Bit", true},
    {"short-enums", "gcc_short_enum", "Int Size", true},
    {"signed-char", "gcc_signed_char", "No", false},
    {"unwind-tables", "arm_unwind_tables", "No", false},
};

// Asked only after a table has no row for the word, and for both forms, so "-fpic" and "-fno-pic"
// are dropped alike.
bool ignoredFeature(const QString &word)
{
    for (const char *ignored : kIgnoredFeatures)
        if (word == QLatin1String(ignored))
            return true;
    return false;
}

// The first row of the table for the word; a word no row names reaches the compiler as typed.
template <size_t N>
void applyFeature(CcfrontArgParseARM &parser, const Feature (&table)[N], const QString &name, const QString &word)
{
    for (const Feature &feature : table) {
        if (word != QLatin1String(feature.word))
            continue;
        if (feature.choice)
            parser.setPropertyChoice(feature.property, QString::fromLatin1(feature.value));
        else
            parser.set(feature.property, QString::fromLatin1(feature.value));
        return;
    }
    // `name` holds the typed prefix, so "-fno-" and "inline" are joined back into "-fno-inline".
    if (!ignoredFeature(word))
        parser.appendPropertyItem("c_additional_options", name + word);
}
} // namespace

// The type is kept in `fileType`, which preprocess() also gives to the empty source it makes up.
// The header types raise `precompileHeader` instead, and usePrecompiledHeader() acts on that when
// the project is set up.
void CcfrontArgParseARM::fileTypeOption(const QString &, const QString &argument)
{
    static const std::pair<const char *, const char *> types[] = {
        {"a", "Library"}, {"asm", "Assembly"}, {"assembler-with-cpp", "Assembly"},
        {"c", "C"},       {"c++", "C++"},      {"o", "Object file"},
    };
    for (const auto &[typed, type] : types)
        if (argument == QLatin1String(typed)) {
            fileType = QString::fromLatin1(type);
            // The project value matters beyond this file type: usePrecompiledHeader() and
            // preprocess() choose between C and C++ by it.
            if (argument == QLatin1String("c++"))
                setPropertyYes("is_cpp_project");
            return;
        }
    // A header type makes the header a precompiled one and keeps the type of the files.
    if (argument == QLatin1String("c++-header") || argument == QLatin1String("c-header")) {
        // "c++-header" makes the project C++, while "c-header" leaves the project's language as it
        // is.
        if (argument.startsWith(QLatin1String("c++")))
            setPropertyYes("is_cpp_project");
        precompileHeader = true;
        return;
    }
    reportOptionError() << argument << " unsupported file type\n";
}

// C and C++ standards are separate properties, told apart by "++" in the argument: "gnu++17" goes
// to the C++ one and "c11" to the C one.
void CcfrontArgParseARM::languageStandardOption(const QString &, const QString &argument)
{
    if (argument == QLatin1String("list"))
        listPropertyChoices("gcc_c_language_standard");
    setPropertyChoice(argument.contains(QLatin1String("++")) ? "gcc_cplusplus_language_standard"
                                                             : "gcc_c_language_standard",
                      argument);
}

void CcfrontArgParseARM::featureOption(const QString &name, const QString &argument)
{
    applyFeature(*this, kFeatures, name, argument);
}

void CcfrontArgParseARM::negativeFeatureOption(const QString &name, const QString &argument)
{
    applyFeature(*this, kNegativeFeatures, name, argument);
}

void CcfrontArgParseARM::warningOption(const QString &name, const QString &argument)
{
    setPropertyYes("gcc_enable_all_warnings");
    // The typed warnings replace the project's standard set; the C++-only set stays.
    if (PropertyClass *all = system->findPropertyClass(QStringLiteral("gcc_all_warnings_command_line_options")))
        all->setDefaultValue(QString());
    // "-W" and "shadow" join back into "-Wshadow". The clearing above acts on the property's
    // default and this on the project's own list, so warnings gathered from earlier options are
    // kept.
    appendPropertyItem("gcc_all_warnings_command_line_options", name + argument);
    if (PropertyClass *cOnly = system->findPropertyClass(QStringLiteral("gcc_c_only_all_warnings_command_line_options")))
        cOnly->setDefaultValue(QString());
}

// Options that begin with one of the three words are dropped without a message. Only the start is
// compared, so "sysroot=/opt/arm" matches as well as the bare word.
void CcfrontArgParseARM::doubleDashOption(const QString &name, const QString &argument)
{
    for (const char *ignored : {"sysroot", "specs", "param"})
        if (argument.startsWith(QLatin1String(ignored)))
            return;
    appendPropertyItem("c_additional_options", name + argument);
}

// "-gdwarf-" with "4" selects "dwarf-4", and "pubnames" has a switch of its own. For the rest the
// first character is read as a digit: '3' minus '0' is 3, which gives "Level 3".
void CcfrontArgParseARM::debugOption(const QString &name, const QString &argument)
{
    if (name == QLatin1String("-gdwarf-"))
        setPropertyChoice("gcc_dwarf_version", QStringLiteral("dwarf-") + argument);
    else if (argument == QLatin1String("pubnames"))
        setPropertyYes("gcc_dwarf_generate_pubnames");
    else if (!argument.isEmpty())
        setPropertyChoice("gcc_debugging_level",
                          QStringLiteral("Level %1").arg(argument.at(0).unicode() - QLatin1Char('0').unicode()));
    // Reached by each form, also by a plain "-g", whose empty argument changes no level.
    // setUpProject() turns the flag into build_debug_information.
    debugInformation = true;
}

void CcfrontArgParseARM::versionOption(const QString &, const QString &)
{
    showBanner(invocationName.toLocal8Bit().constData(), stdout);
    for (const QString &line : toolchainVersionLines())
        if (!line.isEmpty())
            printf("%s\n", line.toLocal8Bit().constData());
    // Pushes the buffered text out before the run ends, whatever way exitDriver() leaves the
    // process.
    fflush(stdout);
    // Options typed after this one have no effect, and nothing is built.
    exitDriver(0);
}

void CcfrontArgParseARM::userIncludeDirectoryOption(const QString &, const QString &argument)
{
    if (argument.isEmpty())
        nextIsUserIncludeDirectory = true;
    else
        appendPropertyItem("c_user_include_directories", QString(argument).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Waits for the next word as the user form does, but hands the directory on as typed, without
// changing its slashes here.
void CcfrontArgParseARM::systemIncludeDirectoryOption(const QString &, const QString &argument)
{
    if (argument.isEmpty())
        nextIsSystemIncludeDirectory = true;
    else
        addPropertyItem("c_system_include_directories", argument, false, false);
}

// Its place on the command line counts: a system directory given earlier has already set the list,
// and this then does nothing.
void CcfrontArgParseARM::noStandardIncludesOption(const QString &, const QString &)
{
    // Only while no "-J" or "-isystem" has set the list: their directories and the standard
    // ones behind them stay.
    if (value("c_system_include_directories").isNull())
        set("c_system_include_directories", QString());
}

// Commas separate options, so "-Wa,-a,-b" arrives with the argument "-a,-b" and is stored as two
// items, each in both assembler lists.
void CcfrontArgParseARM::passThroughOption(const QString &name, const QString &argument)
{
    const bool assembler = name == QLatin1String("-Wa,");
    for (const QString &option : argument.split(QLatin1Char(','))) {
        // Any other name sends its items to the compiler's list, split in the same way.
        if (!assembler) {
            appendPropertyItem("c_additional_options", option);
            continue;
        }
        appendPropertyItem("asm_additional_options", option);
        // The assembler step of a C or C++ compile reads its own list.
        appendPropertyItem("c_asm_additional_options", option);
    }
}
