#pragma once
// Turns a GNU ld script of an imported project into a linker configuration file in the ICF
// placement language beside it (regions, symbols, placements, kept sections) and points the
// project's linker properties at it. A heuristic, single-pass reader of the statement shapes that
// microcontroller projects ship; what it does not recognise it drops without a word.
#include <ImportPluginExports.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class ProjectElement;

// Empty on success, else the reason; not re-entrant (the token list is the plug-in's own).
QUENMARK_IMPORT_EXPORT QString generateICF(ImportProjectHelperFunctions *callbacks, bool stm32Style,
                                           ProjectElement *project, const QString &configuration,
                                           const QString &projectDirectory, const QString &script,
                                           const QString &unused);
// The fixed blocks written after the regions and symbols, and, for the other convention, after those.
QUENMARK_IMPORT_EXPORT const char *icfpre;
QUENMARK_IMPORT_EXPORT const char *icfkds;

class LinkerScriptConverter
{
public:
    LinkerScriptConverter(ImportProjectHelperFunctions *callbacks, bool stm32Style);

    // Splits the script into the plug-in's token list and rewinds it.
    static void tokenise(const QString &text);
    // The same for the script's file, up to a NUL byte; false when it does not read.
    static bool tokeniseFile(const QString &path);
    // Reads the token list, returning the configuration file's text.
    QByteArray convert();
    // The MEMORY regions of the tokenised script as memory segments, "name RX|RWX 0xorigin 0xlength"
    // joined with ";".
    QString memorySegments();
    // The project's properties for the converted script, written as `icfFile`.
    void setProperties(ProjectElement *project, const QString &configuration, const QString &icfFile);

private:
    void advance();
    void readMemoryBlocks();
    void collectRegions();
    void readMemory();
    void readSections();
    void readSection(const QString &name);
    void readAssignment(const QString &name);
    void writeTrailer();
    QString placementContents(const QString &section) const;

    ImportProjectHelperFunctions *callbacks;
    bool stm32Style;
    QString token;
    QByteArray out;
    QStringList regionNames;
    QMap<QString, quint32> origins;
    QMap<QString, quint32> lengths;
    struct Placement
    {
        QString section;
        // A region name or an address.
        QString target;
    };
    QList<Placement> placements;
    QStringList keeps;
    bool keepMark = false;
    quint32 stackSize = 0;
    quint32 heapSize = 0;
    QString segments;
    QString simulatorMemory;
};
