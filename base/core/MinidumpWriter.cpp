/*
 * Writes a minidump of the crashed process: system data, threads with their stacks, the exception,
 * modules, memory ranges, process times and a recorded assertion. writeMinidump fills a static
 * request and clones a helper process that shares the memory; the helper stops the other threads,
 * calls writeDumpFile and resumes them, and its exit status becomes the result. The file is
 * written front to back, and its header and stream directory are patched in at the end, when the
 * offsets are known. Large tables are static because the code runs on small stacks, so only one
 * dump can be in progress.
 */
#include "MinidumpWriter.h"

#include "CrashAssertion.h"
#include "ProcessThreads.h"

#include <atomic>
#include <cerrno>
#include <cpuid.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <elf.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/times.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

// Everything below the system-information gathering runs after a crash: no allocation, no locks,
// no stdio. Memory of the process is only touched inside mappings the kernel lists as readable.

namespace {

enum StreamType : uint32_t {
    ThreadListStream = 3,
    ModuleListStream = 4,
    MemoryListStream = 5,
    ExceptionStream = 6,
    SystemInfoStream = 7,
    MiscInfoStream = 15,
    AssertionInfoStream = 0x47670002
};

const uint32_t kSignature = 0x504d444d;     // "MDMP"
const uint32_t kVersion = 0xa793;
const uint16_t kArchitectureAmd64 = 9;
const uint32_t kPlatformLinux = 0x8201;
const uint32_t kContextAmd64Full = 0x0010000b; // control, integer and floating point
const uint32_t kElfBuildIdSignature = 0x4270454c;
const size_t kContextSize = 1232;
// Limits the stack copied for each thread; with 512 threads that is at most 32 MiB.
const size_t kStackLimit = 64 * 1024;
// The x86-64 System V convention lets a function use 128 bytes below the stack pointer without
// moving it, so live data may lie there.
const size_t kRedZone = 128;
// Must cover every addStream call in writeDumpFile, since the directory is reserved at this size
// before the streams are known.
const int kMaxStreams = 7;
const uint32_t kMiscProcessId = 1, kMiscProcessTimes = 2;
const int kMaxMappings = 4096;
const int kMaxModules = 1024;
const int kMaxThreads = 512;
const size_t kHelperStackSize = 256 * 1024;

// Covers the addresses from start up to but not including end; offset is the position in the
// mapped file.
struct Mapping
{
    uintptr_t start, end, offset;
    bool readable;
    const char *path; // NUL-terminated inside the maps text, or an empty text
};

// Copying with memcpy lets fields lie at unaligned places in the byte records. The bytes keep the
// host's order, which is little-endian on x86-64.
void put16(uint8_t *p, uint16_t v) { std::memcpy(p, &v, 2); }
void put32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
void put64(uint8_t *p, uint64_t v) { std::memcpy(p, &v, 8); }

// Appends to the dump file and patches earlier places once their targets are known.
class DumpFile
{
public:
    explicit DumpFile(int fd) : fd(fd) {}
    // Returns the file offset at which the data starts, the form in which records refer to each
    // other. After a failure nothing more is written but offsets still advance, so callers need to
    // check `ok` only once, at the end.
    uint32_t append(const void *data, size_t size)
    {
        const uint32_t at = offset;
        const char *p = static_cast<const char *>(data);
        size_t done = 0;
        while (ok && done < size) {
            const ssize_t n = ::write(fd, p + done, size - done);
            if (n <= 0)
                ok = false;
            else
                done += size_t(n);
        }
        offset += uint32_t(size);
        return at;
    }
    // pwrite does not move the file position, so appending can go on after a patch.
    void patch(uint32_t at, const void *data, size_t size)
    {
        if (ok && ::pwrite(fd, data, size, at) != ssize_t(size))
            ok = false;
    }
    // Writes process memory; a page that turns out unreadable fails the write, never faults.
    uint32_t appendMemory(uintptr_t address, size_t size) { return append(reinterpret_cast<const void *>(address), size); }
    bool ok = true;

private:
    int fd;
    uint32_t offset = 0;
};

// Leaves p at the first character that is not a lowercase hexadecimal digit, so the caller steps
// over the separator itself: "7f00-" gives 0x7f00 with p at the "-".
uint64_t parseHex(const char *&p)
{
    uint64_t v = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9')
            v = v * 16 + uint64_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + uint64_t(c - 'a' + 10);
        else
            return v;
    }
}

// Splits the text in place, so each path points into scratch.mapsText and stays valid only until
// that buffer is filled again. Returns 0 when the list can't be opened, which leaves the dump
// without stacks and modules.
int readMappings(MinidumpScratch &scratch, Mapping *mappings)
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    size_t length = 0;
    // The kernel hands this list out in pieces, so one read is not enough. One byte stays free for
    // the NUL.
    while (length + 1 < scratch.mapsCapacity) {
        const ssize_t n = ::read(fd, scratch.mapsText + length, scratch.mapsCapacity - 1 - length);
        if (n <= 0)
            break;
        length += size_t(n);
    }
    ::close(fd);
    scratch.mapsText[length] = 0;

    int count = 0;
    char *line = scratch.mapsText;
    while (*line && count < kMaxMappings) {
        char *end = line;
        while (*end && *end != '\n')
            ++end;
        // Noted before the newline is overwritten. A line without one is the last in the buffer,
        // and stepping past its end would leave the text.
        const bool complete = *end == '\n';
        *end = 0;
        const char *p = line;
        Mapping &m = mappings[count];
        m.start = parseHex(p);
        ++p;
        m.end = parseHex(p);
        ++p;
        m.readable = *p == 'r';
        // Skips the four permission letters and a blank: in "00400000-00452000 r-xp 00001000 08:02
        // 17 /bin/x", p moves from the "r" to the offset.
        p += 5;
        m.offset = parseHex(p);
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p; // device
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p; // inode
        while (*p == ' ') ++p;
        // The path runs to the end of the line, so blanks inside it are kept; an anonymous mapping
        // gets an empty text.
        m.path = p;
        ++count;
        if (!complete)
            break;
        line = end + 1;
    }
    return count;
}

// The whole range must lie in one mapping, so a range across two adjacent ones counts as
// unreadable. The last comparison rejects an address + size that wraps around.
bool readable(const Mapping *mappings, int count, uintptr_t address, size_t size)
{
    for (int i = 0; i < count; ++i)
        if (mappings[i].readable && address >= mappings[i].start && address + size <= mappings[i].end
            && address + size >= address)
            return true;
    return false;
}

uint32_t appendString(DumpFile &file, const char *utf8)
{
    // Length in bytes of UTF-16, then the units and a terminating zero unit.
    uint16_t units[1024];
    size_t n = 0;
    // Stops while a surrogate pair and the closing zero still fit, so longer texts are cut. "ab"
    // becomes a length of 4 and three units, 10 bytes in all.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8); *p && n + 2 < 1024;) {
        uint32_t code = *p++;
        // The lead byte tells how many continuation bytes follow, and the mask strips its marker
        // bits: C3 A9 gives 0x03, then 0xE9. The loop below stops at a byte that is no
        // continuation, so a sequence cut short by the NUL does not run past it.
        int extra = code >= 0xf0 ? 3 : code >= 0xe0 ? 2 : code >= 0xc0 ? 1 : 0;
        if (extra)
            code &= 0x3fu >> extra;
        while (extra-- > 0 && (*p & 0xc0) == 0x80)
            code = (code << 6) | (*p++ & 0x3fu);
        // Code points beyond 16 bits become a surrogate pair: 0x1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units[n++] = uint16_t(0xd800 + (code >> 10));
            units[n++] = uint16_t(0xdc00 + (code & 0x3ff));
        } else {
            units[n++] = uint16_t(code);
        }
    }
    uint8_t length[4];
    put32(length, uint32_t(n * 2));
    const uint32_t at = file.append(length, 4);
    units[n] = 0;
    file.append(units, (n + 1) * 2);
    return at;
}

// One thread's registers in the order the context record keeps them.
struct Registers
{
    // writeDumpFile takes the stack pointer from entry 4, so this order matters there as well as
    // in the record.
    uint64_t general[16]; // rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8 to r15
    uint64_t rip, flags;
    uint16_t cs, fs, gs, ss;
    const void *floating; // the 512-byte fxsave area, or null
};

// c must have kContextSize bytes. Fields go to fixed offsets of the record, for example rsp, entry
// 4, to 120 + 32 = 152; registers that were not captured stay zero.
void fillContext(uint8_t *c, const Registers &r)
{
    std::memset(c, 0, kContextSize);
    put32(c + 48, kContextAmd64Full);
    put16(c + 56, r.cs);
    put16(c + 62, r.fs);
    put16(c + 64, r.gs);
    put16(c + 66, r.ss);
    put32(c + 68, uint32_t(r.flags));
    for (int i = 0; i < 16; ++i)
        put64(c + 120 + 8 * i, r.general[i]);
    put64(c + 248, r.rip);
    if (r.floating) {
        std::memcpy(c + 256, r.floating, 512);
        std::memcpy(c + 52, static_cast<const uint8_t *>(r.floating) + 24, 4); // mxcsr
    }
}

Registers ofSignalContext(const ucontext_t *uc)
{
    const greg_t *g = uc->uc_mcontext.gregs;
    Registers r = {};
    // The signal context numbers its registers differently, so this table translates the index.
    const int order[16] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
                           REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    for (int i = 0; i < 16; ++i)
        r.general[i] = uint64_t(g[order[i]]);
    r.rip = uint64_t(g[REG_RIP]);
    r.flags = uint64_t(g[REG_EFL]);
    // One 64-bit value packs four 16-bit selectors: cs lowest, then gs, fs and ss.
    r.cs = uint16_t(g[REG_CSGSFS] & 0xffff);
    r.gs = uint16_t((g[REG_CSGSFS] >> 16) & 0xffff);
    r.fs = uint16_t((g[REG_CSGSFS] >> 32) & 0xffff);
    r.ss = uint16_t((g[REG_CSGSFS] >> 48) & 0xffff);
    // Points into the signal frame, which lasts because the handler does not return before the
    // dump is done.
    r.floating = uc->uc_mcontext.fpregs;
    return r;
}

Registers ofStoppedThread(const StoppedThread &thread)
{
    const user_regs_struct &u = thread.registers;
    // The result keeps a pointer to thread.floating, so `thread` must outlive it.
    return Registers{{u.rax, u.rcx, u.rdx, u.rbx, u.rsp, u.rbp, u.rsi, u.rdi, u.r8, u.r9, u.r10, u.r11, u.r12, u.r13,
                      u.r14, u.r15},
                     u.rip,
                     u.eflags,
                     uint16_t(u.cs),
                     uint16_t(u.fs),
                     uint16_t(u.gs),
                     uint16_t(u.ss),
                     &thread.floating};
}

// Finds the GNU build id in the notes of the ELF image loaded at `base` and appends it behind a
// signature. Returns its offset, or 0 with size 0 when there is none. Each header, table and
// segment is checked with readable() before it is touched, since a fault here would end the dump.
uint32_t appendBuildId(DumpFile &file, const Mapping *mappings, int count, uintptr_t base, uint32_t &size)
{
    size = 0;
    if (!readable(mappings, count, base, sizeof(Elf64_Ehdr)))
        return 0;
    const auto *header = reinterpret_cast<const Elf64_Ehdr *>(base);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
        return 0;
    const uintptr_t table = base + header->e_phoff;
    if (!readable(mappings, count, table, size_t(header->e_phnum) * sizeof(Elf64_Phdr)))
        return 0;
    const auto *phdrs = reinterpret_cast<const Elf64_Phdr *>(table);
    uintptr_t bias = base;
    for (int i = 0; i < header->e_phnum; ++i)
        if (phdrs[i].p_type == PT_LOAD) {
            // The bias is what must be added to addresses in the file to get those in memory. An
            // executable linked and loaded at 0x400000 gets 0; a library linked at 0 gets its
            // base.
            bias = base - (phdrs[i].p_vaddr & ~uintptr_t(phdrs[i].p_align ? phdrs[i].p_align - 1 : 0));
            break;
        }
    for (int i = 0; i < header->e_phnum; ++i) {
        if (phdrs[i].p_type != PT_NOTE)
            continue;
        uintptr_t note = bias + phdrs[i].p_vaddr;
        const uintptr_t end = note + phdrs[i].p_memsz;
        if (!readable(mappings, count, note, phdrs[i].p_memsz))
            continue;
        while (note + sizeof(Elf64_Nhdr) <= end) {
            const auto *n = reinterpret_cast<const Elf64_Nhdr *>(note);
            const uintptr_t name = note + sizeof(Elf64_Nhdr);
            // Name and contents are each padded to a multiple of 4, so a 5-byte name takes up 8.
            const uintptr_t desc = name + ((n->n_namesz + 3) & ~3u);
            const uintptr_t next = desc + ((n->n_descsz + 3) & ~3u);
            // The sizes come from memory that may be damaged: a note must end inside the segment
            // and lie ahead of this one, or the walk could leave the segment or never finish.
            if (next > end || next <= note)
                break;
            // The four name bytes include the NUL, and the limit of 64 keeps the contents within
            // `record`. A usual 20-byte id gives a size of 24.
            if (n->n_type == NT_GNU_BUILD_ID && n->n_namesz == 4
                && std::memcmp(reinterpret_cast<const char *>(name), "GNU", 4) == 0 && n->n_descsz <= 64) {
                uint8_t record[4 + 64];
                put32(record, kElfBuildIdSignature);
                std::memcpy(record + 4, reinterpret_cast<const void *>(desc), n->n_descsz);
                size = 4 + n->n_descsz;
                return file.append(record, size);
            }
            note = next;
        }
    }
    return 0;
}

// Names and build ids are appended while modules are being found, but the list entries must follow
// one another in the file, so their offsets wait here.
struct ModuleEntry
{
    uint64_t base;
    uint32_t size, nameRva, cvRva, cvSize;
};

// The process's start from the kernel's boot time and the start in clock ticks after it (the 22nd
// field of /proc/self/stat, after the command name in parentheses, which may hold blanks).
uint32_t startOfThisProcess(long ticksPerSecond)
{
    // Uses stdio, so it may run only before a crash. A result of 0 means unknown, and
    // writeDumpFile then does not mark the process times as present.
    unsigned long long bootTime = 0, startTicks = 0;
    FILE *stat = std::fopen("/proc/stat", "re");
    if (!stat)
        return 0;
    char line[256];
    while (std::fgets(line, sizeof line, stat))
        if (std::sscanf(line, "btime %llu", &bootTime) == 1)
            break;
    std::fclose(stat);
    FILE *self = std::fopen("/proc/self/stat", "re");
    if (!self)
        return 0;
    char text[1024] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, self);
    std::fclose(self);
    text[length] = 0;
    // The last ")" is sought because the command name may itself contain one. The format then
    // skips 19 fields, the 3rd to the 21st.
    const char *p = std::strrchr(text, ')');
    if (!bootTime || !p || std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d "
                                                "%*d %llu", &startTicks) != 1)
        return 0;
    // A boot time of 1000000 and 12345 ticks at 100 per second give 1000123.
    return uint32_t(bootTime + startTicks / static_cast<unsigned long long>(ticksPerSecond));
}

} // namespace

MinidumpSystemInfo MinidumpSystemInfo::ofThisMachine()
{
    MinidumpSystemInfo info;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // Clamped because the record has a single byte for the count.
    info.processorCount = uint8_t(processors > 255 ? 255 : processors < 1 ? 1 : processors);
    utsname name;
    if (uname(&name) == 0) {
        const char *p = name.release;
        // Reads one number of the release and steps over a following dot: "5.15.0-91" gives 5, 15
        // and 0. Once p stands at other text, the result is 0.
        auto number = [&p]() {
            uint32_t v = 0;
            while (*p >= '0' && *p <= '9')
                v = v * 10 + uint32_t(*p++ - '0');
            if (*p == '.')
                ++p;
            return v;
        };
        info.majorVersion = number();
        info.minorVersion = number();
        info.buildNumber = number();
        std::snprintf(info.osDescription, sizeof info.osDescription, "%s %s", name.release, name.version);
    }
    unsigned a, b, c, d;
    if (__get_cpuid(0, &a, &b, &c, &d)) {
        // The processor returns its vendor text in ebx, edx, ecx order, hence b, d, c.
        info.vendorId[0] = b;
        info.vendorId[1] = d;
        info.vendorId[2] = c;
    }
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        info.versionInformation = a;
        info.featureInformation = d;
        // For a signature of 0x000906ea the level is 6 and the revision 0x06ea.
        info.processorLevel = uint16_t((a >> 8) & 0xf);
        info.processorRevision = uint16_t(a & 0xffff);
    }
    if (__get_cpuid(0x80000001, &a, &b, &c, &d))
        info.amdExtendedFeatures = d;
    // The fallback keeps the divisions by this value, here and in writeDumpFile, from dividing by
    // zero.
    info.clockTicksPerSecond = sysconf(_SC_CLK_TCK) > 0 ? sysconf(_SC_CLK_TCK) : 100;
    info.processStartTime = startOfThisProcess(info.clockTicksPerSecond);
    return info;
}

namespace {

// Reaches the helper by address, which works because both processes share memory; the helper fills
// in others and otherCount itself.
struct DumpRequest
{
    const char *path;
    int signal;
    const siginfo_t *info;
    const ucontext_t *context;
    const MinidumpSystemInfo *system;
    MinidumpScratch *scratch;
    pid_t process;
    uint32_t crashingThread;
    StoppedThread *others;
    int otherCount;
    tms used; // the crashed process's own, taken before the helper runs
    std::atomic<bool> mayTrace;
};

bool writeDumpFile(const DumpRequest &request)
{
    // O_EXCL makes an existing file a failure instead of overwriting it, and mode 0600 limits the
    // dump to its owner, since it contains stack memory.
    const int fd = ::open(request.path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    DumpFile file(fd);
    // 4096 entries of 40 bytes take 160 KiB, too much to put on a 256 KiB stack beside everything
    // else.
    static Mapping mappings[kMaxMappings];
    static ModuleEntry modules[kMaxModules];
    const int mappingCount = readMappings(*request.scratch, mappings);
    const MinidumpSystemInfo &system = *request.system;

    uint8_t header[32] = {};
    file.append(header, sizeof header);
    uint8_t directory[kMaxStreams * 12] = {};
    const uint32_t directoryRva = file.append(directory, sizeof directory);
    int streams = 0;
    // Adds a 12-byte directory entry of type, size and offset. Callers append the data in the
    // argument itself, so it is already in the file when the entry is made.
    auto addStream = [&](uint32_t type, uint32_t size, uint32_t rva) {
        put32(directory + 12 * streams, type);
        put32(directory + 12 * streams + 4, size);
        put32(directory + 12 * streams + 8, rva);
        ++streams;
    };

    // System information.
    const uint32_t descriptionRva = appendString(file, system.osDescription);
    uint8_t sys[56] = {};
    put16(sys, kArchitectureAmd64);
    put16(sys + 2, system.processorLevel);
    put16(sys + 4, system.processorRevision);
    sys[6] = system.processorCount;
    put32(sys + 8, system.majorVersion);
    put32(sys + 12, system.minorVersion);
    put32(sys + 16, system.buildNumber);
    put32(sys + 20, kPlatformLinux);
    put32(sys + 24, descriptionRva);
    for (int i = 0; i < 3; ++i)
        put32(sys + 32 + 4 * i, system.vendorId[i]);
    put32(sys + 44, system.versionInformation);
    put32(sys + 48, system.featureInformation);
    put32(sys + 52, system.amdExtendedFeatures);
    addStream(SystemInfoStream, sizeof sys, file.append(sys, sizeof sys));

    // Every thread: its registers and the live part of its stack, the crashing thread first.
    static uint8_t threadList[4 + 48 * kMaxThreads];
    static uint8_t memoryList[4 + 16 * kMaxThreads];
    // At most kMaxThreads, since dumpHelper leaves room for one fewer in `others`; the static
    // lists rely on that.
    const int threadCount = 1 + request.otherCount;
    put32(threadList, uint32_t(threadCount));
    put32(memoryList, 0);
    uint32_t contextRva = 0;
    int ranges = 0;
    for (int n = 0; n < threadCount; ++n) {
        // The crashing thread is by now inside the signal handler, so its registers at the crash
        // come from the signal context.
        const Registers registers =
            n == 0 ? ofSignalContext(request.context) : ofStoppedThread(request.others[n - 1]);
        uint8_t record[kContextSize];
        fillContext(record, registers);
        const uint32_t rva = file.append(record, sizeof record);
        if (n == 0)
            contextRva = rva;
        const uintptr_t sp = uintptr_t(registers.general[4]);
        uintptr_t stackStart = sp > kRedZone ? sp - kRedZone : sp;
        uintptr_t stackEnd = stackStart;
        for (int i = 0; i < mappingCount; ++i)
            if (mappings[i].readable && sp >= mappings[i].start && sp < mappings[i].end) {
                // For a mapping from 0x10000 to 0x40000 and sp 0x10100, the copy starts at 0x10080
                // and is cut at 0x20080. With sp 0x10040 the red zone would begin below the
                // mapping, so the start moves up to 0x10000. When no mapping holds sp, the size
                // stays 0 and no memory is read.
                if (stackStart < mappings[i].start)
                    stackStart = mappings[i].start;
                stackEnd = mappings[i].end - stackStart > kStackLimit ? stackStart + kStackLimit : mappings[i].end;
            }
        const uint32_t stackSize = uint32_t(stackEnd - stackStart);
        const uint32_t stackRva = stackSize ? file.appendMemory(stackStart, stackSize) : 0;
        uint8_t *t = threadList + 4 + 48 * n;
        std::memset(t, 0, 48);
        put32(t, n == 0 ? request.crashingThread : request.others[n - 1].id);
        put64(t + 24, stackStart);
        put32(t + 32, stackSize);
        put32(t + 36, stackRva);
        put32(t + 40, kContextSize);
        put32(t + 44, rva);
        if (stackSize) {
            // Refers to the stack bytes already written for the thread, so they are in the file
            // only once.
            uint8_t *m = memoryList + 4 + 16 * ranges++;
            put64(m, stackStart);
            put32(m + 8, stackSize);
            put32(m + 12, stackRva);
        }
    }
    put32(memoryList, uint32_t(ranges));
    const uint32_t threadListSize = uint32_t(4 + 48 * threadCount);
    addStream(ThreadListStream, threadListSize, file.append(threadList, threadListSize));

    // The signal number takes the place of the exception code and si_code that of its flags. The
    // context is the one already written for the crashing thread.
    uint8_t exception[168] = {};
    put32(exception, request.crashingThread);
    put32(exception + 8, uint32_t(request.signal));
    put32(exception + 12, uint32_t(request.info ? request.info->si_code : 0));
    put64(exception + 24, request.info ? uint64_t(uintptr_t(request.info->si_addr)) : 0);
    put32(exception + 160, kContextSize);
    put32(exception + 164, contextRva);
    addStream(ExceptionStream, sizeof exception, file.append(exception, sizeof exception));

    // Modules: each file mapped from offset 0, spanning its following mappings of the same file.
    int moduleCount = 0;
    for (int i = 0; i < mappingCount && moduleCount < kMaxModules; ++i) {
        const Mapping &m = mappings[i];
        if (m.offset != 0 || m.path[0] != '/')
            continue;
        uintptr_t end = m.end;
        // Three adjoining mappings of one file from 0x1000 to 0x6000 become one module of size
        // 0x5000. A mapping with another path, or none, ends the span.
        for (int j = i + 1; j < mappingCount && std::strcmp(mappings[j].path, m.path) == 0; ++j)
            end = mappings[j].end;
        ModuleEntry &module = modules[moduleCount++];
        module.base = m.start;
        module.size = uint32_t(end - m.start);
        module.nameRva = appendString(file, m.path);
        module.cvRva = appendBuildId(file, mappings, mappingCount, m.start, module.cvSize);
    }
    uint8_t count[4];
    put32(count, uint32_t(moduleCount));
    // Only now may the list start: the names and build ids had to be appended first, because
    // nothing may come between the count and its entries.
    const uint32_t moduleListRva = file.append(count, 4);
    for (int i = 0; i < moduleCount; ++i) {
        uint8_t entry[108] = {};
        put64(entry, modules[i].base);
        put32(entry + 8, modules[i].size);
        put32(entry + 20, modules[i].nameRva);
        put32(entry + 24, 0xfeef04bd); // fixed-file-info signature
        put32(entry + 76, modules[i].cvSize);
        put32(entry + 80, modules[i].cvRva);
        file.append(entry, sizeof entry);
    }
    addStream(ModuleListStream, uint32_t(4 + 108 * moduleCount), moduleListRva);

    const uint32_t memoryListSize = uint32_t(4 + 16 * ranges);
    addStream(MemoryListStream, memoryListSize, file.append(memoryList, memoryListSize));

    // The process's id and times, for its uptime at the crash.
    uint8_t misc[24] = {};
    put32(misc, sizeof misc);
    put32(misc + 4, kMiscProcessId | (system.processStartTime ? kMiscProcessTimes : 0));
    put32(misc + 8, uint32_t(request.process));
    put32(misc + 12, system.processStartTime);
    // Ticks become whole seconds, rounded down: 250 ticks at 100 per second give 2.
    put32(misc + 16, uint32_t(request.used.tms_utime / system.clockTicksPerSecond));
    put32(misc + 20, uint32_t(request.used.tms_stime / system.clockTicksPerSecond));
    addStream(MiscInfoStream, sizeof misc, file.append(misc, sizeof misc));

    // The assertion the process stated before it aborted, when it stated one.
    if (const MinidumpAssertion *assertion = CrashAssertion::recorded()) {
        // Three texts of fixed size, then the line and the type; the text size must match the
        // arrays in MinidumpAssertion.
        uint8_t record[3 * 2 * MinidumpAssertion::TextLength + 8];
        const size_t text = 2 * MinidumpAssertion::TextLength;
        std::memcpy(record, assertion->expression, text);
        std::memcpy(record + text, assertion->function, text);
        std::memcpy(record + 2 * text, assertion->file, text);
        put32(record + 3 * text, assertion->line);
        put32(record + 3 * text + 4, assertion->type);
        addStream(AssertionInfoStream, sizeof record, file.append(record, sizeof record));
    }

    // Until these patches the file begins with zeros, so a dump that breaks off earlier does not
    // carry a valid signature.
    put32(header, kSignature);
    put32(header + 4, kVersion);
    put32(header + 8, uint32_t(streams));
    put32(header + 12, directoryRva);
    put32(header + 20, uint32_t(time(nullptr)));
    file.patch(directoryRva, directory, sizeof directory);
    file.patch(0, header, sizeof header);
    const bool ok = file.ok;
    ::close(fd);
    return ok;
}

// Runs in a process of its own that shares the crashed one's memory: only another process may
// stop the crashed one's threads under ptrace and read their registers.
int dumpHelper(void *argument)
{
    DumpRequest &request = *static_cast<DumpRequest *>(argument);
    // Waits by yielding until writeMinidump has given permission to trace; attaching earlier could
    // be refused.
    while (!request.mayTrace.load())
        sched_yield();
    static StoppedThread others[kMaxThreads - 1];
    request.others = others;
    request.otherCount = stopThreads(request.process, pid_t(request.crashingThread), others, kMaxThreads - 1);
    const bool ok = writeDumpFile(request);
    // The threads must stay stopped until the file is written, because their stacks are read
    // directly from the shared memory.
    resumeThreads(others, request.otherCount);
    return ok ? 0 : 1;
}

} // namespace

bool writeMinidump(const char *path, int signal, const siginfo_t *info, const ucontext_t *context,
                   const MinidumpSystemInfo &system, MinidumpScratch &scratch)
{
    static DumpRequest request;
    request.path = path;
    request.signal = signal;
    request.info = info;
    request.context = context;
    request.system = &system;
    request.scratch = &scratch;
    request.process = getpid();
    request.crashingThread = uint32_t(syscall(SYS_gettid));
    request.others = nullptr;
    request.otherCount = 0;
    // Taken in the crashed process, since times() reports on its caller and the helper would get
    // its own.
    times(&request.used);
    request.mayTrace = false;
    alignas(16) static uint8_t helperStack[kHelperStackSize];
    // The stack grows downwards, so its upper end is passed. CLONE_VM lets the helper read the
    // crashed memory and this request without copying, and no exit signal is given, which is why
    // waitpid needs __WALL.
    const pid_t helper = clone(dumpHelper, helperStack + kHelperStackSize, CLONE_VM | CLONE_FS | CLONE_UNTRACED, &request);
    if (helper < 0)
        return writeDumpFile(request); // the crashing thread alone
    // Where ptrace is limited to descendants, the helper is let in by name.
    prctl(PR_SET_PTRACER, helper, 0, 0, 0);
    request.mayTrace = true;
    int status = 0;
    // An interrupted wait is repeated; returning early would let the process go on while the
    // helper still uses its memory.
    while (waitpid(helper, &status, __WALL) < 0)
        if (errno != EINTR)
            return false;
    prctl(PR_SET_PTRACER, 0, 0, 0, 0);
    // A helper that was itself killed by a signal counts as a failure, even if it left part of a
    // file behind.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
