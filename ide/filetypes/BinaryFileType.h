#pragma once
// A file shown byte by byte in the binary editor.
#include <settings/FileType.h>

class BinaryFileType : public FileType
{
public:
    explicit BinaryFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("Binary File"), true, 5, 1, 0, handler, nullptr, 0, QString())
    {
    }
};
