#pragma once
// The file types of target documents beside the load files: memory maps, and STAPL scripts,
// which run.
#include "FileType.h"

#include <functional>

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
