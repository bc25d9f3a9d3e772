#include "ElfSymbol.h"

#include "Demangler.h"
#include "ElfFieldCodec.h"
#include "ElfFile.h"

ElfSymbol::~ElfSymbol() = default;

const uint8_t *ElfSymbol::read(const uint8_t *record, const ElfFile &file, bool demangleName, uint32_t position,
                               bool swap)
{
    const ElfFieldCodec codec(file.is64(), swap ? Endian::BigEndian : Endian::LittleEndian);
    index = position;
    st_name = codec.read32(record);
    if (codec.is64) {
        st_info = codec.read8(record);
        st_other = codec.read8(record);
        st_shndx = codec.read16(record);
        st_value = codec.read64(record);
        st_size = codec.read64(record);
    } else {
        st_value = codec.read32(record);
        st_size = codec.read32(record);
        st_info = codec.read8(record);
        st_other = codec.read8(record);
        st_shndx = codec.read16(record);
    }
    name = file.symbolString(st_name);
    if (demangleName && !name.isEmpty())
        name = demangleSymbolName(name.toLatin1().constData(), true);
    return record;
}

uint8_t *ElfSymbol::write(uint8_t *out, const ElfFile &file) const
{
    const ElfFieldCodec codec(file.is64(), file.byteOrder());
    codec.write32(out, st_name);
    if (codec.is64) {
        codec.write8(out, st_info);
        codec.write8(out, st_other);
        codec.write16(out, st_shndx);
        codec.write64(out, st_value);
        codec.write64(out, st_size);
    } else {
        codec.write32(out, uint32_t(st_value));
        codec.write32(out, uint32_t(st_size));
        codec.write8(out, st_info);
        codec.write8(out, st_other);
        codec.write16(out, st_shndx);
    }
    return out;
}

const uint8_t *ARMElfSymbol::read(const uint8_t *record, const ElfFile &file, bool demangleName, uint32_t position,
                                  bool swap)
{
    record = ElfSymbol::read(record, file, demangleName, position, swap);
    adjustedAddress = st_value;
    if (type() == STT_FUNC) {
        instructionSet = st_value & 1;
        adjustedAddress &= ~uint64_t(1);
    } else {
        instructionSet = type() == 13 || type() == 15 ? 1 : 2;
    }
    if (file.relocationLimit == 0 || adjustedAddress < file.relocationLimit)
        adjustedAddress += file.loadOffset;
    return record;
}
