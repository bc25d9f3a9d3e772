/*
 * Call frame information is read into an index sorted by start address, and its instruction
 * programs are run to find the register rules at an address. read must come first; its index
 * entries point into the section's bytes, which must stay alive as long as the table is used.
 * findRules picks an entry, startEntry loads its CIE for alignment factors and initial rules, and
 * execute changes the current rules until the target is reached. printEntries starts entries the
 * same way but only prints their instructions. Two free functions print the exception header and
 * the exception tables.
 */
#include "DwarfFrameTable.h"

#include "DwarfFile.h"
#include "DwarfLeb128.h"

#include <algorithm>

namespace {

// One pointer of an exception-handling encoding, value format only (the low four bits).
int64_t readPointer(DwarfFile *file, const uint8_t **cursor, const uint8_t *limit, int32_t encoding)
{
    // A negative encoding means that the CIE gave none, and the value is then read as a plain
    // address. Formats not listed here go to readEncodedValue with the full encoding and the
    // number of bytes left.
    switch (encoding < 0 ? 0 : encoding & 0x0f) {
    case 0x0: return int64_t(file->readAddress(cursor, limit));
    case 0x2: return int64_t(file->readUInt16(cursor, limit));
    case 0x3: return int64_t(file->readUInt32(cursor, limit));
    case 0x4: return int64_t(file->readUInt64(cursor, limit));
    // The cast to a signed type makes the value sign-extend: 0xfffe becomes -2, not 65534.
    case 0xa: return int16_t(file->readUInt16(cursor, limit));
    default: return file->readEncodedValue(uint32_t(encoding), cursor, uint32_t(limit - *cursor));
    }
}

} // namespace

// Leaves the cursor just behind the id, while the returned length counts from the id's first byte.
// A caller working out the entry's end must therefore not add it to the moved cursor.
uint64_t DwarfFrameTable::readLengthAndId(const uint8_t **cursor, const uint8_t *limit, uint32_t *id)
{
    const uint64_t length = file->readUInt32(cursor, limit);
    *id = uint32_t(file->readUInt32(cursor, limit));
    return length;
}

int64_t DwarfFrameTable::readEncoded(const uint8_t **cursor, const uint8_t *limit, int32_t encoding, bool pcRelative)
{
    // The offset is taken before the read because readPointer moves the cursor, and a relative
    // value counts from the field's own first byte.
    const uint64_t fieldOffset = uint64_t(*cursor - data);
    int64_t value = readPointer(file, cursor, limit, encoding);
    // Applies the section address to relative values. With base 0x2000, a field at offset 0x20 and
    // a stored value of -0x1000, the result is 0x1020. Callers pass false for lengths, which are
    // not addresses even when they share the encoding.
    if (pcRelative && encoding >= 0 && (encoding & 0x70) == 0x10)
        value += int64_t(base + fieldOffset);
    return value;
}

void DwarfFrameTable::readCie(const uint8_t **cursor, const uint8_t *limit)
{
    // Here -1 stands for not given. The reset keeps the encodings of a previously read CIE from
    // leaking into one whose augmentation does not name them.
    personalityEncoding = lsdaEncoding = fdeEncoding = -1;
    personalityAddress = -1;
    const uint8_t *p = *cursor;
    cieVersion = p < limit ? *p++ : 0;
    // A null string is replaced by an empty one, so the tests of the first character below and in
    // read can dereference it.
    augmentation = readCString(&p, limit);
    if (!augmentation)
        augmentation = "";
    if (cieVersion >= 4) {
        cieAddressSize = p < limit ? *p++ : 0;
        cieSegmentSize = p < limit ? *p++ : 0;
    }
    codeAlignment = readULEB128(&p, limit);
    dataAlignment = readSLEB128(&p, limit);
    // Version 1 stores the register as a single byte, later versions as a ULEB128 number. Reading
    // the wrong form could shift everything after it.
    returnAddressRegister = cieVersion == 1 ? (p < limit ? *p++ : 0) : readULEB128(&p, limit);
    if (*augmentation) {
        const uint64_t length = readULEB128(&p, limit);
        // The length is compared with the bytes left before it is added, so an oversized one ends
        // at the limit instead of forming a pointer beyond it.
        const uint8_t *dataEnd = length <= uint64_t(limit - p) ? p + length : limit;
        const uint8_t *q = p;
        // The letters say in which order the data bytes follow. For zR with one data byte, z takes
        // nothing and R takes that byte as the encoding of the FDE addresses.
        for (const char *a = augmentation; *a && q < dataEnd; ++a) {
            switch (*a) {
            case 'P':
                personalityEncoding = *q++;
                personalityAddress = readEncoded(&q, dataEnd, personalityEncoding, true);
                break;
            case 'R': fdeEncoding = *q++; break;
            case 'L': lsdaEncoding = *q++; break;
            default: break;
            }
        }
        // Jumping to the end of the augmentation data passes over bytes of letters not handled
        // above, so the cursor lands on the first instruction.
        p = dataEnd;
    }
    *cursor = p;
}

// Builds the index for one section, replacing any earlier one. Missing data or a size that is not
// positive leaves the index empty, and findRules then reports nothing found.
void DwarfFrameTable::read(const uint8_t *sectionData, int32_t sectionSize, uint64_t baseValue, bool isEhFrame)
{
    data = sectionData;
    size = sectionData ? sectionSize : 0;
    base = baseValue;
    ehFrame = isEhFrame;
    index.clear();
    if (!data || size <= 0)
        return;
    const uint8_t *sectionEnd = data + size;
    for (const uint8_t *entry = data; entry < sectionEnd && sectionEnd - entry >= 4;) {
        const uint8_t *p = entry;
        const uint64_t length = file->readUInt32(&p, sectionEnd);
        // A zero length takes up just its own four bytes, and scanning goes on behind it, so a
        // terminator in the middle of the section does not hide later entries.
        if (length == 0) {
            entry = p;
            continue;
        }
        // An entry that claims more bytes than are left ends the scan; the entries collected
        // before it are kept and still sorted.
        if (length > uint64_t(sectionEnd - p))
            break;
        const uint8_t *entryEnd = p + length;
        const uint8_t *idField = p;
        const uint32_t id = uint32_t(file->readUInt32(&p, entryEnd));
        // The id that marks a CIE differs by section: 0 in the exception-handling form, 0xffffffff
        // in the debug form. Any other value makes the entry an FDE.
        if (id == (ehFrame ? 0u : 0xffffffffu)) {
            readCie(&p, entryEnd);
        } else {
            uint64_t cieOffset = id;
            uint64_t start, range;
            if (ehFrame) {
                // In the exception-handling form the id is a distance back from the id field
                // itself. An FDE at offset 0x18 has this field at 0x1c, so an id of 0x1c leads to
                // the CIE at offset 0. In the debug form the id is used as the offset directly.
                cieOffset = uint64_t(idField - data) - id;
                // The address is decoded with the encoding left by the CIE read last, so the scan
                // has to go through the section in order. The range uses the same format without
                // the relative step.
                start = uint64_t(readEncoded(&p, entryEnd, fdeEncoding, true));
                range = uint64_t(readEncoded(&p, entryEnd, fdeEncoding, false));
                // The augmentation data is stepped over so that the p stored in the index points
                // at the first instruction.
                if (augmentation && *augmentation) {
                    const uint64_t augmentationLength = readULEB128(&p, entryEnd);
                    p = augmentationLength <= uint64_t(entryEnd - p) ? p + augmentationLength : entryEnd;
                }
            } else {
                start = file->readAddress(&p, entryEnd);
                range = file->readAddress(&p, entryEnd);
            }
            if (file->tracing()) {
                file->trace("initial_location: 0x%lx ", (unsigned long)start);
                file->trace("address_range: 0x%lx\n", (unsigned long)range);
                file->trace("cie_id: 0x%X\n", unsigned(cieOffset));
            }
            // The stored end is the last address covered: start 0x1000 with range 0x20 gives
            // 0x101f. A zero range has no last address and is left out, as is an entry starting at
            // 0.
            if (start != 0 && range != 0)
                index.push_back({start, start + range - 1, uint32_t(cieOffset), p, entryEnd});
        }
        // The next entry is found from the length alone, wherever parsing of this one stopped.
        entry = entryEnd;
    }
    // findRules searches by halves and needs this order. Stability keeps entries with equal starts
    // in section order.
    std::stable_sort(index.begin(), index.end(), [](const Fde &a, const Fde &b) { return a.start < b.start; });
}

// Reads one CIE and runs its instructions on the current rules, then keeps a copy as the initial
// rules. It does not clear the current rules first; startEntry does that.
bool DwarfFrameTable::loadCie(uint32_t cieOffset)
{
    // The order of the tests matters: the subtraction cannot wrap once the offset is known to be
    // below the size.
    if (!data || cieOffset >= uint32_t(size) || uint32_t(size) - cieOffset < 4)
        return false;
    const uint8_t *sectionEnd = data + size;
    const uint8_t *p = data + cieOffset;
    uint32_t id;
    const uint64_t length = readLengthAndId(&p, sectionEnd, &id);
    // The length counts from behind its own four bytes: a CIE at offset 0 with length 0x14 ends at
    // 0x18. A length running past the section is cut at its end.
    const uint8_t *cieEnd = length <= uint64_t(sectionEnd - (data + cieOffset + 4)) ? data + cieOffset + 4 + length
                                                                                     : sectionEnd;
    readCie(&p, cieEnd);
    // Every instruction consumes at least its opcode byte, so the walk ends with the CIE.
    while (p < cieEnd)
        execute(&p, cieEnd);
    // This copy is what the restore instructions of the FDE go back to, so it must be taken before
    // any FDE instruction runs.
    initial = current;
    return true;
}

// Leaves its answer in the current rules, where printRules can show it. In frame size mode it runs
// the whole entry instead and leaves the largest CFA offset.
bool DwarfFrameTable::findRules(uint64_t address, bool frameSizeMode)
{
    if (file->tracing())
        file->trace("find pc 0x%lx\n", (unsigned long)address);
    if (index.empty())
        return false;
    // The search gives the first entry starting after the address, so the candidate is the one
    // before it. With starts 0x1000 and 0x1040, address 0x1010 finds the second and steps back to
    // the first. If the search stops at the beginning, no entry starts early enough.
    auto it = std::upper_bound(index.begin(), index.end(), address,
                               [](uint64_t a, const Fde &f) { return a < f.start; });
    if (it == index.begin())
        return false;
    const Fde &fde = *--it;
    // A file whose units give no address ranges (none read, or none recorded) has nothing to hold
    // the entries against: each one stands for its own code.
    const bool unitsCover = !file->hasUnitRanges() || (file->unitRangeAt(fde.start) && file->unitRangeAt(fde.end));
    if (address >= fde.end || !unitsCover)
        return false;
    if (file->tracing())
        file->trace("found fde: 0x%lx-0x%lx cie_id : 0x%x\n", (unsigned long)fde.start, (unsigned long)fde.end,
                    fde.cieOffset);
    if (frameSizeMode)
        largestCfaOffset = 0;
    if (!startEntry(fde))
        return false;
    // The target is set after startEntry, which sets it to the largest value for the CIE's
    // instructions.
    target = address - base;
    const uint8_t *p = fde.instructions;
    if (frameSizeMode) {
        const uint64_t saved = target;
        // With the largest value as target no location step stops early, so the maximum is taken
        // over the entry's full program. The result of execute is ignored here for the same
        // reason.
        target = ~uint64_t(0);
        while (p < fde.entryEnd) {
            execute(&p, fde.entryEnd);
            const DwarfRegisterRule &cfa = rule(current, cfaKey);
            // The offset is looked at after each instruction and not just at the end, because an
            // epilogue usually brings it down again.
            if (cfa.offset > largestCfaOffset)
                largestCfaOffset = cfa.offset;
        }
        target = saved;
        return true;
    }
    while (p < fde.entryEnd)
        if (!execute(&p, fde.entryEnd))
            return true;
    // The instructions ran out first: the last row of rules holds up to the end of the entry.
    // Since end is inclusive, one is added for the comparison.
    return target >= location && target < fde.end + 1;
}

// Prepares the state for one entry: empty rules, no saved states and the CIE's initial rules. It
// overwrites what an earlier lookup left behind.
bool DwarfFrameTable::startEntry(const Fde &fde)
{
    current.clear();
    stateStack.clear();
    // The CIE's instructions must not stop at a target.
    target = ~uint64_t(0);
    location = fde.start;
    const bool cieRead = loadCie(fde.cieOffset);
    // Set once more because instructions in the CIE may have moved the location.
    location = fde.start;
    return cieRead;
}

// Gives -1 when no entry can be used, which differs from 0, the result when no CFA offset above
// zero was seen.
int64_t DwarfFrameTable::frameSize(uint64_t address)
{
    return findRules(address, true) ? largestCfaOffset : -1;
}

bool DwarfFrameTable::advanceLocation(uint64_t newLocation)
{
    if (file->tracing())
        file->trace("address range 0x%lx-0x%lx\n", (unsigned long)location, (unsigned long)newLocation);
    // The current rules hold from location up to, but not including, newLocation. From 0x1000 to
    // 0x1004, target 0x1002 stops the walk with location unchanged, while target 0x1004 moves on,
    // as the next row describes it.
    if (target < location || target >= newLocation) {
        location = newLocation;
        return true;
    }
    if (file->tracing())
        file->trace("address 0x%X hit in range(0x%lx-0x%lx\n", unsigned(target), (unsigned long)location,
                    (unsigned long)newLocation);
    return false;
}

void DwarfFrameTable::restore(int reg)
{
    current[reg] = initial[reg];
}

// Runs one instruction on the current rules. True asks the caller to go on; false means that the
// target's row was reached or that the instruction ends the walk. Beyond the limit nothing is
// read; otherwise the cursor moves even when false is returned.
bool DwarfFrameTable::execute(const uint8_t **cursor, const uint8_t *limit)
{
    const uint8_t *p = *cursor;
    if (p >= limit)
        return false;
    const uint8_t opcode = *p++;
    const bool traced = file->tracing();
    auto uleb = [&]() { return readULEB128(&p, limit); };
    auto sleb = [&]() { return readSLEB128(&p, limit); };
    bool goOn = true;
    // The top two bits select three compact forms that carry an operand in the low six bits. If
    // they are all clear, the whole byte is the opcode for the second switch.
    switch (opcode & 0xc0) {
    case 0x40: {
        const uint64_t delta = uint64_t(opcode & 0x3f) * codeAlignment;
        if (traced)
            file->trace("DW_CFA_advance_loc(%d) = 0x%x\n", int(delta), unsigned(location + delta));
        goOn = advanceLocation(location + delta);
        *cursor = p;
        return goOn;
    }
    case 0x80: {
        const uint64_t n = uleb();
        // The stored number is scaled by the data alignment: byte 0x86 followed by 2, with
        // alignment -8, puts register 6 at offset -16.
        rule(current, opcode & 0x3f).setOffset(int32_t(int64_t(n) * dataAlignment));
        if (traced)
            file->trace("DW_CFA_offset(%d, %d, %d)\n", opcode & 0x3f, int(n), int(int64_t(n) * dataAlignment));
        *cursor = p;
        return true;
    }
    case 0xc0:
        restore(opcode & 0x3f);
        if (traced)
            file->trace("DW_CFA_restore(%d)\n", opcode & 0x3f);
        *cursor = p;
        return true;
    default: break;
    }
    switch (opcode) {
    case 0x00:
        if (traced)
            file->trace("DW_CFA_nop\n");
        break;
    case 0x01: {
        const uint64_t to = file->readNumber(&p, limit, cieAddressSize == 8 ? 8 : 4);
        if (traced)
            file->trace("DW_CFA_set_loc(%d)\n", int(to));
        goOn = advanceLocation(to);
        break;
    }
    case 0x02: case 0x03: case 0x04: {
        // The three opcodes differ in operand width alone; the delta is scaled by the code
        // alignment as in the compact form.
        const unsigned width = opcode == 0x02 ? 1 : opcode == 0x03 ? 2 : 4;
        const uint64_t delta = file->readNumber(&p, limit, width);
        if (traced)
            file->trace(opcode == 0x02 ? "DW_CFA_advance_loc1(%d)\n" : opcode == 0x03 ? "DW_CFA_advance_loc2(%d)\n"
                                                                                      : "DW_CFA_advance_loc4(%d)\n",
                        int(delta));
        goOn = advanceLocation(location + delta * codeAlignment);
        break;
    }
    case 0x05: {
        // The wide form of the compact offset instruction, for register numbers that do not fit
        // into six bits. The register is read first because it is stored first.
        const int reg = int(uleb());
        const int64_t n = int64_t(uleb()) * dataAlignment;
        rule(current, reg).setOffset(int32_t(n));
        if (traced)
            file->trace("DW_CFA_offset_extended(%d, %d)\n", reg, int(n));
        break;
    }
    case 0x06: {
        const int reg = int(uleb());
        restore(reg);
        if (traced)
            file->trace("DW_CFA_restore_extended(%d)\n", reg);
        break;
    }
    case 0x07: {
        const int reg = int(uleb());
        rule(current, reg).setUndefined();
        if (traced)
            file->trace("DW_CFA_undefined(%d)\n", reg);
        break;
    }
    case 0x08: {
        const int reg = int(uleb());
        rule(current, reg).setSameValue();
        if (traced)
            file->trace("DW_CFA_same_value(%d)\n", reg);
        break;
    }
    case 0x09: {
        const int reg = int(uleb());
        const int other = int(uleb());
        rule(current, reg).setRegister(other);
        if (traced)
            file->trace("DW_CFA_register(%d, %d)\n", reg, other);
        break;
    }
    case 0x0a:
        // Saved states are bounded by the entry's length: each push consumes a byte.
        stateStack.push_back(current);
        if (traced)
            file->trace("DW_CFA_remember_state\n");
        break;
    case 0x0b:
        // A restore without a saved state leaves the rules as they are. Taking from an empty stack
        // would be undefined behaviour.
        if (!stateStack.empty()) {
            current = std::move(stateStack.back());
            stateStack.pop_back();
        }
        if (traced)
            file->trace("DW_CFA_restore_state\n");
        break;
    case 0x0c: {
        const int reg = int(uleb());
        const int offset = int(uleb());
        rule(current, cfaKey).setRegisterOffset(reg, offset);
        if (traced)
            file->trace("DW_CFA_def_cfa(%d, %d)\n", reg, offset);
        break;
    }
    case 0x0d: {
        const int reg = int(uleb());
        rule(current, cfaKey).setBaseRegister(reg);
        if (traced)
            file->trace("DW_CFA_def_cfa_register(%d)\n", reg);
        break;
    }
    case 0x0e: {
        // This offset is used as stored, while the signed form 0x13 is scaled. With alignment -8,
        // an operand of 16 here and one of -2 there give the same CFA offset.
        const int offset = int(uleb());
        rule(current, cfaKey).setBaseOffset(offset);
        if (traced)
            file->trace("DW_CFA_def_cfa_offset(%d)\n", offset);
        break;
    }
    case 0x0f: {
        const uint64_t length = uleb();
        // The expression is not evaluated. The cursor still passes its block, and the walk stops
        // because the CFA is not known from here on.
        p = length <= uint64_t(limit - p) ? p + length : limit;
        file->message("DW_CFA_def_cfa_expression(length)\n");
        goOn = false;
        break;
    }
    case 0x10: case 0x16: {
        const int reg = int(uleb());
        const uint64_t length = uleb();
        p = length <= uint64_t(limit - p) ? p + length : limit;
        file->message(opcode == 0x10 ? "DW_CFA_def_expression(%d, %d)\n" : "DW_CFA_val_expression(%d, %d)\n", reg,
                      int(length));
        goOn = false;
        break;
    }
    case 0x11: {
        const int reg = int(uleb());
        const int64_t n = sleb() * dataAlignment;
        rule(current, reg).setOffset(int32_t(n));
        if (traced)
            file->trace("DW_CFA_offset_extended_sf(%d, %d)\n", reg, int(n));
        break;
    }
    case 0x12: {
        const int reg = int(uleb());
        const int64_t n = sleb() * dataAlignment;
        rule(current, cfaKey).setRegisterOffset(reg, int32_t(n));
        if (traced)
            file->trace("DW_CFA_def_cfa_sf(%d, %d)\n", reg, int(n));
        break;
    }
    case 0x13: {
        const int64_t n = sleb() * dataAlignment;
        rule(current, cfaKey).setBaseOffset(int32_t(n));
        if (traced)
            file->trace("DW_CFA_def_cfa_offset_sf(%d)\n", int(n));
        break;
    }
    case 0x14: case 0x15: {
        const int reg = int(uleb());
        // The two opcodes differ in how the operand is read, unsigned or signed; the scaling is
        // the same.
        const int64_t n = (opcode == 0x14 ? int64_t(uleb()) : sleb()) * dataAlignment;
        rule(current, reg).setRegisterOffset(-1, int32_t(n));
        if (traced)
            file->trace(opcode == 0x14 ? "DW_CFA_val_offset(%d, 0x%d)\n" : "DW_CFA_val_offset_sf(%d, %d)\n", reg,
                        int(n));
        goOn = false;
        break;
    }
    default:
        file->message("Unhandled DW_CFA opcode 0x%02x\n", opcode);
        goOn = false;
        break;
    }
    *cursor = p;
    return goOn;
}

void DwarfFrameTable::printTable(FILE *stream, const RuleTable &table)
{
    for (const auto &[reg, r] : table) {
        std::fprintf(stream, "r%d: ", reg);
        r.print(stream);
    }
}

// Shows the rules left by the last findRules or printEntries, since both work on the same table.
void DwarfFrameTable::printRules(FILE *stream) const
{
    std::fprintf(stream, "registers\n");
    printTable(stream, current);
}

void DwarfFrameTable::printInitialRules(FILE *stream) const
{
    std::fprintf(stream, "initial registers\n");
    printTable(stream, initial);
}

// Prints one instruction and moves past it without touching any rules. Factored operands are shown
// scaled, so the CIE of the entry must have been loaded first.
void DwarfFrameTable::dumpInstruction(const uint8_t **cursor, const uint8_t *limit, FILE *stream)
{
    const uint8_t *p = *cursor;
    if (p >= limit)
        return;
    const uint8_t opcode = *p++;
    auto uleb = [&]() { return long(readULEB128(&p, limit)); };
    auto sleb = [&]() { return long(readSLEB128(&p, limit)); };
    const long daf = long(dataAlignment);
    auto skipBlock = [&]() {
        const uint64_t length = readULEB128(&p, limit);
        p = length <= uint64_t(limit - p) ? p + length : limit;
    };
    switch (opcode & 0xc0) {
    case 0x40: std::fprintf(stream, "DW_CFA_advance_loc(%ld)\n", long((opcode & 0x3f) * codeAlignment)); break;
    case 0x80: {
        const long n = uleb();
        std::fprintf(stream, "DW_CFA_offset(%d, %ld, %ld)\n", opcode & 0x3f, n, n * daf);
        break;
    }
    case 0xc0: std::fprintf(stream, "DW_CFA_restore(%d)\n", opcode & 0x3f); break;
    default:
        switch (opcode) {
        case 0x00: std::fprintf(stream, "DW_CFA_nop\n"); break;
        case 0x01: std::fprintf(stream, "DW_CFA_set_loc(%ld)\n", long(file->readUInt32(&p, limit))); break;
        case 0x02: std::fprintf(stream, "DW_CFA_advance_loc1(%ld)\n", long(file->readNumber(&p, limit, 1))); break;
        case 0x03: std::fprintf(stream, "DW_CFA_advance_loc2(%ld)\n", long(file->readUInt16(&p, limit))); break;
        case 0x04: std::fprintf(stream, "DW_CFA_advance_loc4(%ld)\n", long(file->readUInt32(&p, limit))); break;
        // The register is read in its own statement: the order in which function arguments are
        // evaluated is not fixed, and two reads inside one call could swap the operands.
        case 0x05: { const long r = uleb(); std::fprintf(stream, "DW_CFA_offset_extended(%ld, %ld)\n", r, uleb() * daf); break; }
        case 0x06: std::fprintf(stream, "DW_CFA_restore_extended(%ld)\n", uleb()); break;
        case 0x07: std::fprintf(stream, "DW_CFA_undefined(%ld)\n", uleb()); break;
        case 0x08: std::fprintf(stream, "DW_CFA_same_value(%ld)\n", uleb()); break;
        case 0x09: { const long r = uleb(); std::fprintf(stream, "DW_CFA_register(%ld, %ld)\n", r, uleb()); break; }
        case 0x0a: std::fprintf(stream, "DW_CFA_remember_state\n"); break;
        case 0x0b: std::fprintf(stream, "DW_CFA_restore_state\n"); break;
        case 0x0c: { const long r = uleb(); std::fprintf(stream, "DW_CFA_def_cfa(%ld, %ld)\n", r, uleb()); break; }
        case 0x0d: std::fprintf(stream, "DW_CFA_def_cfa_register(%ld)\n", uleb()); break;
        case 0x0e: std::fprintf(stream, "DW_CFA_def_cfa_offset(%ld)\n", uleb()); break;
        // The expression blocks are stepped over so that the next instruction is read from its start.
        case 0x0f: std::fprintf(stream, "DW_CFA_def_cfa_expression - eek\n"); skipBlock(); break;
        case 0x10: std::fprintf(stream, "DW_CFA_def_expression - eek\n"); uleb(); skipBlock(); break;
        case 0x11: { const long r = uleb(); std::fprintf(stream, "DW_CFA_offset_extended_sf(%ld, %ld)\n", r, sleb() * daf); break; }
        case 0x12: { const long r = uleb(); std::fprintf(stream, "DW_CFA_def_cfa_sf(%ld, %ld)\n", r, sleb() * daf); break; }
        case 0x13: std::fprintf(stream, "DW_CFA_def_cfa_offset_sf(%ld)\n", sleb() * daf); break;
        case 0x14: { const long r = uleb(); std::fprintf(stream, "DW_CFA_val_offset (%ld, %ld)\n", r, uleb() * daf); break; }
        case 0x15: std::fprintf(stream, "DW_CFA_val_offset_sf - eek\n"); uleb(); sleb(); break;
        case 0x16: std::fprintf(stream, "DW_CFA_val_expression - eek\n"); uleb(); skipBlock(); break;
        default:
            std::fprintf(stream, "DW_CFI_??? %d\n", opcode);
            // The operand length of an unknown opcode is not known, so the rest of the entry is
            // given up instead of being misread as instructions.
            p = limit;
            break;
        }
    }
    *cursor = p;
}

void dumpEhFrameHeader(FILE *stream, DwarfFile *file, const uint8_t *data, int32_t size)
{
    // The version and the three encoding bytes must be there before they are read below.
    if (!data || size < 4)
        return;
    const uint8_t *limit = data + size;
    const uint8_t version = data[0], pointerEncoding = data[1], countEncoding = data[2], tableEncoding = data[3];
    const uint8_t *p = data + 4;
    // Every call moves the shared cursor, so the reads depend on their order.
    auto read = [&](uint8_t encoding) { return readPointer(file, &p, limit, encoding); };
    // The encoding 0xff means that the value is absent; no bytes are read and 0 is printed.
    const int64_t frame = pointerEncoding == 0xff ? 0 : read(pointerEncoding);
    const int64_t count = countEncoding == 0xff ? 0 : read(tableEncoding);
    std::fprintf(stream, "\nversion: %d\n", version);
    std::fprintf(stream, "eh_frame_ptr: 0x%lX\n", (unsigned long)frame);
    std::fprintf(stream, "fde_count: %lld\n", (long long)count);
    // Each entry takes at least one byte, so a damaged count ends with the section.
    for (int64_t i = 0; i < count && p < limit; ++i) {
        const int64_t location = read(tableEncoding);
        const int64_t address = read(tableEncoding);
        std::fprintf(stream, "location 0x%lX address 0x%lX\n", (unsigned long)location, (unsigned long)address);
    }
}

// Prints the tables one after another: header, call sites, action records, type entries and filter
// lists. Each round of the outer loop starts at a new table and has to move p forward.
void dumpExceptionTable(FILE *stream, DwarfFile *file, const uint8_t *data, int32_t size)
{
    if (!data || size <= 0)
        return;
    const uint8_t *limit = data + size;
    auto read = [&](const uint8_t **p, uint8_t encoding) { return readPointer(file, p, limit, encoding); };
    const uint8_t *p = data;
    while (p < limit) {
        const uint8_t *start = p;
        const uint8_t lpStartEncoding = *p++;
        if (lpStartEncoding != 0xff)
            std::fprintf(stream, "LPStart 0x%x\n", unsigned(read(&p, lpStartEncoding)));
        const uint8_t typeEncoding = p < limit ? *p++ : 0xff;
        const uint8_t *typeTableEnd = nullptr;
        if (typeEncoding != 0xff) {
            const uint64_t offset = readULEB128(&p, limit);
            // The offset counts from behind its own bytes and leads to the end of the type table,
            // since type entries are laid out backwards from there.
            typeTableEnd = offset <= uint64_t(limit - p) ? p + offset : limit;
        }
        const uint8_t callSiteEncoding = p < limit ? *p++ : 0;
        const uint64_t callSiteLength = readULEB128(&p, limit);
        // Without call sites there are no actions or types to print, and the next table is looked
        // for right behind this header.
        if (callSiteLength == 0) {
            if (p <= start)
                break;
            continue;
        }
        const uint8_t *callSiteEnd = callSiteLength <= uint64_t(limit - p) ? p + callSiteLength : limit;
        while (p < callSiteEnd) {
            const int64_t siteStart = read(&p, callSiteEncoding);
            const int64_t length = read(&p, callSiteEncoding);
            const int64_t landingPad = read(&p, callSiteEncoding);
            const uint64_t action = readULEB128(&p, callSiteEnd);
            std::fprintf(stream, "start %d length %d landingPad %d action %d\n", int(siteStart), int(length),
                         int(landingPad), int(action));
        }
        int64_t largestFilter = 0;
        std::vector<int64_t> negativeFilters;
        const uint8_t *action = p;
        // Each action record moves forward or ends, and the walk is bounded by the section's size.
        for (int32_t steps = 0; action < limit && (!typeTableEnd || action < typeTableEnd) && steps < size; ++steps) {
            const int64_t filter = readSLEB128(&action, limit);
            std::fprintf(stream, "action type filter %d\n", int(filter));
            // Positive filters number type entries, so the largest one tells how many to print.
            // Negative ones name lists behind the type table and are kept for later; 0 does
            // neither.
            if (filter > largestFilter)
                largestFilter = filter;
            else if (filter < 0)
                negativeFilters.push_back(filter);
            // A displacement counts from its own first byte, so that position is saved before the
            // read moves the cursor.
            const uint8_t *displacementAt = action;
            const int64_t displacement = readSLEB128(&action, limit);
            // Zero ends the chain; a step that would leave the section ends it too.
            if (displacement == 0 || displacement <= -(displacementAt - data) || displacement >= limit - displacementAt)
                break;
            action = displacementAt + displacement;
        }
        if (!typeTableEnd) {
            p = std::max(action + 1, start + 1);
            continue;
        }
        // Entries are counted back in steps of four bytes: filter 1 is the four bytes just before
        // the end, filter 2 the four before those. The second condition keeps the entry from
        // starting before the data.
        for (int64_t i = 1; i <= largestFilter && int64_t(4 * i) <= typeTableEnd - data; ++i) {
            const uint8_t *entry = typeTableEnd - 4 * i;
            std::fprintf(stream, "type info 0x%x\n", unsigned(read(&entry, typeEncoding)));
        }
        for (int64_t filter : negativeFilters) {
            // Filter -1 gives offset 0 behind the type table and -3 gives offset 2. A list there
            // is a run of type indexes closed by 0.
            const int64_t at = -filter - 1;
            if (at >= limit - typeTableEnd)
                continue;
            for (const uint8_t *q = typeTableEnd + at; q < limit;) {
                const uint64_t index = readULEB128(&q, limit);
                if (index == 0)
                    break;
                std::fprintf(stream, "type index 0x%x\n", unsigned(index));
            }
        }
        // The next table is looked for at the end of the types. If filter lists follow, their
        // bytes are passed up to the next 0xff, taken as the start of a header.
        const uint8_t *next = typeTableEnd;
        if (!negativeFilters.empty())
            while (next < limit && *next != 0xff)
                ++next;
        p = next > start ? next : start + 1;
    }
}

// Prints the entries in address order. It replaces the current and initial rules, so results of an
// earlier findRules are lost.
void DwarfFrameTable::printEntries(FILE *stream)
{
    for (const Fde &fde : index) {
        // The entry's CIE gives the initial rules and the alignment factors its instructions use.
        if (!startEntry(fde))
            initial.clear();
        // The end is printed as the first address behind the entry: a stored end of 0x101f shows
        // as 1020.
        std::fprintf(stream, "FDE pc=%08llx..%08llx\n", (unsigned long long)fde.start,
                     (unsigned long long)(fde.end + 1));
        printInitialRules(stream);
        const uint8_t *cursor = fde.instructions;
        while (cursor && cursor < fde.entryEnd) {
            const uint8_t *before = cursor;
            dumpInstruction(&cursor, fde.entryEnd, stream);
            if (cursor == before)
                break;
        }
        std::fprintf(stream, "\n");
    }
}
