#include "ElfSection.h"

#include "ElfRecordText.h"

#include "ElfFieldCodec.h"
#include "ElfFile.h"

#include "base/core/HException.h"

#include <QStringList>
#include <cstring>

ElfSection::~ElfSection() = default;

const uint8_t *ElfSection::read(const uint8_t *record, ElfFile &file)
{
    const ElfFieldCodec codec(file.is64(), file.byteOrder());
    sh_name = codec.read32(record);
    sh_type = codec.read32(record);
    sh_flags = codec.readWord(record);
    sh_addr = codec.readWord(record);
    sh_offset = codec.readWord(record);
    sh_size = codec.readWord(record);
    sh_link = codec.read32(record);
    sh_info = codec.read32(record);
    sh_addralign = codec.readWord(record);
    sh_entsize = codec.readWord(record);
    // An empty section has no bytes to check, wherever its offset points; section 0 of an extended
    // table holds the section count in sh_size.
    if (sh_type != SHT_NOBITS && sh_type != SHT_NULL && sh_size != 0) {
        if (sh_offset >= file.imageSize || sh_size > file.imageSize - sh_offset)
            file.throwTruncated();
        data = file.image.get() + sh_offset;
    }
    isProgramContent = (sh_type == SHT_PROGBITS || sh_type == SHT_NOBITS || sh_type == SHT_INIT_ARRAY ||
                        sh_type == SHT_FINI_ARRAY || sh_type == SHT_ARM_EXIDX) &&
                       (sh_flags & 7) != 0;
    return record;
}

uint8_t *ElfSection::write(uint8_t *out, const ElfFile &file) const
{
    const ElfFieldCodec codec(file.is64(), file.byteOrder());
    codec.write32(out, sh_name);
    codec.write32(out, sh_type);
    codec.writeWord(out, sh_flags);
    codec.writeWord(out, sh_addr);
    codec.writeWord(out, sh_offset);
    codec.writeWord(out, sh_size);
    codec.write32(out, sh_link);
    codec.write32(out, sh_info);
    codec.writeWord(out, sh_addralign);
    codec.writeWord(out, sh_entsize);
    return out;
}

QString ElfSection::stringAt(uint32_t offset) const
{
    if (sh_type != SHT_STRTAB)
        throw HException("not a string section");
    if (!data || offset >= sh_size)
        return QString();
    const char *start = reinterpret_cast<const char *>(data) + offset;
    const void *end = std::memchr(start, 0, size_t(sh_size - offset));
    const size_t length = end ? size_t(static_cast<const char *>(end) - start) : size_t(sh_size - offset);
    return QString::fromLatin1(start, int(std::min<size_t>(length, 0x7FFFFFFF)));
}

QString ElfSection::typeName() const
{
    switch (sh_type) {
    case 0: return QStringLiteral("SHT_NULL");
    case 1: return QStringLiteral("SHT_PROGBITS");
    case 2: return QStringLiteral("SHT_SYMTAB");
    case 3: return QStringLiteral("SHT_STRTAB");
    case 4: return QStringLiteral("SHT_RELA");
    case 5: return QStringLiteral("SHT_HASH");
    case 6: return QStringLiteral("SHT_DYNAMIC");
    case 7: return QStringLiteral("SHT_NOTE");
    case 8: return QStringLiteral("SHT_NOBITS");
    case 9: return QStringLiteral("SHT_REL");
    case 10: return QStringLiteral("SHT_SHLIB");
    case 11: return QStringLiteral("SHT_DYNSYM");
    case 14: return QStringLiteral("SHT_INIT_ARRAY");
    case 15: return QStringLiteral("SHT_FINI_ARRAY");
    case 16: return QStringLiteral("SHT_PREINIT_ARRAY");
    case 17: return QStringLiteral("SHT_GROUP");
    case 18: return QStringLiteral("SHT_SYMTAB_SHNDX");
    case 0x70000000: return QStringLiteral("SHT_LOPROC");
    case 0x70000001: return QStringLiteral("SHT_ARM_EXIDX");
    case 0x70000002: return QStringLiteral("SHT_ARM_PREEMPTMAP");
    case 0x70000003: return QStringLiteral("SHT_ARM_ATTRIBUTES");
    case 0x70000004: return QStringLiteral("SHT_ARM_DEBUGOVERLAY");
    case 0x70000005: return QStringLiteral("SHT_ARM_OVERLAYSECTION");
    case 0x7FFFFFFF: return QStringLiteral("SHT_HIPROC");
    case 0x80000000: return QStringLiteral("SHT_LOUSER");
    case 0xFFFFFFFF: return QStringLiteral("SHT_HIUSER");
    default: return QStringLiteral("UNKNOWN section type");
    }
}

QString ElfSection::flagsText() const
{
    // Each combination of the three named flags as a literal: a record dump asks once a section.
    switch (sh_flags & (SHF_WRITE | SHF_ALLOC | SHF_EXECINSTR)) {
    case SHF_WRITE: return QStringLiteral("SHF_WRITE");
    case SHF_ALLOC: return QStringLiteral("SHF_ALLOC");
    case SHF_WRITE | SHF_ALLOC: return QStringLiteral("SHF_WRITE+SHF_ALLOC");
    case SHF_EXECINSTR: return QStringLiteral("SHF_EXECINSTR");
    case SHF_WRITE | SHF_EXECINSTR: return QStringLiteral("SHF_WRITE+SHF_EXECINSTR");
    case SHF_ALLOC | SHF_EXECINSTR: return QStringLiteral("SHF_ALLOC+SHF_EXECINSTR");
    case SHF_WRITE | SHF_ALLOC | SHF_EXECINSTR: return QStringLiteral("SHF_WRITE+SHF_ALLOC+SHF_EXECINSTR");
    default: return QString();
    }
}

void ElfSection::print(FILE *stream) const
{
    ElfRecordText text;
    text << "\nsection header\nsh_name     : ";
    text.hex(sh_name) << ' ' << m_name << "\nsh_type     : ";
    text.hex(sh_type) << ' ' << typeName() << "\nsh_flags    : ";
    text.hex(sh_flags) << ' ' << flagsText() << "\nsh_addr     : ";
    text.hex(sh_addr) << "\nsh_offset   : ";
    text.hex(sh_offset) << "\nsh_size     : ";
    text.hex(sh_size) << "\nsh_link     : ";
    text.hex(sh_link) << "\nsh_info     : ";
    text.hex(sh_info) << "\nsh_addralign: ";
    text.hex(sh_addralign) << "\nsh_entsize  : ";
    text.hex(sh_entsize) << '\n';
    text.write(stream);
}
