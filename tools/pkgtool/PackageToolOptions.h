#pragma once
// What one pkgtool run is to do, as its command line says: the mode and its words, and the
// options that shape listing, installation and downloads.
#include <QString>
#include <QStringList>

class SystemMacros;

struct PackageToolOptions {
    enum ListVariant { All, Installed, InstalledNames, Dependencies, Dependents };

    // Takes the words after the program name; "-D" definitions go straight into the macros.
    // Throws HException for an unknown option or a missing value.
    void parseArguments(const QStringList &arguments, SystemMacros &macros);
    // Banner, an empty line and the usage lines, on standard error.
    static void printUsage();

    QString mode;
    QStringList words;
    bool all = false;
    ListVariant listVariant = All;
    bool keepGoing = false;
    bool legacy = false;
    bool manual = false;
    bool deleteDownloads = true;
    bool verifyDownloads = true;
    QString packagesDirectory = QStringLiteral("$(CorvelUserDir)/packages");
    QStringList packageSources;
    QString rootUserDirectory;
    // The whole run reads these.
    QString outputFormat;
    bool yes = false;
    bool verbose = false;
    bool quiet = false;
};
