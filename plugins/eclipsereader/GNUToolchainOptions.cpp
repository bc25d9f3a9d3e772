// The translators of the GNU-style families: KDS and GCC ARM Embedded (one translation with two
// sets of tool names), NXP, Si32 and RISC-V.
#include "CdtOptionReaders.h"
#include "EclipseReader.h"
#include "ToolchainTranslation.h"

using namespace ToolchainTranslation;

namespace {
// Fills the toolchain-option slot of walk() for a family that reads nothing at that level.
void ignore(const QDomElement &) {}

// The match is exact and case-sensitive, so each spelling of a tool name has to be listed.
bool oneOf(const QString &text, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (text == QLatin1String(name))
            return true;
    return false;
}

// The KDS translation; GCC ARM Embedded names its tools otherwise and reads one more option.
struct CrossArmTranslation
{
    // Tool names as walk() reports them. A renamed tool missing from these lists is still found by
    // isCrossTool() through its id.
    QStringList compilers;
    QStringList linkers;
    // Set only for GCC ARM Embedded: whether the linker's search paths option may replace
    // librarySearchPath.
    bool readsPaths;
};

// The GNU MCU plug-in that both families build on renamed its tools from one version to the next
// ("Cross ARM C Compiler", "GNU ARM Cross C Compiler", ...) but kept their ids.
bool isCrossTool(const QDomElement &option, std::initializer_list<const char *> kinds)
{
    // An option's parent element is its tool, so the id is reached from the option alone. The
    // whole id has to match, for example the common prefix followed by "c.compiler".
    const QString id = superClass(option.parentNode().toElement());
    for (const char *kind : kinds)
        if (id == QLatin1String("ilg.gnuarmeclipse.managedbuild.cross.tool.") + QLatin1String(kind))
            return true;
    return false;
}

// Walks the toolchain once. Compiler options go straight into the caller's settings through
// getCompilerOptions(), while the linker switches are gathered in local flags and written to
// linkerOptions only after the walk, when their final values are known.
void translateCrossArm(const CrossArmTranslation &family, const QDomElement &toolChain, QString &defines,
                       QString &includeDirectories, QString &floatAbi, QString &linkerFiles, QString &linkerScript,
                       QString &librarySearchPath, QString &optimizationLevel, QString &debuggingLevel,
                       QString &linkerOptions)
{
    // These starting values hold when the project stores no such option: unused sections are
    // dropped and newlib's nano build is linked unless an option says otherwise, while the start
    // files stay in.
    bool noStartFiles = false, gcSections = true, newlibNano = true;
    QString compilerOptions;
    auto compilerOption = [&](const QDomElement &option) {
        getCompilerOptions(option, defines, includeDirectories, optimizationLevel, debuggingLevel, compilerOptions);
    };
    // Options set on the toolchain itself, outside any tool. Only the float ABI needs handling
    // here; the others are offered to the compiler reader, so settings kept at this level are not
    // lost.
    auto toolchainOption = [&](const QDomElement &option) {
        if (!superClass(option).endsWith(QLatin1String("fpu.abi"))) {
            compilerOption(option);
            return;
        }
        // The value is an id whose ending names the ABI. "softfp" does not end in "soft", so the
        // order of the tests does not matter. Any other ending leaves floatAbi as the caller
        // passed it.
        const QString abi = value(option);
        if (abi.endsWith(QLatin1String("soft")))
            floatAbi = QLatin1String("Soft");
        else if (abi.endsWith(QLatin1String("softfp")))
            floatAbi = QLatin1String("SoftFP");
        else if (abi.endsWith(QLatin1String("hard")))
            floatAbi = QLatin1String("Hard");
    };
    // Shared by the C and the C++ linker, so both feed the same settings. The first script and the
    // first non-empty set of extra objects win, whereas for the three switches the last option
    // read wins.
    auto linkerOption = [&](const QDomElement &option) {
        const QString kind = superClass(option);
        if (kind.endsWith(QLatin1String("linker.scriptfile")) && linkerScript.isEmpty()) {
            // value(0) gives an empty string for an empty list, so a later linker tool can still
            // supply the script.
            linkerScript = listValues(option).value(0);
        } else if (family.readsPaths && kind.endsWith(QLatin1String("linker.paths"))) {
            // Only the first path of the list is kept, because the setting holds a single folder.
            // An empty list leaves the earlier value alone.
            const QStringList paths = listValues(option);
            if (!paths.isEmpty())
                librarySearchPath = paths.first();
        } else if (kind.endsWith(QLatin1String("linker.otherobjs")) && linkerFiles.isEmpty()) {
            appendOtherObjects(listValues(option), linkerFiles);
        } else if (kind.endsWith(QLatin1String("linker.gcsections"))) {
            gcSections = flag(option);
        } else if (kind.endsWith(QLatin1String("linker.nostart"))) {
            noStartFiles = flag(option);
        } else if (kind.endsWith(QLatin1String("linker.usenewlibnano"))) {
            newlibNano = flag(option);
        }
    };
    // The known names are tried first and the id second, so a tool qualifies by either. Options of
    // tools that are neither compiler nor linker, such as an assembler, are skipped.
    walk(toolChain, toolchainOption, [&](const QString &tool, const QDomElement &option) {
        if (family.compilers.contains(tool) || isCrossTool(option, {"c.compiler", "cpp.compiler"}))
            compilerOption(option);
        else if (family.linkers.contains(tool) || isCrossTool(option, {"c.linker", "cpp.linker"}))
            linkerOption(option);
    });
    // Each text starts with ";" because linkerOptions is a semicolon-separated list that may
    // already hold entries.
    appendFlags(linkerOptions,
                {{noStartFiles, ";-nostartfiles"}, {gcSections, ";-Wl,--gc-sections"}, {newlibNano, ";--specs=nano.specs"}});
}
} // namespace

// Differs from GCC ARM Embedded only in the tool names and in leaving librarySearchPath untouched.
// The unnamed parameters are the project folder and the device, neither of which this translation
// uses.
void EclipseReader::getKDSOptions(const QString &, const QDomElement &toolChain, QString &, QString &defines,
                                  QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                                  QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                                  QString &debuggingLevel, QString &linkerOptions)
{
    translateCrossArm({{"Cross ARM C Compiler", "Cross ARM C++ Compiler"}, {"Cross ARM C Linker", "Cross ARM C++ Linker"},
                       false},
                      toolChain, defines, includeDirectories, floatAbi, linkerFiles, linkerScript, librarySearchPath,
                      optimizationLevel, debuggingLevel, linkerOptions);
}

void EclipseReader::getGCCArmEmbeddedOptions(const QString &, const QDomElement &toolChain, QString &,
                                             QString &defines, QString &includeDirectories, QString &floatAbi,
                                             QString &linkerFiles, QString &linkerScript, QString &librarySearchPath,
                                             QString &optimizationLevel, QString &debuggingLevel,
                                             QString &linkerOptions)
{
    // "Arm" and "ARM" are both listed because the lookup in these lists is case-sensitive.
    translateCrossArm({{"GNU Arm Cross C Compiler", "GNU ARM Cross C Compiler", "GNU Arm Cross C++ Compiler",
                        "GNU ARM Cross C++ Compiler"},
                       {"GNU Arm Cross C Linker", "GNU ARM Cross C Linker", "GNU Arm Cross C++ Linker",
                        "GNU ARM Cross C++ Linker"},
                       true},
                      toolChain, defines, includeDirectories, floatAbi, linkerFiles, linkerScript, librarySearchPath,
                      optimizationLevel, debuggingLevel, linkerOptions);
}

// Besides the options themselves, this needs the configuration's name, since a managed linker
// script lies in the folder named after the configuration, and the project's folder, against which
// libraries are resolved. The device is left untouched.
void EclipseReader::getNXPOptions(const QString &projectDirectory, const QString &configurationName,
                                  const QDomElement &toolChain, QString &, QString &defines,
                                  QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                                  QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                                  QString &debuggingLevel, QString &linkerOptions)
{
    bool noStartFiles = false, noDefaultLibs = false, noStdLib = false, managedScript = false;
    QString compilerOptions;
    // Search paths and library names come from separate options, so both are collected here until
    // the linker tool can be resolved as a whole.
    QStringList searchPaths;
    QStringList libraries;
    // The opening quote is part of the prefix, as these paths are stored quoted. Its 29 characters
    // determine the offset used when the prefix is cut off below.
    const QString workspacePath = QLatin1String("\"${workspace_loc:/${ProjName}");
    // The script is put together from several options, so their order counts: the managed flag has
    // to be known before the script's name is read, and the folder is applied only once there is a
    // name to put it before.
    auto linkerOption = [&](const QDomElement &option) {
        const QString kind = superClass(option);
        const QString text = value(option);
        if (kind.endsWith(QLatin1String("linker.scriptfile")) && linkerScript.isEmpty()) {
            linkerScript = listValues(option).value(0);
        } else if (kind.endsWith(QLatin1String("link.manage")) && linkerScript.isEmpty()) {
            // Read only while no script is set, so a script that has already been settled is not
            // reinterpreted.
            managedScript = flag(option);
        } else if (kind.endsWith(QLatin1String("link.script")) && linkerScript.isEmpty()) {
            // With a managed script, configuration "Debug" and text "app.ld" give "Debug/app.ld"
            // and the search path "Debug". Otherwise the name is taken as it stands, and a later
            // folder option "ld" turns it into "ld/app.ld".
            if (managedScript) {
                librarySearchPath = configurationName;
                linkerScript = configurationName + QLatin1Char('/') + text;
            } else {
                linkerScript = text;
            }
        } else if (kind.endsWith(QLatin1String("link.scriptdir")) && !managedScript && !linkerScript.isEmpty()) {
            linkerScript = text + QLatin1Char('/') + linkerScript;
        } else if (kind.endsWith(QLatin1String("linker.otherobjs")) && linkerFiles.isEmpty()) {
            appendOtherObjects(listValues(option), linkerFiles);
        }
        if (kind.endsWith(QLatin1String("link.option.paths"))) {
            // Only folders inside the project are kept. "${workspace_loc:/${ProjName}/libs}" in
            // its quotes becomes "libs": 30 characters go from the front, the slash included, and
            // the closing brace and quote from the end.
            for (const QString &path : listValues(option))
                if (path.startsWith(workspacePath))
                    searchPaths << path.mid(30).chopped(2);
        } else if (kind.endsWith(QLatin1String("link.option.libs"))) {
            // The option holds names as given to -l, while resolving needs file names: "power"
            // becomes "libpower.a".
            for (const QString &library : listValues(option))
                libraries << QLatin1String("lib") + library + QLatin1String(".a");
        } else if (kind.endsWith(QLatin1String("link.option.nostart"))) {
            noStartFiles = flag(option);
        } else if (kind.endsWith(QLatin1String("link.option.nodeflibs"))) {
            noDefaultLibs = flag(option);
        } else if (kind.endsWith(QLatin1String("link.option.nostdlibs"))) {
            noStdLib = flag(option);
        }
    };
    walk(
        toolChain, ignore,
        [&](const QString &tool, const QDomElement &option) {
            // The float ABI is picked out before the compiler reader sees the option. Only a value
            // ending in "hard" changes floatAbi; any other keeps what the caller passed.
            if (tool == QLatin1String("MCU C Compiler")) {
                if (!superClass(option).endsWith(QLatin1String(".gcc.fpu")))
                    getCompilerOptions(option, defines, includeDirectories, optimizationLevel, debuggingLevel,
                                       compilerOptions);
                else if (value(option).endsWith(QLatin1String("hard")))
                    floatAbi = QLatin1String("Hard");
            } else if (tool == QLatin1String("MCU Linker")) {
                linkerOption(option);
            }
        },
        [&](const QString &tool) {
            // This callback gets just the tool's name and relies on the tool's options having been
            // read, as the two lists are filled by linkerOption().
            if (tool != QLatin1String("MCU Linker"))
                return;
            resolveLibraries(projectDirectory, searchPaths, libraries, linkerFiles);
            // A linker tool starts without a managed script of its own.
            managedScript = false;
        });
    appendFlags(linkerOptions,
                {{noStartFiles, ";-nostartfiles"}, {noDefaultLibs, ";-nodefaultlibs"}, {noStdLib, ";-nostdlib"}});
}

// Fills only the defines, include folders, linker files, script, optimization and debugging
// levels. The unnamed parameters, among them the float ABI and the linker options, keep the
// caller's values.
void EclipseReader::getSiOptions(const QString &, const QDomElement &toolChain, QString &, QString &defines,
                                 QString &includeDirectories, QString &, QString &linkerFiles, QString &linkerScript,
                                 QString &, QString &optimizationLevel, QString &debuggingLevel, QString &)
{
    QString compilerOptions;
    const QString workspacePath = QLatin1String("${workspace_loc:/${ProjName}");
    walk(
        toolChain,
        [&](const QDomElement &option) {
            // The script is an option of the toolchain here, not of the linker tool, and the last
            // one read wins.
            if (superClass(option).endsWith(QLatin1String("linker.script")))
                linkerScript = value(option);
        },
        [&](const QString &tool, const QDomElement &option) {
            if (oneOf(tool, {"GNU ARM C Compiler", "GNU ARM C++ Compiler"})) {
                getCompilerOptions(option, defines, includeDirectories, optimizationLevel, debuggingLevel,
                                   compilerOptions);
            } else if (tool == QLatin1String("GNU ARM C Linker") &&
                       superClass(option).endsWith(QLatin1String("link.option.userobjs"))) {
                // Taken by value because the entry may be shortened. Objects outside the project
                // are added unchanged.
                for (QString object : listValues(option)) {
                    // Unlike the NXP paths these carry no quotes, so the cut is one shorter at
                    // each end: "${workspace_loc:/${ProjName}/lib/a.o}" becomes "lib/a.o".
                    if (object.startsWith(workspacePath))
                        object = object.mid(29).chopped(1);
                    appendEntry(linkerFiles, object);
                }
            }
        });
}

// The float ABI setting is built from two toolchain options, an integer ABI and a floating-point
// suffix. Both are stored during the walk and joined afterwards, so their order in the project
// does not matter.
void EclipseReader::getRISCVOptions(const QDomElement &toolChain, QString &, QString &defines,
                                    QString &includeDirectories, QString &floatAbi, QString &, QString &linkerScript,
                                    QString &, QString &optimizationLevel, QString &debuggingLevel,
                                    QString &linkerOptions)
{
    // Removing unused sections is on unless the project's own option turns it off.
    bool noStartFiles = false, noStdLib = false, gcSections = true;
    QString integerAbi;
    QString floatingAbi;
    QStringList libraries;
    QString compilerOptions;
    auto compilerOption = [&](const QDomElement &option) {
        getCompilerOptions(option, defines, includeDirectories, optimizationLevel, debuggingLevel, compilerOptions);
    };
    walk(
        toolChain,
        [&](const QDomElement &option) {
            const QString kind = superClass(option);
            if (kind.endsWith(QLatin1String(".abi.integer")))
                integerAbi = value(option);
            else if (kind.endsWith(QLatin1String("abi.fp")))
                floatingAbi = value(option);
            else
                compilerOption(option);
        },
        [&](const QString &tool, const QDomElement &option) {
            if (tool == QLatin1String("GNU RISC-V Cross C Compiler")) {
                compilerOption(option);
                return;
            }
            if (tool != QLatin1String("GNU RISC-V Cross C Linker"))
                return;
            // Linker options are told apart by their displayed name, not by their superclass, so
            // the texts below must match the project file to the letter.
            const QString name = option.attribute(QLatin1String("name"));
            if (name == QLatin1String("Remove unused sections(-Xlinker --gc-sections)"))
                gcSections = flag(option);
            else if (name == QLatin1String("Libraries (-l)"))
                libraries = listValues(option);
            else if (name == QLatin1String("Do not use standard start files (-nostartfiles)"))
                noStartFiles = flag(option);
            else if (name == QLatin1String("No startup or default libs (-nostdlib)"))
                noStdLib = flag(option);
            else if (name == QLatin1String("Script files (-T)") && !listValues(option).isEmpty())
                linkerScript = listValues(option).first();
        });
    // Only the part after the last dot counts: a value ending in ".integer.ilp32" gives "ilp32". A
    // value without a dot leaves floatAbi as it was.
    if (integerAbi.contains(QLatin1Char('.')))
        floatAbi = integerAbi.mid(integerAbi.lastIndexOf(QLatin1Char('.')) + 1);
    // Has to follow the integer part, which replaces floatAbi, whereas this only appends: "ilp32"
    // with "double" gives "ilp32d", with "single" "ilp32f". Any other kind adds no letter.
    if (floatingAbi.contains(QLatin1Char('.'))) {
        const QString kind = floatingAbi.mid(floatingAbi.lastIndexOf(QLatin1Char('.')) + 1);
        if (kind == QLatin1String("double"))
            floatAbi += QLatin1Char('d');
        else if (kind == QLatin1String("single"))
            floatAbi += QLatin1Char('f');
    }
    appendFlags(linkerOptions,
                {{noStartFiles, ";-nostartfiles"}, {noStdLib, ";-nostdlib"}, {gcSections, ";-Wl,--gc-sections"}});
    linkerOptions += QLatin1String(";-Wl,--start-group");
    // The names are written in the project's order, each as its own list entry: "c" and "m" add
    // ";-lc;-lm".
    for (const QString &library : libraries)
        linkerOptions += QLatin1String(";-l") + library;
}
