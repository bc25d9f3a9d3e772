#pragma once
// A package: viewing it installs it.
#include <settings/FileType.h>

class PackageFileType : public FileType
{
public:
    explicit PackageFileType(FileTypeHandler *handler)
        : FileType(QStringLiteral("Package file"), false, 1, 1, 1, handler, nullptr, 0, QString())
    {
    }
};
