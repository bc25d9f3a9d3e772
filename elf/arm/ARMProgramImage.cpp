/*
 * Answers questions about an ARM image by scanning the program headers and sections of an already
 * parsed ELF file. The architecture query goes through the attributes section lookup, which checks
 * the section's opening bytes before they are decoded. The entry and vector table queries share
 * one test, whether an address falls inside an executable PT_LOAD segment. Nothing is cached, so
 * each call scans again.
 */
#include "ARMProgramImage.h"

#include "ARMAttributes.h"
#include "elf/ElfFile.h"
#include "elf/ElfProgram.h"
#include "elf/ElfSection.h"

#include <QtGlobal>

namespace {

bool inLoadedCode(const ElfFile &elf, uint64_t address)
{
    // The lower bound is tested first, so the subtraction cannot wrap, and no end address is
    // formed that could overflow.
    for (const auto &program : elf.programs)
        if (program->p_type == PT_LOAD && (program->p_flags & PF_X) && address >= program->p_vaddr &&
            address - program->p_vaddr < program->p_memsz)
            return true;
    return false;
}

// Whether the loaded bytes at the offset into the segment begin a vector table.
bool vectorTableAt(const ElfFile &elf, const ElfProgram &program, uint64_t offset)
{
    if (!program.data || offset > program.p_filesz || program.p_filesz - offset < 8)
        return false;
    const uint8_t *words = program.data + offset;
    const uint32_t stack = Endian::unpackUINT32(words, 0, elf.byteOrder());
    const uint32_t reset = Endian::unpackUINT32(words, 4, elf.byteOrder());
    // Stack 0x20005000 with reset 0x08000141 passes if 0x08000140 is in loaded code.
    return (stack & 3) == 0 && (reset & 1) && inLoadedCode(elf, reset & ~1u);
}

} // namespace

const ElfSection *armAttributesSection(const ElfFile &elf)
{
    const ElfSection *section = elf.findSection(QStringLiteral(".ARM.attributes"));
    // Eleven bytes are a version byte, a four-byte length and "aeabi" with its NUL, which the
    // six-byte comparison includes.
    if (!section || !section->data || section->sh_size < 11 || section->data[0] != 'A' ||
        qstrncmp(reinterpret_cast<const char *>(section->data) + 5, "aeabi", 6) != 0)
        return nullptr;
    return section;
}

ARMArchitecture armProgramArchitecture(const ElfFile &elf)
{
    const ElfSection *section = armAttributesSection(elf);
    return section ? armAttributesArchitecture(section->data, section->sh_size, elf.byteOrder()) : unknownArchitecture;
}

bool armProgramHasEntryCode(const ElfFile &elf)
{
    // A Thumb entry address carries its state in bit 0.
    return inLoadedCode(elf, elf.e_entry & ~uint64_t(1));
}

bool armProgramVectorTable(const ElfFile &elf, uint64_t &address)
{
    bool found = false;
    const auto consider = [&](const ElfProgram &program, uint64_t offset) {
        // Tables are ranked by physical address, while the reset vector is checked against virtual
        // ones.
        const uint64_t at = program.p_paddr + offset;
        if ((!found || at < address) && vectorTableAt(elf, program, offset)) {
            address = at;
            found = true;
        }
    };
    for (const auto &program : elf.programs) {
        if (program->p_type != PT_LOAD)
            continue;
        consider(*program, 0);
        // A table need not open its segment: a second-stage boot loader may come first.
        for (const auto &section : elf.sections)
            if (section->sh_type == SHT_PROGBITS && (section->sh_flags & SHF_ALLOC) &&
                section->sh_offset > program->p_offset && section->sh_offset - program->p_offset < program->p_filesz)
                consider(*program, section->sh_offset - program->p_offset);
    }
    return found;
}
