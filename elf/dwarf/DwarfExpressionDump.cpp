// The text of a DWARF location expression, one operation after the other. Branch targets are
// printed, never followed, so an expression whose branches loop still dumps once.
#include "DwarfLocationLists.h"
#include "DwarfLeb128.h"
#include "base/link/Endian.h"

// Reads one fixed-size operand and moves the cursor past it. With too few bytes left it returns 0
// and sets the cursor to the limit, which ends the loop in dumpExpression: with 2 bytes left, a
// 4-byte operand prints as 0 and nothing follows. The cursor must not already be past the limit,
// since the difference is compared as unsigned and would turn huge.
uint64_t readExpressionOperand(const uint8_t **p, const uint8_t *limit, unsigned size, Endian::EndianType order)
{
    if (uint64_t(limit - *p) < size) {
        *p = limit;
        return 0;
    }
    const uint64_t value = Endian::unpackNumber(*p, 0, int(size), order);
    *p += size;
    return value;
}

namespace {


// Steps over a DW_EH_PE encoded address (the value format is the low four bits); false for a
// format that gives no size, where nothing after it can be read as operations.
bool skipEncodedAddress(unsigned encoding, bool elf32, const uint8_t **p, const uint8_t *limit, Endian::EndianType order)
{
    auto skip = [&](unsigned size) { readExpressionOperand(p, limit, size, order); };
    // The upper bits say how the address is applied, not how wide it is, so they are masked off:
    // 0x1b becomes 0x0b, a 4-byte value.
    switch (encoding & 0x0f) {
    case 0x00: skip(elf32 ? 4 : 8); return true;
    case 0x01: readULEB128(p, limit); return true;
    case 0x09: readSLEB128(p, limit); return true;
    case 0x02: case 0x0a: skip(2); return true;
    case 0x03: case 0x0b: skip(4); return true;
    case 0x04: case 0x0c: skip(8); return true;
    default: return false;
    }
}

} // namespace

// Walks the bytes once from start to limit, with one opcode byte and then its operands per step.
// Each operand has to be consumed even when it is not printed, or the next pass would take operand
// bytes for an opcode. A null pointer or a zero length prints nothing.
void dumpExpression(FILE *stream, bool elf32, int byteOrder, const uint8_t *bytes, uint32_t length)
{
    if (!bytes)
        return;
    const Endian::EndianType order = Endian::EndianType(byteOrder);
    const uint8_t *p = bytes;
    const uint8_t *limit = bytes + length;
    // These three readers share the cursor p, so every call moves it on and the order of calls is
    // the order of operands in the expression.
    auto u = [&](unsigned size) { return readExpressionOperand(&p, limit, size, order); };
    auto uleb = [&]() { return (unsigned long long)readULEB128(&p, limit); };
    auto sleb = [&]() { return (long long)readSLEB128(&p, limit); };
    // Names for the consecutive opcodes 0x16 to 0x22, indexed by opcode minus 0x16; 0x1c gives
    // index 6, DW_OP_minus. The order and the count of 13 must match the range test in the loop.
    static const char *const plain[] = {
        "DW_OP_swap", "DW_OP_rot", "DW_OP_xderef", "DW_OP_abs", "DW_OP_and", "DW_OP_div", "DW_OP_minus",
        "DW_OP_mod", "DW_OP_mul", "DW_OP_neg", "DW_OP_not", "DW_OP_or", "DW_OP_plus"};
    static const char *const shifts[] = {"DW_OP_shl", "DW_OP_shr", "DW_OP_shra", "DW_OP_xor"};
    static const char *const compares[] = {"DW_OP_eq", "DW_OP_ge", "DW_OP_gt", "DW_OP_le", "DW_OP_lt", "DW_OP_ne"};
    bool first = true;
    while (p < limit) {
        if (!first)
            std::fputs("; ", stream);
        first = false;
        const uint8_t op = *p++;
        // The opcode itself holds the number in these ranges: 0x35 prints as DW_OP_lit5 and takes
        // no further bytes.
        if (op >= 0x30 && op <= 0x4f) {
            std::fprintf(stream, "DW_OP_lit%u", op - 0x30);
            continue;
        }
        if (op >= 0x50 && op <= 0x6f) {
            std::fprintf(stream, "DW_OP_reg%u", op - 0x50);
            continue;
        }
        // The register comes from the opcode and a signed LEB128 offset follows: the bytes 0x77
        // 0x08 print as DW_OP_breg7: 8.
        if (op >= 0x70 && op <= 0x8f) {
            std::fprintf(stream, "DW_OP_breg%u: %lld", op - 0x70, sleb());
            continue;
        }
        if (op >= 0x16 && op <= 0x22) {
            std::fputs(plain[op - 0x16], stream);
            continue;
        }
        if (op >= 0x24 && op <= 0x27) {
            std::fputs(shifts[op - 0x24], stream);
            continue;
        }
        if (op >= 0x29 && op <= 0x2e) {
            std::fputs(compares[op - 0x29], stream);
            continue;
        }
        switch (op) {
        case 0x03: std::fprintf(stream, "DW_OP_addr: 0x%lx", (unsigned long)u(elf32 ? 4 : 8)); break;
        case 0x06: std::fputs("DW_OP_deref", stream); break;
        case 0x08: std::fprintf(stream, "DW_OP_const1u: %u", unsigned(u(1))); break;
        case 0x09: std::fprintf(stream, "DW_OP_const1s: %d", int(int8_t(u(1)))); break;
        // The cast to the signed type of the same width restores the sign, as the reader returns
        // an unsigned number: byte 0xff prints as 255 for DW_OP_const1u and as -1 here.
        case 0x0a: std::fprintf(stream, "DW_OP_const2u: %u", unsigned(u(2))); break;
        case 0x0b: std::fprintf(stream, "DW_OP_const2s: %d", int(int16_t(u(2)))); break;
        case 0x0c: std::fprintf(stream, "DW_OP_const4u: %u", unsigned(u(4))); break;
        case 0x0d: std::fprintf(stream, "DW_OP_const4s: %d", int(int32_t(u(4)))); break;
        case 0x0e: std::fprintf(stream, "DW_OP_const8u: %lu", (unsigned long)u(8)); break;
        case 0x0f: std::fprintf(stream, "DW_OP_const8s: %ld", long(u(8))); break;
        case 0x10: std::fprintf(stream, "DW_OP_constu: %llu", uleb()); break;
        case 0x11: std::fprintf(stream, "DW_OP_consts: %lld", sleb()); break;
        case 0x12: std::fputs("DW_OP_dup", stream); break;
        case 0x13: std::fputs("DW_OP_drop", stream); break;
        case 0x14: std::fputs("DW_OP_over", stream); break;
        case 0x15: std::fprintf(stream, "DW_OP_pick: %u", unsigned(u(1))); break;
        case 0x23: std::fprintf(stream, "DW_OP_plus_uconst: %llu", uleb()); break;
        case 0x28: std::fprintf(stream, "DW_OP_bra: %d", int(u(2))); break;
        case 0x2f: std::fprintf(stream, "DW_OP_skip: %u", unsigned(u(2))); break;
        case 0x90: std::fprintf(stream, "DW_OP_regx: %llu", uleb()); break;
        case 0x91: std::fprintf(stream, "DW_OP_fbreg: %lld", sleb()); break;
        // The first operand is read into a variable beforehand because C++ leaves the evaluation
        // order of function arguments open; two reads in one call could swap the operands.
        case 0x92: { const long long offset = sleb(); std::fprintf(stream, "DW_OP_bregx: %lld %llu", offset, uleb()); break; }
        case 0x93: std::fprintf(stream, "DW_OP_piece: %llu", uleb()); break;
        case 0x94: std::fprintf(stream, "DW_OP_deref_size: %u", unsigned(u(1))); break;
        case 0x95: std::fprintf(stream, "DW_OP_xderef_size: %u", unsigned(u(1))); break;
        case 0x96: std::fputs("DW_OP_nop", stream); break;
        case 0x97: std::fputs("DW_OP_push_object_address", stream); break;
        case 0x98: std::fprintf(stream, "DW_OP_call2 (0x%x)", unsigned(u(2))); break;
        case 0x99: std::fprintf(stream, "DW_OP_call4 (0x%x)", unsigned(u(4))); break;
        case 0x9a: std::fprintf(stream, "DW_OP_call_ref (0x%x)", unsigned(u(4))); break;
        case 0x9b: std::fputs("DW_OP_form_tls_address", stream); break;
        case 0x9c: std::fputs("DW_OP_call_frame_cfa", stream); break;
        case 0x9d: { const long long size = sleb(); std::fprintf(stream, "DW_OP_bit_piece: %lld %llu", size, uleb()); break; }
        // A length is followed by that many bytes of value. Lengths 1, 2, 4 and 8 are shown as one
        // number in the target's byte order; for others only the length is printed and the bytes
        // are stepped over.
        case 0x9e: {
            const unsigned long long size = uleb();
            if (size == 1 || size == 2 || size == 4)
                std::fprintf(stream, "DW_OP_implicit_value_%u: %u", unsigned(size), unsigned(u(unsigned(size))));
            else if (size == 8)
                std::fprintf(stream, "DW_OP_implicit_value_8: %lu", (unsigned long)u(8));
            else {
                std::fprintf(stream, "DW_OP_implicit_value_%d", int(size));
                // Compares with what is left before adding, so an oversized length cannot push the
                // pointer beyond the buffer: with 5 bytes left, a length of 16 stops at the limit.
                p = size <= uint64_t(limit - p) ? p + size : limit;
            }
            break;
        }
        case 0x9f: std::fputs("DW_OP_stack_value", stream); break;
        case 0xa1: std::fprintf(stream, "DW_OP_addrx %d", int(uleb())); break;
        case 0xa2: std::fprintf(stream, "DW_OP_constx %d", int(uleb())); break;
        // Only the length of the nested block is read; its bytes stay in place and are dumped as
        // the operations that follow. The bytes 0xa3 0x01 0x55 give DW_OP_entry_value: 1;
        // DW_OP_reg5.
        case 0xa3: case 0xf3: std::fprintf(stream, "DW_OP_entry_value: %llu", uleb()); break;
        case 0xa4: case 0xf4: {
            const unsigned type = unsigned(uleb());
            const unsigned size = unsigned(u(1));
            if (size == 1 || size == 2 || size == 4)
                std::fprintf(stream, "DW_OP_const_type_%u %u: %u", size, type, unsigned(u(size)));
            else if (size == 8)
                std::fprintf(stream, "DW_OP_const_type_8 %u: %llu", type, (unsigned long long)u(8));
            else {
                std::fprintf(stream, "DW_OP_const_type_%u %u ??", size, type);
                p = size <= uint64_t(limit - p) ? p + size : limit;
            }
            break;
        }
        case 0xa5: case 0xf5: { const unsigned long long reg = uleb(); std::fprintf(stream, "DW_OP_regval_type: %llu %llu", reg, uleb()); break; }
        // The typed and GNU operations below print their names only, yet their operands are still
        // stepped over so that operand bytes are never dumped as operations.
        case 0xa6: case 0xf6: u(1); uleb(); std::fputs("DW_OP_deref_type", stream); break;
        case 0xa7: u(1); uleb(); std::fputs("DW_OP_xderef_type", stream); break;
        case 0xa8: case 0xf7: std::fprintf(stream, "DW_OP_convert: %llu", uleb()); break;
        case 0xa9: case 0xf9: uleb(); std::fputs("DW_OP_reinterpret", stream); break;
        case 0xe0: std::fputs("DW_OP_GNU_push_tls_address", stream); break;
        case 0xf0: std::fputs("DW_OP_GNU_uninit", stream); break;
        case 0xf1:
            std::fputs("DW_OP_GNU_encoded_addr", stream);
            // The first operand byte gives the encoding of the address after it. If that encoding
            // has no known size, the rest of the expression is dropped.
            if (!skipEncodedAddress(unsigned(u(1)), elf32, &p, limit, order))
                p = limit;
            break;
        case 0xf2: { const unsigned entry = unsigned(u(4)); std::fprintf(stream, "DW_OP_GNU_implicit_pointer: (0x%x) %lld", entry, sleb()); break; }
        case 0xfa: u(4); std::fputs("DW_OP_GNU_parameter_ref", stream); break;
        case 0xfb: uleb(); std::fputs("DW_OP_GNU_addr_index", stream); break;
        case 0xfc: std::fputs("DW_OP_GNU_const_index", stream); p = limit; break;
        default:
            // Without knowing its operands, nothing after an unknown operation can be read as operations.
            std::fprintf(stream, "unsupported opcode %d\n", op);
            p = limit;
            break;
        }
    }
}
