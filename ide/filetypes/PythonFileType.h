/*
 * Adds no behaviour to FileType: the constructor only supplies fixed arguments, including the
 * catalogue icon "FileTypePython".
 */
#pragma once
// A Python source file.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>

class PythonFileType : public FileType
{
public:
    explicit PythonFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("Python source file"), false, 4, 4, 1, handler, builtinTypeIcon("FileTypePython"), 0, QString())
    {
    }
};
