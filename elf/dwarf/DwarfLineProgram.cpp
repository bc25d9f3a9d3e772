// Running a unit's line-number program (DWARF 2 to 5) into the source-address map and, without
// ".debug_aranges", registering the unit's code ranges.
#include "DwarfFile.h"
#include "DwarfLeb128.h"

#include <cstdint>
#include <cstring>

namespace {

// One entry of a DWARF 5 directory or file table. A column that the table's format doesn't list
// keeps its default here, and a path left null makes the reader drop the entry.
struct LineEntryFields
{
    const char *path = nullptr;
    uint64_t directory = 0, time = 0, length = 0;
};

} // namespace

// Parses the header at p and, on the way, fills the unit's include directories and files. On
// success p stands just behind the tables, at the first opcode, and readLineProgram runs on from
// there; headerLength is only recorded. The result is false when the stated length runs past the
// section.
bool DwarfFile::readLineProgramHeader(DwarfCompilationUnit *unit, const uint8_t *&p, const char *compDir,
                                      LineProgramHeader &header)
{
    const uint8_t *sectionEnd = line.end();
    uint64_t unitLength = readUInt32(&p, sectionEnd);
    unsigned offsetSize = 4;
    // This value is the escape for 64-bit DWARF: the real length follows in eight bytes, and the
    // header length and string offsets are then eight bytes wide too.
    if (unitLength == 0xffffffff) {
        unitLength = readUInt64(&p, sectionEnd);
        offsetSize = 8;
    }
    // Compared as a count before end is formed, so a huge length can't produce a pointer outside
    // the section.
    if (unitLength > uint64_t(sectionEnd - p))
        return false;
    header.unitLength = unitLength;
    const uint8_t *end = header.end = p + unitLength;
    const unsigned version = header.version = unsigned(readUInt16(&p, end));
    header.addressSize = unit->targetAddressSize();
    // From version 5 the header states its own address size. A value other than 4 or 8 is ignored,
    // and the unit's size set above stays in force.
    if (version >= 5) {
        const unsigned size = unsigned(readNumber(&p, end, 1));
        if (size == 4 || size == 8)
            header.addressSize = size;
        readNumber(&p, end, 1);
    }
    header.headerLength = readNumber(&p, end, offsetSize);
    header.minimumInstructionLength = uint8_t(readNumber(&p, end, 1));
    // Present from version 4 on. The value is dropped, but its byte must be consumed or each field
    // after it would be read one byte early.
    if (version >= 4)
        readNumber(&p, end, 1);
    header.defaultIsStmt = uint8_t(readNumber(&p, end, 1));
    header.lineBase = int8_t(readNumber(&p, end, 1));
    header.lineRange = uint8_t(readNumber(&p, end, 1));
    header.opcodeBase = uint8_t(readNumber(&p, end, 1));
    // Slot 0 stays unused so that an opcode is its own index: with an opcodeBase of 13, the twelve
    // lengths land in slots 1 to 12.
    for (unsigned i = 1; i < header.opcodeBase; ++i)
        header.opcodeLengths[i] = uint8_t(readNumber(&p, end, 1));

    if (version < 5) {
        unit->dwarf5LineTable = false;
        // An empty string ends the directory list, and the step after the loop moves over its NUL.
        // The file list below ends the same way.
        while (p < end && *p) {
            const char *directory = readCString(&p, end);
            if (!directory)
                break;
            unit->addIncludeDirectory(directory);
        }
        if (p < end)
            ++p;
        while (p < end && *p) {
            const char *name = readCString(&p, end);
            if (!name)
                break;
            const uint64_t directory = readULEB128(&p, end);
            const uint64_t time = readULEB128(&p, end);
            const uint64_t length = readULEB128(&p, end);
            addIncludeFile(unit, directory, time, length, name, compDir);
        }
        if (p < end)
            ++p;
    } else {
        unit->dwarf5LineTable = true;
        // Directories and files share one layout: a list of (type, form) pairs, a count, then the
        // entries, each with one value per pair. The flag only decides where a finished entry
        // goes.
        auto readEntries = [&](bool directories) {
            const unsigned formatCount = unsigned(readNumber(&p, end, 1));
            std::vector<std::pair<uint64_t, uint64_t>> format;
            for (unsigned i = 0; i < formatCount && p < end; ++i) {
                const uint64_t type = readULEB128(&p, end);
                format.emplace_back(type, readULEB128(&p, end));
            }
            const uint64_t count = readULEB128(&p, end);
            // The count comes from the data, so the end of the program also stops the loop.
            for (uint64_t n = 0; n < count && p < end; ++n) {
                LineEntryFields fields;
                for (const auto &[type, form] : format) {
                    uint64_t value = 0;
                    const char *text = nullptr;
                    // The form alone decides how many bytes are read. A value is therefore
                    // consumed even if its type is none of the four kept below, which keeps the
                    // cursor in step with the next column.
                    switch (form) {
                    case 0x08: text = readCString(&p, end); break;
                    case 0x0e: text = string(readNumber(&p, end, offsetSize)); break;
                    case 0x1f: text = lineString(readNumber(&p, end, offsetSize)); break;
                    case 0x0b: value = readNumber(&p, end, 1); break;
                    case 0x05: value = readNumber(&p, end, 2); break;
                    case 0x06: value = readNumber(&p, end, 4); break;
                    case 0x07: value = readNumber(&p, end, 8); break;
                    case 0x0f: value = readULEB128(&p, end); break;
                    case 0x09:
                        // The block's bytes are skipped. Its length is compared with the bytes
                        // left instead of being added first, so an oversized one moves the cursor
                        // to end and can't wrap the pointer.
                        value = readULEB128(&p, end);
                        p = value < uint64_t(end - p) ? p + value : end;
                        break;
                    case 0x1e: p = end - p > 16 ? p + 16 : end; break;
                    default: break;
                    }
                    if (type == 1)
                        fields.path = text;
                    else if (type == 2)
                        fields.directory = value;
                    else if (type == 3)
                        fields.time = value;
                    else if (type == 4)
                        fields.length = value;
                }
                if (!fields.path)
                    continue;
                if (directories)
                    unit->addIncludeDirectory(fields.path);
                else
                    addIncludeFile(unit, fields.directory, fields.time, fields.length, fields.path, compDir);
            }
        };
        // Directories must come first, because addIncludeFile looks up the directory by index at
        // the moment a file is added.
        readEntries(true);
        readEntries(false);
    }
    return true;
}

void DwarfFile::readLineProgram(DwarfCompilationUnit *unit, bool addressRangesPresent, bool executable)
{
    DwarfDebuggingInformationEntry *top = unit->topEntry();
    if (!top)
        return;
    DwarfAttributeValue compDirValue, stmtList;
    const char *compDir = top->getAttribute(0x1b, &compDirValue) ? compDirValue.text() : nullptr;
    // The offset must lie inside the section and leave the four bytes of the length field. The
    // subtraction can't wrap, as the test before it has already ruled out an offset beyond the
    // size.
    if (!top->getAttribute(0x10, &stmtList) || !line.data || stmtList.value >= uint64_t(line.size)
        || uint64_t(line.size) - stmtList.value < 4)
        return;
    const uint8_t *p = line.data + stmtList.value;
    LineProgramHeader header;
    if (!readLineProgramHeader(unit, p, compDir, header))
        return;
    const uint8_t *end = header.end;
    const uint64_t unitLength = header.unitLength;
    const unsigned version = header.version;
    const unsigned lineAddressSize = header.addressSize;
    const uint64_t headerLength = header.headerLength;
    const uint8_t minimumInstructionLength = header.minimumInstructionLength;
    const uint8_t defaultIsStmt = header.defaultIsStmt;
    const int8_t lineBase = header.lineBase;
    const uint8_t lineRange = header.lineRange;
    const uint8_t opcodeBase = header.opcodeBase;
    const uint8_t *opcodeLengths = header.opcodeLengths;

    const bool traced = tracing();
    if (traced) {
        trace("offset 0x%X\n", unsigned(stmtList.value));
        trace("total_length: %d\n", int(unitLength));
        trace("version: %d\n", version);
        trace("prologue_length: %d\n", int(headerLength));
        trace("minimum_instruction_length: %d\n", minimumInstructionLength);
        trace("default_is_stmt: %d\n", defaultIsStmt);
        trace("line_base: %d\n", lineBase);
        trace("line_range: %d\n", lineRange);
        trace("opcode_base: %d\n", opcodeBase);
        trace("standard_opcode_lengths: 0x%X\n", unsigned(reinterpret_cast<uintptr_t>(opcodeLengths)));
        for (int i = 0; i + 1 < opcodeBase; ++i)
            trace("standard_opcode_lengths[%d]: 0x%X\n", i, opcodeLengths[i + 1]);
        for (const char *directory : unit->includeDirectories)
            trace("include_directory: %s\n", directory);
        for (const Path &file : unit->files)
            trace("file_names: %s\n", file.toString().toLocal8Bit().constData());
        trace("0x%X\n", p < end ? unsigned(*p) : 0u);
    }
    auto at = [&]() { return unsigned(p - line.data) - 3; };

    // address moves with each advance, while sequenceAddress keeps the value of the last
    // set-address opcode until the sequence ends. That lets emitRow recognise a sequence based at
    // 0 after address has moved on: set to 0 and advanced by 0x20, address is 0x20 but
    // sequenceAddress is still 0.
    uint64_t address = 0, sequenceAddress = 0;
    uint64_t fileNumber = 1;
    int64_t lineNumber = 1;
    uint8_t isStmt = defaultIsStmt;
    // These start crossed over, so the first recorded row sets both, and an untouched lowest later
    // means that no row was recorded. They span all sequences of the unit, which is why reset
    // leaves them alone.
    uint64_t lowest = ~uint64_t(0), highest = 0;
    const QString compDirText = compDir ? QString::fromLocal8Bit(compDir) : QString();
    // Rows of one file follow each other, so the path of the last file number is kept.
    uint64_t cachedFile = ~uint64_t(0);
    Path cachedPath;
    // A row that repeats the line of the row before, in a line given a discriminator since it
    // began, tells the address table nothing new (a loop's line split by discriminators): it is
    // left out of it, as gdb leaves it out of its line table.
    uint64_t discriminator = 0, lastFile = 0;
    int64_t lastLine = 0;
    bool lineDiscriminated = false;
    // A line change starts the discriminator mark afresh: it is set only if a discriminator is
    // already waiting for the coming row. A delta of 0 stays on the same line and keeps the mark.
    auto advanceLine = [&](int64_t delta) {
        lineNumber += delta;
        if (delta != 0)
            lineDiscriminated = discriminator != 0;
    };
    auto emitRow = [&]() {
        const bool repeated = lastLine != 0 && lineNumber == lastLine && fileNumber == lastFile && lineDiscriminated;
        lastLine = lineNumber;
        lastFile = fileNumber;
        // A discriminator belongs to one row, so it is used up here, before the early return, even
        // when the row itself is dropped.
        discriminator = 0;
        // In an executable, rows at address 0 or in a sequence based at 0 are left out of both
        // tables and don't widen the range.
        if (executable && (address == 0 || sequenceAddress == 0))
            return;
        if (fileNumber != cachedFile) {
            cachedFile = fileNumber;
            cachedPath = unit->filePath(uint32_t(fileNumber));
            if (cachedPath.isRelative() && compDir)
                cachedPath = Path(compDirText + QLatin1Char('/') + cachedPath.toString());
        }
        // Only the address table skips a repeated row; the source map and the range below still
        // see it.
        if (!repeated)
            addressLines.addRow(cachedPath, int32_t(lineNumber), address + loadOffset, isStmt);
        if (lineNumber == 0 || !isStmt)
            return;
        sourceAddressMap.addLine(cachedPath, int32_t(lineNumber), address + loadOffset);
        if (address < lowest)
            lowest = address;
        if (address > highest)
            highest = address;
    };
    // Puts the registers back to their starting values for the next sequence. Clearing lastLine
    // keeps its first row from being taken for a repeat of the previous sequence's last one.
    auto reset = [&]() {
        address = sequenceAddress = 0;
        fileNumber = 1;
        lineNumber = 1;
        isStmt = defaultIsStmt;
        discriminator = 0;
        lastLine = 0;
        lineDiscriminated = false;
    };
    // A zero line range makes the special opcodes meaningless: they only add lines then.
    const unsigned range = lineRange ? lineRange : 1;
    // Opcodes from opcodeBase up are special, 0 introduces an extended one, and the rest are
    // standard. Operand reads are limited by end, so a truncated program simply runs out.
    while (p < end) {
        const uint8_t opcode = *p++;
        if (opcode >= opcodeBase) {
            // One byte carries both a line and an address step. With opcodeBase 13, lineBase -5,
            // lineRange 14 and a minimum instruction length of 1, opcode 75 gives adjusted 62: the
            // line moves by 62 % 14 - 5 = 1 and the address by 62 / 14 = 4.
            const uint8_t adjusted = uint8_t(opcode - opcodeBase);
            advanceLine(int(adjusted % range) + lineBase);
            address += uint64_t(adjusted / range) * minimumInstructionLength;
            if (traced)
                trace("[0x%08x] Special opcode (%d) line: %d address: 0x%0x\n", at(), adjusted, int(lineNumber),
                      unsigned(address));
            emitRow();
            continue;
        }
        if (opcode == 0) {
            const uint64_t length = readULEB128(&p, end);
            if (p >= end)
                break;
            // The length counts from the sub-opcode onwards, so this is taken before that byte is
            // read. It serves to step over unknown sub-opcodes; the known ones consume their own
            // operands.
            const uint8_t *instructionEnd = length <= uint64_t(end - p) ? p + length : end;
            const uint8_t sub = *p++;
            switch (sub) {
            case 1:
                if (traced)
                    trace("[0x%08x] DW_LNE_end_sequence\n\n", at());
                // The sequence's end is where its last line stops.
                if (!executable || (address != 0 && sequenceAddress != 0))
                    addressLines.addRow(Path(), 0, address + loadOffset, true);
                // Comes after the end row, which still needs both addresses of the finished
                // sequence.
                reset();
                break;
            case 2:
                if (uint64_t(end - p) >= lineAddressSize) {
                    address = sequenceAddress = readAddress(&p, end, lineAddressSize);
                    if (traced)
                        trace("[0x%08x] DW_LNE_set_address(0x%lx)\n", at(), (unsigned long)address);
                }
                break;
            case 3: {
                // Read through a copy, so p moves only when a terminated name was found.
                const uint8_t *q = p;
                const char *name = readCString(&q, end);
                if (!name)
                    break;
                p = q;
                const uint64_t directory = readULEB128(&p, end);
                const uint64_t time = readULEB128(&p, end);
                const uint64_t length2 = readULEB128(&p, end);
                // The file is appended behind those of the header and takes the next number, which
                // later set-file opcodes can select.
                addIncludeFile(unit, directory, time, length2, name, compDir);
                if (traced)
                    trace("[0x%08x] DW_LNE_define_file(%s, %d, %d, %d)\n", at(), name, int(directory), int(time),
                          int(length2));
                break;
            }
            case 4: {
                discriminator = readULEB128(&p, end);
                // Marks the current line even when its first row has already been emitted. A
                // discriminator of 0 doesn't remove an earlier mark.
                lineDiscriminated = lineDiscriminated || discriminator != 0;
                if (traced)
                    trace("[0x%08x] DW_LNE_set_discriminator(%d)\n", at(), int(discriminator));
                break;
            }
            default:
                message("[0x%08x] unknown DW_EXTENDED_OPCODE %d\n", at(), sub);
                // A length of 0 puts instructionEnd before the byte just read; the test keeps the
                // cursor from moving backwards.
                if (instructionEnd > p)
                    p = instructionEnd;
                break;
            }
            continue;
        }
        switch (opcode) {
        case 1:
            if (traced)
                trace("[0x%08x] DW_LNS_copy\n", at());
            emitRow();
            break;
        case 2: {
            // The trace of the advances stands at the opcode, before their operands.
            const unsigned opcodeAt = at();
            address += readULEB128(&p, end) * minimumInstructionLength;
            if (traced)
                trace("[0x%08x] DW_LNS_advance_pc\n", opcodeAt);
            break;
        }
        case 3: {
            const int64_t delta = readSLEB128(&p, end);
            advanceLine(delta);
            if (traced)
                trace("[0x%08x] DW_LNS_advance_line(%d) = %d\n", at(), int(delta), int(lineNumber));
            break;
        }
        case 4:
            fileNumber = readULEB128(&p, end);
            if (traced)
                trace("[0x%08x] DW_LNS_set_file(%d)\n", at(), int(fileNumber));
            break;
        case 5: {
            const uint64_t column = readULEB128(&p, end);
            if (traced)
                trace("[0x%08x] DW_LNS_set_column(%d)\n", at(), int(column));
            break;
        }
        case 6:
            isStmt ^= 1;
            if (traced)
                trace("[0x%08x] DW_LNS_negate_stmt\n", at());
            break;
        case 7:
            if (traced)
                trace("[0x%08x] DW_LNS_set_basic_block\n", at());
            break;
        case 8:
            // Advances the address as special opcode 255 would, but changes no line and emits no
            // row. With opcodeBase 13 and a range of 14, that is 242 / 14 = 17 instruction
            // lengths.
            address += uint64_t((255 - opcodeBase) / range) * minimumInstructionLength;
            if (traced)
                trace("[0x%08x] DW_LNS_const_add_pc\n", at());
            break;
        case 9: {
            const unsigned opcodeAt = at();
            // The operand is a plain two-byte number, not a LEB128, and isn't multiplied by the
            // minimum instruction length.
            if (end - p >= 2)
                address += readUInt16(&p, end);
            if (traced)
                trace("[0x%08x] DW_LNS_fixed_advance_pc\n", opcodeAt);
            break;
        }
        case 10:
            if (traced)
                trace("[0x%08x] unhandled DW_LNS_set_prologue_end\n", at());
            break;
        case 11:
            if (traced)
                trace("[0x%08x] unhandled DW_LNS_set_epilogue_begin\n", at());
            break;
        // The operand isn't used, but it has to be consumed or its bytes would run as opcodes.
        case 12: readULEB128(&p, end); break;
        default:
            // The header's length table says how many LEB128 operands to skip, so a newer standard
            // opcode doesn't derail the program. The index is valid because opcode is below
            // opcodeBase here.
            message("[0x%08x] unknown DW_OPCODE %d\n", at(), opcode);
            for (unsigned i = 0; i < opcodeLengths[opcode]; ++i)
                readULEB128(&p, end);
            break;
        }
    }

    // The rest is a fallback in falling order of detail: the unit's range list, then its low and
    // high pair, then the span of the recorded rows.
    if (addressRangesPresent)
        return;
    DwarfAttributeValue rangesValue, low, high;
    if (top->getAttribute(0x55, &rangesValue)) {
        std::vector<std::pair<uint64_t, uint64_t>> list;
        rangesOf(unit, rangesValue, list);
        for (const auto &[s, e] : list)
            addUnitRange(unit->unitOffset, s, e - s + 1);
    } else if (top->getAttribute(0x11, &low) && top->getAttribute(0x12, &high)) {
        // The high value is either an address or a distance from low. With low 0x1000, an address
        // form of 0x1040 and a plain 0x40 both give 0x1040.
        const uint64_t rangeEnd = high.isAddressForm() ? high.value : low.value + high.value;
        addUnitRange(unit->unitOffset, low.value, rangeEnd - low.value + 1);
    } else if (lowest != ~uint64_t(0) && highest != 0) {
        addUnitRange(unit->unitOffset, lowest, highest - lowest + 1);
    }
}

// Appends exactly one path per call, whichever branch is taken, so the order of calls determines
// the file numbers. The time and length are accepted but not used.
void DwarfFile::addIncludeFile(DwarfCompilationUnit *unit, uint64_t directoryIndex, uint64_t, uint64_t, const char *name,
                               const char *compDir)
{
    const QString text = QString::fromLocal8Bit(name ? name : "");
    if (text.startsWith(QLatin1Char('/'))) {
        unit->files.emplace_back(text);
        return;
    }
    const char *directory = nullptr;
    // Version 5 tables count directories from 0. In older ones 0 means the compilation directory
    // and the listed ones start at 1, so index 2 picks slot 2 in the former and slot 1 in the
    // latter.
    if (unit->dwarf5LineTable) {
        if (directoryIndex < unit->includeDirectories.size())
            directory = unit->includeDirectories[size_t(directoryIndex)];
    } else if (directoryIndex == 0) {
        directory = compDir;
    } else if (directoryIndex - 1 < unit->includeDirectories.size()) {
        directory = unit->includeDirectories[size_t(directoryIndex - 1)];
    }
    // With an index out of range or no compilation directory the bare name is stored. It stays
    // relative, and emitRow puts compDir in front when there is one.
    if (!directory) {
        unit->files.emplace_back(text);
        return;
    }
    // Example for an old table: compDir "/src", directory 1 "lib" and name "a.c" become
    // "/src/lib/a.c".
    QString joined = QString::fromLocal8Bit(directory);
    // A relative directory of an old table counts from the compilation directory.
    if (!joined.startsWith(QLatin1Char('/')) && compDir && directoryIndex != 0)
        joined = QString::fromLocal8Bit(compDir) + QLatin1Char('/') + joined;
    unit->files.emplace_back(joined + QLatin1Char('/') + text);
}
