/*
 * Adds no behaviour to FileType: the constructor only supplies fixed arguments, including the
 * catalogue icon "FileTypeCpp".
 */
#pragma once
// A C++ source file.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>

class CppFileType : public FileType
{
public:
    explicit CppFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("C++ source file"), false, 4, 4, 1, handler, builtinTypeIcon("FileTypeCpp"), 2, QStringLiteral("C++"))
    {
    }
};
