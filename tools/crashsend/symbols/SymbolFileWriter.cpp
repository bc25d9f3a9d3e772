/*
 * Turns an x86-64 ELF file into text symbol records. writeSymbolFile reads the section headers
 * into an ElfImage, gathers functions by address from the symbol tables, asks LineTables for each
 * function's inline and line records, and has CallFrameWriter translate ".eh_frame". ELF and DWARF
 * give link-time addresses, while the records count from bias, so each writer of records subtracts
 * it. FILE and INLINE_ORIGIN numbers are handed out while the function records are made, so those
 * records are held back until both tables stand before them. The other two entry points fetch just
 * what identifies a module, from an ELF file's notes or from a finished symbol file's first line.
 */
#include "SymbolFileWriter.h"

#include <minidump/Minidump.h>

#include <base/core/HException.h>
#include <elf/ElfFile.h>
#include <elf/dwarf/DwarfFile.h>

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstring>
#include <cxxabi.h>
#include <elf.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// DWARF's number for the return address column on x86-64; 0 to 15 are the general registers, of
// which 7 is the stack pointer.
const int ReturnAddressRegister = 16;

// The DWARF tags and attributes the inline records come from.
enum : uint32_t {
    DW_TAG_lexical_block = 0x0b, DW_TAG_inlined_subroutine = 0x1d, DW_TAG_subprogram = 0x2e,
    DW_AT_call_file = 0x58, DW_AT_call_line = 0x59, DW_AT_linkage_name = 0x6e, DW_AT_MIPS_linkage_name = 0x2007
};

// Being noreturn, it can end a function that must return a value, as in imageIdentifier.
[[noreturn]] void fail(const QString &path, const char *reason)
{
    throw HException((path + ": ").toStdString() + reason);
}

// Bounds-checked reads of the file image; a read outside it stops the reader, never the program.
class Cursor
{
public:
    // The end is cut to the size of the image, so a header that claims more than the file holds
    // makes reads fail instead of leaving the buffer. The bytes are held by reference and must
    // outlive the cursor.
    Cursor(const QByteArray &bytes, uint64_t at, uint64_t end)
        : bytes(bytes), at(at), end(std::min<uint64_t>(end, uint64_t(bytes.size()))) {}
    // Failure is sticky: nothing sets good back to true, not even seek. A caller can therefore
    // read several fields in a row and check once, and a loop on atEnd also stops after a failed
    // read.
    bool ok() const { return good; }
    bool atEnd() const { return !good || at >= end; }
    uint64_t position() const { return at; }
    // The target is not checked here; a position at or past the end simply makes atEnd true.
    void seek(uint64_t to) { at = to; }
    template <typename T> T get()
    {
        // A failed read gives a zeroed value and moves to the end. The copy through memcpy is
        // needed because fields in the image need not be aligned for T.
        T value{};
        if (at + sizeof(T) > end) {
            good = false;
            at = end;
            return value;
        }
        std::memcpy(&value, bytes.constData() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    uint64_t uleb()
    {
        // Each byte carries seven bits, lowest group first, and its high bit says that another
        // follows: 0x90 0x01 is 16 + (1 << 7) = 144. The loop takes at most ten bytes, which cover
        // 64 bits.
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t byte = get<uint8_t>();
            value |= uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80) || !good)
                return value;
        }
        return value;
    }
    int64_t sleb()
    {
        // As uleb, but bit 0x40 of the last byte is the sign and is spread upwards: 0x78 gives 120
        // with shift 7, and 120 | -128 is -8. Bytes beyond 64 bits are read and their bits
        // dropped, so that the cursor still ends up behind the number.
        int64_t value = 0;
        int shift = 0;
        uint8_t byte;
        do {
            byte = get<uint8_t>();
            if (shift < 64)
                value |= int64_t(byte & 0x7f) << shift;
            shift += 7;
        } while ((byte & 0x80) && good);
        if (shift < 64 && (byte & 0x40))
            value |= -(int64_t(1) << shift);
        return value;
    }
    std::string string()
    {
        std::string text;
        while (good && at < end && bytes[int(at)] != 0)
            text += bytes[int(at++)];
        // Steps over the terminating zero. If the text ran to the end without one, this read fails
        // and marks the cursor, though the text gathered so far is still returned.
        get<uint8_t>();
        return text;
    }
    // The count is compared with what remains, not added first, so that a huge count from the file
    // cannot wrap round to a small position.
    void skip(uint64_t count) { at = count > end - std::min(at, end) ? (good = false, end) : at + count; }

private:
    const QByteArray &bytes;
    uint64_t at, end;
    bool good = true;
};

// Where a caller's register is found. The value is an offset from the CFA for Offset, a register
// number for Register and 0 for the other kinds, so that equal rules compare equal.
struct Rule
{
    enum Kind { Offset, Register, SameValue, Undefined, Unknown } kind;
    int64_t value;
    bool operator==(const Rule &other) const { return kind == other.kind && value == other.value; }
};

// One row of the unwind table. The defaults describe the moment of function entry, when the CFA is
// the stack pointer plus 8, just above the pushed return address. A register missing from rules
// has no rule in effect; cfaKnown is false while the CFA is given by an expression that is not
// translated.
struct FrameState
{
    int cfaRegister = 7;
    int64_t cfaOffset = 8;
    bool cfaKnown = true;
    std::map<int, Rule> rules;
    bool operator==(const FrameState &other) const
    {
        return cfaRegister == other.cfaRegister && cfaOffset == other.cfaOffset && cfaKnown == other.cfaKnown
               && rules == other.rules;
    }
};

const char *registerName(int number)
{
    const CpuArchitecture &cpu = CpuArchitecture::amd64();
    // Numbers beyond the register table give null, which callers use to leave out rules they
    // cannot name.
    return number == ReturnAddressRegister ? ".ra" : number < cpu.count ? cpu.name(number) : nullptr;
}

// Writes one rule in the postfix form of the STACK CFI records. The return address with Offset -8
// becomes ".ra: .cfa -8 + ^": take the CFA, add -8, load what lies there.
std::string ruleText(int number, const Rule &rule)
{
    const std::string name = number == ReturnAddressRegister ? ".ra" : std::string("$") + registerName(number);
    switch (rule.kind) {
    case Rule::Offset:
        return name + ": .cfa " + std::to_string(rule.value) + " + ^";
    case Rule::Register:
        // A register without a name here, or the return address column, cannot stand as the
        // source, so the rule falls back to undefined.
        return registerName(int(rule.value)) && rule.value != ReturnAddressRegister
                   ? name + ": $" + registerName(int(rule.value))
                   : name + ": .undef";
    case Rule::SameValue:
        // An ordinary register may be named as its own value, but the return address column is no
        // real register that could still hold it.
        return number == ReturnAddressRegister ? name + ": .undef" : name + ": " + name;
    case Rule::Undefined:
    case Rule::Unknown:
        return name + ": .undef";
    }
    return std::string();
}

std::string hexText(uint64_t value)
{
    // Sixteen digits and the terminator are the most a 64-bit value needs, so the buffer cannot be
    // outgrown.
    char text[20];
    snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
    return text;
}

// Translates one ".eh_frame" section. It needs the section's place in the file as well as its
// address, because pointers in it may be relative to the address of the field that holds them.
// Records collect in out, so an instance serves for one write.
class CallFrameWriter
{
public:
    CallFrameWriter(const QByteArray &bytes, uint64_t offset, uint64_t size, uint64_t address, uint64_t bias)
        : bytes(bytes), offset(offset), size(size), address(address), bias(bias) {}

    std::string write()
    {
        Cursor cursor(bytes, offset, offset + size);
        while (!cursor.atEnd()) {
            const uint64_t length = cursor.get<uint32_t>();
            // A zero length marks the end of the section's records.
            if (length == 0)
                break;
            if (length == 0xffffffff)
                return out; // 64-bit records do not occur in x86-64 ".eh_frame"
            const uint64_t idPosition = cursor.position();
            const uint64_t end = idPosition + length;
            const uint32_t id = cursor.get<uint32_t>();
            if (!cursor.ok() || end > offset + size)
                break;
            // The id word is zero for a CIE, the shared part; for an FDE, one function's entry, it
            // is the distance back to its CIE. An id field at 0x1020 that holds 0x20 points to the
            // CIE at 0x1000. CIEs are passed over here and read when an FDE refers to them.
            if (id != 0)
                writeFde(idPosition - id, cursor.position(), end);
            // The next record is found from the length alone, however much of this one was
            // understood.
            cursor.seek(end);
        }
        return out;
    }

private:
    // What FDEs need from their CIE. The instructions are kept as a range in the image, since they
    // are run anew for each FDE; augmented tells that FDEs carry a length-prefixed block of their
    // own. While valid is false, FDEs that refer here are skipped.
    struct Cie
    {
        uint64_t codeAlignment = 1;
        int64_t dataAlignment = 1;
        uint8_t fdeEncoding = 0;
        bool augmented = false;
        uint64_t instructions = 0, end = 0;
        bool valid = false;
    };

    uint64_t encoded(Cursor &cursor, uint8_t encoding, bool applyRelative)
    {
        if (encoding == 0xff)
            return 0;
        // Taken before the value is read, because reading moves the cursor off the field.
        const uint64_t fieldAddress = address + (cursor.position() - offset);
        uint64_t value = 0;
        // The low four bits give the format and the 0x70 bits the base, of which only the
        // field-relative one is applied. With encoding 0x1b, a field at address 0x2020 that holds
        // the signed 32-bit value -0x1000 yields 0x1020. Signed formats are widened to 64 bits
        // first, so the unsigned addition wraps to the right result.
        switch (encoding & 0x0f) {
        case 0x00: value = cursor.get<uint64_t>(); break;
        case 0x01: value = cursor.uleb(); break;
        case 0x02: value = cursor.get<uint16_t>(); break;
        case 0x03: value = cursor.get<uint32_t>(); break;
        case 0x04: value = cursor.get<uint64_t>(); break;
        case 0x09: value = uint64_t(cursor.sleb()); break;
        case 0x0a: value = uint64_t(int64_t(cursor.get<int16_t>())); break;
        case 0x0b: value = uint64_t(int64_t(cursor.get<int32_t>())); break;
        case 0x0c: value = cursor.get<uint64_t>(); break;
        default: value = 0; break;
        }
        if (applyRelative && (encoding & 0x70) == 0x10)
            value += fieldAddress;
        return value;
    }

    // Expects the position of the CIE's length field. A record that has a nonzero id or runs past
    // the section comes back with valid still false.
    Cie readCie(uint64_t at)
    {
        Cie cie;
        Cursor cursor(bytes, at, offset + size);
        const uint64_t length = cursor.get<uint32_t>();
        cie.end = at + 4 + length;
        if (cursor.get<uint32_t>() != 0 || cie.end > offset + size)
            return cie;
        const uint8_t version = cursor.get<uint8_t>();
        const std::string augmentation = cursor.string();
        if (augmentation.find("eh") != std::string::npos)
            cursor.get<uint64_t>();
        cie.codeAlignment = cursor.uleb();
        cie.dataAlignment = cursor.sleb();
        // The return address column is one byte in version 1 and a variable-length number later.
        // It is read only to move on, since ReturnAddressRegister is assumed throughout.
        if (version == 1)
            cursor.get<uint8_t>();
        else
            cursor.uleb();
        if (!augmentation.empty() && augmentation[0] == 'z') {
            cie.augmented = true;
            const uint64_t augmentationLength = cursor.uleb();
            const uint64_t after = cursor.position() + augmentationLength;
            // The letters after "z" name the fields in the order they are stored, so unused ones
            // must be consumed too. In "zPLR" the pointer encoding for FDEs follows an encoding
            // byte with its pointer and then one more byte; skipping either wrongly would read it
            // from the wrong place.
            for (size_t i = 1; i < augmentation.size(); ++i) {
                const char c = augmentation[i];
                if (c == 'R')
                    cie.fdeEncoding = cursor.get<uint8_t>();
                else if (c == 'P')
                    encoded(cursor, cursor.get<uint8_t>(), false);
                else if (c == 'L')
                    cursor.get<uint8_t>();
            }
            // The stated length leads past whatever letters the loop does not know.
            cursor.seek(after);
        }
        cie.instructions = cursor.position();
        cie.valid = cursor.ok();
        return cie;
    }

    // Writes the full state, not just what changed. The mentioned set lives as long as one
    // function's rows and remembers each register given a rule, because a rule from an earlier row
    // would otherwise stay in force after it was dropped.
    std::string rowText(const FrameState &state, std::set<int> &mentioned)
    {
        std::string text = state.cfaKnown && registerName(state.cfaRegister) && state.cfaRegister != ReturnAddressRegister
                               ? std::string(".cfa: $") + registerName(state.cfaRegister) + " "
                                     + std::to_string(state.cfaOffset) + " +"
                               : std::string(".cfa: .undef");
        for (const auto &rule : state.rules)
            if (registerName(rule.first)) {
                text += " " + ruleText(rule.first, rule.second);
                mentioned.insert(rule.first);
            }
        // A rule that was dropped again means the register is unchanged.
        for (int number : mentioned)
            if (!state.rules.count(number))
                text += " " + ruleText(number, Rule{Rule::SameValue, 0});
        return text;
    }

    // Runs the instructions; each time the location moves on, the row that held before is written.
    void execute(Cursor &cursor, const Cie &cie, FrameState &state, const FrameState *initial, uint64_t &location,
                 const std::function<void(uint64_t)> &flush)
    {
        // A stack of whole states, CFA included. Compilers use it around an early return: the
        // epilogue changes the rules, and the code behind it goes back to those that held before.
        std::vector<FrameState> remembered;
        while (!cursor.atEnd()) {
            const uint8_t op = cursor.get<uint8_t>();
            const uint8_t low = op & 0x3f;
            // The flush must come first, with the old location, since the current state describes
            // the code from there up to the new one. With code alignment 1 and delta 4 at 0x1000,
            // the row for 0x1000 is written and the location becomes 0x1004.
            auto advance = [&](uint64_t delta) {
                flush(location);
                location += delta * cie.codeAlignment;
            };
            // Goes back to the rule the CIE set up, or to none. While the CIE's own instructions
            // run there is no initial state, and the rule is just removed.
            auto restore = [&](int number) {
                if (initial && initial->rules.count(number))
                    state.rules[number] = initial->rules.at(number);
                else
                    state.rules.erase(number);
            };
            // Three instructions keep their opcode in the top two bits and an operand in the low
            // six. The bytes 0x86 0x02 with data alignment -8 say that register 6 is saved at 2 *
            // -8 = -16 from the CFA.
            switch (op & 0xc0) {
            case 0x40: advance(low); continue;
            case 0x80: state.rules[low] = Rule{Rule::Offset, int64_t(cursor.uleb()) * cie.dataAlignment}; continue;
            case 0xc0: restore(low); continue;
            default: break;
            }
            switch (op) {
            // Entries are padded with this no-operation, so it must not end the loop as an unknown
            // instruction would.
            case 0x00: break;
            case 0x01: {
                // An absolute address in the encoding of the FDE's start, hence neither scaled nor
                // added to the old location.
                const uint64_t target = encoded(cursor, cie.fdeEncoding, true);
                flush(location);
                location = target;
                break;
            }
            case 0x02: advance(cursor.get<uint8_t>()); break;
            case 0x03: advance(cursor.get<uint16_t>()); break;
            case 0x04: advance(cursor.get<uint32_t>()); break;
            case 0x05: {
                const int number = int(cursor.uleb());
                state.rules[number] = Rule{Rule::Offset, int64_t(cursor.uleb()) * cie.dataAlignment};
                break;
            }
            case 0x06: restore(int(cursor.uleb())); break;
            case 0x07: state.rules[int(cursor.uleb())] = Rule{Rule::Undefined, 0}; break;
            case 0x08: state.rules[int(cursor.uleb())] = Rule{Rule::SameValue, 0}; break;
            case 0x09: {
                const int number = int(cursor.uleb());
                state.rules[number] = Rule{Rule::Register, int64_t(cursor.uleb())};
                break;
            }
            case 0x0a: remembered.push_back(state); break;
            case 0x0b:
                // A restore without a matching save is ignored.
                if (!remembered.empty()) {
                    state = remembered.back();
                    remembered.pop_back();
                }
                break;
            case 0x0c:
                state.cfaRegister = int(cursor.uleb());
                state.cfaOffset = int64_t(cursor.uleb());
                state.cfaKnown = true;
                break;
            // This and the next instruction each change one half of the CFA and leave cfaKnown
            // alone: after an expression, the CFA stays unknown until it is defined in full or a
            // saved state returns.
            case 0x0d: state.cfaRegister = int(cursor.uleb()); break;
            case 0x0e: state.cfaOffset = int64_t(cursor.uleb()); break;
            // The CFA comes from a DWARF expression, which is not translated; its bytes are
            // skipped by their length and the rows say ".undef".
            case 0x0f: cursor.skip(cursor.uleb()); state.cfaKnown = false; break;
            case 0x10:
            case 0x16: {
                // The register is given by an expression. It is recorded as Unknown instead of
                // being left out, because a register without a rule would be taken as unchanged.
                const int number = int(cursor.uleb());
                cursor.skip(cursor.uleb());
                state.rules[number] = Rule{Rule::Unknown, 0};
                break;
            }
            case 0x11: {
                const int number = int(cursor.uleb());
                state.rules[number] = Rule{Rule::Offset, cursor.sleb() * cie.dataAlignment};
                break;
            }
            case 0x12:
                state.cfaRegister = int(cursor.uleb());
                state.cfaOffset = cursor.sleb() * cie.dataAlignment;
                state.cfaKnown = true;
                break;
            case 0x13: state.cfaOffset = cursor.sleb() * cie.dataAlignment; break;
            case 0x14:
            case 0x15: {
                // Here the register's value is the CFA plus an offset itself, not something loaded
                // from there. Rule has no kind for that, so the operand is read past and the
                // register becomes Unknown.
                const int number = int(cursor.uleb());
                if (op == 0x14)
                    cursor.uleb();
                else
                    cursor.sleb();
                state.rules[number] = Rule{Rule::Unknown, 0};
                break;
            }
            // The size of pushed arguments has no effect on the rows, but its operand must be
            // consumed to reach the next opcode.
            case 0x2e: cursor.uleb(); break;
            case 0x2f: {
                const int number = int(cursor.uleb());
                state.rules[number] = Rule{Rule::Offset, -int64_t(cursor.uleb()) * cie.dataAlignment};
                break;
            }
            default:
                // An instruction this writer does not know: the rest of the entry cannot be trusted.
                cursor.seek(~uint64_t(0));
                return;
            }
        }
    }

    // Takes the position of the CIE and the position just behind the FDE's id field. Each CIE is
    // parsed once and cached by position, unusable ones included.
    void writeFde(uint64_t cieAt, uint64_t at, uint64_t end)
    {
        auto known = cies.find(cieAt);
        if (known == cies.end())
            known = cies.emplace(cieAt, readCie(cieAt)).first;
        const Cie &cie = known->second;
        if (!cie.valid)
            return;
        Cursor cursor(bytes, at, end);
        const uint64_t begin = encoded(cursor, cie.fdeEncoding, true);
        // The range has the format of the start address but is a plain length, so the base bits
        // are masked off: 0x1b becomes 0x0b.
        const uint64_t range = encoded(cursor, cie.fdeEncoding & 0x0f, false);
        if (cie.augmented)
            cursor.skip(cursor.uleb());
        // Besides broken and empty entries this drops starts below bias, whose difference would
        // wrap to a huge unsigned address.
        if (!cursor.ok() || range == 0 || begin < bias)
            return;

        FrameState state;
        uint64_t location = begin;
        auto ignore = [](uint64_t) {};
        Cursor initialInstructions(bytes, cie.instructions, cie.end);
        // The CIE's instructions set up the state at the function's first byte; they write no
        // rows. The result is kept as initial, to which the restore instructions of the function
        // return.
        execute(initialInstructions, cie, state, nullptr, location, ignore);
        const FrameState initial = state;
        location = begin;

        bool first = true;
        FrameState written;
        std::set<int> mentioned;
        // The first row becomes the INIT record, which carries the function's start and size;
        // later ones are written only if the state differs from the last row, so several advances
        // without a change add nothing. Rows at or past the function's end are dropped.
        auto flush = [&](uint64_t where) {
            if (where >= begin + range)
                return;
            if (first) {
                out += "STACK CFI INIT " + hexText(begin - bias) + " " + hexText(range) + " " + rowText(state, mentioned) + "\n";
                first = false;
            } else if (!(state == written)) {
                out += "STACK CFI " + hexText(where - bias) + " " + rowText(state, mentioned) + "\n";
            }
            written = state;
        };
        execute(cursor, cie, state, &initial, location, flush);
        // Rows are written when the location moves on, so the last one is still due. A function
        // without advances gets its INIT record here.
        flush(location);
    }

    const QByteArray &bytes;
    uint64_t offset, size, address, bias;
    std::map<uint64_t, Cie> cies;
    std::string out;
};

// Names that are not mangled C++ names, such as "main", come back unchanged. The text is allocated
// with malloc by the C++ runtime, hence the free.
std::string demangled(const char *name)
{
    int status = 0;
    char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !text)
        return name;
    std::string result(text);
    free(text);
    return result;
}

// Global names win over local ones at the same address, the first of each kind over later ones.
struct Function
{
    uint64_t size;
    std::string name;
    bool global;
};

// The headers of an ELF file, copied out of its bytes, while names are read from the bytes on
// demand; the bytes must outlive the image. The constructor throws unless it is given a 64-bit
// x86-64 file with a readable section table.
struct ElfImage
{
    ElfImage(const QByteArray &bytes, const QString &path) : bytes(bytes)
    {
        Cursor header(bytes, 0, uint64_t(bytes.size()));
        ehdr = header.get<Elf64_Ehdr>();
        if (!header.ok() || std::memcmp(ehdr.e_ident, ELFMAG, SELFMAG) != 0 || ehdr.e_ident[EI_CLASS] != ELFCLASS64
            || ehdr.e_machine != EM_X86_64)
            fail(path, "is not an x86-64 ELF file");
        Cursor table(bytes, ehdr.e_shoff, ehdr.e_shoff + uint64_t(ehdr.e_shnum) * sizeof(Elf64_Shdr));
        for (int i = 0; i < ehdr.e_shnum; ++i)
            sections.push_back(table.get<Elf64_Shdr>());
        // One check covers the whole loop, since a failed cursor stays failed. The bound on
        // e_shstrndx is what lets name() index the sections unchecked.
        if (!table.ok() || ehdr.e_shstrndx >= sections.size())
            fail(path, "has a broken section table");
        // Stripping removes this table but leaves the dynamic one, so its absence sends
        // writeSymbolFile to the separate debug file.
        for (const Elf64_Shdr &section : sections)
            hasSymbolTable |= section.sh_type == SHT_SYMTAB;
    }
    std::string name(const Elf64_Shdr &section) const { return stringAt(sections[ehdr.e_shstrndx], section.sh_name); }
    std::string stringAt(const Elf64_Shdr &strings, uint64_t at) const
    {
        // An offset past the string table gives an empty text, as the cursor then starts beyond
        // its end.
        Cursor text(bytes, strings.sh_offset + at, strings.sh_offset + strings.sh_size);
        return text.string();
    }

    const QByteArray &bytes;
    Elf64_Ehdr ehdr;
    std::vector<Elf64_Shdr> sections;
    bool hasSymbolTable = false;
};

// Searches one note section and returns an empty text if it holds no build identifier. The raw
// bytes are handed out on request, because the path of the debug file is made from them.
std::string buildIdentifier(const QByteArray &bytes, const Elf64_Shdr &section, std::string *raw = nullptr)
{
    Cursor note(bytes, section.sh_offset, section.sh_offset + section.sh_size);
    while (!note.atEnd()) {
        const uint32_t nameSize = note.get<uint32_t>(), descSize = note.get<uint32_t>(), type = note.get<uint32_t>();
        // Name and descriptor are each padded to four bytes: a name of 5 bytes takes (5 + 3) & ~3
        // = 8.
        const uint64_t nameAt = note.position(), descAt = nameAt + ((nameSize + 3) & ~3u);
        if (!note.ok())
            break;
        // The four compared bytes include the zero that ends "GNU".
        if (type == NT_GNU_BUILD_ID && nameSize == 4 && descAt + descSize <= uint64_t(bytes.size())
            && std::memcmp(bytes.constData() + nameAt, "GNU", 4) == 0) {
            if (raw)
                *raw = std::string(bytes.constData() + descAt, descSize);
            return debugIdentifierOf(reinterpret_cast<const uint8_t *>(bytes.constData()) + descAt, descSize);
        }
        note.seek(descAt + ((descSize + 3) & ~3u));
    }
    return std::string();
}

QString separateDebugFile(const QByteArray &bytes, const ElfImage &image)
{
    std::string raw;
    for (const Elf64_Shdr &section : image.sections)
        if (section.sh_type == SHT_NOTE && !buildIdentifier(bytes, section, &raw).empty())
            break;
    // The first byte names the folder and the rest the file, so at least two are needed: the bytes
    // ab cd ef lead to "ab/cdef.debug".
    if (raw.size() < 2)
        return QString();
    QString hex = QString::fromLatin1(QByteArray(raw.data(), int(raw.size())).toHex());
    return QStringLiteral("/usr/lib/debug/.build-id/") + hex.left(2) + QLatin1Char('/') + hex.mid(2)
           + QStringLiteral(".debug");
}

// The identifier of the first note that holds a build identifier.
std::string imageIdentifier(const ElfImage &image, const QString &path)
{
    for (const Elf64_Shdr &section : image.sections)
        if (section.sh_type == SHT_NOTE) {
            const std::string identifier = buildIdentifier(image.bytes, section);
            if (!identifier.empty())
                return identifier;
        }
    fail(path, "has no build identifier");
}

// Adds to what the map already holds, so a second call with the debug file fills gaps and replaces
// local names by global ones. Keys are relative to bias.
void collectFunctions(const ElfImage &image, uint64_t bias, std::map<uint64_t, Function> &functions)
{
    for (const Elf64_Shdr &table : image.sections) {
        if ((table.sh_type != SHT_SYMTAB && table.sh_type != SHT_DYNSYM) || table.sh_link >= image.sections.size())
            continue;
        const Elf64_Shdr &strings = image.sections[table.sh_link];
        Cursor entries(image.bytes, table.sh_offset, table.sh_offset + table.sh_size);
        while (!entries.atEnd()) {
            const Elf64_Sym symbol = entries.get<Elf64_Sym>();
            // Imports have no code here, and symbols without a size could not form a function
            // record. A failed read also lands here, and atEnd then ends the loop.
            if (!entries.ok() || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF
                || symbol.st_size == 0 || symbol.st_value < bias)
                continue;
            // Weak symbols count as global too. With a local "a", then globals "b" and "c" at one
            // address, "b" replaces "a" and stays.
            const bool global = ELF64_ST_BIND(symbol.st_info) != STB_LOCAL;
            auto existing = functions.find(symbol.st_value - bias);
            if (existing == functions.end() || (global && !existing->second.global))
                functions[symbol.st_value - bias] =
                    Function{symbol.st_size, demangled(image.stringAt(strings, symbol.st_name).c_str()), global};
        }
    }
}

// A call the compiler inlined: where it was called from, what it calls, and its code.
struct InlineCall
{
    int depth; // calls inlined into inlined calls count from 0, the function's own
    // Stays 0, and callFile empty, if the entry lacks the attribute.
    int callLine;
    std::string callFile;
    std::string name;
    std::vector<std::pair<uint64_t, uint64_t>> ranges; // [start, end)
};

// Texts numbered in the order they are first met; every line and inline record asks for a number,
// so the numbers are looked up, not searched for.
struct NumberedTexts
{
    size_t numberOf(const std::string &text)
    {
        // The number offered is the next free index; a known text keeps its old one, so "a", "b",
        // "a" get 0, 1, 0. Thus texts[i] is the text with number i, which is how the tables are
        // written out.
        const auto [found, added] = numbers.emplace(text, texts.size());
        if (added)
            texts.push_back(text);
        return found->second;
    }

    std::vector<std::string> texts;
    std::unordered_map<std::string, size_t> numbers;
};

// The DWARF line tables and inlined calls of one file, read by the debugger's own reader; its
// complaints about debugging information it cannot use are no concern of a symbol file.
class LineTables
{
public:
    // False when the file cannot be read or has no line rows.
    bool load(const QString &path)
    {
        try {
            elf = std::make_unique<ElfFile>(false, 0, 0);
            elf->load(Path(path));
            dwarf = std::make_unique<QuietDwarfFile>(elf->byteOrder(), !elf->is64());
            dwarf->lineTablesOnly = true;
            dwarf->load(elf.get(), 0, true, true, true);
            addresses = dwarf->addressLines.rowAddresses();
            collectInlineCalls();
        } catch (const HException &) {
            // Results of a half-finished read are dropped, and the false returned lets the caller
            // try the separate debug file.
            addresses.clear();
            inlineCalls.clear();
        }
        return !addresses.empty();
    }

    // The inline records of the function at [start, end), and the names they call into origins.
    std::string functionInlines(uint64_t start, uint64_t end, uint64_t bias, NumberedTexts &files,
                                NumberedTexts &origins) const
    {
        std::string text;
        // A call belongs to the function in which its lowest address lies, the key it is filed
        // under.
        for (auto call = inlineCalls.lower_bound(start); call != inlineCalls.end() && call->first < end; ++call) {
            const InlineCall &c = call->second;
            text += "INLINE " + std::to_string(c.depth) + " " + std::to_string(c.callLine) + " "
                    + std::to_string(files.numberOf(c.callFile)) + " " + std::to_string(origins.numberOf(c.name));
            // Each range is written as start and size: [0x1010, 0x1018) with bias 0 adds " 1010
            // 8".
            for (const auto &[first, after] : c.ranges)
                text += " " + hexText(first - bias) + " " + hexText(after - first);
            text += "\n";
        }
        return text;
    }

    // The line records of the function at [start, end), one for each run of addresses on one line;
    // files are numbered in the order they are first met.
    std::string functionLines(uint64_t start, uint64_t end, uint64_t bias, NumberedTexts &files) const
    {
        std::vector<uint64_t> places{start};
        for (auto at = std::upper_bound(addresses.begin(), addresses.end(), start);
             at != addresses.end() && *at < end; ++at)
            places.push_back(*at);
        places.push_back(end);
        std::string text;
        uint64_t runStart = 0, runEnd = 0;
        int32_t runLine = 0;
        size_t runFile = 0;
        // Does nothing while no run is open, which is the case at the start and after each gap.
        auto writeRun = [&] {
            if (runEnd > runStart)
                text += hexText(runStart - bias) + " " + hexText(runEnd - runStart) + " " + std::to_string(runLine)
                        + " " + std::to_string(runFile) + "\n";
            runStart = runEnd = 0;
        };
        for (size_t i = 0; i + 1 < places.size(); ++i) {
            Path path;
            int32_t line = 0;
            // Code without a source line ends the run and leaves a gap in the records.
            if (!dwarf->addressLines.lineAt(places[i], path, line) || line <= 0) {
                writeRun();
                continue;
            }
            const size_t file = files.numberOf(path.toString().toStdString());
            // A run grows only while the addresses join up and both line and file stay the same.
            if (runEnd != places[i] || line != runLine || file != runFile) {
                writeRun();
                runStart = places[i];
                runLine = line;
                runFile = file;
            }
            runEnd = places[i + 1];
        }
        writeRun();
        return text;
    }

private:
    // Every call inlined into a function with code, by the lowest address of its code.
    void collectInlineCalls()
    {
        inlineCalls.clear();
        for (const auto &unit : dwarf->compileUnits) {
            // An explicit stack instead of recursion, so deep nesting in the file does not use up
            // the call stack. Functions are found inside namespaces and classes as well.
            std::vector<DwarfDebuggingInformationEntry *> pending;
            for (DwarfDebuggingInformationEntry *e = unit->entries(); e; e = e->nextSibling)
                pending.push_back(e);
            while (!pending.empty()) {
                DwarfDebuggingInformationEntry *entry = pending.back();
                pending.pop_back();
                if (entry->tag == DW_TAG_subprogram)
                    collectCallsIn(entry->firstChild, 0);
                else
                    for (DwarfDebuggingInformationEntry *c = entry->firstChild; c; c = c->nextSibling)
                        pending.push_back(c);
            }
            // The calls keep copies of what they need: a large program's entries, all read at
            // once, would take gigabytes.
            unit->releaseEntries();
        }
    }

    // The calls among a function's or inlined call's children, through its lexical blocks.
    void collectCallsIn(DwarfDebuggingInformationEntry *first, int depth)
    {
        std::vector<std::pair<DwarfDebuggingInformationEntry *, int>> pending;
        for (DwarfDebuggingInformationEntry *c = first; c; c = c->nextSibling)
            pending.push_back({c, depth});
        while (!pending.empty()) {
            const auto [entry, level] = pending.back();
            pending.pop_back();
            // Lexical blocks pass their level on unchanged, while an inlined call raises it for
            // its children: if B is inlined into A and C into B, B gets depth 0 and C depth 1.
            int inner = level;
            if (entry->tag == DW_TAG_inlined_subroutine) {
                InlineCall call{level, 0, std::string(), std::string(), {}};
                entry->scopeRanges(call.ranges);
                DwarfAttributeValue value;
                if (entry->ownAttribute(DW_AT_call_line, &value))
                    call.callLine = int(value.value);
                if (entry->ownAttribute(DW_AT_call_file, &value))
                    call.callFile = entry->unit->filePath(uint32_t(value.value)).toString().toStdString();
                call.name = calledName(entry);
                // Empty ranges hold no code, and a call left without any has no address to be
                // filed under.
                call.ranges.erase(std::remove_if(call.ranges.begin(), call.ranges.end(),
                                                 [](const auto &r) { return r.second <= r.first; }),
                                  call.ranges.end());
                if (!call.ranges.empty() && !call.name.empty()) {
                    // After sorting, the front range holds the lowest address, which becomes the
                    // key. A caller is entered before its children, so at equal keys it also stays
                    // ahead of them.
                    std::sort(call.ranges.begin(), call.ranges.end());
                    inlineCalls.emplace(call.ranges.front().first, std::move(call));
                }
                inner = level + 1;
            } else if (entry->tag != DW_TAG_lexical_block) {
                continue;
            }
            // Calls nested to this depth or deeper are left out, which bounds the levels a file
            // can ask for.
            if (inner < DwarfCompilationUnit::maximumDepth)
                for (DwarfDebuggingInformationEntry *c = entry->firstChild; c; c = c->nextSibling)
                    pending.push_back({c, inner});
        }
    }

    // The called function as the function records name it: the demangled linkage name, else the
    // name with its class.
    static std::string calledName(DwarfDebuggingInformationEntry *call)
    {
        DwarfAttributeValue linkage;
        if ((call->getAttribute(DW_AT_linkage_name, &linkage) || call->getAttribute(DW_AT_MIPS_linkage_name, &linkage))
            && linkage.text())
            return demangled(linkage.text());
        DwarfDebuggingInformationEntry *origin = call->abstractOrigin();
        return (origin ? origin : call)->functionName().toStdString();
    }

    class QuietDwarfFile : public DwarfFile
    {
    public:
        using DwarfFile::DwarfFile;
        void message(const char *, ...) override {}
    };

    // Declared ahead of dwarf, which is loaded from it, so that it is destroyed after it.
    std::unique_ptr<ElfFile> elf;
    std::unique_ptr<DwarfFile> dwarf;
    // Must be ascending, as functionLines searches it with upper_bound.
    std::vector<uint64_t> addresses;
    // Several calls may share a key, for instance a nested call at the very start of its caller's
    // code.
    std::multimap<uint64_t, InlineCall> inlineCalls;
};

} // namespace

// Throws if the file cannot be read, is not x86-64 ELF or has no build identifier. Missing
// functions, lines or frames just leave out their records.
SymbolFile writeSymbolFile(const QString &elfPath)
{
    QFile file(elfPath);
    if (!file.open(QIODevice::ReadOnly))
        fail(elfPath, "cannot be read");
    const QByteArray bytes = file.readAll();
    const ElfImage image(bytes, elfPath);
    const Elf64_Ehdr &ehdr = image.ehdr;

    // Addresses in the symbol file count from the first loaded page, where the module's base lies.
    uint64_t bias = 0;
    bool haveLoad = false;
    Cursor programs(bytes, ehdr.e_phoff, ehdr.e_phoff + uint64_t(ehdr.e_phnum) * sizeof(Elf64_Phdr));
    for (int i = 0; i < ehdr.e_phnum; ++i) {
        const Elf64_Phdr phdr = programs.get<Elf64_Phdr>();
        if (programs.ok() && phdr.p_type == PT_LOAD && !haveLoad) {
            // Rounds the first segment down to its alignment: 0x400040 with alignment 0x1000 gives
            // 0x400000, so a function at 0x401130 is written as 1130. An alignment of 0 leaves the
            // address as it is.
            bias = phdr.p_vaddr & ~(phdr.p_align ? phdr.p_align - 1 : 0);
            haveLoad = true;
        }
    }

    const std::string identifier = imageIdentifier(image, elfPath);
    const Elf64_Shdr *frames = nullptr;
    for (const Elf64_Shdr &section : image.sections)
        if (section.sh_type == SHT_PROGBITS && image.name(section) == ".eh_frame")
            frames = &section;

    SymbolFile result;
    result.debugFile = QFileInfo(elfPath).fileName();
    result.debugIdentifier = QString::fromStdString(identifier);
    // symbolFileModule reads this line back, so its shape must change in both places together.
    std::string text = "MODULE Linux x86_64 " + identifier + " " + result.debugFile.toStdString() + "\n";

    std::map<uint64_t, Function> functions;
    collectFunctions(image, bias, functions);
    // A stripped file's full symbol table may lie in the separate debug file filed under its build id.
    if (!image.hasSymbolTable) {
        QFile debug(separateDebugFile(bytes, image));
        if (debug.open(QIODevice::ReadOnly)) {
            const QByteArray debugBytes = debug.readAll();
            try {
                // The debug file describes the same link-time addresses, so the program's own bias
                // applies to it.
                collectFunctions(ElfImage(debugBytes, debug.fileName()), bias, functions);
            } catch (const HException &) {
                // A broken debug file leaves the program's own symbols.
            }
        }
    }
    // The line tables lie in the file itself or, for a stripped one, in its separate debug file.
    LineTables lines;
    const bool haveLines = lines.load(elfPath) || lines.load(separateDebugFile(bytes, image));
    NumberedTexts files, origins;
    std::string functionText;
    char line[64];
    for (const auto &function : functions) {
        // The buffer takes just the fixed part, at most 41 characters; the name is appended apart
        // because a demangled one can be of any length.
        snprintf(line, sizeof line, "FUNC %lx %lx 0 ", static_cast<unsigned long>(function.first),
                 static_cast<unsigned long>(function.second.size));
        functionText += line + function.second.name + "\n";
        // The line tables work with link-time addresses, so bias is added back.
        const uint64_t start = function.first + bias, end = start + function.second.size;
        if (haveLines)
            functionText += lines.functionInlines(start, end, bias, files, origins)
                            + lines.functionLines(start, end, bias, files);
    }
    for (size_t i = 0; i < files.texts.size(); ++i)
        text += "FILE " + std::to_string(i) + " " + files.texts[i] + "\n";
    for (size_t i = 0; i < origins.texts.size(); ++i)
        text += "INLINE_ORIGIN " + std::to_string(i) + " " + origins.texts[i] + "\n";
    text += functionText;
    if (frames)
        text += CallFrameWriter(bytes, frames->sh_offset, frames->sh_size, frames->sh_addr, bias).write();
    result.text = QString::fromStdString(text);
    return result;
}

QString symbolFileIdentifier(const QString &elfPath)
{
    QFile file(elfPath);
    if (!file.open(QIODevice::ReadOnly))
        fail(elfPath, "cannot be read");
    // Mapped, not read: the notes lie near the start of a file that may be hundreds of megabytes.
    const uchar *mapped = file.size() > 0 && file.size() <= INT_MAX ? file.map(0, file.size()) : nullptr;
    if (!mapped)
        fail(elfPath, "cannot be read");
    // The array refers to the mapping without copying it, so it must not be used once the file is
    // closed. The identifier returned is a string of its own.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(file.size()));
    return QString::fromStdString(imageIdentifier(ElfImage(bytes, elfPath), elfPath));
}

SymbolFile symbolFileModule(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, "cannot be read");
    // "MODULE Linux x86_64 " + identifier + " " + debug file, as written above.
    static const QByteArray start("MODULE Linux x86_64 ");
    // A first line that does not end within 4096 bytes lacks its newline and is refused below.
    const QByteArray line = file.readLine(4096);
    // Without a second space indexOf gives -1 and nameAt 0; an empty identifier gives start.size()
    // + 1. The check refuses both. In "MODULE Linux x86_64 AB12 prog" the prefix takes 20
    // characters and the space after AB12 is at 24, so nameAt is 25 and the identifier has 25 - 1
    // - 20 = 4 characters. Later spaces belong to the file name.
    const int nameAt = line.indexOf(' ', start.size()) + 1;
    if (!line.startsWith(start) || !line.endsWith('\n') || nameAt <= start.size() + 1)
        fail(path, "is neither an ELF file nor a symbol file");
    SymbolFile result;
    result.debugIdentifier = QString::fromLatin1(line.mid(start.size(), nameAt - 1 - start.size()));
    result.debugFile = QString::fromUtf8(line.mid(nameAt, line.size() - 1 - nameAt));
    return result;
}
