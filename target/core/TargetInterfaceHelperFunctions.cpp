#include "TargetInterfaceHelperFunctions.h"

#include "base/core/Path.h"
#include "elf/ElfFile.h"

#include <memory>

TargetInterfaceHelperFunctions::~TargetInterfaceHelperFunctions() = default;

void TargetInterfaceHelperFunctions::propertiesChanged() {}

bool TargetInterfaceHelperFunctions::hostFlag()
{
    return false;
}

LoadFileInterface *TargetInterfaceHelperFunctions::openLoadFile(const QString &, const QString &)
{
    return nullptr;
}

void TargetInterfaceHelperFunctions::closeLoadFile(LoadFileInterface *) {}

bool TargetInterfaceHelperFunctions::readNoAccessBytes(uint64_t, uint32_t, uint8_t *) { return false; }
bool TargetInterfaceHelperFunctions::readNoAccessHalfWords(uint64_t, uint32_t, uint16_t *) { return false; }
bool TargetInterfaceHelperFunctions::readNoAccessWords(uint64_t, uint32_t, uint32_t *) { return false; }

std::vector<std::pair<uint32_t, uint32_t>> TargetInterfaceHelperFunctions::traceAddressRanges()
{
    return {};
}

// A host without a cache of its own reads the file afresh each time.
ElfFile *TargetInterfaceHelperFunctions::loadLoaderFile(const QString &path, uint64_t loadOffset)
{
    try {
        auto file = std::make_unique<ElfFile>(false, loadOffset, 0);
        file->load(Path(path));
        return file->isArm() ? file.release() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TargetInterfaceHelperFunctions::releaseLoaderFile(ElfFile *file)
{
    delete file;
}
