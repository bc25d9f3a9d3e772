/*
 * Turns a project's printf and scanf settings into the name of a library variant, and tells
 * whether an element counts as C++. Each name starts from a number part chosen by the format level
 * and the floating point setting, then takes its suffixes in a fixed order. The settings are read
 * through namedPropertyValue on each call, and nothing is kept between calls.
 */
#include "StandardProjectSystem.h"

namespace {
// The integer part of a variant name: "int", "long" or "long_long"; empty for any other level.
QString integerLevelName(const QString &level)
{
    if (level == QLatin1String("int") || level == QLatin1String("long"))
        return level;
    if (level == QLatin1String("long long"))
        return QStringLiteral("long_long");
    return QString();
}

// Unlike integerLevelName, this has a name for every level: all but "long long", an empty one
// included, give "float_long" after the prefix.
QString floatLevelName(const QString &prefix, const QString &level)
{
    return prefix + (level == QLatin1String("long long") ? QStringLiteral("float_long_long")
                                                          : QStringLiteral("float_long"));
}
}

// Level "long long" with floating point "No", width and precision "No" and wide characters "Yes"
// gives "long_long_nwp_wchar". The "_nwp" suffix belongs to the integer variants alone.
QString StandardProjectSystem::printfLibraryVariant(ProjectElement *element, const QString &configuration)
{
    const QString level = namedPropertyValue(element, "linker_printf_fmt_level", configuration);
    const QString floatingPoint = namedPropertyValue(element, "linker_printf_fp_enabled", configuration);
    QString name;
    if (floatingPoint == QLatin1String("No")) {
        name = integerLevelName(level);
        if (namedPropertyValue(element, "linker_printf_width_precision_supported", configuration) ==
            QLatin1String("No"))
            name += QLatin1String("_nwp");
    } else if (floatingPoint == QLatin1String("Double") || floatingPoint == QLatin1String("Yes")) {
        name = floatLevelName(QString(), level);
    } else {
        // Any other setting, an empty one included, lands here: level "int" gives
        // "short_float_long".
        name = floatLevelName(QStringLiteral("short_"), level);
    }
    if (namedPropertyValue(element, "linker_printf_wchar_enabled", configuration) == QLatin1String("Yes"))
        name += QLatin1String("_wchar");
    return name;
}

QString StandardProjectSystem::scanfLibraryVariant(ProjectElement *element, const QString &configuration)
{
    const QString level = namedPropertyValue(element, "linker_scanf_fmt_level", configuration);
    QString name = namedPropertyValue(element, "linker_scanf_fp_enabled", configuration) == QLatin1String("Yes")
                       ? floatLevelName(QString(), level)
                       : integerLevelName(level);
    if (namedPropertyValue(element, "linker_scanf_character_group_matching_enabled", configuration) ==
        QLatin1String("Yes"))
        name += QLatin1String("_cc");
    return name;
}

bool StandardProjectSystem::usesCPlusPlus(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return false;
    const QString value = namedPropertyValue(element, "is_cpp_project", configuration);
    // "Detect" lets the files decide: finding one of type "C++" is enough.
    if (value == QLatin1String("Detect"))
        return findFile(element, configuration, QStringLiteral("C++")) != nullptr;
    return value == QLatin1String("Yes");
}
