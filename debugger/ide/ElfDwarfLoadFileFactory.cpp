/*
 * Puts ELF handling in front of the general load-file factory. A file is typed by its content
 * first and by the base class otherwise, and create and release each pick the cache or the base in
 * the same way, so a file returns to where it came from.
 */
#include "ElfDwarfLoadFileFactory.h"

#include "ElfDwarfFile.h"
#include "ElfDwarfFileType.h"
#include "ElfDwarfFiles.h"
#include "ElfDwarfLoadFileFactoryHelpers.h"

#include <cstring>

bool ElfDwarfFileType::matchesContent(const Path &path) const
{
    bool elf64 = false;
    return isElfFile(path, elf64);
}

ElfDwarfLoadFileFactory::ElfDwarfLoadFileFactory(ElfDwarfLoadFileFactoryHelpers *helpers, ElfDwarfFiles *files,
                                                 const char *patterns)
    : helpers(helpers), files(files), filter(patterns)
{
    // The row points into filter, which must therefore stay unchanged while the type table is in
    // use.
    types.insert(types.begin(), LoadFileTypeInfo{"elf", filter.constData(), "Elf"});
}

const char *ElfDwarfLoadFileFactory::typeFromFileName(const char *fileName)
{
    bool elf64 = false;
    if (fileName && isElfFile(Path(fileName), elf64))
        return "elf";
    return LoadFileFactory::typeFromFileName(fileName);
}

LoadFileInterface *ElfDwarfLoadFileFactory::create(const char *fileName, const char *typeName)
{
    if (!typeName || std::strcmp(typeName, "elf") != 0)
        return LoadFileFactory::create(fileName, typeName);
    if (!fileName)
        return nullptr;
    const Path path(fileName);
    // Without helpers the offset and limit are 0 and the three options are off.
    const uint64_t offset = helpers ? helpers->loadOffset() : 0;
    return files->open(path, true, offset, helpers && helpers->ignoreAddressRanges(),
                       helpers && helpers->ignoreCallFrames(), helpers && helpers->loadSections(),
                       helpers ? helpers->loadOffsetLimit(path, offset) : 0);
}

void ElfDwarfLoadFileFactory::release(LoadFileInterface *file)
{
    // Decided by the object's class, so no type name is needed; null goes to the base.
    if (auto *elf = dynamic_cast<ElfDwarfFile *>(file))
        files->release(elf);
    else
        LoadFileFactory::release(file);
}
