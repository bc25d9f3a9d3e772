/*
 * Turns the command line into the fields of a PackmakeSettings, and prints the usage text. Words
 * come one at a time from QTx::takeArgument; each is an operation, an option that may take the
 * following words as its values, or a positional argument, and an unknown option ends the parse
 * with an exception. Sub-package options append to the shared subPackages list as they are met, so
 * their order on the command line becomes the order of the patterns. Nothing here checks that the
 * chosen operation has the positional arguments it needs.
 */
#include "PackmakeSettings.h"

#include <base/core/HException.h>
#include <base/core/ProductInformation.h>
#include <base/qtx/ArgumentWords.h>

#include <cstdio>

namespace {

// Printed as they stand, one a line, an empty string giving a blank line. PackmakeTest compares
// the head of this text and its last two lines, so a change there needs the test changed as well.
const char *const usageLines[] = {
    "Usage:",
    "  packmake [options] package file...",
    "  packmake -c package file...",
    "  packmake -x package output_directory",
    "  packmake -f package file_wildcard",
    "  packmake -t package [file_wildcard]",
    "  packmake -dur project.duz [output.dur]",
    "",
    "Options:",
    "  -c               create new package from files",
    "  -compress level  change compression level (0 for none, 9 for maximum)",
    "  -d               remove files from package",
    "  -exclude path    exclude path when adding files to a package",
    "  -f               output files to stdout",
    "  -overwrite       overwrite existing files",
    "  -dur             create dur file",
    "  -no-date         do not add date attribute to package",
    "  -r               replace file in package",
    "  -readonly        force all files to have read only attribute",
    "  -set-attr attribute=value",
    "                   set package attribute to value",
    "  -sub name suffix filter",
    "                   create sub package containing files matching filter",
    "  -sub-arch-endian",
    "                   create architecture and endian specific sub packages",
    "  -sub-arch-endian-compatiblity",
    "                   create architecture and endian specific sub packages",
    "                   including compatibility packages for versions of",
    "                   the IDE that don't have $(LibEndian) macro",
    "  -sub-base-type type",
    "                   specify the type description of the base package",
    "  -sub-no-description-modify",
    "                   do not modify sub package descriptions",
    "  -sub-regexp name suffix regexp",
    "                   create sub package containing files matching regular expression",
    "  -sub-type type   specify the type description of the sub packages",
    "  -t               list contents of package",
    "  -v               verbose",
    "  -V               show version",
    "  -x               extract files from package",
};

// Takes the next word as an option's value, even one that begins with a dash. When no word is left
// the message becomes the error: "-compress" as the last word ends in "compression level
// expected".
QString value(const char *message)
{
    return QTx::takeArgument(QString::fromLatin1(message));
}

} // namespace

void PackmakeSettings::printUsage()
{
    showBanner("Package Maintainer", stderr);
    fputc('\n', stderr);
    for (const char *line : usageLines)
        fprintf(stderr, "%s\n", line);
}

void PackmakeSettings::addArchitectures(EndianMode mode)
{
    // Fills in a type only where none is set, so the two options may come in either order: an
    // earlier "-sub-base-type" is kept by this test, and a later one overwrites "Common".
    if (baseType.isNull())
        baseType = QStringLiteral("Common");
    addArchitectureSubPackages(subPackages, mode);
}

void PackmakeSettings::parseArguments()
{
    // Names stand without their dash and are compared whole, so "d", "diff" and "dur" do not
    // collide.
    static const struct {
        const char *name;
        Operation operation;
    } operations[] = {{"c", Create},       {"r", Replace},        {"d", Remove},
                      {"t", List},         {"f", Output},         {"x", Extract},
                      {"compare", Compare}, {"diff", Diff},       {"dur", SolutionPackaging}};
    // A null string, not an empty one, marks the end of the words.
    for (QString word = QTx::takeArgument(QString()); !word.isNull(); word = QTx::takeArgument(QString())) {
        if (!word.startsWith('-')) {
            positional.append(word);
            continue;
        }
        // Just one dash is cut off: "--c" leaves "-c" and a lone "-" leaves an empty name, and
        // both end as unknown options.
        const QString option = word.mid(1);
        bool isOperation = false;
        // A later operation replaces an earlier one: "-c -x p.duq out" extracts.
        for (const auto &entry : operations)
            if (option == QLatin1String(entry.name))
                operation = entry.operation, isOperation = true;
        if (isOperation)
            continue;
        if (option == "compress")
            compressionLevel = value("compression level expected").toInt();
        else if (option == "zlib")
            compression = 0;
        else if (option == "bzip2")
            compression = 1;
        else if (option == "format")
            formatVersion = value("file format version expected").toInt();
        else if (option == "exclude")
            excludePaths.append(value("exclude path expected"));
        else if (option == "no-date")
            addDate = false;
        else if (option == "no-dereference-symbolic-links")
            dereferenceSymbolicLinks = false;
        else if (option == "overwrite")
            overwrite = true;
        else if (option == "readonly")
            readOnly = true;
        else if (option == "set-attr")
            attributeDefinitions.append(value("package attribute definition expected"));
        else if (option == "sub" || option == "sub-regexp") {
            // Three statements rather than three constructor arguments, because C++ leaves the
            // order in which arguments are evaluated open, and the words must be taken as name,
            // suffix, pattern.
            const QString name = value("package name expected");
            const QString suffix = value("package suffix expected");
            const bool wildcard = option == "sub";
            const QString pattern = value(wildcard ? "filter expected" : "regular expression expected");
            // Both syntaxes are case sensitive. In wildcard syntax "*" also runs across "/", so
            // "*" alone matches "src/a.c".
            subPackages.push_back(std::make_unique<SubPackage>(
                name, suffix, QRegExp(pattern, Qt::CaseSensitive, wildcard ? QRegExp::Wildcard : QRegExp::RegExp)));
        } else if (option == "sub-arch")
            addArchitectures(EndianMode::Plain);
        else if (option == "sub-arch-endian")
            addArchitectures(EndianMode::Endian);
        else if (option == "sub-arch-endian-compatibility")
            addArchitectures(EndianMode::Compatibility);
        else if (option == "sub-base-type")
            baseType = value("base package type expected");
        else if (option == "sub-type")
            subType = value("sub package type expected");
        else if (option == "sub-no-description-modify")
            modifySubPackageDescriptions = false;
        else if (option == "v")
            verbose = true;
        else if (option == "V")
            showVersion = true;
        else
            throw HException("unknown option " + option.toLocal8Bit().toStdString());
    }
}
