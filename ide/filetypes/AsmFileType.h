/*
 * Adds no behaviour to FileType: the constructor only supplies fixed arguments, among them the
 * catalogue icon "FileTypeAssembly".
 */
#pragma once
// An assembly source file.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>

class AsmFileType : public FileType
{
public:
    explicit AsmFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("Assembly source file"), false, 4, 4, 1, handler, builtinTypeIcon("FileTypeAssembly"), 3, QStringLiteral("Assembly"))
    {
    }
};
