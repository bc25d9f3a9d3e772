#pragma once
// The read-only editor a load file opens into: the disassembly of each of its sections, one after
// the other, with the line map that ties the lines to addresses.
#include <disassembly/FileDisassemblyCodeEdit.h>

#include <functional>

class LoadFileFactory;
class ProjectElement;
class SectionDisassembler;
class StandardProjectSystem;
class XMLElement;

class LoadFileDisassemblyCodeEdit : public FileDisassemblyCodeEdit
{
    Q_OBJECT

public:
    // What the view reads with: the main window's load-file factory and section disassembler, and
    // the project whose load address places a binary image.
    struct Sources
    {
        LoadFileFactory *factory;
        SectionDisassembler *disassembler;    // may be null: nothing is listed
        StandardProjectSystem *projectSystem; // may be null
        ProjectElement *project;              // may be null
        // Shows a message box: title and text.
        std::function<void(const QString &, const QString &)> message;
    };

    // `openArgument` is the element the open action was given; it is kept, not used.
    LoadFileDisassemblyCodeEdit(const QString &path, const QString &loadFileType, XMLElement *openArgument,
                                const QString &configuration, Sources sources, QWidget *parent = nullptr);

    // Fills the listing and its line map; false, with the view empty, after a failure, which is
    // shown when asked.
    bool load(bool reportErrors);
    using FileDisassemblyCodeEdit::load;
    bool generateListing() override { return load(true); }

    const QString &loadFileType() const { return format; }
    XMLElement *openArgument() const { return argument; }

private:
    QString format;
    XMLElement *argument;
    QString buildConfiguration;
    Sources sources;
};
