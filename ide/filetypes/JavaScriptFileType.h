#pragma once
// A JavaScript file: running it hands its text to the main window's script engine.
#include <settings/FileType.h>

class JavaScriptFileType : public FileType
{
public:
    explicit JavaScriptFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("JavaScript File"), false, 20, 4, 1, handler, nullptr, 0, QString())
    {
    }

    // Null, after saying so, when the file cannot be read.
    void *run(const Path &path, XMLElement *element) override;
};
