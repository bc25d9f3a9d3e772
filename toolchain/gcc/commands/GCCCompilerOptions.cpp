// The driver-form option builders of a compile: debugging, optimisation, data types and the Clang
// driver's target options.
#include "GCCProjectSystem.h"

namespace {
const QString kYes = QStringLiteral("Yes");

// The first entry whose value matches adds its option; values in no entry add nothing.
struct Choice
{
    // Compared as a whole and with case, so "level 1" would not match a "Level 1" entry.
    const char *value;
    const char *option;
};

// N is deduced from the array passed by reference, so a table needs no count and no end marker; a
// table handed over as a plain pointer would not compile.
template <size_t N>
void addChoice(const QString &value, const Choice (&choices)[N], QStringList &arguments)
{
    // Returning at the first match keeps a table to one option at most. With two entries for the
    // same value the later one would never be reached.
    for (const Choice &choice : choices)
        if (value == QLatin1String(choice.value)) {
            arguments.append(QString::fromLatin1(choice.option));
            return;
        }
}

// Keys are the texts of the DWARF version property. An empty or other value adds no version option
// and leaves the format to the compiler.
const Choice kDwarfVersions[] = {
    {"dwarf-2", "-gdwarf-2"}, {"dwarf-3", "-gdwarf-3"}, {"dwarf-4", "-gdwarf-4"}, {"dwarf-5", "-gdwarf-5"}};
// "None" has no entry because debuggingOptions returns before this table is consulted.
const Choice kDebuggingLevels[] = {{"Level 1", "-g1"}, {"Level 2", "-g2"}, {"Level 3", "-g3"}};
// Both sizes are spelt out, so a set property fixes the width whatever the target's default is;
// another value leaves that default alone.
const Choice kWcharSizes[] = {{"16-Bit", "-fshort-wchar"}, {"32-Bit", "-fno-short-wchar"}};
const Choice kEnumSizes[] = {{"Minimal Container Size", "-fshort-enums"}, {"Int Size", "-fno-short-enums"}};
// "No" adds an option as well, since plain char is signed on some targets and unsigned on others.
// Only a value other than these two leaves the choice to the compiler.
const Choice kCharSigns[] = {{"Yes", "-fsigned-char"}, {"No", "-fno-signed-char"}};
} // namespace

// Version and level are independent choices: "dwarf-4" with "Level 2" gives -gdwarf-4 -g2.
void GCCProjectSystem::debuggingOptions(ProjectElement *element, const QString &configuration, QStringList &arguments)
{
    const QString level = getPropertyValue(element, gccDebuggingLevel, configuration);
    // This has to come before the version is added, because a -gdwarf option by itself already
    // turns debugging information on.
    if (level == QLatin1String("None"))
        return;
    addChoice(getPropertyValue(element, gccDwarfVersion, configuration), kDwarfVersions, arguments);
    addChoice(level, kDebuggingLevels, arguments);
    // Any level but "None" gets here, so an empty level can still add this option and the next
    // one.
    if (isSet(element, gccDwarfGeneratePubnames, configuration))
        arguments.append(QStringLiteral("-gpubnames"));
    if (isSet(element, gccDwarfGenerateDebugTypes, configuration))
        arguments.append(QStringLiteral("-fdebug-types-section"));
}

// hasOz tells whether -Oz may be used. Without it the levels that ask for the smallest code fall
// back to -Os, and "Level 2 balanced" becomes -O2 instead of -Os.
void GCCProjectSystem::optimizationOptions(ProjectElement *element, const QString &configuration,
                                           QStringList &arguments, bool hasOz)
{
    const QString level = getPropertyValue(element, gccOptimizationLevel, configuration);
    const char *sizeOption = hasOz ? "-Oz" : "-Os";
    // Built on each call, unlike the tables above, because three of its rows depend on hasOz.
    // "Level 2 for size" gives -Oz with it and -Os without.
    const Choice levels[] = {{"Debug", "-Og"},
                             {"Level 0", "-O0"},
                             {"Level 1", "-O1"},
                             {"Level 2", "-O2"},
                             {"Level 2 for speed", "-O2"},
                             {"Level 2 balanced", hasOz ? "-Os" : "-O2"},
                             {"Level 2 for size", sizeOption},
                             {"Optimize For Size", "-Os"},
                             {"Optimize For More Size", sizeOption}};
    // addChoice reports nothing back, so an unchanged list size is how a level missing from the
    // table is recognised.
    const int before = arguments.size();
    addChoice(level, levels, arguments);
    // Matched by its beginning, so "Level 3" and every longer text starting with it give -O3. A
    // level that is neither in the table nor of this kind adds no option.
    if (arguments.size() == before && level.startsWith(QLatin1String("Level 3")))
        arguments.append(QStringLiteral("-O3"));
    // Independent of the level: it is added even when no -O option was.
    if (isSet(element, gccDisableFunctionInlining, configuration))
        arguments.append(QStringLiteral("-fno-inline-functions"));
}

// These options change the size or sign of basic types, so objects that exchange such data need
// the same settings. The three are looked up separately, and one left unset does not affect the
// others.
void GCCProjectSystem::dataTypeOptions(ProjectElement *element, const QString &configuration, QStringList &arguments)
{
    addChoice(getPropertyValue(element, gccWcharSize, configuration), kWcharSizes, arguments);
    addChoice(getPropertyValue(element, gccShortEnum, configuration), kEnumSizes, arguments);
    addChoice(getPropertyValue(element, gccSignedChar, configuration), kCharSigns, arguments);
}

void GCCProjectSystem::clangDriverTargetOptions(ProjectElement *element, const QString &configuration,
                                                QStringList &arguments)
{
    // The options below belong to Clang's driver, so a GCC compile must not receive them.
    if (!isSet(element, useClangNotGcc, configuration))
        return;
    // Each option ends in "=" because its value is joined to it, making one argument and not two.
    const std::pair<const char *, PropertyClass *> options[] = {{"--target=", gccTarget},
                                                                {"--multi-lib-config=", clangMultiLibConfig},
                                                                {"--gcc-toolchain=", clangGccToolchain}};
    for (const auto &[option, propertyClass] : options) {
        // Macros in the value are expanded before the emptiness test, so a value that expands to
        // nothing adds no option.
        const QString value = getExpandedPropertyValue(element, propertyClass, configuration);
        if (!value.isEmpty())
            arguments.append(QLatin1String(option) + value);
    }
}

void GCCProjectSystem::driverCodeGenerationOptions(ProjectElement *element, const QString &configuration,
                                                   QStringList &arguments, Builder *builder, int buildAction)
{
    appendCompilerOptions(element, configuration, arguments, builder, buildAction);
}

QStringList GCCProjectSystem::linkerSymbols(ProjectElement *, const QString &)
{
    // linkerScriptGeneratorArguments leaves out -symbols when it gets this empty list.
    return {};
}

QString GCCProjectSystem::valueOf(ProjectElement *element, const char *name, const QString &configuration)
{
    return namedPropertyValue(element, name, configuration);
}

QString GCCProjectSystem::expandedValueOf(ProjectElement *element, const char *name, const QString &configuration)
{
    // An unknown name gives a null string, so callers can ask for a property that is not defined
    // without checking first.
    PropertyClass *propertyClass = findPropertyClass(QString::fromLatin1(name));
    return propertyClass ? getExpandedPropertyValue(element, propertyClass, configuration) : QString();
}
