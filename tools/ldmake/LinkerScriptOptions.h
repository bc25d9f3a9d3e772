#pragma once
// The options of one ldmake run, read from its command line, and the memory map that a
// "-memory-map-segments" list stands for.
#include <QMap>
#include <QString>
#include <QStringList>

class MemoryMap;

// Settings that the section layout reads wherever it is.
struct LayoutSettings
{
    enum Target { Arm, RiscV };

    bool noCtors = false;
    bool noDtors = false;
    bool missingRuninIsError = true;
    bool verbose = false;
    Target target = Arm;
};

LayoutSettings &layoutSettings();

struct LinkerScriptOptions
{
    QString memoryMapFile;
    QString memoryMapSegments;
    QString memoryMapMacros;
    QString placementFile;
    QString placementMacros;
    // Ordered by name; both writers emit the symbols in this order.
    QMap<QString, QString> symbols;
    QString defaultFillPattern;
    bool checkSegmentOverflow = false;
    bool checkSectionOverflow = false;
    bool checkUnplacedSections = true;
    bool brannocSyntax = false;
    bool stackSizes = false;
    QStringList positional;
};

// Reads every word after the program name, which comes first; throws HException for an unknown option or a missing value.
LinkerScriptOptions parseLinkerScriptArguments(const QStringList &words, LayoutSettings &settings);
// Adds the "name=value" items of a ";" list, a backslash escaping the next character.
void addSymbolDefinitions(const QString &text, QMap<QString, QString> &symbols);
// The memory-map document of a segment list "NAME ACCESS START SIZE;...": the last definition of a
// name wins and the segments stand in the reverse of the list's order.
QString segmentListMemoryMapText(const QString &segments);
void printLinkerScriptUsage();
