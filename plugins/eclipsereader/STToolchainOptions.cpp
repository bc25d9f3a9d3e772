// The translators of the ST-style families: Atollic, Ac6 and STM32Cube, which builds on Ac6.
#include "CdtOptionReaders.h"
#include "EclipseReader.h"
#include "ToolchainTranslation.h"

using namespace ToolchainTranslation;

namespace {
// The display name, by which the Atollic reader tells options apart; the Ac6 reader goes by the
// end of the superclass instead. Empty when the attribute is absent.
QString optionName(const QDomElement &option)
{
    return option.attribute(QLatin1String("name"));
}

// Stands in for the tool-chain option handler that walk takes, as the Atollic reader uses tool
// options only.
void ignore(const QDomElement &) {}
} // namespace

// Returns its results through the reference parameters. The two unnamed ones, which are the
// library search path and the linker options in the Ac6 reader, are left untouched.
void EclipseReader::getAtollicOptions(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                                      QString &defines, QString &includeDirectories, QString &floatAbi,
                                      QString &linkerFiles, QString &linkerScript, QString &,
                                      QString &optimizationLevel, QString &debuggingLevel, QString &)
{
    QString compilerOptions;
    QStringList searchPaths;
    QStringList libraries;
    // Tool names are compared whole here, unlike in the Ac6 reader, which looks for a part of the
    // name.
    auto compiler = [](const QString &tool) {
        return tool == QLatin1String("C Compiler") || tool == QLatin1String("C++ Compiler");
    };
    auto linker = [](const QString &tool) {
        return tool == QLatin1String("C Linker") || tool == QLatin1String("C++ Linker");
    };
    walk(
        toolChain, ignore,
        [&](const QString &tool, const QDomElement &option) {
            const QString name = optionName(option);
            if (compiler(tool)) {
                // The floating-point option is kept away from getCompilerOptions. Only a value
                // ending in "hard" has an effect; with another value floatAbi stays as the caller
                // passed it.
                if (name != QLatin1String("Floating point"))
                    getCompilerOptions(option, defines, includeDirectories, optimizationLevel, debuggingLevel,
                                       compilerOptions);
                else if (value(option).endsWith(QLatin1String("hard")))
                    floatAbi = QLatin1String("Hard");
            } else if (linker(tool)) {
                if (name == QLatin1String("Library search path")) {
                    // Iterates by value because remove() edits the string in place. The quotes go
                    // first so that the three characters cut are the leading "../": a quoted
                    // "../Lib" gives Lib.
                    for (QString path : listValues(option))
                        searchPaths << path.remove(QLatin1Char('"')).mid(3);
                } else if (name == QLatin1String("Libraries")) {
                    // Drops the first character, such as the colon in ":libdsp.a", which gives
                    // "libdsp.a".
                    for (const QString &library : listValues(option))
                        libraries << library.mid(1);
                } else if (name == QLatin1String("Linker script") && linkerScript.isEmpty()) {
                    // The first script found stays, and so does one the caller passed in; the
                    // device below follows the same rule.
                    linkerScript = value(option);
                } else if (name == QLatin1String("Microcontroller") && device.isEmpty()) {
                    device = value(option);
                }
            }
        },
        [&](const QString &tool) {
            // Paths and libraries may be listed in either order, so they are only collected above
            // and handed over together here.
            if (linker(tool))
                resolveLibraries(projectDirectory, searchPaths, libraries, linkerFiles);
        });
}

// Recognises options by the end of their superclass. Most linker cases accept two endings, so one
// set of handlers serves both id styles, and getSTM32CubeOptions can reuse the whole method.
void EclipseReader::getAc6Options(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                                  QString &defines, QString &includeDirectories, QString &floatAbi,
                                  QString &linkerFiles, QString &linkerScript, QString &librarySearchPath,
                                  QString &optimizationLevel, QString &debuggingLevel, QString &linkerOptions)
{
    // The values that hold when the project does not mention an option: section garbage collection
    // and the maths library are on, the three exclusions off.
    bool gcSections = true, libMath = true, noStartFiles = false, noDefaultLibs = false, noStdLib = false;
    QString compilerOptions;
    QStringList searchPaths;
    QStringList libraries;
    // A part of the tool name is enough, so a prefix before "GCC Linker" does no harm. Names
    // containing "GCC Compiler" are ruled out first.
    auto linker = [](const QString &tool) {
        return !tool.contains(QLatin1String("GCC Compiler")) &&
               (tool.contains(QLatin1String("GCC Linker")) || tool.contains(QLatin1String("G++ Linker")));
    };
    // The core case reads device, so it takes effect only when the mcu option has been seen before
    // it or the caller passed a matching device.
    auto toolchainOption = [&](const QDomElement &option) {
        const QString kind = superClass(option);
        if (kind.endsWith(QLatin1String("mcu"))) {
            device = value(option);
            // Cuts the name after 11 characters: "STM32F407VGTx" becomes "STM32F407VG".
            if (device.startsWith(QLatin1String("STM32")) && device.size() > 11)
                device.truncate(11);
        } else if (kind.endsWith(QLatin1String("floatabi"))) {
            if (value(option).endsWith(QLatin1String("hard")))
                floatAbi = QLatin1String("Hard");
        } else if (kind.endsWith(QLatin1String("core")) &&
                   (device.startsWith(QLatin1String("STM32H747")) || device.startsWith(QLatin1String("STM32H757")) ||
                    device.startsWith(QLatin1String("STM32H745")) || device.startsWith(QLatin1String("STM32H755")))) {
            // For these dual-core parts the core becomes part of the device name, as in
            // "STM32H747XI_CM7". Other list values are ignored.
            for (const QString &core : listValues(option))
                if (core == QLatin1String("CM4") || core == QLatin1String("CM7"))
                    device += QLatin1Char('_') + core;
        }
    };
    auto linkerOption = [&](const QDomElement &option) {
        const QString kind = superClass(option);
        if (endsWithAny(kind, {"link.option.paths", "linker.option.directories"})) {
            // As in the Atollic reader, quotes are removed before the leading "../" is cut.
            for (QString path : listValues(option))
                searchPaths << path.remove(QLatin1Char('"')).mid(3);
        } else if (endsWithAny(kind, {"link.option.libs", "linker.option.libraries"})) {
            for (const QString &library : listValues(option))
                libraries << library.mid(1);
        } else if (endsWithAny(kind, {"linker.script", "linker.option.script"}) && linkerScript.isEmpty()) {
            // Only the first script counts; once linkerScript is set, a further script option
            // matches none of the cases below.
            linkerScript = value(option);
        } else if (endsWithAny(kind, {"linker.option.other", "linker.option.otherflags"})) {
            // "-L ../Lib" adds Lib to the search path, the six characters before it being cut.
            // Other flags starting with "-L" are dropped, and the rest go to the linker options.
            for (const QString &flagText : listValues(option))
                if (flagText.startsWith(QLatin1String("-L ../")))
                    appendEntry(librarySearchPath, flagText.mid(6));
                else if (!flagText.startsWith(QLatin1String("-L")))
                    appendEntry(linkerOptions, flagText);
        } else if (kind.endsWith(QLatin1String("link.option.ldflags"))) {
            // The list is separated by semicolons, so the spaces of the single flags string are
            // converted: "-static -u main" gives "-static;-u;main".
            linkerOptions = value(option).split(QLatin1Char(' ')).join(QLatin1Char(';'));
        } else if (endsWithAny(kind, {"linker.gcsections", "linker.option.gcsections"})) {
            // Replaces the default set at the top, as the four switches below do.
            gcSections = flag(option);
        } else if (endsWithAny(kind, {"linker.libmath", "linker.option.libmath"})) {
            libMath = flag(option);
        } else if (endsWithAny(kind, {"link.option.nostart", "linker.option.nostartfiles"})) {
            noStartFiles = flag(option);
        } else if (endsWithAny(kind, {"link.option.nodeflibs", "linker.option.nodefaultlibs"})) {
            noDefaultLibs = flag(option);
        } else if (endsWithAny(kind, {"link.option.nostdlibs", "linker.option.nostdlib"})) {
            noStdLib = flag(option);
        } else if (endsWithAny(kind, {"link.option.additionalobjs", "linker.option.additionalobjs"})) {
            for (QString object : listValues(option)) {
                // The prefix has 16 characters; cutting 17 also takes the slash behind it, and
                // chopped(1) takes the closing brace. "${workspace_loc:/demo/a.o}" gives
                // "demo/a.o".
                if (object.startsWith(QLatin1String("${workspace_loc:")))
                    object = object.mid(17).chopped(1);
                appendEntry(linkerFiles, object);
            }
        }
    };
    walk(
        toolChain, toolchainOption,
        [&](const QString &tool, const QDomElement &option) {
            // Compiler tools are tested first, and tools that are neither compiler nor linker are
            // ignored.
            if (tool.contains(QLatin1String("GCC Compiler")))
                getCompilerOptions(option, defines, includeDirectories, optimizationLevel, debuggingLevel,
                                   compilerOptions);
            else if (linker(tool))
                linkerOption(option);
        },
        [&](const QString &tool) {
            if (linker(tool))
                resolveLibraries(projectDirectory, searchPaths, libraries, linkerFiles);
        });
    // Comes after the walk because only then are the five switches final. Each text brings its own
    // leading semicolon, to join the flags gathered before.
    appendFlags(linkerOptions, {{noStartFiles, ";-nostartfiles"},
                                {noDefaultLibs, ";-nodefaultlibs"},
                                {noStdLib, ";-nostdlib"},
                                {gcSections, ";-Wl,--gc-sections"},
                                {libMath, ";-lm"}});
}

// Same contract as getAc6Options, with every argument passed through unchanged.
void EclipseReader::getSTM32CubeOptions(const QString &projectDirectory, const QDomElement &toolChain,
                                        QString &device, QString &defines, QString &includeDirectories,
                                        QString &floatAbi, QString &linkerFiles, QString &linkerScript,
                                        QString &librarySearchPath, QString &optimizationLevel,
                                        QString &debuggingLevel, QString &linkerOptions)
{
    getAc6Options(projectDirectory, toolChain, device, defines, includeDirectories, floatAbi, linkerFiles,
                  linkerScript, librarySearchPath, optimizationLevel, debuggingLevel, linkerOptions);
    // Added whatever the project says, and after the Ac6 call, since the ldflags case there
    // assigns linkerOptions anew and would wipe out anything put in before.
    linkerOptions += QLatin1String(";--specs=nosys.specs;--specs=nano.specs");
}
