#pragma once
// The importer object of a project-import plug-in: it reads one foreign project description and
// builds the solution through the host's helper object. Every plug-in compiles this base in; the
// host sees only the virtual operations. New virtual operations go at the end.
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ImportProjectHelperFunctions;
class ProjectElement;

class ImportProject
{
public:
    // What a project file states of its part; empty texts where it states nothing.
    struct TargetCore
    {
        QString core;
        QString fpu;
        QString floatAbi;
    };
    // A memory range that a project file names.
    struct MemoryRegion
    {
        QString name;
        bool writable;
        quint64 start;
        quint64 size;
    };
    // The main stack and heap a project file sets for its program, in bytes; -1 where it sets none.
    struct RuntimeMemory
    {
        qint64 stack = -1;
        qint64 heap = -1;
    };

    // The helper object is the host's, valid for the importer's whole life.
    explicit ImportProject(ImportProjectHelperFunctions *callbacks) : callbacks(callbacks) {}
    ImportProject(const ImportProject &) = delete;
    ImportProject &operator=(const ImportProject &) = delete;
    virtual ~ImportProject() = default;

    // Imports the file and returns the path of the solution it saved and closed; empty with the
    // reason in `error`, or with `error` empty when the user cancelled in a host dialog.
    virtual QString importProject(const QString &fileName, QString &error) = 0;

    // The first direct child element of that tag (case-sensitive); null when none.
    QDomElement findChildElement(const QDomNode &node, const QString &tagName);
    // The by-tag lookup along the path; null as soon as one step finds nothing, the node itself
    // (as an element) for an empty path.
    QDomElement findChildElement(const QDomNode &node, const QStringList &path);
    QList<QDomElement> findChildElements(const QDomNode &node, const QString &tagName);
    // The text of the child element, when its first child is a text node; "" otherwise.
    QString getField(const QDomElement &element, const QString &tagName);
    // Forward slashes, one trailing separator dropped.
    QString fixPath(QString path);
    // "" on success; otherwise "Cannot open <path> for reading", or the path, the parser's message
    // and its line and column.
    QString loadXML(const QString &fileName, QDomDocument &document);
    // The first configuration of the element's solution that inherits from both; "" when none.
    QString getExternalConfiguration(ProjectElement *element, const QString &first, const QString &second);

    // The suite's name of a core as the formats write it ("cortex-m0plus", "Cortex-M4",
    // "ARMV8MML"); empty for a core it does not know.
    static QString coreName(const QString &text);
    // The suite's name of a Cortex-M FPU ("fpv4-sp-d16", "fpv5spd16"); empty for none or unknown.
    static QString fpuName(const QString &text);
    // A description file's text, read as Latin-1 (linker scripts, start-up files, linker
    // configurations); empty for one that does not read or that is far larger than such files are.
    static QString smallTextFile(const QString &path);
    // A size as linker scripts and assemblers write it: C notation (a leading 0 is octal) with an
    // optional "K" or "M" after it; -1 for anything else.
    static qint64 sizeValue(const QString &text);
    // The stack and heap sizes of a GNU ld script's top-level assignments, under the names the
    // microcontroller families' scripts give them ("_Min_Stack_Size", "STACK_SIZE", "__STACK_SIZE",
    // ...), the value a number or "DEFINED(name) ? name : number"; `defined` holds symbols the link
    // defines beside the script ("--defsym" options).
    static RuntimeMemory linkerScriptRuntimeMemory(const QString &path, QMap<QString, qint64> defined = {});
    // The "--defsym" definitions of numbers in linker options, written "--defsym=name=value" or
    // "--defsym,name=value" (as "-Wl," passes it).
    static QMap<QString, qint64> linkerSymbolDefinitions(const QString &options);

protected:
    // Saves and closes the solution; the path of its file.
    QString saveAndCloseSolution(ProjectElement *solution);
    // Adds the file to the folder; one that is not on disk is still added, and named in a message.
    ProjectElement *addProjectFile(ProjectElement *folder, const QString &name);
    // The device goes to the project's "Target" group where a package knows it, and its name to the
    // project in any case; the core, FPU and float ABI follow what the file states. One message
    // when no installed package knows the device.
    void settleTarget(ProjectElement *project, const QString &configuration, const QString &device,
                      const TargetCore &target);
    // The regions become the program's memory segments, in place of the template's memory map:
    // the flash region (named so, else the lowest read-only one) is "FLASH" and the RAM region
    // (named so, else the largest writable one) "RAM", the names the templates' placements use.
    // Nothing is set when either is missing.
    void setMemoryRegions(ProjectElement *project, const QList<MemoryRegion> &regions);
    // The sizes the file sets become the program's main stack and heap in the configuration; the
    // template's stay where it sets none.
    void setRuntimeMemory(ProjectElement *project, const QString &configuration, const RuntimeMemory &sizes);
    // The library the file links its program with: "Small" for a size-optimised C library (newlib's
    // nano build, a compiler's micro library), which the suite builds over newlib's nano build.
    void setSmallLibrary(ProjectElement *project, const QString &configuration);
    // Where the values of the file's configuration of that name go: "Debug" and "Release" (and the
    // common one) keep their names, and the first of any other name takes the common one. A later
    // one would replace those values, so it gives "" and is named in a message.
    QString importedConfiguration(const QString &file, const QString &name, QString &commonTakenBy);

    ImportProjectHelperFunctions *callbacks;

private:
    // The devices already said to be unknown in this import.
    QStringList unknownDevices;
};
