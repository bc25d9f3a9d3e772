/*
 * Answers the build's questions for projects compiled with GCC or Clang: which options apply to an
 * element, which programs run, and which header or module an element stands for. The constructor
 * calls createOptions before any caller can ask, because the methods work through the property and
 * macro class pointers, which start out null. The add...Properties methods fill a caller's class
 * set, while toolName turns the selected directory, prefix and compiler into program macros.
 * Module answers read providedModules, a map filled by the dependency scan, so they depend on that
 * scan having run. Precompiled-header answers come from a search for the flagged file and from the
 * languages of the project's sources.
 */
#include "GCCProjectSystem.h"
#include "Builder.h"
#include "MacroPropertyClass.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "SystemMacros.h"


namespace {
// The exact text that switches an option on. isSet compares against it and the linker file setters
// store it, so both sides must keep the same spelling and case.
const QString kYes = QStringLiteral("Yes");

// The programs of the toolchain's macros, for GCC and for Clang.
struct ToolProgram
{
    // A pointer to member, so one constant table serves every instance; toolName binds it to its
    // own object with this->*.
    MacroPropertyClass *GCCProjectSystem::*macro;
    const char *gcc;
    const char *clang;
};

// Both Clang compiler entries are macro references, which toolName copies into the map as text
// without expanding them. The binutils entries have the same name in both columns, so choosing
// Clang changes only the two compiler drivers.
const ToolProgram kToolPrograms[] = {
    {&GCCProjectSystem::gccMacro, "gcc", "$(CLANG_NAME:clang)"},
    {&GCCProjectSystem::gplusplusMacro, "g++", "$(CLANGPP_NAME:clang++)"},
    {&GCCProjectSystem::arMacro, "ar", "ar"},
    {&GCCProjectSystem::objcopyMacro, "objcopy", "objcopy"},
    {&GCCProjectSystem::objdumpMacro, "objdump", "objdump"},
    {&GCCProjectSystem::ranlibMacro, "ranlib", "ranlib"},
    {&GCCProjectSystem::stripMacro, "strip", "strip"},
};

// The build macros that carry the expanded values of the toolchain-selection options.
struct ToolchainMacro
{
    // Supplies the name under which toolName stores the expanded value of the paired property.
    MacroPropertyClass *GCCProjectSystem::*macro;
    PropertyClass *GCCProjectSystem::*property;
};

// The prefix comes last: it may name the target.
const ToolchainMacro kToolchainMacros[] = {
    {&GCCProjectSystem::gccTargetMacro, &GCCProjectSystem::gccTarget},
    {&GCCProjectSystem::gccVersionMacro, &GCCProjectSystem::gccVersion},
    {&GCCProjectSystem::gccPrefixMacro, &GCCProjectSystem::gccPrefix},
};

// Removes one enclosing pair only: "a b" in quotes becomes a b, and two quotes with nothing
// between them become an empty text. Text quoted at just one end is returned unchanged.
QString withoutQuotes(const QString &text)
{
    // The length test matters for a lone quote character, which both starts and ends with a quote;
    // it is kept as it is instead of being taken for a pair.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}
}

GCCProjectSystem::GCCProjectSystem(SystemMacros *systemMacros, const QString &templatesFile,
                                   const QString &executableExtension, const QStringList &loadFileTypes,
                                   const QString &toolchainDirectory, bool requiresStartGroup,
                                   bool removeUnusedSymbols, bool generateBreakpadSymbols, bool useIndirectFiles,
                                   bool mapFile, bool listCacheEnabled, ProjectSystemHelpers *helpers,
                                   const QString &genericOptionsFile, const QString &corvelDirText)
    : StandardProjectSystem(systemMacros, templatesFile, loadFileTypes, listCacheEnabled, genericOptionsFile, helpers,
                            corvelDirText),
      executableExtension(executableExtension)
{
    // Runs in the body, once the base class and executableExtension are initialized. Virtual calls
    // made during construction reach this class's versions, not those of a derived system.
    createOptions(toolchainDirectory, requiresStartGroup, removeUnusedSymbols, generateBreakpadSymbols,
                  useIndirectFiles, mapFile);
}

// The classes and descriptions belong to the project system's store, which releases them.
GCCProjectSystem::~GCCProjectSystem() = default;

QString GCCProjectSystem::objectFileExtension()
{
    return QStringLiteral(".o");
}

QString GCCProjectSystem::libraryFileExtension()
{
    return QStringLiteral(".a");
}

QString GCCProjectSystem::executableFileExtension(ProjectElement *, const QString &)
{
    return executableExtension;
}

QString GCCProjectSystem::platformName()
{
    return QStringLiteral("LINUX");
}

unsigned GCCProjectSystem::targetId(ProjectElement *, const QString &)
{
    return 15;
}

bool GCCProjectSystem::isCOrCxxSource(ProjectElement *element, const QString &configuration)
{
    // The build action decides, not the file's suffix, so a file counts as C or C++ only when its
    // action is one of these two.
    const int action = buildActionFor(element, configuration, 0);
    return action == CompileC || action == CompileCpp;
}

bool GCCProjectSystem::isCompilable(ProjectElement *element, const QString &configuration)
{
    return isCOrCxxSource(element, configuration);
}

void GCCProjectSystem::toolName(ProjectElement *element, const QString &configuration, MacroMap &macros)
{
    // The base goes first, and the loops below insert only names that are still absent, so its
    // definitions and the caller's win over the ones derived here.
    StandardProjectSystem::toolName(element, configuration, macros);
    // The toolchain's own build macros first, so that the directory and prefix may name them.
    for (const ToolchainMacro &toolchainMacro : kToolchainMacros) {
        // Each pass expands with what the earlier passes inserted. With a target of arm-none-eabi,
        // a prefix that refers to the target macro and adds a dash becomes arm-none-eabi- because
        // the target is already in the map.
        const QString name = (this->*toolchainMacro.macro)->macroName();
        if (!macros.contains(name))
            macros.insert(name, valueExpandedWith(element, this->*toolchainMacro.property, configuration, macros));
    }
    // The separator is added only to a non-empty directory. With none, the program stays a bare
    // name to be looked up on the search path, where a leading slash would point it at the file
    // system root.
    QString directory = valueExpandedWith(element, toolchainDirectoryClass, configuration, macros);
    if (!directory.isEmpty())
        directory += QLatin1Char('/');
    const QString prefix = valueExpandedWith(element, gccPrefix, configuration, macros);
    const bool clang = isSet(element, useClangNotGcc, configuration);
    for (const ToolProgram &tool : kToolPrograms) {
        const QString name = (this->*tool.macro)->macroName();
        // The test is for null, not for empty, so a system macro defined as an empty but non-null
        // text still keeps the default out of the map.
        if (macros.contains(name) || !systemMacros->value(name).isNull())
            continue;
        // Directory /opt/gcc/bin and prefix arm-none-eabi- give /opt/gcc/bin/arm-none-eabi-gcc for
        // the C compiler and /opt/gcc/bin/arm-none-eabi-ar for the archiver. With neither set, the
        // results are gcc and ar.
        macros.insert(name, directory + prefix + QString::fromLatin1(clang ? tool.clang : tool.gcc));
    }
}

// Shared by the C and C++ overrides, so a class added here shows up for both languages. It only
// inserts and leaves what the base put into the set.
void GCCProjectSystem::compilePropertyClasses(ProjectElement *element, const QString &configuration,
                                              ClassSet &classes)
{
    classes.insert({gccOptimizationLevel, gccHasOzOptimizationLevel, gccEnableAllWarnings, gccOmitFramePointer,
                    gccNoCommon, gccDebuggingLevel, gccDwarfVersion, gccDwarfGenerateAranges,
                    gccDwarfGeneratePubnames, gccDwarfGenerateDebugTypes});
    // A native build has no target data types or ARM code generation to choose.
    if (!isHostProjectSystem())
        classes.insert({gccWcharSize, gccShortEnum, gccSignedChar, armUseBuiltins, armMathErrno,
                        armInstrumentFunctions, armUnwindTables});
    classes.insert({gccEnforceAnsiCheckingCommandLineOptions, gccAllWarningsCommandLineOptions});
    // The comparison is exact: for any other project type these two classes are not added here.
    if (getProjectType(element, configuration) == QLatin1String("Executable"))
        classes.insert({linkTimeOptimization, gccEnablePrecompiledHeader});
    // The prefix, target, version and Clang choice are also in the linker's set, since toolName
    // derives the programs of both steps from them.
    classes.insert({gccPrefix, gccTarget, gccVersion, useClangNotGcc, gccDisableFunctionInlining,
                    compilerSetMessageLengthToZero, compilerDiagnosticsShowCaret, compilerColorDiagnostics,
                    gccFunctionSections, gccDataSections, gccStrictAliasing, gccTlsModel, gccFastMath});
}

void GCCProjectSystem::addCCompilerProperties(ProjectElement *element, const QString &configuration,
                                              ClassSet &classes)
{
    // The base's classes come first, then those common to both languages, then the ones that
    // concern C alone. The C++ override follows the same order.
    StandardProjectSystem::addCCompilerProperties(element, configuration, classes);
    compilePropertyClasses(element, configuration, classes);
    classes.insert({gccCLanguageStandard, gccCOnlyAllWarningsCommandLineOptions,
                    gccCOnlyEnforceAnsiCheckingCommandLineOptions});
}

void GCCProjectSystem::addCppCompilerProperties(ProjectElement *element, const QString &configuration,
                                                ClassSet &classes)
{
    StandardProjectSystem::addCppCompilerProperties(element, configuration, classes);
    compilePropertyClasses(element, configuration, classes);
    classes.insert({gccCplusplusLanguageStandard, gccCppOnlyAllWarningsCommandLineOptions,
                    gccCppOnlyEnforceAnsiCheckingCommandLineOptions, isCppModuleClass});
    // Modules and the C++ run-time choices belong to the cross toolchains.
    if (!isHostProjectSystem())
        classes.insert({gccEnableCoroutines, gccEnableModules, gccUseCxaAtExit, gccThreadSafeStatics,
                        gccAdditionalModules});
}

void GCCProjectSystem::addHeaderProperties(ProjectElement *element, const QString &configuration,
                                           ClassSet &classes)
{
    // Enabling a precompiled header is a project-wide choice, so the project is asked. An element
    // without a project is asked itself, which keeps a null pointer out of isSet.
    ProjectElement *project = projectOf(element);
    if (isSet(project ? project : element, gccEnablePrecompiledHeader, configuration))
        classes.insert(gccPrecompiledHeader);
}

void GCCProjectSystem::addLinkerProperties(ProjectElement *element, const QString &configuration,
                                           ClassSet &classes)
{
    StandardProjectSystem::addLinkerProperties(element, configuration, classes);
    // A native build is not offered the entry point, the generated linker script or the memory
    // checks; they describe the layout of a cross-built image.
    if (!isHostProjectSystem())
        classes.insert({gccEntryPoint, linkTimeOptimization, armLinkerNoEnumSizeWarning, armLinkerNoWcharSizeWarning,
                        armGenerateLinkerScript, armLibraryCheckMemorySegmentOverflow,
                        armLibraryCheckMemorySectionOverflow, armLinkerScriptGeneratorDefaultFillPattern,
                        armAdditionalLdmakeOptions, keepLinkerScriptFile, armLinkerSymbolsFiles,
                        linkerPrintMemoryUsage});
    classes.insert({gccStripSymbols, linkerStripDebugInformation, linkerGenerateBreakpadSymbols,
                    linkerBreakpadSymbolsDirectory, armLinkerTreatWarningsAsErrors, armLinkerNoWarnOnMismatch,
                    armLinkerNoWarnOnRwxSegments, armLinkerNoWarnOnExecutableStack, armLinkerAllowMultipleDefinition,
                    linkerRequiresStartGroup, linkerUseIndirectFiles, linkerKeepIndirectFiles, linkerIndirectFileNameClass,
                    linkerAdditionalSystemLibraries, armLinkerEmitRelocations, armLinkerSearchPath,
                    armLinkerNoStartFiles, armLinkerWholeArchive, gccPrefix, gccTarget, gccVersion, useClangNotGcc});
    // This class is found by its registered name and not through a field; if none is registered,
    // the set stays as it is.
    insertNamed(classes, {"build_remove_unused_symbols"});
}

bool GCCProjectSystem::usesClang(ProjectElement *element, const QString &configuration)
{
    // The same test that toolName uses to pick the programs, so the options chosen from this
    // answer match the compiler that runs.
    return isSet(element, useClangNotGcc, configuration);
}

bool GCCProjectSystem::isCppModule(ProjectElement *element, const QString &configuration)
{
    const QString value = getPropertyValue(element, isCppModuleClass, configuration);
    // "Detect" relies on the scan's results: until providedModules holds the file, the answer is
    // false. "Yes" needs no scan, and any other value means the file is not a module.
    if (value == QLatin1String("Detect"))
        return providedModules.contains(element);
    return value == QLatin1String("Yes");
}

void GCCProjectSystem::insertNamed(ClassSet &classes, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (PropertyClass *propertyClass = findPropertyClass(name))
            classes.insert(propertyClass);
}

void GCCProjectSystem::eraseNamed(ClassSet &classes, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (PropertyClass *propertyClass = findPropertyClass(name))
            classes.erase(propertyClass);
}

QString GCCProjectSystem::elementDisplayName(ProjectElement *element)
{
    return moduleName(element);
}

QString GCCProjectSystem::moduleName(ProjectElement *element)
{
    // constFind neither inserts a missing element nor detaches the map, so asking for a name
    // leaves the scan's results untouched.
    const auto provided = providedModules.constFind(element);
    return provided != providedModules.constEnd() ? *provided : elementName(element);
}

bool GCCProjectSystem::platformCompileOptions(ProjectElement *, const QString &, int, const QString &,
                                              QStringList &, Builder *)
{
    // Leaves the argument list as it came; a derived system overrides this to add its own options.
    return true;
}

bool GCCProjectSystem::platformOptionsUpToDate(ProjectElement *, const QString &, const QDateTime &, Builder *)
{
    return true;
}

QStringList GCCProjectSystem::additionalSymbolDefinitions(ProjectElement *, const QString &)
{
    return {};
}

bool GCCProjectSystem::compilesWithGCC(ProjectElement *, const QString &)
{
    return true;
}

bool GCCProjectSystem::runsRanlib(ProjectElement *, const QString &)
{
    return true;
}

bool GCCProjectSystem::propertyValueIfSet(ProjectElement *element, PropertyClass *propertyClass,
                                            const QString &configuration, QString &value)
{
    return testPropertyValue(element, propertyClass, configuration, value);
}

bool GCCProjectSystem::usesModuleMapper(ProjectElement *, const QString &)
{
    return true;
}

QStringList GCCProjectSystem::linkerSearchPaths(ProjectElement *element, const QString &configuration)
{
    // Macros are expanded before the split, so a macro that holds several directories contributes
    // each as an item of its own.
    return splitStringList(getExpandedPropertyValue(element, armLinkerSearchPath, configuration), false);
}

// Tests an element before its children and stops at the first match, so when several files carry
// the flag, the first in tree order is the header.
ProjectElement *GCCProjectSystem::findPrecompiledHeaderFile(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return nullptr;
    // Only files qualify. A flag seen on a folder or project does not make that container the
    // header; the search goes on into its children.
    if (isFile(element) && isSet(element, gccPrecompiledHeader, configuration))
        return element;
    // Configuration children are skipped, and the recursion returns as soon as one branch yields a
    // file.
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (!isConfiguration(child))
            if (ProjectElement *found = findPrecompiledHeaderFile(child, configuration))
                return found;
    return nullptr;
}

int GCCProjectSystem::precompiledHeaderLanguage(ProjectElement *element, const QString &configuration)
{
    // Required by the call but unused here; only whether a header exists matters.
    QString name;
    if (!precompiledHeaderOf(element, configuration, name))
        return 0;
    // "Detect" asks whether the project, not the file, holds C++ sources.
    return usesCPlusPlus(projectOf(element), configuration) ? 3 : 2;
}

int GCCProjectSystem::precompiledHeaderKind(ProjectElement *element, const QString &configuration)
{
    QString name;
    // Null is ruled out first, because a project without a header also gives null and the
    // comparison would then take the two for a match. Any header other than the project's own gets
    // None.
    if (!element || precompiledHeaderOf(element, configuration, name) != element)
        return None;
    return precompiledHeaderLanguage(element, configuration);
}

void GCCProjectSystem::linkerScriptOptions(ProjectElement *, const QString &, int, const QString &script,
                                           QStringList &arguments)
{
    if (!script.isEmpty())
        arguments.append(QStringLiteral("-T") + script);
}

void GCCProjectSystem::appendLinkerSymbolFiles(ProjectElement *element, const QString &configuration,
                                               QStringList &files)
{
    const QString value = getExpandedPropertyValue(element, armLinkerSymbolsFiles, configuration);
    // Tested after expansion, so a value whose macros expand to nothing adds no entry.
    if (!value.isEmpty())
        files << value;
}

void GCCProjectSystem::setLinkerScriptFile(ProjectElement *element, const QString &configuration,
                                           const QString &text)
{
    // Command-line quotes would otherwise become part of the stored path. The name and its switch
    // are separate properties, so both are written; an empty text still sets the switch.
    setElementPropertyValue(element, findPropertyClass(QStringLiteral("link_linker_script_file")), configuration,
                            withoutQuotes(text));
    setElementPropertyValue(element, findPropertyClass(QStringLiteral("link_use_linker_script_file")), configuration,
                            kYes);
}

void GCCProjectSystem::setLinkerMapFile(ProjectElement *element, const QString &configuration, const QString &text)
{
    // Works as setLinkerScriptFile does, with the map file's own pair of properties.
    setElementPropertyValue(element, findPropertyClass(QStringLiteral("linker_map_file_name")), configuration,
                            withoutQuotes(text));
    setElementPropertyValue(element, findPropertyClass(QStringLiteral("linker_map_file")), configuration, kYes);
}

bool GCCProjectSystem::isSet(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration)
{
    // The raw value is compared, without macro expansion: a macro reference that would expand to
    // Yes counts as off, and so does yes in lower case.
    return getPropertyValue(element, propertyClass, configuration) == kYes;
}

QString GCCProjectSystem::valueExpandedWith(ProjectElement *element, PropertyClass *propertyClass,
                                            const QString &configuration, const MacroMap &macros)
{
    // Takes the caller's map because toolName is still filling it, and the values must see the
    // entries made so far.
    return systemMacros->replaceMacros(macros, getPropertyValue(element, propertyClass, configuration), true, true);
}
