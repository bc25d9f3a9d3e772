#pragma once
// The file types of target documents: load files, which open into their disassembly, memory
// maps and STAPL scripts, which run. The views they open go to the main window through its host interface.
#include "FileType.h"
#include "LoadFileDisassemblyCodeEdit.h"

#include <functional>
#include <memory>

class LoadFileViewHost
{
public:
    virtual ~LoadFileViewHost() = default;
    // The open view of a path, shown again; null when there is none.
    virtual void *showExistingView(const QString &path) = 0;
    // What a new view reads with: factory, disassembler, project and message box.
    virtual LoadFileDisassemblyCodeEdit::Sources viewSources() = 0;
    virtual QString currentConfiguration() = 0;
    // Takes the view and adds it under the file's name; returns it as the window holds it.
    virtual void *addView(std::unique_ptr<LoadFileDisassemblyCodeEdit> view, const QString &fileName) = 0;
};

class LoadFileFileType : public FileType
{
public:
    // `loadFileType` names the format for the load-file factory ("bin", "ihex", ...).
    LoadFileFileType(FileTypeHandler *handler, int actions, const QString &name, const QString &loadFileType,
                     LoadFileViewHost *host);
    // Shows the open view of the file, or opens a new disassembly view of it.
    void *open(const Path &path, XMLElement *element) override;
    const QString &loadFileType() const { return format; }

private:
    QString format;
    LoadFileViewHost *host;
};

class MemoryMapFileType : public FileType
{
public:
    MemoryMapFileType(FileTypeHandler *handler, int actions, const QString &name);
};

class STAPLScriptFileType : public FileType
{
public:
    // `message` shows a message box: title and text.
    STAPLScriptFileType(FileTypeHandler *handler, int actions, const QString &name,
                        std::function<void(const QString &, const QString &)> message);
    // Runs the script, up to its first zero byte, with the STAPL player; null (after the
    // "Can't open file" message) when the file cannot be read, else this type.
    void *run(const Path &path, XMLElement *element) override;

private:
    std::function<void(const QString &, const QString &)> message;
};
