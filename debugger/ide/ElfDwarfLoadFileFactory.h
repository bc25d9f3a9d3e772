#pragma once
// The load-file factory of the ELF window: ELF files, whatever their extension, open through the
// window's program-file cache with the project's loading parameters; other types as the base does.
#include "base/loadfile/LoadFileFactory.h"

#include <QByteArray>

class ElfDwarfFiles;
class ElfDwarfLoadFileFactoryHelpers;

class ElfDwarfLoadFileFactory : public LoadFileFactory
{
public:
    ElfDwarfLoadFileFactory(ElfDwarfLoadFileFactoryHelpers *helpers, ElfDwarfFiles *files, const char *patterns);

    const char *typeFromFileName(const char *fileName) override;
    LoadFileInterface *create(const char *fileName, const char *typeName) override;
    // An ELF load file gives its use back to the cache; any other is deleted.
    void release(LoadFileInterface *file) override;

    ElfDwarfLoadFileFactoryHelpers *helpers;
    ElfDwarfFiles *files;

private:
    // The filter text of the type table row, which keeps a pointer to it.
    QByteArray filter;
};
