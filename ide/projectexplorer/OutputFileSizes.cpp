/*
 * Sorts the allocated sections of an ELF file into code, data and read-only data, summing in a
 * local record that is copied out only after a successful load.
 */
#include "OutputFileSizes.h"

#include <base/core/HException.h>
#include <elf/ElfFile.h>

bool readOutputFileSizes(const QString &file, ItemStatistics &sizes)
{
    ElfFile elf(false, 0, 0);
    try {
        elf.load(Path(file));
    } catch (const HException &) {
        return false;
    }
    ItemStatistics found;
    for (uint32_t index = 0; index < elf.sectionCount(); ++index) {
        const ElfSection *section = elf.section(index);
        if (!(section->sh_flags & SHF_ALLOC))
            continue;
        const auto size = uint32_t(section->sh_size);
        // The execute flag is tested first, so a section that is both executable and writable
        // counts as code.
        if (section->sh_flags & SHF_EXECINSTR)
            found.codeSize += size;
        else if (section->sh_flags & SHF_WRITE)
            found.dataSize += size;
        else
            found.readOnlySize += size;
    }
    found.state = ItemStatistics::Valid;
    sizes = found;
    return true;
}
