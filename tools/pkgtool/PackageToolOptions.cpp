/*
 * Turns the words of the command line into the fields of PackageToolOptions and prints the help
 * text. Parsing hands the whole argument list to QTx once, then draws words one at a time; the
 * loop and the value() helper draw from that same list, so an option's value is used up before the
 * loop looks for the next option. Plain words are gathered in order, and the first becomes the
 * mode after the loop, so options may stand before, between or after them. Macro definitions are
 * the exception: they go into the SystemMacros object at once and leave no trace in the options.
 */
#include "PackageToolOptions.h"

#include "ArgumentWords.h"
#include "HException.h"
#include "ProductInformation.h"
#include "SystemMacros.h"

#include <cstdio>

namespace {

// Printed by printUsage one entry per line. An option added to parseArguments needs its line here
// too, as nothing ties the two together.
const char *const usageLines[] = {
    "Usage:",
    "  pkgtool history package_names...            List version history of packages",
    "  pkgtool install package_names...            Download and install packages",
    "  pkgtool install -manual package_files...    Manually install package files",
    "  pkgtool list                                List all available packages",
    "  pkgtool list -installed                     List installed packages",
    "  pkgtool list -installed-names               List installed package names",
    "  pkgtool list -dependencies package_names... List package dependencies",
    "  pkgtool list -dependents package_names...   List dependent packages",
    "  pkgtool remove package_names...             Remove packages",
    "  pkgtool remove -all                         Remove all packages",
    "  pkgtool search keywords...                  Search for packages",
    "  pkgtool update                              Update list of available packages",
    "  pkgtool upgrade                             Upgrade all installed packages",
    "  pkgtool upgrade package_names...            Upgrade selected packages",
    "",
    "Options:",
    "  -D macro=value             Set a global macro",
    "  -keepgoing                 Continue when errors occur",
    "  -legacy                    Include legacy packages",
    "  -nodelete                  Don't delete downloaded packages after installation",
    "  -noverify                  Don't verify downloaded packages",
    "  -outputformat 'string'     Specify list/search output format string",
    "  -packagesdir 'directory'   Set the packages directory to be 'directory'",
    "  -packagesurl 'url'         Set the URL of the packages website to be 'url'",
    "  -quiet                     Do not output any progress messages",
    "  -rootuserdir 'directory'   Set the root user data directory to be 'directory'",
    "  -verbose                   Produce verbose output",
    "  -yes                       Answer yes to all questions without prompting",
    "Macros:",
    "  $(Description)             Package description",
    "  $(Name)                    Package name",
    "  $(Title)                   Package title",
    "  $(Version)                 Package version",
};

// Draws the word after an option as its value. The message is the error text for a command line
// that ends too early, whereas the null QString the loop passes makes the end of the words an
// ordinary result.
QString value(const char *message)
{
    return QTx::takeArgument(QString::fromLatin1(message));
}

} // namespace

void PackageToolOptions::printUsage()
{
    showBanner("Package Manager", stderr);
    fputc('\n', stderr);
    for (const char *line : usageLines)
        fprintf(stderr, "%s\n", line);
}

void PackageToolOptions::parseArguments(const QStringList &arguments, SystemMacros &macros)
{
    // With the program name alone there is nothing to parse: mode stays empty and every default
    // stands.
    if (arguments.size() <= 1)
        return;
    QTx::setArguments(arguments, QString());
    for (QString word = QTx::takeArgument(QString()); !word.isNull(); word = QTx::takeArgument(QString())) {
        if (!word.startsWith('-')) {
            words.append(word);
            continue;
        }
        // One dash is cut off and the rest must match exactly, so "--yes" becomes "-yes" and ends
        // as an unknown option.
        const QString option = word.mid(1);
        if (option == "all")
            all = true;
        else if (option == "D") {
            const QString definition = value("macro definition expected");
            // The split is at the first equals sign: "A=b=c" sets A to "b=c", while "A" alone sets
            // A to a null string.
            const int equals = definition.indexOf('=');
            macros.setValue(equals < 0 ? definition : definition.left(equals),
                            equals < 0 ? QString() : definition.mid(equals + 1));
        } else if (option == "dependencies")
            listVariant = Dependencies;
        else if (option == "dependents")
            listVariant = Dependents;
        else if (option == "installed")
            listVariant = Installed;
        else if (option == "installed-names")
            listVariant = InstalledNames;
        else if (option == "keepgoing")
            keepGoing = true;
        else if (option == "legacy")
            legacy = true;
        else if (option == "manual")
            manual = true;
        else if (option == "nodelete")
            deleteDownloads = false;
        else if (option == "noverify")
            verifyDownloads = false;
        else if (option == "outputformat")
            outputFormat = value("format string expected");
        else if (option == "packagesdir")
            packagesDirectory = value("directory expected");
        else if (option == "packagesurl")
            packageSources.append(value("URL expected"));
        else if (option == "quiet")
            quiet = true;
        else if (option == "rootuserdir")
            rootUserDirectory = value("directory expected");
        else if (option == "verbose")
            verbose = true;
        else if (option == "yes")
            yes = true;
        else
            throw HException("unknown option " + word.toLocal8Bit().toStdString());
    }
    // For "install A B" the mode becomes "install" and words keeps "A" and "B", so the modes find
    // only their own operands there.
    if (!words.isEmpty())
        mode = words.takeFirst();
}
