#include "FlashLoaderImage.h"

#include "base/core/HException.h"
#include "elf/ElfFile.h"
#include "target/memory/TargetMemoryInterface.h"

#include <vector>

template <class Visit> void FlashLoaderImage::forEachPart(const ElfFile &file, Visit visit)
{
    // Uninitialised data gets zeros, as the algorithm's start-up would have given it.
    std::vector<unsigned char> bytes;
    auto part = [&](uint64_t address, const uint8_t *data, uint64_t fileSize, uint64_t memorySize) {
        bytes.assign(memorySize, 0);
        for (uint64_t i = 0; data && i < fileSize && i < memorySize; ++i)
            bytes[i] = data[i];
        if (memorySize)
            visit(uint32_t(address), uint32_t(memorySize), bytes.data());
    };
    if (file.loadOffset != 0) {
        for (uint32_t i = 0; i < file.sectionCount(); ++i) {
            const ElfSection *section = file.section(i);
            if (!(section->sh_flags & SHF_ALLOC) || section->sh_size == 0)
                continue;
            uint64_t address = section->sh_addr;
            if (file.relocationLimit == 0 || address < file.relocationLimit)
                address += file.loadOffset;
            part(address, section->sh_type == SHT_NOBITS ? nullptr : section->data, section->sh_size,
                 section->sh_size);
        }
        return;
    }
    for (const auto &program : file.programs)
        if (program->p_type == PT_LOAD)
            part(program->p_paddr, program->data, program->p_filesz, program->p_memsz);
}

std::vector<FlashLoaderImage::Part> FlashLoaderImage::parts(const ElfFile &file)
{
    std::vector<Part> found;
    forEachPart(file, [&](uint32_t address, uint32_t size, const unsigned char *) { found.push_back({address, size}); });
    return found;
}

void FlashLoaderImage::download(const ElfFile &file, TargetMemoryInterface &memory)
{
    forEachPart(file, [&](uint32_t address, uint32_t size, const unsigned char *data) {
        memory.writeBytes(address, size, data);
    });
    forEachPart(file, [&](uint32_t address, uint32_t size, const unsigned char *data) {
        if (!memory.verify(address, size, data))
            throw HException("Loader verify failed");
    });
}
