/*
 * Adds no behaviour to FileType: the constructor only supplies fixed arguments, including the
 * catalogue icon "FileTypeInclude".
 */
#pragma once
// An assembly include file.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>

class IncFileType : public FileType
{
public:
    explicit IncFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("Assembly include file"), false, 4, 4, 1, handler, builtinTypeIcon("FileTypeInclude"), 3, QString())
    {
    }
};
