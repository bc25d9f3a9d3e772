#include "ARMAttributes.h"

#include "base/link/Leb128.h"

#include <cstring>

namespace {

enum {
    TagFile = 1, TagSection = 2, TagSymbol = 3, TagCpuArch = 6, TagCpuArchProfile = 7, TagFpArch = 10,
    TagSimdArch = 12, TagHardFpUse = 27, TagVfpArgs = 28, TagCompatibility = 32, TagMveArch = 48
};

bool isTextTag(uint64_t tag)
{
    return tag == 4 || tag == 5 || tag == 65 || tag == 67;
}

// The attribute bytes of the first vendor subsection, bounded by the section.
struct AttributeRun
{
    const uint8_t *cursor = nullptr;
    uint64_t count = 0;

    AttributeRun(const uint8_t *data, uint64_t size, Endian::EndianType order)
    {
        if (!data || size < 11 || data[0] != 'A')
            return;
        const uint64_t length = Endian::unpackUINT32(data, 1, order);
        if (length < 10)
            return;
        cursor = data + 11;
        count = std::min(length - 10, size - 11);
    }

    bool atEnd() const { return count == 0; }

    uint64_t number(int maxBytes = 4)
    {
        const uint8_t *start = cursor;
        const uint64_t value = decodeULEB128(&cursor, int(std::min<uint64_t>(uint64_t(maxBytes), count)));
        count -= uint64_t(cursor - start);
        return value;
    }

    uint32_t word(Endian::EndianType order)
    {
        if (count < 4) {
            cursor += count;
            count = 0;
            return 0;
        }
        const uint32_t value = Endian::unpackUINT32(cursor, 0, order);
        skip(4);
        return value;
    }

    QString text()
    {
        const void *end = std::memchr(cursor, 0, size_t(count));
        const uint64_t length = end ? uint64_t(static_cast<const uint8_t *>(end) - cursor) : count;
        const QString value = QString::fromLatin1(reinterpret_cast<const char *>(cursor), int(std::min<uint64_t>(length, 0x7FFFFFFF)));
        skip(std::min(length + 1, count));
        return value;
    }

    void skip(uint64_t bytes)
    {
        bytes = std::min(bytes, count);
        cursor += bytes;
        count -= bytes;
    }
};

ARMArchitecture architectureOfCpuArch(uint64_t value, ARMArchitecture current)
{
    switch (value) {
    case 1: case 2: return v4T;
    case 3: case 4: case 5: return v5TE;
    case 6: case 7: case 9: return v6;
    case 8: return v6T2;
    case 10: return v7M;
    case 11: case 12: return v6M;
    case 13: return v7EM;
    case 14: case 18: case 19: case 20: return v8A;
    case 15: return v8R;
    case 16: return v8M_Baseline;
    case 17: return v8M_Mainline;
    case 21: return v8_1M_Mainline;
    default: return current;
    }
}

const char *const tagNames[71] = {
    "", "Tag_File", "Tag_Section", "Tag_Symbol", "Tag_CPU_raw_name", "Tag_CPU_name", "Tag_CPU_arch",
    "Tag_CPU_arch_profile", "Tag_ARM_ISA_use", "Tag_THUMB_ISA_use", "Tag_FP_arch", "Tag_WMMX_arch",
    "Tag_Advanced_SIMD_arch", "Tag_PCS_config", "Tag_ABI_PCS_R9_use", "Tag_ABI_PCS_RW_data", "Tag_ABI_PCS_RO_data",
    "Tag_ABI_PCS_GOT_use", "Tag_ABI_PCS_wchar_t", "Tag_ABI_FP_rounding", "Tag_ABI_FP_denormal",
    "Tag_ABI_FP_exceptions", "Tag_ABI_FP_user_exceptions", "Tag_ABI_FP_number_model", "Tag_ABI_align_needed",
    "Tag_ABI_align8_preserved", "Tag_ABI_enum_size", "Tag_ABI_HardFP_use", "Tag_ABI_VFP_args", "Tag_ABI_WMMX_args",
    "Tag_ABI_optimization_goals", "Tag_ABI_FP_optimization_goals", "Tag_compatibility", "",
    "Tag_CPU_unaligned_access", "", "Tag_FP_HP_extension", "", "Tag_ABI_FP_16bit_format", "", "", "",
    "Tag_MPextension_use", "", "Tag_DIV_use", "", "Tag_DSP_extension", "", "Tag_MVE_arch", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "Tag_nodefaults", "Tag_also_compatible_with", "Tag_T2EE_use", "Tag_conformance",
    "Tag_Virtualization_use", "", "Tag_MPExtension_use"};

const char *const cpuArchNames[] = {
    "Pre-v4", "ARM v4", "ARM v4T", "ARM v5T", "ARM v5TE", "ARM v5TEJ", "ARM v6", "ARM v6KZ", "ARM v6T2", "ARM v6K",
    "ARM v7", "ARM v6-M", "ARM v6S-M", "ARM v7E-M", "ARM v8-A", "ARM v8-R", "ARM v8-M Baseline", "ARM v8-M Mainline",
    "ARM v8.1-A", "ARM v8.2-A", "ARM v8.3-A", "ARM v8.1-M Mainline", "V9"};
const char *const fpArchNames[] = {"No",    "VFPv1",     "VFPv2",        "VFPv3",
                                   "VFPv3-D16", "VFPv4", "VFPv4-D16", "FP for ARMv8", "FPv5/FP-D16 for ARMv8"};
const char *const simdArchNames[] = {"No", "NEONv1", "NEONv1 with Fused-MAC", "NEON for ARMv8", "NEON for ARMv8.1"};
const char *const mveArchNames[] = {"No MVE", "MVE Integer only", "MVE Integer and FP"};

template <size_t N>
QString tableName(const char *const (&table)[N], uint64_t value, const char *unknown)
{
    return value < N ? QLatin1String(table[value]) : QString::asprintf(unknown, int(value));
}

} // namespace

namespace {

// Calls visit (tag, value) for each numeric attribute, passing over the others.
template <typename Visit>
void visitNumericAttributes(const uint8_t *sectionData, uint64_t sectionSize, Endian::EndianType byteOrder,
                            Visit visit)
{
    AttributeRun run(sectionData, sectionSize, byteOrder);
    while (!run.atEnd()) {
        const uint8_t *tagStart = run.cursor;
        const uint64_t tag = run.number();
        if (tag == TagFile) {
            run.skip(4);
        } else if (tag == TagSection || tag == TagSymbol) {
            const uint64_t size = run.word(byteOrder);
            // The size counts from the tag; what remains of it after the tag and size is passed over.
            const uint64_t used = uint64_t(run.cursor - tagStart);
            run.skip(size > used ? size - used : 0);
        } else if (isTextTag(tag)) {
            run.text();
        } else if (tag == TagCompatibility) {
            run.number();
            run.text();
        } else {
            visit(tag, run.number());
        }
        if (run.cursor == tagStart)
            break;
    }
}

} // namespace

ARMArchitecture armAttributesArchitecture(const uint8_t *sectionData, uint64_t sectionSize, Endian::EndianType byteOrder)
{
    ARMArchitecture result = unknownArchitecture;
    visitNumericAttributes(sectionData, sectionSize, byteOrder, [&result](uint64_t tag, uint64_t value) {
        if (tag == TagCpuArch)
            result = architectureOfCpuArch(value, result);
        else if (tag == TagCpuArchProfile && result == v7M && (value == 'A' || value == 'R'))
            result = value == 'A' ? v7A : v7R;
    });
    return result;
}

ARMFloatingPointAttributes armAttributesFloatingPoint(const uint8_t *sectionData, uint64_t sectionSize,
                                                      Endian::EndianType byteOrder)
{
    ARMFloatingPointAttributes result;
    visitNumericAttributes(sectionData, sectionSize, byteOrder, [&result](uint64_t tag, uint64_t value) {
        if (tag == TagFpArch)
            result.fpArch = uint32_t(value);
        else if (tag == TagHardFpUse)
            result.hardFpUse = uint32_t(value);
        else if (tag == TagVfpArgs)
            result.vfpArgs = uint32_t(value);
    });
    return result;
}

void armAttributesText(const uint8_t *sectionData, uint64_t sectionSize, Endian::EndianType byteOrder,
                       QStringList &lines)
{
    AttributeRun run(sectionData, sectionSize, byteOrder);
    while (!run.atEnd()) {
        const uint8_t *tagStart = run.cursor;
        const uint64_t tag = run.number();
        QString line = tag < 71 ? QLatin1String(tagNames[tag]) + QLatin1Char(' ')
                                : QString::asprintf("unknown tag %d", int(tag));
        if (tag == TagFile) {
            line += QString::number(int32_t(run.word(byteOrder)));
        } else if (tag == TagSection || tag == TagSymbol) {
            const uint64_t size = run.word(byteOrder);
            const uint64_t used = uint64_t(run.cursor - tagStart);
            run.skip(size > used ? size - used : 0);
            line += QStringLiteral("skipping...");
        } else if (isTextTag(tag)) {
            line += run.text();
        } else if (tag == TagCompatibility) {
            // The flag comes before the vendor text; read them in that order.
            const uint64_t flag = run.number();
            line += QString::number(flag) + QLatin1Char(' ') + run.text();
        } else {
            const uint64_t value = run.number();
            switch (tag) {
            case TagCpuArch: line += tableName(cpuArchNames, value, "unknown arch %d"); break;
            case TagCpuArchProfile:
                if (value)
                    line += QChar(char16_t(value & 0xFF));
                break;
            case TagFpArch: line += tableName(fpArchNames, value, "unknown fp arch %d"); break;
            case TagSimdArch: line += tableName(simdArchNames, value, "unknown simd arch %d"); break;
            case TagMveArch: line += tableName(mveArchNames, value, "unknown mve arch %d") + QString::number(value); break;
            default: line += QString::number(value);
            }
        }
        lines << line.left(1023);
        if (run.cursor == tagStart)
            break;
    }
}
