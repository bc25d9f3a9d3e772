// Taking the linker options of an imported command line over into the project's properties.
#include "GCCProjectSystem.h"

namespace {
// Takes off one pair of enclosing quotes. The size test is needed because a lone quote both starts
// and ends with one; it is returned as it is.
QString withoutQuotes(const QString &text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// The position of the value of an option written apart: the next argument, or the one after an
// empty next one; -1 when there is none.
int separateValue(const QStringList &arguments, int option)
{
    // Only one empty argument is skipped. For -L, "", lib the value is at 2; for a closing -L
    // there is none and the result is -1.
    int value = option + 1;
    if (value < arguments.size() && arguments[value].isEmpty())
        ++value;
    return value < arguments.size() ? value : -1;
}
} // namespace

// Extends a semicolon-separated property: with a already set, adding b stores a;b. When the
// property is not set the value is stored alone, so the list does not begin with a separator.
void GCCProjectSystem::appendToList(ProjectElement *element, const QString &configuration, PropertyClass *propertyClass,
                                    const QString &value)
{
    QString current;
    const bool set = testPropertyValue(element, propertyClass, configuration, current);
    setElementPropertyValue(element, propertyClass, configuration,
                            set ? current + QLatin1Char(';') + value : value);
}

void GCCProjectSystem::addLinkerSearchPath(ProjectElement *element, const QString &configuration, const QString &text)
{
    appendToList(element, configuration, armLinkerSearchPath, withoutQuotes(text));
}

bool GCCProjectSystem::setPropertiesFromToolchainOptions(ProjectElement *element, const QString &configuration,
                                                         QStringList &arguments)
{
    return linkOptions(element, configuration, arguments);
}

// Walks the command line once, moving each known option into a property and emptying its argument.
// Unknown arguments stay for the caller, and the result tells whether an option was taken.
bool GCCProjectSystem::linkOptions(ProjectElement *element, const QString &configuration, QStringList &arguments)
{
    bool taken = false;
    const auto take = [&](int index) {
        // Emptied and not removed, so the positions still to be visited don't shift during the
        // loop.
        arguments[index].clear();
        taken = true;
    };
    const auto set = [&](PropertyClass *propertyClass, const QString &value) {
        setElementPropertyValue(element, propertyClass, configuration, value);
    };
    for (int i = 0; i < arguments.size(); ++i) {
        // A copy, so it stays readable after take has cleared the entry in the list.
        const QString argument = arguments[i];
        const auto rest = [&](const char *prefix) { return argument.mid(int(qstrlen(prefix))); };
        const auto starts = [&](const char *prefix) { return argument.startsWith(QLatin1String(prefix)); };
        // The bare forms are tested before the prefix forms below, which would also match them and
        // yield an empty file or directory.
        if (argument == QLatin1String("-T") || argument == QLatin1String("-L")) {
            const int value = separateValue(arguments, i);
            if (value < 0) {
                arguments[i].clear();
                break;
            }
            if (argument == QLatin1String("-T"))
                setLinkerScriptFile(element, configuration, arguments[value]);
            else
                addLinkerSearchPath(element, configuration, arguments[value]);
            take(i);
            take(value);
            // Moves on past the value, so that a file or directory name is not examined as an
            // option in the next round.
            i = value;
        } else if (starts("-T")) {
            // The joined form: -Tapp.ld gives app.ld.
            setLinkerScriptFile(element, configuration, rest("-T"));
            take(i);
        } else if (starts("-L")) {
            addLinkerSearchPath(element, configuration, rest("-L"));
            take(i);
        } else if (starts("-Wl,--script=")) {
            setLinkerScriptFile(element, configuration, rest("-Wl,--script="));
            take(i);
        } else if (starts("-Wl,-Map=") || starts("-Wl,-Map,")) {
            // Both spellings have nine characters, so cutting the length of one serves the other:
            // -Wl,-Map,out.map gives out.map.
            setLinkerMapFile(element, configuration, rest("-Wl,-Map="));
            take(i);
        } else if (starts("-Wl,e")) {
            set(gccEntryPoint, rest("-Wl,e"));
            take(i);
        } else if (starts("-e")) {
            set(gccEntryPoint, rest("-e"));
            take(i);
        } else if (argument == QLatin1String("-Xlinker")) {
            // Nothing follows to be passed to the linker, so the argument stays as it is and the
            // scan ends.
            if (i + 1 >= arguments.size())
                break;
            const QString next = arguments[i + 1];
            // -Xlinker hands the next argument to the linker, so both are taken together or both
            // are left. The 9 here and the 5 below are the lengths of the prefixes.
            if (next.startsWith(QLatin1String("--script="))) {
                setLinkerScriptFile(element, configuration, next.mid(9));
                take(i);
                take(i + 1);
            } else if (next.startsWith(QLatin1String("-Map="))) {
                setLinkerMapFile(element, configuration, next.mid(5));
                take(i);
                take(i + 1);
            }
            // Skips the second half even when it was not recognised; otherwise a linker argument
            // beginning with -L or -e would be read as an option of the driver.
            ++i;
        } else if (starts("--target=")) {
            set(gccTarget, rest("--target="));
            take(i);
        } else if (starts("--multi-lib-config=")) {
            set(clangMultiLibConfig, withoutQuotes(rest("--multi-lib-config=")));
            take(i);
        } else if (starts("--gcc-toolchain=")) {
            set(clangGccToolchain, withoutQuotes(rest("--gcc-toolchain=")));
            take(i);
        } else if (starts("-Wl,--defsym=")) {
            // Definitions add up where most other options replace: a=1 followed by b=2 gives
            // a=1;b=2 if the property was not set before.
            if (PropertyClass *definitions = findPropertyClass(QStringLiteral("link_symbol_definitions")))
                appendToList(element, configuration, definitions, rest("-Wl,--defsym="));
            take(i);
        }
    }
    return taken;
}
