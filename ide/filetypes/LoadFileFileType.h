#pragma once
// A file that a target can load (binary, hex or S-record), kept with the load-file type name that
// opens it.
#include <settings/FileType.h>

class LoadFileFileType : public FileType
{
public:
    LoadFileFileType(FileTypeHandler *handler, int binary, const QString &description, const QString &typeName)
        : FileType(description, binary != 0, 14, 4, 0, handler, nullptr, 0, QString()), loadFileTypeName(typeName)
    {
    }

    const QString &loadFileType() const { return loadFileTypeName; }

private:
    QString loadFileTypeName;
};
