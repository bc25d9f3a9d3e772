/*
 * Builds the list of sub-packages and derives their texts and file names. Each architecture
 * becomes one to three records, depending on the endian mode, and a file is offered to them
 * through matches.
 */
#include "SubPackage.h"

#include <gui/packages/PackageArchive.h>

#include <QFileInfo>

SubPackage::SubPackage(const QString &name, const QString &suffix, const QRegExp &pattern,
                       const QStringList &dependents)
    : name(name), suffix(suffix), pattern(pattern), dependents(dependents)
{
}

// Defined here, where PackageArchive is complete, as the unique_ptr member needs.
SubPackage::~SubPackage() = default;

bool SubPackage::matches(const QString &path) const
{
    // A copy does the matching, since exactMatch stores its captures in the object although it is
    // const.
    return !pattern.isEmpty() && QRegExp(pattern).exactMatch(path);
}

void addArchitectureSubPackage(SubPackageList &list, const QString &name, QString suffix, EndianMode mode)
{
    if (suffix.isEmpty())
        suffix = name;
    const auto add = [&list](const QString &n, const QString &s, const QString &pattern, const QStringList &d) {
        list.push_back(std::make_unique<SubPackage>(n, s, QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), d));
    };
    if (mode == EndianMode::Plain) {
        add(name, suffix, ".*_" + suffix + ".*\\.[ao]", {});
        return;
    }
    add(name + " Little Endian", suffix + "_le", ".*_" + suffix + ".*_le_.*\\.[ao]", {});
    add(name + " Big Endian", suffix + "_be", ".*_" + suffix + ".*_be_.*\\.[ao]", {});
    // With no pattern this record takes no files; it just names its "_le" and "_be" siblings.
    if (mode == EndianMode::Compatibility)
        add(name, suffix, QString(), {suffix + "_le", suffix + "_be"});
}

void addArchitectureSubPackages(SubPackageList &list, EndianMode mode)
{
    // ".*_v4.*" also matches "_v4t", so "v4t" must stand before "v4", as "rv32imac" before
    // "rv32ima" below.
    static const char *const arm[][2] = {
        {"ARMv4T", "v4t"},         {"ARMv4", "v4"},
        {"ARMv5TE", "v5te"},       {"ARMv6-M", "v6m"},
        {"ARMv6", "v6"},           {"ARMv7-A", "v7a"},
        {"ARMv7E-M", "v7em"},      {"ARMv7-M", "v7m"},
        {"ARMv7-R", "v7r"},        {"ARMv8-A", "v8a"},
        {"ARMv8-M Baseline", "v8mbl"}, {"ARMv8-M Mainline", "v8mml"},
        {"ARMv8.1-M Mainline", "v81mml"}, {"ARMv8-R", "v8r"}};
    static const char *const riscv[] = {
        "rv64imfc", "rv64imf",  "rv64imc",  "rv64imafc", "rv64imaf", "rv64imac", "rv64ima", "rv64im",
        "rv64ic",   "rv64i",    "rv64gc",   "rv64g",     "rv32imfc", "rv32imf",  "rv32imc", "rv32imafc",
        "rv32imaf", "rv32imac", "rv32ima",  "rv32im",    "rv32ic",   "rv32i",    "rv32gc",  "rv32g",
        "rv32emc",  "rv32emac", "rv32ema",  "rv32em",    "rv32ec",   "rv32e"};
    for (const auto &row : arm)
        addArchitectureSubPackage(list, QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), mode);
    // RISC-V names get one plain record whatever the mode.
    for (const char *name : riscv)
        addArchitectureSubPackage(list, QString::fromLatin1(name), QString(), EndianMode::Plain);
}

QString decorateText(const QString &text, const QString &name, const QString &type)
{
    QString mark = name;
    if (!type.isEmpty())
        mark = name.isEmpty() ? type : name + ' ' + type;
    if (mark.isEmpty())
        return text;
    // "Support package." with "ARMv6" and "Library" becomes "Support package [ARMv6 Library]."
    const bool stop = text.endsWith('.');
    return (stop ? text.chopped(1) : text) + " [" + mark + "]" + (stop ? "." : "");
}

QString subPackagePath(const QString &packagePath, const QString &suffix)
{
    // The suffix goes before the first dot of the file name: "out/a.b.duq" with "v4" gives
    // "out/a_v4.b.duq".
    const QFileInfo info(packagePath);
    return info.path() + '/' + info.baseName() + '_' + suffix + '.' + info.completeSuffix();
}
