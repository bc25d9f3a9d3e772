#include "LazyDwarfFile.h"

#include "DwarfFile.h"

#include <utility>

LazyDwarfFile::LazyDwarfFile() = default;

LazyDwarfFile::~LazyDwarfFile() = default;

DwarfFile *LazyDwarfFile::get() const
{
    if (pendingRead && file) {
        const std::function<void(DwarfFile &)> read = std::exchange(pendingRead, nullptr);
        read(*file);
    }
    return file.get();
}

void LazyDwarfFile::reset(DwarfFile *model)
{
    pendingRead = nullptr;
    file.reset(model);
}

void LazyDwarfFile::readOnFirstUse(std::function<void(DwarfFile &)> read)
{
    pendingRead = std::move(read);
}
