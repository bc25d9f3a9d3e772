#pragma once
// The contents of the read-only view a load file opens into: the disassembly of each of its
// sections, with the line model that ties lines to addresses. The view widget comes with the
// widget toolkit.
#include "DisassemblyLineMap.h"

#include <QString>
#include <functional>

class LoadFileFactory;
class ProjectElement;
class SectionDisassembler;
class StandardProjectSystem;
class XMLElement;

class LoadFileDisassemblyCodeEdit
{
public:
    struct Sources
    {
        LoadFileFactory *factory;
        SectionDisassembler *disassembler;
        StandardProjectSystem *projectSystem;  // may be null
        ProjectElement *project;               // may be null
        // Shows a message box: title and text.
        std::function<void(const QString &, const QString &)> message;
    };

    // `openArgument` is the element the open action was given; it is kept, not used.
    LoadFileDisassemblyCodeEdit(const QString &path, const QString &loadFileType, XMLElement *openArgument,
                                const QString &configuration, Sources sources);

    // Fills the text and line model; false, with the view empty, after a failure.
    bool load(bool reportErrors);
    const QString &text() const { return shown; }
    const DisassemblyLineMap &lineMap() const { return lines; }
    const QString &path() const { return file; }
    XMLElement *openArgument() const { return argument; }

private:
    QString file;
    QString loadFileType;
    XMLElement *argument;
    QString configuration;
    Sources sources;
    QString shown;
    DisassemblyLineMap lines;
};
