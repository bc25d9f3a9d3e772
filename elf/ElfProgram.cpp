#include "ElfProgram.h"

#include "ElfFieldCodec.h"
#include "ElfFile.h"

ElfProgram::~ElfProgram() = default;

const uint8_t *ElfProgram::read(const uint8_t *record, ElfFile &file)
{
    const ElfFieldCodec codec(file.is64(), file.byteOrder());
    p_type = codec.read32(record);
    if (codec.is64)
        p_flags = codec.read32(record);
    p_offset = codec.readWord(record);
    p_vaddr = codec.readWord(record);
    p_paddr = codec.readWord(record);
    p_filesz = codec.readWord(record);
    p_memsz = codec.readWord(record);
    if (!codec.is64)
        p_flags = codec.read32(record);
    p_align = codec.readWord(record);
    if (p_filesz != 0) {
        if (p_offset >= file.imageSize || p_filesz > file.imageSize - p_offset)
            file.throwTruncated();
        data = file.image.get() + p_offset;
    }
    return record;
}

uint8_t *ElfProgram::write(uint8_t *out, const ElfFile &file) const
{
    const ElfFieldCodec codec(file.is64(), file.byteOrder());
    codec.write32(out, p_type);
    if (codec.is64)
        codec.write32(out, p_flags);
    codec.writeWord(out, p_offset);
    codec.writeWord(out, p_vaddr);
    codec.writeWord(out, p_paddr);
    codec.writeWord(out, p_filesz);
    codec.writeWord(out, p_memsz);
    if (!codec.is64)
        codec.write32(out, p_flags);
    codec.writeWord(out, p_align);
    return out;
}

QString ElfProgram::typeName(uint32_t type)
{
    switch (type) {
    case 0: return QStringLiteral("PT_NULL");
    case 1: return QStringLiteral("PT_LOAD");
    case 2: return QStringLiteral("PT_DYNAMIC");
    case 3: return QStringLiteral("PT_INTERP");
    case 4: return QStringLiteral("PT_NOTE");
    case 5: return QStringLiteral("PT_SHLIB");
    case 6: return QStringLiteral("PT_PHDR");
    case 7: return QStringLiteral("PT_TLS");
    case 0x60000000: return QStringLiteral("PT_LOOS");
    case 0x6474E551: return QStringLiteral("GNU_STACK");
    case 0x6FFFFFFF: return QStringLiteral("PT_HIOS");
    case 0x70000001: return QStringLiteral("EXIDX");
    default: return QStringLiteral("0x") + QString::number(type, 16).toUpper();
    }
}

void ElfProgram::print(FILE *stream) const
{
    std::fprintf(stream, "\nprogram header\n");
    std::fprintf(stream, "p_type      : %s\n", typeName(p_type).toLatin1().constData());
    std::fprintf(stream, "p_flags     : 0x%X\n", p_flags);
    std::fprintf(stream, "p_offset    : 0x%lX\n", (unsigned long)p_offset);
    std::fprintf(stream, "p_vaddr     : 0x%lX\n", (unsigned long)p_vaddr);
    std::fprintf(stream, "p_paddr     : 0x%lX\n", (unsigned long)p_paddr);
    std::fprintf(stream, "p_filesz    : 0x%lX\n", (unsigned long)p_filesz);
    std::fprintf(stream, "p_memsz     : 0x%lX\n", (unsigned long)p_memsz);
    std::fprintf(stream, "p_align     : 0x%lX\n", (unsigned long)p_align);
}
