/*
 * Lists memory by walking a byte range item by item: listRange decides at each address whether
 * code or data follows and which instruction set applies, then formats a data item itself or calls
 * formatInstruction. Symbols and mapping symbols from the optional ELF context steer that choice,
 * and without a context everything is decoded as code. The single decoder object is shared state:
 * its context, section and option fields are set before decoding starts and stay set afterwards.
 * addSourceLines puts source text ahead of an instruction, and listTable consumes the branch table
 * that follows a Thumb table branch.
 */
#include "ARMDisassembler.h"

#include "ARMArchitecture.h"
#include "DisassemblyLineMap.h"
#include "Endian.h"
#include "ListingSymbol.h"
#include "MyARMInstructionSetDisassembler.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfFile.h"

namespace {

// Holds the address prefix, the raw column and the text of one line; formatInstruction is told
// what remains after the prefix.
const int lineBufferSize = 8192;

// Uppercase hexadecimal digits of the value, padded to digits, then blanks up to width.
// The listing's columns are written this way rather than by a format, for speed.
int writeColumn(char *out, uint32_t value, int digits, int width)
{
    // The lowest digit is written last in the column, so the loop runs from right to left. With
    // digits 4, the value 0xB510 gives "B510". No terminator is written, so the caller must put
    // text behind the column.
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    }
    for (int i = digits; i < width; ++i)
        out[i] = ' ';
    // The width is returned as the offset at which the caller continues. Zero digits with width 4
    // gives a plain indent of four blanks.
    return width;
}

} // namespace

// A32 is the default state; listRange overrides it for architectures without ARM state and
// wherever symbols say otherwise.
ARMDisassembler::ARMDisassembler(int architecture, bool bigEndian, bool codeLittleEndian)
    : decoder(new MyARMInstructionSetDisassembler(architecture)),
      defaultInstructionSet(armInstructions), architecture(architecture), bigEndian(bigEndian),
      codeLittleEndian(codeLittleEndian)
{
}

ARMDisassembler::~ARMDisassembler() = default;

// With this base version addSourceLines still writes its header lines, because empty source text
// is skipped there.
QString ARMDisassembler::sourceLine(const QString &, const QString &, int)
{
    return QString();
}

bool ARMDisassembler::codeBigEndian() const
{
    // Instructions and data can differ in byte order: with both flags set, code is read
    // little-endian while listRange still reads data words big-endian.
    return bigEndian && !codeLittleEndian;
}

bool ARMDisassembler::formatInstruction(uint32_t address, const uint8_t *bytes, bool thumb,
                                        bool *wide, int bufferSize, char *buffer,
                                        uint32_t available, uint32_t *instruction)
{
    // The raw column takes 12 characters and the text starts behind it, so 13 is the least that
    // leaves room for a terminator.
    if (bufferSize < 13)
        return false;
    Endian::EndianType order = codeBigEndian() ? Endian::BigEndian : Endian::LittleEndian;
    bool pending = false;
    if (thumb) {
        if (available < 2)
            return false;
        uint32_t first = Endian::unpackUINT16(bytes, 0, order);
        // The decoder remembers a first halfword between calls, so a leftover from an earlier call
        // must be dropped, or this halfword would be taken for a second half.
        decoder->halfwordPending = false;
        // The first halfword is decoded alone. If the decoder reports it as pending, it opens a
        // 32-bit instruction, and the second call below replaces the text with that of the whole
        // instruction.
        decoder->disassemble(false, address, first, buffer + 12, bufferSize - 12, &pending);
        if (!pending) {
            writeColumn(buffer, first, 4, 12);
            *wide = false;
            *instruction = first;
        } else {
            if (available < 4) {
                // The half-finished instruction is forgotten before giving up, so that the decoder
                // does not carry it into later work.
                decoder->halfwordPending = false;
                return false;
            }
            uint32_t second = Endian::unpackUINT16(bytes, 2, order);
            decoder->disassemble(false, address + 2, second, buffer + 12, bufferSize - 12,
                                 &pending);
            uint32_t combined = codeBigEndian() ? (second << 16) | first : (first << 16) | second;
            writeColumn(buffer, combined, 8, 12);
            *wide = true;
            *instruction = combined;
        }
    } else {
        // ARM instructions leave *wide as the caller set it; it is written for Thumb alone.
        if (available < 4)
            return false;
        uint32_t word = Endian::unpackUINT32(bytes, 0, order);
        decoder->disassemble(true, address, word, buffer + 12, bufferSize - 12, &pending);
        writeColumn(buffer, word, 8, 12);
        *instruction = word;
    }
    return true;
}

bool ARMDisassembler::formatInstructionInContext(const ElfDwarfFile *context, const ElfSection *section,
                                                 uint32_t address, const uint8_t *bytes,
                                                 bool thumb, bool *wide, int bufferSize,
                                                 char *buffer, uint32_t available,
                                                 uint32_t *instruction, int options)
{
    // These fields outlast the call, so a later plain formatInstruction on the same object still
    // decodes with this context and these options.
    decoder->context = context;
    decoder->section = section;
    decoder->annotateSymbols = true;
    decoder->executableImage = context && context->elf->e_type == ET_EXEC;
    decoder->options = options;
    return formatInstruction(address, bytes, thumb, wide, bufferSize, buffer, available,
                             instruction);
}

// Adds the source lines that lead up to the row starting at this address and returns whether it
// added something. The state carries the last file and line from one instruction to the next, so
// that consecutive rows for one line show it once.
bool ARMDisassembler::addSourceLines(const ElfDwarfFile &context, uint32_t address, SourceState &state,
                                     QStringList &lines)
{
    QString functionName, returnType;
    Path file;
    int32_t line = 0;
    uint64_t rowStart = 0, rowEnd = 0;
    // Only the address a row starts at shows its source.
    if (!context.dwarf
        || !context.dwarf->describeFunctionAt(address, functionName, returnType, file, line, rowStart, rowEnd)
        || rowStart != address || line <= 0 || uint32_t(line) == state.lastLine)
        return false;
    // The path is resolved once per change of file. A path not found in the compilation
    // directories is used as the debug information gives it.
    if (file != state.lastPath) {
        state.lastPath = file;
        Path resolved;
        if (!context.dwarf->findInCompilationDirectories(file, resolved))
            resolved = file;
        state.resolvedPath = resolved.toString();
        state.nextUnshown = 1;
    }
    const uint32_t rowLine = uint32_t(line);
    uint32_t first;
    if (state.nextUnshown > rowLine)
        first = rowLine;
    else if (rowLine - state.nextUnshown < 5)
        first = state.nextUnshown;
    else
        first = rowLine - 4;
    QString header = "--- " + state.resolvedPath.section('/', -1) + " -- " + QString::number(first)
                     + " --------------------------------------------------";
    // The trailing dashes are cut off here, which limits the header to 60 characters whatever the
    // file name's length.
    lines.append(header.left(60));
    const QString filePath = context.path.toString();
    for (uint32_t n = first; n <= rowLine; ++n) {
        // simplified() trims the text and collapses runs of blanks, so an empty source line yields
        // nothing and is left out.
        QString text = sourceLine(filePath, state.resolvedPath, static_cast<int>(n)).simplified();
        if (!text.isEmpty())
            lines.append(text);
    }
    state.nextUnshown = rowLine + 1;
    state.lastLine = rowLine;
    return true;
}

// Lists the entries of a TBB or TBH table and returns the number of bytes used. The table has no
// stored length, so its end is inferred from the targets: code reached by an entry cannot be table
// any more.
uint32_t ARMDisassembler::listTable(const ElfDwarfFile *context, const ElfSection *section, uint32_t address,
                                    const uint8_t *bytes, uint32_t available,
                                    bool halfwordEntries, bool showAddresses,
                                    QStringList &lines)
{
    uint32_t entrySize = halfwordEntries ? 2 : 1;
    uint32_t smallestTarget = 0xFFFFFFFFu;
    uint32_t consumed = 0;
    // Table entries are data, so they follow the data byte order even when code is stored
    // little-endian.
    Endian::EndianType order = bigEndian ? Endian::BigEndian : Endian::LittleEndian;
    char line[64];
    while (consumed + entrySize <= available) {
        uint32_t entryAddress = address + 4 + consumed;
        // For a branch at 0x1000 the table starts at 0x1004. A first byte entry of 4 targets
        // 0x1004 + 8 = 0x100C, so the table has at most eight entries unless a later one points
        // lower.
        if (entryAddress >= smallestTarget)
            break;
        // Code that a mapping symbol marks after the branch is no longer table.
        if (context) {
            const ElfSymbol *mapping = context->elf->findMappingSymbol(entryAddress, section);
            // A mapping symbol at or before the branch describes the branch itself and says
            // nothing about where the table ends.
            if (mapping && ListingSymbol::address(mapping) > address && !ListingSymbol::isDataMapping(mapping))
                break;
        }
        uint32_t entry = halfwordEntries ? Endian::unpackUINT16(bytes, consumed, order)
                                         : bytes[consumed];
        uint32_t target = address + 4 + entry * 2;
        if (target < smallestTarget)
            smallestTarget = target;
        int at = showAddresses ? std::snprintf(line, sizeof line, "%08X       ", entryAddress)
                               : std::snprintf(line, sizeof line, "    ");
        std::snprintf(line + at, sizeof line - at, halfwordEntries ? "%04x        0x%08x"
                                                                   : "%02x          0x%08x",
                      entry, target);
        lines.append(QString::fromLatin1(line));
        consumed += entrySize;
    }
    return consumed;
}

uint32_t ARMDisassembler::listRange(const ElfDwarfFile *context, const ElfSection *section, uint32_t start,
                                    uint32_t end, const uint8_t *bytes,
                                    QStringList &lines, DisassemblyLineMap *lineMap,
                                    bool annotateSymbols, bool showAddresses,
                                    bool interleaveSource, int options)
{
    if (!bytes)
        return start;
    // Checked before wrapping, so that a range over more than half the address space lists
    // nothing instead of reading past the caller's bytes.
    int32_t count = static_cast<int32_t>(end + 1 - start);
    if (count <= 0)
        return start;
    // A wrapping range is listed as two plain ones. In the example of 32 bytes, the first call
    // takes 16 up to the top and the second starts at address 0 with bytes + 16.
    if (end < start) {
        listRange(context, nullptr, start, 0xFFFFFFFFu, bytes, lines, lineMap, annotateSymbols,
                  showAddresses, interleaveSource, options);
        return listRange(context, section, 0, end, bytes + (0u - start), lines, lineMap,
                         annotateSymbols, showAddresses, interleaveSource, options);
    }

    decoder->context = context;
    decoder->section = section;
    decoder->annotateSymbols = annotateSymbols;
    decoder->options = options;
    decoder->executableImage = context && context->elf->e_type == ET_EXEC;
    bool executable = decoder->executableImage;

    // Without ARM state there is no A32 to list.
    bool thumb = defaultInstructionSet == thumbInstructions
                 || !armArchitectureHasARMState(static_cast<ARMArchitecture>(architecture));
    if (context && !thumb) {
        const ElfSymbol *symbol = context->elf->findSymbolAtOrBefore(start);
        // This sets the initial state when a Thumb code symbol stands exactly at the start; inside
        // the loop, symbols and mapping symbols go on adjusting it.
        if (symbol && ListingSymbol::address(symbol) == start && ListingSymbol::kind(symbol) == 1)
            thumb = true;
    }

    Endian::EndianType dataOrder = bigEndian ? Endian::BigEndian : Endian::LittleEndian;
    SourceState source;
    std::vector<ElfSymbol *> symbols;
    char line[lineBufferSize];
    uint32_t address = start;
    uint32_t left = static_cast<uint32_t>(count);
    while (left > 0) {
        bool sourceAdded = interleaveSource && context && executable
                           && addSourceLines(*context, address, source, lines);
        bool data = false;
        if (context) {
            symbols.clear();
            if (context->elf->symbolsAt(address, section, symbols)) {
                const ElfSymbol *label = symbols.front();
                // The first code symbol at the address supplies both the label and the instruction
                // set. Without one, the first symbol is the label and the state stays as it was.
                for (const ElfSymbol *symbol : symbols) {
                    if (ListingSymbol::isCode(symbol)) {
                        thumb = ListingSymbol::kind(symbol) == 1;
                        label = symbol;
                        break;
                    }
                }
                if (annotateSymbols && !sourceAdded)
                    lines.append("<" + label->name + ">");
            }
            // Mapping symbols are consulted after ordinary symbols, so their word is final. With
            // neither, the state of the previous item carries on.
            const ElfSymbol *mapping = context->elf->findMappingSymbol(address, section);
            if (ListingSymbol::isDataMapping(mapping))
                data = true;
            else if (mapping && (mapping->name == "$a" || mapping->name.startsWith("$a.")))
                thumb = false;
            else if (mapping && (mapping->name == "$t" || mapping->name.startsWith("$t.")))
                thumb = true;
        }
        int prefix = showAddresses ? writeColumn(line, address, 8, 15) : writeColumn(line, 0, 0, 4);
        uint32_t size;
        if (data) {
            // A word is listed where it is aligned and its second half is data too. At 0x1002, or
            // at 0x1000 when code begins at 0x1002, a halfword is listed instead, so that decoding
            // resumes at the right address.
            bool halfword = (address & 2)
                            || !ListingSymbol::isDataMapping(context->elf->findMappingSymbol(address + 2, section));
            if (halfword) {
                if (left < 2)
                    break;
                uint32_t value = Endian::unpackUINT16(bytes, 0, dataOrder);
                std::snprintf(line + prefix, sizeof line - prefix, "%04X        .short 0x%04X",
                              value, value);
                size = 2;
            } else {
                if (left < 4)
                    break;
                uint32_t value = Endian::unpackUINT32(bytes, 0, dataOrder);
                const std::string name = decoder->relocatedName(address);
                // A relocation naming nothing shows the stored word like unrelocated data.
                if (!name.empty())
                    std::snprintf(line + prefix, sizeof line - prefix, "%08X    .word %s", value,
                                  name.c_str());
                else
                    std::snprintf(line + prefix, sizeof line - prefix, "%08X    .word 0x%08X",
                                  value, value);
                size = 4;
            }
            lines.append(QString::fromLatin1(line));
        } else {
            bool wide = false;
            uint32_t raw = 0;
            // An instruction cut off by the end of the range stops the listing, and the returned
            // address is then that of the unlisted item.
            if (!formatInstruction(address, bytes, thumb, &wide, lineBufferSize - prefix,
                                   line + prefix, left, &raw))
                break;
            lines.append(QString::fromLatin1(line));
            // Taken before table rows are appended, so the number, counted from 1, is that of the
            // instruction's own line.
            int lineNumber = static_cast<int>(lines.size());
            size = 4;
            if (thumb && !wide) {
                size = 2;
            } else if (thumb && executable) {
                // In an executable, a code symbol in the middle of a wide instruction wins: the
                // walk advances by two bytes so that the symbol gets its label and its code is
                // decoded from its start.
                const ElfSymbol *next = context->elf->findSymbolAtOrBefore(address + 2);
                if (next && ListingSymbol::address(next) == address + 2 && ListingSymbol::isCode(next))
                    size = 2;
            }
            // Matches TBB and TBH with the PC as base; bit 4 tells halfword entries from byte
            // entries and the low four bits are the index register.
            if (thumb && size == 4 && (raw & ~0x1Fu) == 0xE8DFF000u) {
                uint32_t table = listTable(context, section, address, bytes + 4, left - 4,
                                           raw & 0x10, showAddresses, lines);
                // Code resumes at an even address, so an odd byte table takes one padding byte:
                // five entries give a size of 4 + 6 = 10. The limit below keeps left from wrapping
                // when the padding lies beyond the range.
                size += table + (table & 1);
                if (size > left)
                    size = left;
            }
            // The recorded size includes a table, so an address inside the table maps to its
            // branch. Data items are not recorded.
            if (lineMap)
                lineMap->addLine(lineNumber, address, static_cast<int>(size));
        }
        address += size;
        bytes += size;
        left -= size;
    }
    return address;
}
