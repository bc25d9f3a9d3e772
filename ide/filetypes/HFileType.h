#pragma once
// A C or C++ header, which is also what a file without a suffix is taken for.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>

class HFileType : public FileType
{
public:
    explicit HFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("C include file"), false, 4, 4, 1, handler, builtinTypeIcon("FileTypeHeader"), 1, QStringLiteral("Header"))
    {
    }
};
