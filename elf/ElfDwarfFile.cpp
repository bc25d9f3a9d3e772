#include "ElfDwarfFile.h"

#include "DwarfFile.h"
#include "ElfFile.h"
#include "StackComputer.h"
#include "base/core/HException.h"
#include "base/loadfile/StandardLoadFileSection.h"

#include <QFile>
#include <algorithm>

namespace {

enum : uint32_t { R_ARM_ABS32 = 2, R_ARM_TARGET1 = 38, R_ARM_MOVW_ABS_NC = 43, R_ARM_THM_MOVW_ABS_NC = 47 };

struct ProgramCopy
{
    uint64_t vaddr;
    uint64_t paddr;
    std::vector<uint8_t> bytes;
};

uint32_t armImmediate(uint32_t instruction) { return ((instruction >> 4) & 0xF000) | (instruction & 0xFFF); }

uint32_t withArmImmediate(uint32_t instruction, uint32_t value)
{
    return (instruction & 0xFFF0F000) | ((value & 0xF000) << 4) | (value & 0xFFF);
}

uint32_t thumbImmediate(uint16_t first, uint16_t second)
{
    return ((first & 0xF) << 12) | ((first & 0x400) << 1) | ((second & 0x7000) >> 4) | (second & 0xFF);
}

void setThumbImmediate(uint16_t &first, uint16_t &second, uint32_t value)
{
    first = uint16_t((first & 0xFBF0) | ((value >> 12) & 0xF) | ((value >> 1) & 0x400));
    second = uint16_t((second & 0x8F00) | ((value << 4) & 0x7000) | (value & 0xFF));
}

} // namespace

ElfDwarfFile::ElfDwarfFile(const Path &path) : ElfStackData(nullptr), path(path)
{
}

ElfDwarfFile::~ElfDwarfFile()
{
    dwarf.reset();
    elf.reset();
    delete stackComputer;
    delete callSiteFinder;
}

ElfFile *ElfDwarfFile::createElfFile(uint64_t loadOffset, uint64_t relocationLimit)
{
    return new ElfFile(true, loadOffset, relocationLimit);
}

DwarfFile *ElfDwarfFile::createDwarfFile(bool bigEndian, bool elf32)
{
    return new DwarfFile(bigEndian ? Endian::BigEndian : Endian::LittleEndian, elf32);
}

void ElfDwarfFile::open(bool withDwarf, uint64_t loadOffset, bool skipAddressRanges, bool skipCallFrames,
                        bool sectionsNotPrograms, uint64_t relocationLimit)
{
    elf.reset(createElfFile(loadOffset, relocationLimit));
    ElfStackData::elf = elf.get();
    elf->load(path);
    dwarf.reset(createDwarfFile(elf->isBigEndian(), !elf->is64()));
    if (withDwarf)
        loadDwarf(skipAddressRanges, skipCallFrames);
    loadSections = sectionsNotPrograms;
}

void ElfDwarfFile::loadDwarf(bool skipAddressRanges, bool skipCallFrames)
{
    // The read takes the load offset the file has now, as a read now would.
    ElfFile *image = elf.get();
    const uint32_t offset = uint32_t(image->loadOffset);
    const bool executable = image->e_type == ET_EXEC;
    dwarf.readOnFirstUse([image, offset, skipAddressRanges, skipCallFrames, executable](DwarfFile &model) {
        model.load(image, offset, skipAddressRanges, skipCallFrames, executable);
    });
}

uint64_t ElfDwarfFile::loadOffsetFor(uint64_t address) const
{
    if (elf->relocationLimit != 0 && address >= elf->relocationLimit)
        return 0;
    return elf->loadOffset;
}

uint64_t ElfDwarfFile::entryPoint() const
{
    return displaced(elf->e_entry);
}

void ElfDwarfFile::describe(QStringList &lines) const
{
    elf->headerLines(lines);
}

bool ElfDwarfFile::readSections()
{
    if (loadSections)
        readElfSections();
    else if (elf->loadOffset != 0)
        readRelocatedPrograms();
    else
        readProgramSections();
    return true;
}

void ElfDwarfFile::readProgramSections()
{
    for (const auto &p : elf->programs) {
        if (p->p_type != PT_LOAD || p->p_filesz == 0)
            continue;
        QByteArray name;
        for (uint32_t i = 0; i < elf->sectionCount(); ++i) {
            const ElfSection *s = elf->section(i);
            if ((s->sh_flags & SHF_ALLOC) && s->sh_addr == p->p_paddr && s->sh_size == p->p_filesz) {
                name = s->name().toLocal8Bit();
                break;
            }
        }
        sectionList.add(new StandardLoadFileSection(name.constData(), p->p_paddr, uint32_t(p->p_filesz), p->data));
    }
}

void ElfDwarfFile::readElfSections()
{
    for (uint32_t i = 0; i < elf->sectionCount(); ++i) {
        const ElfSection *s = elf->section(i);
        if (!(s->sh_flags & SHF_ALLOC) || s->sh_size == 0 || s->sh_type == SHT_NOBITS || !s->data)
            continue;
        uint64_t address = s->sh_addr;
        if (const ElfProgram *p = elf->findProgramByOffset(s->sh_offset))
            address += p->p_paddr - p->p_vaddr;
        sectionList.add(new StandardLoadFileSection(s->name().toLocal8Bit().constData(), displaced(address),
                                                    uint32_t(s->sh_size), s->data));
    }
}

void ElfDwarfFile::readRelocatedPrograms()
{
    std::vector<ProgramCopy> copies;
    for (const auto &p : elf->programs)
        if (p->p_type == PT_LOAD && p->p_filesz != 0)
            copies.push_back({p->p_vaddr, p->p_paddr, std::vector<uint8_t>(p->data, p->data + p->p_filesz)});
    const Endian::EndianType order = elf->byteOrder();
    // Addresses stay 32-bit on the targets these relocations serve.
    auto move = [&](uint32_t value) { return uint32_t(displaced(value)); };
    for (uint32_t i = 0; i < elf->sectionCount(); ++i) {
        const ElfSection *rel = elf->section(i);
        if (rel->sh_type != SHT_REL || !rel->data)
            continue;
        const ElfSection *target = elf->section(rel->sh_info);
        if (!target || !(target->sh_flags & SHF_ALLOC))
            continue;
        for (uint64_t n = 0; n < rel->sh_size / 8; ++n) {
            const uint32_t offset = Endian::unpackUINT32(rel->data, int(n * 8), order);
            const uint32_t info = Endian::unpackUINT32(rel->data, int(n * 8 + 4), order);
            auto copy = std::find_if(copies.begin(), copies.end(), [&](const ProgramCopy &c) {
                return offset >= c.vaddr && offset - c.vaddr < c.bytes.size();
            });
            if (copy == copies.end())
                continue;
            const uint64_t pos = offset - copy->vaddr;
            uint8_t *at = copy->bytes.data() + pos;
            const uint64_t room = copy->bytes.size() - pos;
            switch (info & 0xFF) {
            case R_ARM_ABS32:
            case R_ARM_TARGET1:
                if (room >= 4)
                    Endian::packUINT32(at, 0, move(Endian::unpackUINT32(at, 0, order)), order);
                break;
            case R_ARM_MOVW_ABS_NC:
                if (room >= 8) {
                    const uint32_t movw = Endian::unpackUINT32(at, 0, order), movt = Endian::unpackUINT32(at, 4, order);
                    const uint32_t value = move((armImmediate(movt) << 16) | armImmediate(movw));
                    Endian::packUINT32(at, 0, withArmImmediate(movw, value & 0xFFFF), order);
                    Endian::packUINT32(at, 4, withArmImmediate(movt, value >> 16), order);
                }
                break;
            case R_ARM_THM_MOVW_ABS_NC:
                if (room >= 8) {
                    uint16_t h[4];
                    for (int k = 0; k < 4; ++k)
                        h[k] = Endian::unpackUINT16(at, 2 * k, order);
                    const uint32_t value = move((thumbImmediate(h[2], h[3]) << 16) | thumbImmediate(h[0], h[1]));
                    setThumbImmediate(h[0], h[1], value & 0xFFFF);
                    setThumbImmediate(h[2], h[3], value >> 16);
                    for (int k = 0; k < 4; ++k)
                        Endian::packUINT16(at, 2 * k, h[k], order);
                }
                break;
            default:
                break;
            }
        }
    }
    for (ProgramCopy &c : copies) {
        relocatedImages.push_back(std::move(c.bytes));
        const std::vector<uint8_t> &bytes = relocatedImages.back();
        sectionList.add(new StandardLoadFileSection("", displaced(c.paddr), uint32_t(bytes.size()), bytes.data()));
    }
}

uint64_t ElfDwarfFile::readValue(uint64_t address, uint32_t length) const
{
    const uint8_t *bytes = elf->peekBytes(address, length, true, nullptr, 0, true);
    if (!bytes)
        return ~uint64_t(0);
    return Endian::unpackNumber(bytes, 0, int(length), elf->byteOrder());
}

int32_t ElfDwarfFile::readByte(uint64_t address) const
{
    const uint64_t value = readValue(address, 1);
    return value == ~uint64_t(0) ? -1 : int32_t(value);
}

int32_t ElfDwarfFile::readHalfword(uint64_t address) const
{
    const uint64_t value = readValue(address, 2);
    return value == ~uint64_t(0) ? -1 : int32_t(value);
}

uint32_t ElfDwarfFile::readWord(uint64_t address) const
{
    return uint32_t(readValue(address, 4));
}

uint32_t ElfDwarfFile::stackUsage(ElfSymbol *symbol, bool compute)
{
    if (const uint32_t *size = stackSizeAt(uint32_t(symbol->address())))
        return *size;
    if (!compute)
        return 0xFFFFFFFF;
    if (dwarf && dwarf->entryAtAddress(symbol->address())) {
        const int64_t frame = dwarf->frameTable.frameSize(symbol->address());
        if (frame != -1)
            return uint32_t(frame);
    }
    if (!stackComputer)
        return 0xFFFFFFFF;
    uint32_t size = uint32_t(symbol->st_size);
    if (size == 0)
        size = uint32_t(elf->distanceToNextSymbol(symbol));
    return stackComputer->computeStackUsage(symbol, size);
}

void ElfDwarfFile::callSitesInSymbol(const ElfSymbol *symbol, std::vector<CallSite> &output) const
{
    const uint64_t start = symbol->address();
    auto at = std::lower_bound(callSites.begin(), callSites.end(), start,
                               [](const CallSite &c, uint64_t a) { return c.address < a; });
    for (; at != callSites.end(); ++at) {
        const ElfSymbol *covering = elf->findSymbolByAddress(at->address, true, true);
        if (!covering || covering->address() != start)
            break;
        if (std::none_of(output.begin(), output.end(), [&](const CallSite &c) { return c.callee == at->callee; }))
            output.push_back(*at);
    }
}

bool isElfFile(const Path &path, bool &elf64)
{
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char magic[5];
    if (file.read(magic, 5) != 5 || magic[0] != 0x7F || magic[1] != 'E' || magic[2] != 'L' || magic[3] != 'F')
        return false;
    elf64 = magic[4] == 2;
    return true;
}
