/*
 * Loads a minidump whole into memory and decodes its streams into threads, modules, memory ranges
 * and crash details. Read checks the header and directory, finds the processor's register layout,
 * then passes each known stream to its reader; the lookups at the end work on what these stored.
 * File positions are offsets into bytes, and since the get functions check nothing, a range must
 * pass within before it is read. architecture, readWord and readContext use layout without a test,
 * so they need the system information to have been read first.
 */
#include "Minidump.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

const uint32_t Signature = 0x504d444d;
const uint32_t ElfBuildIdSignature = 0x4270454c;
const uint32_t FixedFileInfoSignature = 0xfeef04bd;
// Far above what the crash handler writes (one stack of 64 KiB and the module list).
const std::streamoff MaximumDumpSize = std::streamoff(256) << 20;

enum StreamType : uint32_t { ThreadList = 3, ModuleList = 4, MemoryList = 5, Exception = 6, SystemInformation = 7,
                             MiscInformation = 15, DumpRequest = 0x47670001, AssertionInformation = 0x47670002 };
// Each of the assertion's three texts has a fixed field of 128 UTF-16 units, which is 256 bytes.
const uint32_t AssertionTextUnits = 128;
const uint32_t MiscProcessTimes = 2;
const uint32_t RequestingThreadValid = 2;

// The processors whose dumps the crash handler might write on other machines, named in the reason
// the reader gives for refusing one.
std::string architectureName(uint16_t code)
{
    static const std::map<uint16_t, const char *> names = {
        {1, "MIPS"}, {3, "PowerPC"}, {5, "ARM"}, {6, "IA-64"}, {12, "ARM64"}, {0x8001, "SPARC"}, {0x8002, "PowerPC64"},
        {0x8003, "ARM64"}, {0x8004, "MIPS64"}, {0x8005, "RISC-V"}, {0x8006, "RISC-V64"}};
    const auto name = names.find(code);
    // A code that is not in the table is shown as a number: 10 gives "0x000a".
    char number[16];
    std::snprintf(number, sizeof number, "0x%04x", code);
    return name != names.end() ? name->second : number;
}

} // namespace

// A path without a slash is returned whole, and one that ends in a slash gives an empty name.
std::string baseName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the first 16 bytes count, and a shorter identifier is filled up with zeros. The first four
// bytes and the next two pairs are printed in reverse order, as a GUID's integer fields are, and
// the closing 0 is the age. The bytes 01, 02 and so on to 10 (hexadecimal) give
// "0403020106050807090A0B0C0D0E0F100".
std::string debugIdentifierOf(const uint8_t *buildId, size_t size)
{
    uint8_t guid[16] = {};
    std::memcpy(guid, buildId, size < 16 ? size : 16);
    char text[40];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X0", guid[3],
                  guid[2], guid[1], guid[0], guid[5], guid[4], guid[7], guid[6], guid[8], guid[9], guid[10], guid[11],
                  guid[12], guid[13], guid[14], guid[15]);
    return text;
}

Minidump::Minidump(const std::string &path) : path(path) {}

// Always returns false, so that a reader can report the reason and give up in one statement.
bool Minidump::fail(const std::string &reason) const
{
    std::cerr << "Minidump " << path << " could not be read: " << reason << "\n";
    return false;
}

// Compares by subtraction because rva + size could wrap around for values taken from a damaged
// file. In a file of 100 bytes, 4 bytes at 96 pass and 5 do not.
bool Minidump::within(uint64_t rva, uint64_t size) const
{
    return rva <= bytes.size() && size <= bytes.size() - rva;
}

// Copies the bytes because a record may start at an unaligned address, where a pointer cast would
// be undefined behaviour. This holds for get32 and get64 too; the value is taken in the host's
// byte order.
uint16_t Minidump::get16(uint32_t rva) const
{
    uint16_t v;
    std::memcpy(&v, bytes.data() + rva, 2);
    return v;
}

uint32_t Minidump::get32(uint32_t rva) const
{
    uint32_t v;
    std::memcpy(&v, bytes.data() + rva, 4);
    return v;
}

uint64_t Minidump::get64(uint32_t rva) const
{
    uint64_t v;
    std::memcpy(&v, bytes.data() + rva, 8);
    return v;
}

// The text is stored as its length in bytes followed by UTF-16 units, so a length of 10 means 5
// units. The length field itself must pass the first check before the second one may read it. On
// failure text is left as it was.
bool Minidump::string(uint32_t rva, std::string &text) const
{
    if (!within(rva, 4) || !within(uint64_t(rva) + 4, get32(rva)))
        return false;
    const uint32_t units = get32(rva) / 2;
    std::u16string utf16(units, u'\0');
    std::memcpy(&utf16[0], bytes.data() + rva + 4, size_t(units) * 2);
    text = QString::fromUtf16(utf16.data(), int(units)).toStdString();
    return true;
}

// Where the thread context record of a processor holds each register, in its CpuArchitecture's order.
struct Minidump::ContextLayout
{
    uint16_t architecture; // the system information's code
    const CpuArchitecture &(*cpu)();
    // The least size a thread's context record must have to be read.
    uint32_t size;
    // Byte offsets from the start of the record.
    uint32_t offsets[CpuArchitecture::MaximumRegisters];
};

const Minidump::ContextLayout *Minidump::layoutOf(uint16_t architecture)
{
    // The offsets follow the order of the register names, not that of the record: rdx is the
    // second name and lies at 136, after rcx at 128. A change to the order in CpuArchitecture has
    // to be made here too.
    static const ContextLayout layouts[] = {
        {9, CpuArchitecture::amd64, 1232,
         {120, 136, 128, 144, 168, 176, 160, 152, 184, 192, 200, 208, 216, 224, 232, 240, 248}},
        // Flags, six debug registers, the 112-byte float save area and four segment registers come first.
        {0, CpuArchitecture::x86, 716, {184, 196, 180, 164, 160, 156, 176, 172, 168, 192}},
    };
    for (const ContextLayout &layout : layouts)
        if (layout.architecture == architecture)
            return &layout;
    return nullptr;
}

// A record larger than the layout is accepted and its extra bytes are ignored; a smaller one is
// refused, since the offsets could point past its end.
bool Minidump::readContext(uint32_t rva, uint32_t size, CpuContext &context) const
{
    if (size < layout->size || !within(rva, size))
        return false;
    const CpuArchitecture &cpu = layout->cpu();
    for (int i = 0; i < cpu.count; ++i)
        context.registers[i] = cpu.wordSize == 8 ? get64(rva + layout->offsets[i]) : get32(rva + layout->offsets[i]);
    return true;
}

bool Minidump::readSystemInfo(uint32_t rva, uint32_t size)
{
    if (size < 56 || !within(rva, 56))
        return fail("system information is cut short");
    const uint16_t architecture = get16(rva);
    layout = layoutOf(architecture);
    if (!layout)
        return fail("the processor architecture " + architectureName(architecture) + " is not supported");
    system.cpu = layout->cpu().family;
    // Without the cast a count above 127 would come out negative where char is signed.
    system.cpuCount = uint8_t(bytes[rva + 6]);
    system.os = get32(rva + 20) == 0x8201 ? "Linux" : "unknown";
    std::string description;
    // A description that cannot be read is no error: it stays empty and the version keeps its
    // numbers.
    string(get32(rva + 24), description);
    char version[64];
    std::snprintf(version, sizeof version, "%u.%u.%u ", get32(rva + 8), get32(rva + 12), get32(rva + 16));
    system.osVersion = version + description;
    // One byte more than the vendor's 12 characters, so the text is always terminated.
    char vendor[13] = {};
    std::memcpy(vendor, bytes.data() + rva + 32, 12);
    // The processor signature as CPUID packs it: stepping in the lowest four bits, then model and
    // family, with the extended fields from bit 16 on. 0x906ea gives family 6, model 14 + (9 << 4)
    // = 158 and stepping 10.
    const uint32_t info = get32(rva + 44);
    uint32_t family = (info >> 8) & 0xf, model = (info >> 4) & 0xf;
    // The extended family counts only when the basic field is full: 0x870f10 gives 15 + 8 = 23.
    if (family == 0xf)
        family += (info >> 20) & 0xff;
    if (family == 0x6 || family >= 0xf)
        model += ((info >> 16) & 0xf) << 4;
    char cpuInfo[96];
    std::snprintf(cpuInfo, sizeof cpuInfo, "%s family %u model %u stepping %u", vendor, family, model, info & 0xf);
    system.cpuInfo = vendor[0] ? cpuInfo : "";
    return true;
}

bool Minidump::readThreads(uint32_t rva, uint32_t size)
{
    if (!within(rva, 4) || size < 4)
        return fail("the thread list is cut short");
    const uint32_t count = get32(rva);
    // The product is taken in 64 bits, as a large count would wrap around in 32 and pass. A stream
    // of 100 bytes has room for two entries of 48 after its count.
    if (uint64_t(count) * 48 > size - 4 || !within(uint64_t(rva) + 4, uint64_t(count) * 48))
        return fail("the thread list claims more threads than it holds");
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = rva + 4 + 48 * i;
        MinidumpThread thread;
        thread.id = get32(at);
        // The stack joins the same list as the ranges of the memory list, so readMemory finds it
        // even in a dump without that stream.
        memory.push_back({get64(at + 24), get32(at + 32), get32(at + 36)});
        if (!within(memory.back().rva, memory.back().size))
            return fail("a thread's stack lies outside the file");
        // A context that cannot be read does not fail the dump; the thread is kept and marked as
        // having none.
        thread.hasContext = readContext(get32(at + 44), get32(at + 40), thread.context);
        threadList.push_back(thread);
    }
    return true;
}

bool Minidump::readModules(uint32_t rva, uint32_t size)
{
    if (!within(rva, 4) || size < 4)
        return fail("the module list is cut short");
    const uint32_t count = get32(rva);
    if (uint64_t(count) * 108 > size - 4 || !within(uint64_t(rva) + 4, uint64_t(count) * 108))
        return fail("the module list claims more modules than it holds");
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = rva + 4 + 108 * i;
        CodeModule module;
        module.base = get64(at);
        module.size = get32(at + 8);
        if (!string(get32(at + 20), module.codeFile))
            return fail("a module's name lies outside the file");
        module.debugFile = baseName(module.codeFile);
        // The version record lies inside the 108-byte entry that was checked above, which
        // fileVersion relies on.
        module.version = fileVersion(at + 24);
        const uint32_t cvSize = get32(at + 76), cvRva = get32(at + 80);
        // The size must exceed 4 so that at least one identifier byte follows the signature. A
        // module with any other record keeps an empty debugIdentifier and still joins the list.
        if (cvSize > 4 && within(cvRva, cvSize) && get32(cvRva) == ElfBuildIdSignature)
            module.debugIdentifier =
                debugIdentifierOf(reinterpret_cast<const uint8_t *>(bytes.data()) + cvRva + 4, cvSize - 4);
        moduleList.push_back(module);
    }
    return true;
}

bool Minidump::readMemoryList(uint32_t rva, uint32_t size)
{
    if (!within(rva, 4) || size < 4)
        return fail("the memory list is cut short");
    const uint32_t count = get32(rva);
    if (uint64_t(count) * 16 > size - 4 || !within(uint64_t(rva) + 4, uint64_t(count) * 16))
        return fail("the memory list claims more ranges than it holds");
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = rva + 4 + 16 * i;
        const Range range{get64(at), get32(at + 8), get32(at + 12)};
        if (!within(range.rva, range.size))
            return fail("a memory range lies outside the file");
        // A range may cover a stack that is already listed; readMemory takes the first range that
        // holds the whole read.
        memory.push_back(range);
    }
    return true;
}

bool Minidump::readException(uint32_t rva, uint32_t size)
{
    if (size < 168 || !within(rva, 168))
        return fail("the exception is cut short");
    exceptionPresent = true;
    exceptionThreadId = get32(rva);
    code = get32(rva + 8);
    flags = get32(rva + 12);
    address = get64(rva + 24);
    return true;
}

bool Minidump::readMiscInfo(uint32_t rva, uint32_t size)
{
    if (size < 24 || !within(rva, 24))
        return fail("the process information is cut short");
    // The creation time is taken only when the flag says that the process times were filled in.
    if (get32(rva + 4) & MiscProcessTimes) {
        processTimesPresent = true;
        createTime = get32(rva + 12);
    }
    return true;
}

std::string Minidump::fileVersion(uint32_t rva) const
{
    // A record without a structure version gives no version (the crash handler writes only the signature).
    if (get32(rva) != FixedFileInfoSignature || get32(rva + 4) == 0)
        return std::string();
    const uint32_t high = get32(rva + 8), low = get32(rva + 12);
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", high >> 16, high & 0xffff, low >> 16, low & 0xffff);
    return text;
}

bool Minidump::readDumpRequest(uint32_t rva, uint32_t size)
{
    if (size < 12 || !within(rva, 12))
        return fail("the dump request is cut short");
    // The identifier is stored either way and means something only when this flag is set.
    requestingThreadPresent = (get32(rva) & RequestingThreadValid) != 0;
    requestingThreadId = get32(rva + 8);
    return true;
}

// Stops at the first zero unit or at the end of the field, so a text that fills the field needs no
// terminator. The caller must have checked the whole field.
std::string Minidump::fixedText(uint32_t rva, uint32_t units) const
{
    std::u16string text;
    for (uint32_t i = 0; i < units; ++i) {
        const uint16_t unit = get16(rva + 2 * i);
        if (unit == 0)
            break;
        text += char16_t(unit);
    }
    return QString::fromUtf16(text.data(), int(text.size())).toStdString();
}

bool Minidump::readAssertion(uint32_t rva, uint32_t size)
{
    // Three texts of 256 bytes and two 32-bit numbers make 776 bytes: the texts start at 0, 256
    // and 512, the line is at 768 and the type at 772.
    const uint32_t length = 3 * 2 * AssertionTextUnits + 8;
    if (size < length || !within(rva, length))
        return fail("the assertion is cut short");
    assertionPresent = true;
    assertionInfo.expression = fixedText(rva, AssertionTextUnits);
    assertionInfo.function = fixedText(rva + 2 * AssertionTextUnits, AssertionTextUnits);
    assertionInfo.file = fixedText(rva + 4 * AssertionTextUnits, AssertionTextUnits);
    assertionInfo.line = get32(rva + 6 * AssertionTextUnits);
    assertionInfo.type = get32(rva + 6 * AssertionTextUnits + 4);
    return true;
}

bool Minidump::Read()
{
    // Opened at the end, so that tellg gives the file's size before anything is loaded.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return fail("cannot open the file");
    if (in.tellg() > MaximumDumpSize)
        return fail("it is larger than 256 MiB");
    in.seekg(0);
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    // The header's 32 bytes are checked at once, which covers the fixed offsets read below.
    if (!within(0, 32) || get32(0) != Signature)
        return fail("not a minidump");
    const uint32_t streams = get32(8), directory = get32(12);
    dumpTime = get32(20);
    // Covers the entries that both loops read, each 12 bytes: type, size and position. The streams
    // themselves are checked by their readers.
    if (!within(directory, uint64_t(streams) * 12))
        return fail("the stream directory lies outside the file");
    // The thread contexts are laid out by the processor, which the system information names.
    for (uint32_t i = 0; i < streams && !layout; ++i) {
        const uint32_t at = directory + 12 * i;
        if (get32(at) == SystemInformation && !readSystemInfo(get32(at + 8), get32(at + 4)))
            return false;
    }
    if (!layout)
        return fail("it has no system information");
    bool haveThreads = false;
    // The second pass may meet the streams in any order, now that the layout is known. System
    // information and unknown types fall to the default and are skipped.
    for (uint32_t i = 0; i < streams; ++i) {
        const uint32_t at = directory + 12 * i;
        const uint32_t type = get32(at), size = get32(at + 4), rva = get32(at + 8);
        bool ok = true;
        switch (type) {
        case ThreadList:
            ok = readThreads(rva, size);
            haveThreads = true;
            break;
        case ModuleList:
            ok = readModules(rva, size);
            break;
        case MemoryList:
            ok = readMemoryList(rva, size);
            break;
        case Exception:
            ok = readException(rva, size);
            break;
        case MiscInformation:
            ok = readMiscInfo(rva, size);
            break;
        case DumpRequest:
            ok = readDumpRequest(rva, size);
            break;
        case AssertionInformation:
            ok = readAssertion(rva, size);
            break;
        default:
            break;
        }
        // One damaged stream fails the whole read, though what earlier streams stored stays in the
        // object.
        if (!ok)
            return false;
    }
    // A list with no threads in it is enough here; a missing module or memory list is accepted.
    if (!haveThreads)
        return fail("it has no thread list");
    return true;
}

// The first module in the dump's order wins if two overlap; an address outside them all gives
// null.
const CodeModule *Minidump::moduleAt(uint64_t address) const
{
    for (const CodeModule &module : moduleList)
        if (module.contains(address))
            return &module;
    return nullptr;
}

const CpuArchitecture &Minidump::architecture() const
{
    return layout->cpu();
}

bool Minidump::readWord(uint64_t address, uint64_t &value) const
{
    // Cleared first because a 4-byte word fills only the lower half of value on a little-endian
    // host; after a failed read it stays 0.
    value = 0;
    return readMemory(address, &value, layout->cpu().wordSize);
}

// The whole read must lie in one range, as neighbouring ranges are not joined. With a range of
// 0x100 bytes at 0x1000, 8 bytes at 0x10f8 can be read and 8 at 0x10fc cannot. The differences are
// compared instead of end addresses, which could wrap around. On failure the buffer is not
// touched.
bool Minidump::readMemory(uint64_t address, void *buffer, size_t size) const
{
    for (const Range &range : memory)
        if (address >= range.start && address - range.start <= range.size && size <= range.size - (address - range.start)) {
            std::memcpy(buffer, bytes.data() + range.rva + (address - range.start), size);
            return true;
        }
    return false;
}
