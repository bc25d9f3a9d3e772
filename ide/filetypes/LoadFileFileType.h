#pragma once
// A file that a target can load (binary, hex or S-record), kept with the load-file type name that
// opens it; disassembling it lists its sections in a view of their own.
#include <settings/FileType.h>

class LoadFileFileType : public FileType
{
public:
    LoadFileFileType(FileTypeHandler *handler, int binary, const QString &description, const QString &typeName)
        : FileType(description, binary != 0, 14, 4, 0, handler, nullptr, 0, QString()), loadFileTypeName(typeName)
    {
    }

    // The load-file disassembly view of the window that registered the type; null without one.
    void *disassemble(const Path &path, XMLElement *element) override;

    const QString &loadFileType() const { return loadFileTypeName; }

private:
    QString loadFileTypeName;
};
