#pragma once
// What one packmake run is to do, as its command line says: the operation, its inputs and the
// options that shape the written archives and sub-packages.
#include "SubPackage.h"

#include <QString>
#include <QStringList>

class PackmakeSettings
{
public:
    enum Operation { None, Create, Replace, Remove, List, Output, Extract, Compare, Diff, SolutionPackaging };

    // The words after the program name; throws HException for an unknown option or a missing value.
    void parseArguments();
    // Banner, an empty line and the option list, on standard error.
    static void printUsage();

    Operation operation = None;
    QStringList positional;
    bool verbose = false;
    bool showVersion = false;
    bool overwrite = false;
    bool readOnly = false;
    bool dereferenceSymbolicLinks = true;
    bool addDate = true;
    int formatVersion = -1;
    // -1 unset, 0 zlib, 1 bzip2.
    int compression = -1;
    int compressionLevel = -1;
    QStringList excludePaths;
    QStringList attributeDefinitions;
    SubPackageList subPackages;
    QString baseType;
    QString subType;
    bool modifySubPackageDescriptions = true;

private:
    void addArchitectures(EndianMode mode);
};
