#pragma once
// A solution file: loading it opens the solution.
#include "BuiltinTypeIcon.h"
#include <settings/FileType.h>
#include <base/core/ProductInformation.h>

class ProjectFileType : public FileType
{
public:
    explicit ProjectFileType(FileTypeHandler *handler)
        : FileType(QString::fromLatin1(corvelName()) + QStringLiteral(" Project File"), false, 8, 8, 1, handler, builtinTypeIcon("FileTypeProject"), 0, QString())
    {
    }
};
