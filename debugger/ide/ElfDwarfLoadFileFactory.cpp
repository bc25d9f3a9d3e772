#include "ElfDwarfLoadFileFactory.h"

#include "ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFileType.h"
#include "ElfDwarfFiles.h"
#include "ElfDwarfLoadFileFactoryHelpers.h"
#include "elf/ElfFile.h"

#include <cstring>

bool ElfDwarfFileType::recognises(const Path &path) const
{
    bool elf64 = false;
    return isElfFile(path, elf64);
}

ElfDwarfLoadFileFactory::ElfDwarfLoadFileFactory(ElfDwarfLoadFileFactoryHelpers *helpers, ElfDwarfFiles *files,
                                                 const char *patterns)
    : helpers(helpers), files(files), filter(patterns)
{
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
    const uint64_t offset = helpers ? helpers->loadOffset() : 0;
    // A download needs the images only; the debugger's own open of the same file reads the DWARF
    // through the cache when a session asks for it, so a plain load never pays for it.
    return files->open(path, false, offset, helpers && helpers->ignoreAddressRanges(),
                       helpers && helpers->ignoreCallFrames(), helpers && helpers->loadSections(),
                       helpers ? helpers->loadOffsetLimit(path, offset) : 0);
}

void ElfDwarfLoadFileFactory::release(LoadFileInterface *file)
{
    if (auto *elf = dynamic_cast<ElfDwarfFile *>(file))
        files->release(elf);
    else
        LoadFileFactory::release(file);
}

ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, StandardProjectSystem *projectSystem, ElfDwarfFiles *files)
    : CorvelProjectTargetInterfaceHelperFunctions(messageLog, log, projectSystem), files(files)
{
}

ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::~ElfDwarfCorvelProjectTargetInterfaceHelperFunctions()
{
    // A target still holding a loader file no longer reaches the cache through this object.
    for (const auto &[elf, cached] : loaderFiles)
        files->release(cached);
}

LoadFileInterface *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::openElfFile(const Path &path,
                                                                                    uint64_t loadOffset,
                                                                                    uint64_t relocationLimit)
{
    return files->open(path, false, loadOffset, false, false, true, relocationLimit);
}

void ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::releaseLoadFile(LoadFileInterface *file)
{
    if (auto *elf = dynamic_cast<ElfDwarfFile *>(file))
        files->release(elf);
}

ElfFile *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::loadLoaderFile(const QString &path, uint64_t loadOffset)
{
    ElfDwarfFile *cached = files->open(Path(path), false, loadOffset, false, false, true, 0);
    if (!cached)
        return nullptr;
    if (!cached->elf || !cached->elf->isArm()) {
        files->release(cached);
        return nullptr;
    }
    loaderFiles.emplace(cached->elf.get(), cached);
    return cached->elf.get();
}

void ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::releaseLoaderFile(ElfFile *file)
{
    const auto found = loaderFiles.find(file);
    if (found == loaderFiles.end())
        return;
    ElfDwarfFile *cached = found->second;
    loaderFiles.erase(found);
    files->release(cached);
}
