/*
 * Adds no behaviour to FileType: the constructor only supplies fixed arguments, including the
 * catalogue icon "FileTypeC".
 */
#pragma once
// A C source file.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>

class CFileType : public FileType
{
public:
    explicit CFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("C source file"), false, 4, 4, 1, handler, builtinTypeIcon("FileTypeC"), 1, QStringLiteral("C"))
    {
    }
};
