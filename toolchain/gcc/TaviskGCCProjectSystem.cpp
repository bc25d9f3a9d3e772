/*
 * Answers a cross build's toolchain questions: which program a build macro names, which property
 * classes a node offers, which symbols and libraries a link gets, and where its map and log files
 * go. The answers blend the inherited GCCProjectSystem behaviour with those of the object
 * platformProjectSystem returns, which is fetched afresh for the element and configuration in each
 * call. usesExternalGcc is the main switch: when it holds, program names and property lookup fall
 * back to the base class and options tied to the suite's own tools are withheld. Property classes
 * and macro descriptions are members that start null and are used without a check, so they must be
 * set up before these methods are called.
 */
#include "TaviskGCCProjectSystem.h"
#include "MacroPropertyClass.h"
#include "Path.h"
#include "PlatformProjectSystem.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace {
// The linker variant that usesBrannocLinker looks for; the comparison is exact, so another
// spelling or case does not select that linker.
const QString kBrannoc = QStringLiteral("BRANNOC");
// Passed as the configuration by calls that are not made for a particular one: solution loading,
// path upgrades and the platform name.
const QString kCommon;

// Where each distribution program lives: below the toolchain directory, or below the installation.
enum class Root { Toolchain, Installation };
// Selects which system macro supplies the file ending, HostEXE or HostDLLExt, so the table itself
// holds no host-specific endings.
enum class Suffix { Executable, Library };

// One program of the distribution and the macro that names it. The path is a relative tail,
// completed by toolName once the root directory and the host's ending are known.
struct DistributionTool
{
    // A pointer to member rather than a plain pointer, because the table is shared by all
    // instances; toolName applies it to its own object with this->*.
    MacroPropertyClass *TaviskGCCProjectSystem::*macro;
    Root root;
    // Starts with a slash because it is appended directly to the root, and carries no ending.
    const char *path;
    Suffix suffix;
};

using T = TaviskGCCProjectSystem;
const DistributionTool kDistributionTools[] = {
    {&T::arMacro, Root::Toolchain, "/ar", Suffix::Executable},
    {&T::asMacro, Root::Toolchain, "/as", Suffix::Executable},
    {&T::cc1Macro, Root::Toolchain, "/cc1", Suffix::Executable},
    {&T::cc1plusMacro, Root::Toolchain, "/cc1plus", Suffix::Executable},
    {&T::clangMacro, Root::Installation, "/llvm/bin/clang", Suffix::Executable},
    {&T::libltoMacro, Root::Installation, "/llvm/bin/libLTO", Suffix::Library},
    {&T::ldMacro, Root::Toolchain, "/ld", Suffix::Executable},
    {&T::lto1Macro, Root::Toolchain, "/lto1", Suffix::Executable},
    {&T::objcopyMacro, Root::Toolchain, "/objcopy", Suffix::Executable},
    {&T::objdumpMacro, Root::Toolchain, "/objdump", Suffix::Executable},
    {&T::stripMacro, Root::Toolchain, "/strip", Suffix::Executable},
    {&T::gccMacro, Root::Installation, "/bin/ccfront", Suffix::Executable},
    {&T::gplusplusMacro, Root::Installation, "/bin/ccfront++", Suffix::Executable},
};
}

// The section names are listed once and copied. The copy relies on padSectionNames being declared
// before alignSectionNames in the class, since members are initialised in declaration order
// whatever the order written here; swapping the declarations would copy a list not yet
// constructed.
TaviskGCCProjectSystem::TaviskGCCProjectSystem(SystemMacros *systemMacros, const QString &templatesFile,
                                               const QStringList &loadFileTypes, bool listCacheEnabled,
                                               ProjectSystemHelpers *helpers, const QString &genericOptionsFile,
                                               const QString &corvelDirText)
    : GCCProjectSystem(systemMacros, templatesFile, QStringLiteral(".elf"), loadFileTypes,
                       QStringLiteral("$(CorvelDir)/gcc/$(GCCTarget)/bin"), true, true, false, true, true,
                       listCacheEnabled, helpers, genericOptionsFile, corvelDirText),
      padSectionNames{QStringLiteral("ro"), QStringLiteral("rw"), QStringLiteral("rx"), QStringLiteral("zi")},
      alignSectionNames(padSectionNames)
{
    // Runs while the derived processor-family part does not exist yet, so nothing reached from
    // here may call platformProjectSystem, which is still pure virtual at this point. Both section
    // name lists are already filled.
    createOptions();
}

TaviskGCCProjectSystem::~TaviskGCCProjectSystem() = default;

bool TaviskGCCProjectSystem::usesExternalGcc(ProjectElement *element, const QString &configuration)
{
    return isSet(element, useExternalGcc, configuration);
}

QStringList TaviskGCCProjectSystem::linkerSymbols(ProjectElement *element, const QString &configuration)
{
    // Looks properties up by name and returns their text, so the tests below compare with "Yes"
    // and "No" instead of using isSet.
    const auto value = [&](const char *name) { return namedPropertyValue(element, name, configuration); };
    const QString no = QStringLiteral("No");
    // Only an exact "No" suppresses the symbols; an empty or other value lets them through.
    if (value("link_supply_library_linker_symbols") == no)
        return {};
    QStringList symbols = platformProjectSystem(element, configuration)->linkerSymbolDefinitions(element, configuration);
    // Library cores are chosen only for the suite's own standard libraries. The two tests lean
    // opposite ways: an external GCC must be an explicit "Yes" to count, while the standard
    // libraries count as included unless the value is "No".
    if (value("use_external_gcc") != QLatin1String("Yes") && value("link_include_standard_libraries") != no) {
        // Each entry defines the generic name as one concrete implementation, which picks the
        // formatting code that is linked. With a printf variant of "x" the first entry reads
        // "__vfprintf=__vfprintf_x".
        symbols << QStringLiteral("__vfprintf=__vfprintf_") + printfLibraryVariant(element, configuration)
                << QStringLiteral("__vfscanf=__vfscanf_") + scanfLibraryVariant(element, configuration);
        const QString dsoHandle = value("link_dso_handle_value");
        // C++ run-time code refers to __dso_handle when it registers destructors of static
        // objects. An empty property value adds no definition.
        if (usesCPlusPlus(element, configuration) && !dsoHandle.isEmpty())
            symbols << QStringLiteral("__dso_handle=") + dsoHandle;
    }
    return symbols;
}

QStringList TaviskGCCProjectSystem::linkLibraries(ProjectElement *element, const QString &configuration)
{
    QStringList files = GCCProjectSystem::linkLibraries(element, configuration);
    // Edits the list in place, so it has to follow the base call that fills it.
    platformProjectSystem(element, configuration)->adjustLinkerInputFiles(element, configuration, files);
    return files;
}

bool TaviskGCCProjectSystem::usesCompilerDriver(ProjectElement *element, const QString &configuration)
{
    return isSet(element, useCompilerDriver, configuration);
}

// Fills the macro map in order of precedence: entries made by the inherited and platform calls
// come first, and the distribution table supplies only names that are still undefined.
void TaviskGCCProjectSystem::toolName(ProjectElement *element, const QString &configuration, MacroMap &macros)
{
    PlatformProjectSystem *platform = platformProjectSystem(element, configuration);
    if (usesExternalGcc(element, configuration)) {
        GCCProjectSystem::toolName(element, configuration, macros);
        platform->addBuildMacros(element, configuration, macros);
        return;
    }
    // Deliberately names StandardProjectSystem, bypassing GCCProjectSystem's own version, which
    // serves the external GCC branch above.
    StandardProjectSystem::toolName(element, configuration, macros);
    platform->addBuildMacros(element, configuration, macros);
    // Expanded only after the platform has added its macros, so that the directory property can
    // refer to them. Moving this up would expand it against an incomplete map.
    const QString toolchain = valueExpandedWith(element, toolchainDirectoryClass, configuration, macros);
    const QString executable = systemMacros->value(QStringLiteral("HostEXE"));
    const QString library = systemMacros->value(QStringLiteral("HostDLLExt"));
    for (const DistributionTool &tool : kDistributionTools) {
        const QString name = (this->*tool.macro)->macroName();
        // A name already in the map or known to the system macros keeps its value, which lets
        // either override a distribution program. The system test is for null, so a macro defined
        // as empty text still counts as defined.
        if (macros.contains(name) || !systemMacros->value(name).isNull())
            continue;
        const QString &root = tool.root == Root::Toolchain ? toolchain : corvelDirText;
        // For example, a toolchain directory of "/t" and a HostEXE of ".exe" turn the "/ar" row
        // into "/t/ar.exe".
        macros.insert(name, root + QString::fromLatin1(tool.path) +
                                (tool.suffix == Suffix::Executable ? executable : library));
    }
}

QString TaviskGCCProjectSystem::executableFileExtension(ProjectElement *element, const QString &configuration)
{
    return platformProjectSystem(element, configuration)->executableExtension(element, configuration);
}

void TaviskGCCProjectSystem::solutionLoaded(ProjectElement *solution)
{
    if (!solution)
        return;
    // Only the solution's own values move to the library's current place; its projects keep theirs.
    PlatformProjectSystem *platform = platformProjectSystem(solution, kCommon);
    // Changes are gathered first and applied after the loop, because setting an attribute on the
    // solution could alter the very collection being iterated.
    std::vector<std::pair<QString, QString>> changes;
    for (const auto &attribute : solution->attributes()) {
        const QString upgraded = platform->upgradeLibraryPathText(attribute.second);
        // Values the platform returns unchanged are skipped, so a solution with current paths has
        // no attribute set at all.
        if (upgraded != QString::fromUtf8(attribute.second))
            changes.emplace_back(QString::fromLatin1(attribute.first), upgraded);
    }
    for (const auto &change : changes)
        setAttribute(solution, change.first, change.second);
}

QString TaviskGCCProjectSystem::mapTemplateSourcePath(const QString &source)
{
    // No element is involved, so the platform lookup must cope with a null one. The UTF-8 buffer
    // is a temporary that lasts only until the end of this statement; the callee may read the
    // pointer but must not keep it.
    return platformProjectSystem(nullptr, kCommon)->upgradeLibraryPathText(source.toUtf8().constData());
}

void TaviskGCCProjectSystem::upgradeElementPaths(ProjectElement *element)
{
    // A null element is ignored here, whereas the text-only upgrades pass null to the platform
    // lookup on purpose.
    if (element)
        platformProjectSystem(element, kCommon)->upgradeLibraryPaths(element);
}

QString TaviskGCCProjectSystem::upgradePath(const QString &text)
{
    // The same conversion as mapTemplateSourcePath, so stored paths and template sources are
    // upgraded alike.
    return platformProjectSystem(nullptr, kCommon)->upgradeLibraryPathText(text.toUtf8().constData());
}

QString TaviskGCCProjectSystem::platformName()
{
    // Asked without an element, so the name cannot vary with the project or its configuration.
    return platformProjectSystem(nullptr, kCommon)->platformName();
}

unsigned TaviskGCCProjectSystem::targetId(ProjectElement *element, const QString &configuration)
{
    return platformProjectSystem(element, configuration)->platformFlags();
}

void TaviskGCCProjectSystem::addArchiverProperties(ProjectElement *element, const QString &configuration,
                                                   ClassSet &classes)
{
    platformProjectSystem(element, configuration)->addLibraryPropertyClasses(element, configuration, classes);
    GCCProjectSystem::addArchiverProperties(element, configuration, classes);
    // Offered to archives whichever toolchain is chosen, despite its linker name.
    classes.insert(linkerUseIndirectFiles);
}

void TaviskGCCProjectSystem::addCCompilerProperties(ProjectElement *element, const QString &configuration,
                                                    ClassSet &classes)
{
    platformProjectSystem(element, configuration)->addCompilerPropertyClasses(element, configuration, classes);
    GCCProjectSystem::addCCompilerProperties(element, configuration, classes);
    // These select or tune the suite's own compilers, including the GCC or Clang variant, and have
    // no meaning once an external GCC does the compiling.
    if (!usesExternalGcc(element, configuration))
        classes.insert({armKeepAssembly, cAsmAdditionalOptions, armCompilerVariant, clangRelocationModel,
                        clangMachineOutliner, clangGnuVersion, clangThreadModel, generateStackSizes, armUnwindTables,
                        compilerSupplyEditorInputCharset, compilerSupplyEditorExecuteCharset});
}

void TaviskGCCProjectSystem::addAssemblerProperties(ProjectElement *element, const QString &configuration,
                                                    ClassSet &classes)
{
    platformProjectSystem(element, configuration)->addCodeGenerationPropertyClasses(element, configuration, classes);
    GCCProjectSystem::addAssemblerProperties(element, configuration, classes);
    if (!usesExternalGcc(element, configuration))
        classes.insert({armKeepPreprocessorOutput, armSupplyAbsoluteFilePath, armAssemblerVariant,
                        armPreprocessAssemblyCode, gccTarget});
}

// Collects generously, then removes what the chosen toolchain cannot use. The removals must stay
// after the platform and base calls, or those calls could put the removed classes back.
void TaviskGCCProjectSystem::addLinkerProperties(ProjectElement *element, const QString &configuration,
                                                 ClassSet &classes)
{
    platformProjectSystem(element, configuration)->addLinkerPropertyClasses(element, configuration, classes);
    GCCProjectSystem::addLinkerProperties(element, configuration, classes);
    const bool externalGcc = usesExternalGcc(element, configuration);
    if (!externalGcc)
        classes.insert({armLinkerGapFill, gccTarget, linkerTreatLibrariesAsObjectFiles});
    // Offered for both toolchains, although linkerSymbols uses the value only when the suite's
    // standard libraries are linked.
    if (usesCPlusPlus(element, configuration))
        classes.insert(linkDsoHandleValue);
    classes.insert({linkSupplyLibraryLinkerSymbols, armLinkerAdditionalOutputFileGapFill});
    if (externalGcc) {
        // An external toolchain brings its own libraries and section names.
        eraseNamed(classes, {"link_standard_libraries_directory", "default_code_section", "default_data_section",
                             "default_zeroed_section", "default_const_section", "default_vector_section",
                             "default_isr_section", "linker_printf_fmt_level",
                             "linker_printf_width_precision_supported", "linker_printf_fp_enabled",
                             "linker_printf_wchar_enabled", "linker_scanf_fmt_level",
                             "linker_scanf_character_group_matching_enabled", "linker_scanf_fp_enabled"});
        // Takes back the class inserted for both cases just above, so the additional output's gap
        // fill remains only with the suite's own linker.
        classes.erase(armLinkerAdditionalOutputFileGapFill);
    } else {
        // The mirror case: options meant for an external GCC's link are dropped, and the settings
        // for the suite's separate link-time optimisation are added.
        classes.erase(linkerGenerateBreakpadSymbols);
        classes.erase(linkerBreakpadSymbolsDirectory);
        classes.erase(linkerRequiresStartGroup);
        classes.erase(armLinkerNoStartFiles);
        classes.insert({linkKeepLtoFiles, ltoAdditionalOptions});
    }
}

void TaviskGCCProjectSystem::addProjectTypeProperties(ProjectElement *element, const QString &configuration,
                                                      ClassSet &classes, const QString &type)
{
    GCCProjectSystem::addProjectTypeProperties(element, configuration, classes, type);
    // Only these four types get the choice between external GCC, compiler driver and direct tools.
    // The match is exact, so any other type is left with what the base class offers.
    if (type == QLatin1String("Executable") || type == QLatin1String("Library") ||
        type == QLatin1String("Object file") || type == QLatin1String("Preprocess"))
        classes.insert({useExternalGcc, useCompilerDriver});
}

void TaviskGCCProjectSystem::addDebugProperties(ProjectElement *element, const QString &configuration,
                                                ClassSet &classes)
{
    // Here the base class goes before the platform, the reverse of the compiler, assembler and
    // linker lists.
    GCCProjectSystem::addDebugProperties(element, configuration, classes);
    platformProjectSystem(element, configuration)->addDebuggerPropertyClasses(element, configuration, classes);
    classes.insert({debugLoadFileOffset, debugLoadFileOffsetLimit, debugIgnoreDebugAranges, debugIgnoreDebugFrame,
                    debugLoadSections, debugRestrictMemoryAccess, reservedMemberName, debugTypeFile, debugTypeFile2,
                    debugMemoryUploadPageSize, debugEnableRTT, debugRTTCB, debugRTTChannel,
                    debugStackPointerStart});
}

void TaviskGCCProjectSystem::addExternalToolProperties(ProjectElement *element, const QString &configuration,
                                                       ClassSet &classes)
{
    // Does not call the base class: a node of this kind gets just these three classes and the
    // platform's target description ones.
    classes.insert({gccPrefix, gccTarget, gccVersion});
    platformProjectSystem(element, configuration)->addTargetDescriptionPropertyClasses(element, configuration,
                                                                                       classes);
}

QString TaviskGCCProjectSystem::platformOutputFile(ProjectElement *element, const QString &configuration,
                                                   bool absolute)
{
    // The extra output is the CMSE import library, which a secure Arm image provides so that
    // non-secure code can link against its entry points.
    return platformProjectSystem(element, configuration)->cmseImportLibraryFile(element, configuration, absolute);
}

bool TaviskGCCProjectSystem::platformOptionsUpToDate(ProjectElement *element, const QString &configuration,
                                                     const QDateTime &targetTime, Builder *builder)
{
    // The check is quiet: the reason is not reported.
    Q_UNUSED(builder);
    QString reason;
    return platformProjectSystem(element, configuration)
        ->linkPropertiesUpToDate(element, configuration, targetTime, reason);
}

bool TaviskGCCProjectSystem::usesBrannocLinker(ProjectElement *element, const QString &configuration)
{
    return getPropertyValue(element, armLinkerVariant, configuration) == kBrannoc;
}

// Returns false and leaves path untouched unless the Brannoc linker is in use and its log is
// switched on, so callers must test the result before using path.
bool TaviskGCCProjectSystem::linkerLogFileName(ProjectElement *element, const QString &configuration,
                                               QString &path)
{
    if (!usesBrannocLinker(element, configuration) || !isSet(element, linkerLogFile, configuration))
        return false;
    // The log is the link's, whatever the element's own build action.
    const QFileInfo output(outputPathFor(LinkExecutable, element, configuration, true));
    // completeBaseName drops only the last ending, so "/out/app.v2.elf" gives "/out/app.v2.log"
    // and dotted project names stay distinct.
    path = output.path() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral(".log");
    return true;
}

bool TaviskGCCProjectSystem::mapFileName(ProjectElement *element, const QString &configuration,
                                               const QString &outputFile, QString &path)
{
    if (!usesBrannocLinker(element, configuration))
        return GCCProjectSystem::mapFileName(element, configuration, outputFile, path);
    // Any value other than "HTML", an empty one included, means a plain text map.
    const bool html = getPropertyValue(element, linkMapFileFormat, configuration) == QLatin1String("HTML");
    const QFileInfo output(outputFile);
    // Built from the output file the caller passes, not from the element. A relative name is
    // resolved against the process's current directory, so callers should pass an absolute one.
    path = output.absolutePath() + QLatin1Char('/') + output.completeBaseName() +
           (html ? QStringLiteral(".htm") : QStringLiteral(".map"));
    return true;
}

bool TaviskGCCProjectSystem::compilesWithGCC(ProjectElement *element, const QString &configuration)
{
    // An external toolchain is GCC by definition, so the compiler variant is consulted only for
    // the suite's own tools; a leftover Clang setting has no effect with an external GCC.
    return usesExternalGcc(element, configuration) ||
           getPropertyValue(element, armCompilerVariant, configuration) == QLatin1String("gcc");
}

bool TaviskGCCProjectSystem::runsRanlib(ProjectElement *element, const QString &configuration)
{
    return usesExternalGcc(element, configuration);
}

bool TaviskGCCProjectSystem::propertyValueIfSet(ProjectElement *element, PropertyClass *propertyClass,
                                                  const QString &configuration, QString &value)
{
    if (usesExternalGcc(element, configuration))
        return GCCProjectSystem::propertyValueIfSet(element, propertyClass, configuration, value);
    // With the suite's own tools the result is true for every property, set or not, so the caller
    // always receives a value to write out, possibly an empty one. Only the external GCC path can
    // report a property as unset.
    value = getPropertyValue(element, propertyClass, configuration);
    return true;
}

bool TaviskGCCProjectSystem::usesModuleMapper(ProjectElement *element, const QString &configuration)
{
    return usesExternalGcc(element, configuration);
}

QString TaviskGCCProjectSystem::makeAbsolutePath(const QString &path, const QString &baseDirectory)
{
    // Returned exactly as given, without normalising, so two spellings of one absolute path remain
    // different strings.
    if (QDir::isAbsolutePath(path))
        return path;
    // "src/a.c" with the base "/proj" is joined to "/proj/src/a.c" before normalising. An empty
    // path counts as relative and therefore yields the base directory itself.
    return Path::normalised(baseDirectory + QLatin1Char('/') + path);
}
