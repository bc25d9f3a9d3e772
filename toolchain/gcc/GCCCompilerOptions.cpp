// The option run of a GCC-style driver command: language, warnings, code generation, diagnostics,
// build switches, the generic options file's options and the additional options; and the driver
// form of the include, define and dependency options.
#include "GCCProjectSystem.h"
#include "GenericProjectOptions.h"
#include "GenericPropertyClass.h"
#include "MacroMaps.h"

#include <iterator>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

// A property whose "Yes" and "No" each select an option (null for none); other values add nothing.
struct Switch
{
    const char *property;
    const char *yes;
    const char *no;
};

const Switch kCppRuntime[] = {{"cpp_enable_exceptions", "-fexceptions", "-fno-exceptions"},
                              {"cpp_enable_rtti", "-frtti", "-fno-rtti"}};
// A null means that the value leaves the compiler's default in force: gcc_use_cxa_at_exit adds
// -fno-use-cxa-atexit on "No" and nothing on "Yes".
const Switch kCppFeatures[] = {{"gcc_enable_modules", "-fmodules-ts", nullptr},
                               {"gcc_enable_coroutines", "-fcoroutines", nullptr},
                               {"gcc_use_cxa_at_exit", nullptr, "-fno-use-cxa-atexit"},
                               {"gcc_thread_safe_statics", nullptr, "-fno-threadsafe-statics"}};
const Switch kCodeGeneration[] = {{"gcc_omit_frame_pointer", "-fomit-frame-pointer", "-fno-omit-frame-pointer"},
                                  {"gcc_no_common", "-fno-common", "-fcommon"},
                                  {"arm_use_builtins", "-fbuiltin", "-fno-builtin"},
                                  {"arm_math_errno", "-fmath-errno", "-fno-math-errno"},
                                  {"arm_instrument_functions", "-finstrument-functions", nullptr}};
// Runs parallel to kGCCDiagnostics: the same index must hold the same property in both tables,
// because clangSpelling pairs them by position. An entry added to one needs its partner in the
// other, or the lookup reads past the end or translates wrongly.
const Switch kClangDiagnostics[] = {{"compiler_color_diagnostics", "-fcolor-diagnostics", "-fno-color-diagnostics"},
                                    {"compiler_diagnostics_show_caret", "-fcaret-diagnostics",
                                     "-fno-caret-diagnostics"}};
const Switch kGCCDiagnostics[] = {
    {"compiler_color_diagnostics", "-fdiagnostics-color=always", "-fdiagnostics-color=never"},
    {"compiler_diagnostics_show_caret", "-fdiagnostics-show-caret", "-fno-diagnostics-show-caret"}};
const Switch kSections[] = {{"gcc_function_sections", "-ffunction-sections", nullptr},
                            {"gcc_data_sections", "-fdata-sections", nullptr},
                            {"gcc_strict_aliasing", "-fstrict-aliasing", "-fno-strict-aliasing"}};
const Switch kBuildSwitches[] = {{"gcc_fast_math", "-ffast-math", "-fno-fast-math"},
                                 {"link_time_optimization", "-flto", nullptr},
                                 {"build_treat_warnings_as_errors", "-Werror", nullptr},
                                 {"build_suppress_warnings", "-w", nullptr}};

// Takes the table by reference so that its length N is deduced and the loop can't run past it.
// Options come out in table order.
template <size_t N>
void appendSwitches(StandardProjectSystem *system, ProjectElement *element, const QString &configuration,
                    const Switch (&switches)[N], QStringList &options)
{
    for (const Switch &entry : switches) {
        const QString value = system->namedPropertyValue(element, entry.property, configuration);
        // For gcc_no_common, "Yes" gives -fno-common and "No" gives -fcommon. An empty text or
        // another value such as "None" gives null, and so does a side the table leaves null. The
        // comparison is case-sensitive.
        const char *option = value == kYes ? entry.yes : value == kNo ? entry.no : nullptr;
        if (option)
            options.append(QLatin1String(option));
    }
}

// The typed options and the options file of each kind, in command-line order.
struct AdditionalOptions
{
    int kind;
    const char *typed;
    const char *fromFile;
};
// The options shared by C and C++ stand before those of one language. Where two options conflict,
// GCC-style drivers generally take the later one, so the more specific property wins.
const AdditionalOptions kAdditionalOptions[] = {
    {StandardProjectSystem::CompileC, "c_additional_options", "c_additional_options_from_file"},
    {StandardProjectSystem::CompileC, "c_only_additional_options", "c_only_additional_options_from_file"},
    {StandardProjectSystem::CompileCpp, "c_additional_options", "c_additional_options_from_file"},
    {StandardProjectSystem::CompileCpp, "cpp_only_additional_options", "cpp_only_additional_options_from_file"},
    {StandardProjectSystem::Assemble, "asm_additional_options", "asm_additional_options_from_file"},
    {StandardProjectSystem::LinkExecutable, "linker_additional_options", "linker_additional_options_from_file"},
};
}

// Appends the entries of a list common to the languages, followed by those of the language's own
// list.
void GCCProjectSystem::appendOptionList(ProjectElement *element, const QString &configuration, const char *common,
                                        const char *ownList, QStringList &options)
{
    // The semicolon keeps the last common entry apart from the first own one: "-Wall" and
    // "-Wextra" become "-Wall;-Wextra". With both properties empty the text is still ";", not an
    // empty string.
    const QString text = namedPropertyValue(element, common, configuration) + QLatin1Char(';') +
                         namedPropertyValue(element, ownList, configuration);
    options += splitStringList(text, false);
}

// Appends to options in a fixed order and removes nothing. The order matters because a later
// option generally overrides an earlier one that conflicts with it: the property switches come
// first, then the generic options, then the additional options typed by the user. The builder is
// needed just for the options files at the end.
void GCCProjectSystem::appendCompilerOptions(ProjectElement *element, const QString &configuration,
                                             QStringList &options, Builder *builder, int kind)
{
    const auto is = [&](const char *name, const QString &value) {
        return namedPropertyValue(element, name, configuration) == value;
    };
    // These options make sense for C++ only, so a C or assembly command doesn't get them.
    if (kind == CompileCpp)
        appendSwitches(this, element, configuration, kCppRuntime, options);
    if (is("gcc_enable_all_warnings", kYes))
        appendOptionList(element, configuration, "gcc_all_warnings_command_line_options",
                         kind == CompileC ? "gcc_c_only_all_warnings_command_line_options"
                                          : "gcc_cpp_only_all_warnings_command_line_options",
                         options);
    if (kind == CompileC || kind == CompileCpp) {
        QString standard = namedPropertyValue(
            element, kind == CompileC ? "gcc_c_language_standard" : "gcc_cplusplus_language_standard", configuration);
        // Projects of older releases store the draft names of C++17.
        if (standard == QLatin1String("c++1z"))
            standard = QStringLiteral("c++17");
        else if (standard == QLatin1String("gnu++1z"))
            standard = QStringLiteral("gnu++17");
        // Without a value, or with "None", no -std is given and the compiler uses its default
        // language version.
        if (!standard.isEmpty() && standard != QLatin1String("None"))
            options.append(QStringLiteral("-std=") + standard);
    }
    if (is("c_enforce_ansi_checking", kYes))
        appendOptionList(element, configuration, "gcc_enforce_ansi_checking_command_line_options",
                         kind == CompileC ? "gcc_c_only_enforce_ansi_checking_command_line_options"
                                          : "gcc_cpp_only_enforce_ansi_checking_command_line_options",
                         options);
    if (kind == CompileCpp)
        appendSwitches(this, element, configuration, kCppFeatures, options);
    appendSwitches(this, element, configuration, kCodeGeneration, options);
    // The two forms exclude each other, and a C++ command ignores the property here.
    if (kind == CompileC) {
        if (is("arm_unwind_tables", kYes))
            options.append(QStringLiteral("-funwind-tables"));
        else if (is("arm_unwind_tables", QStringLiteral("Asynchronous")))
            options.append(QStringLiteral("-fasynchronous-unwind-tables"));
    }
    // The same two properties have different spellings in clang and GCC, so exactly one of the
    // tables is used.
    if (usesClang(element, configuration))
        appendSwitches(this, element, configuration, kClangDiagnostics, options);
    else
        appendSwitches(this, element, configuration, kGCCDiagnostics, options);
    appendSwitches(this, element, configuration, kSections, options);
    const QString tlsModel = namedPropertyValue(element, "gcc_tls_model", configuration);
    // The option takes lower-case names, so a value written "Local-Exec" becomes
    // -ftls-model=local-exec.
    if (!tlsModel.isEmpty() && tlsModel != QLatin1String("None"))
        options.append(QStringLiteral("-ftls-model=") + tlsModel.toLower());
    appendSwitches(this, element, configuration, kBuildSwitches, options);
    // Anything but "Yes", an empty value included, makes the driver verbose.
    if (!is("build_quietly", kYes))
        options.append(QStringLiteral("-v"));
    if (kind == CompileC || kind == CompileCpp)
        appendGenericOptions(element, configuration, kind, QString(), options);
    // Stays last so that the user's options can override those above. It can also stop early on an
    // unreadable file, which then skips nothing else.
    appendAdditionalOptionPairs(element, configuration, kind, options, builder);
}

// Translates a GCC diagnostics option to clang's: -fdiagnostics-color=always becomes
// -fcolor-diagnostics. An option that isn't in the table is returned unchanged, so a whole command
// can be passed through one option at a time.
QString GCCProjectSystem::clangSpelling(const QString &option)
{
    for (size_t i = 0; i < std::size(kGCCDiagnostics); ++i)
        for (const auto &[gcc, clang] : {std::make_pair(kGCCDiagnostics[i].yes, kClangDiagnostics[i].yes),
                                         std::make_pair(kGCCDiagnostics[i].no, kClangDiagnostics[i].no)})
            if (option == QLatin1String(gcc))
                return QLatin1String(clang);
    return option;
}

void GCCProjectSystem::appendGenericOptions(ProjectElement *element, const QString &configuration, int kind,
                                            const QString &variant, QStringList &options)
{
    // With no option set there are no generic options, and the list stays as it is.
    if (currentOptionSet)
        appendOptions(currentOptionSet->compileOptionClasses(kind), element, configuration, options, variant);
}

// Handles the table rows of the given kind in order, the typed text of a row before its options
// file. For CompileC that means the shared options and their file, then the C-only options and
// their file. A kind without rows adds nothing.
void GCCProjectSystem::appendAdditionalOptionPairs(ProjectElement *element, const QString &configuration, int kind,
                                                   QStringList &options, Builder *builder)
{
    for (const AdditionalOptions &pair : kAdditionalOptions) {
        if (pair.kind != kind)
            continue;
        if (PropertyClass *typed = findPropertyClass(pair.typed)) {
            // The text is expanded before it is split, so a macro that holds several options
            // yields several arguments.
            const QString text = getExpandedPropertyValue(element, typed, configuration);
            if (!text.isEmpty())
                options += splitStringList(text, false);
        }
        PropertyClass *fromFile = findPropertyClass(pair.fromFile);
        // A named file that cannot be read ends the additional options; the error is the builder's.
        if (fromFile && !locateAdditionalOptionsFile(element, configuration, fromFile, builder, options))
            return;
    }
}

void GCCProjectSystem::appendIncludeDirectories(ProjectElement *element, const QString &configuration, int kind,
                                                QStringList &options)
{
    // Directories are added only when the property is exactly "No"; an empty value suppresses them
    // just as "Yes" does.
    if (namedPropertyValue(element, "c_ignore_includes", configuration) != kNo)
        return;
    // Standing first doesn't give these priority: GCC and clang search -isystem directories after
    // those given with -I.
    if (PropertyClass *system = findPropertyClass("c_system_include_directories"))
        options += getPropertyValueList(element, system, configuration, QStringLiteral("-isystem"), true, false,
                                        false);
    options += getPathList(element, configuration, kind, true, false);
    if (namedPropertyValue(element, "add_property_group_includes_defines", configuration) == kYes)
        addPropertyGroupIncludes(element, configuration, options);
}

void GCCProjectSystem::appendUserMacros(ProjectElement *element, const QString &configuration, int kind,
                                        QStringList &options)
{
    // Defines must come before undefines. The compiler applies -D and -U in command-line order, so
    // a name in both lists ends up undefined.
    options += getDefineOptions(element, configuration, kind, true, false);
    options += getUndefineOptions(element, configuration, kind, false, false);
    options += includeFileOptions(element, configuration, kind, false, false);
    appendPrecompiledHeaderInclude(element, configuration, kind, options);
    options += macroFileOptions(element, configuration, kind, false, false);
}

// Collects the header files in a list of their own first, because each one needs an -include in
// front of it. The file is a separate argument, and an empty list adds nothing.
void GCCProjectSystem::appendPrecompiledHeaderInclude(ProjectElement *element, const QString &configuration,
                                                      int kind, QStringList &options)
{
    QStringList header;
    appendPrecompiledHeader(element, configuration, kind, header);
    for (const QString &file : header)
        options << QStringLiteral("-include") << file;
}

void GCCProjectSystem::addPreprocessorOptions(ProjectElement *element, const QString &configuration, int kind,
                                              const QString &dependencyTarget, QStringList &options,
                                              bool keepDirectory)
{
    // The compile's own include, define and dependency options, so that the text sees what the compile sees.
    preprocessorOptions(element, configuration, kind, dependencyTarget, options, keepDirectory);
    // The compile gets this -include from appendUserMacros. Without it here, the preprocessed text
    // would lack whatever the header declares.
    appendPrecompiledHeaderInclude(element, configuration, kind, options);
}
