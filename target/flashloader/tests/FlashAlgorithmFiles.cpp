/*
 * Builds small flash loaders for the tests from C sources held in strings. Each build puts the
 * common flash model in front of one loader source, writes it with a linker script to the
 * directory, and runs the ARM cross compiler. The public build methods choose source, script and
 * file extension, and their options can redefine the macros in the sources. They return the path
 * of the linked file, or an empty string with the reason left in error.
 */
#include "FlashAlgorithmFiles.h"

#include <QFile>
#include <QProcess>

namespace {

// The flash model that precedes each loader source. Sectors are 4 KB below offset 0x8000 and 16 KB
// above, so the default 64 KB hold 8 + 2 sectors. Programming ANDs bytes, so writing 0x0F over
// 0xF0 leaves 0x00 unless the sector was erased first. In failing(), TestControl[1] is a mask of
// operations that hang and is tested first, TestControl[0] is a mask of those that fail, and
// TestControl[2] counts the calls. Setting TestControl[0] to 4 makes the sector erases that ask
// failing(4) report an error. firstDifference returns the size when all bytes match.
const char *commonSource = R"(
typedef unsigned long u32;
typedef unsigned char u8;
#ifndef FLASH_START
#define FLASH_START 0x08000000u
#endif
#ifndef FLASH_SIZE
#define FLASH_SIZE 0x10000u
#endif
__attribute__((used)) static volatile u32 TestControl[3] = {0, 0, 0};
static int failing(u32 op)
{
    TestControl[2]++;
    if (TestControl[1] & op)
        for (;;)
            ;
    return (TestControl[0] & op) != 0;
}
static u32 sectorSize(u32 address) { return address < FLASH_START + 0x8000u ? 0x1000u : 0x4000u; }
static void eraseFrom(u32 start, u32 end)
{
    for (volatile u32 *p = (volatile u32 *)start; (u32)p < end; ++p)
        *p = 0xFFFFFFFFu;
}
static void programBytes(u32 address, u32 size, const u8 *data)
{
    for (u32 i = 0; i < size; ++i)
        ((volatile u8 *)address)[i] &= data[i];
}
static u32 firstDifference(u32 address, u32 size, const u8 *data)
{
    for (u32 i = 0; i < size; ++i)
        if (((volatile u8 *)address)[i] != data[i])
            return i;
    return size;
}
)";

// Here 0 means success, except for Verify, which returns adr + sz on a match and otherwise the
// address of the first difference. Init stores its function number in current, and erase, program
// and verify insist on 1, 2 and 3, so a host that skips Init or uses the wrong number gets an
// error. UnInit clears it again. ProgramPage takes exactly one aligned page, so a host must pad a
// shorter tail. The sector table gives size and offset pairs and ends with a pair of 0xFFFFFFFF.
const char *flmSource = R"(
struct FlashSectors { u32 szSector; u32 AddrSector; };
struct FlashDevice {
    unsigned short Vers; char DevName[128]; unsigned short DevType; u32 DevAdr; u32 szDev; u32 szPage;
    u32 Res; u8 valEmpty; u32 toProg; u32 toErase; struct FlashSectors sectors[3];
};
#ifndef PAGE
#define PAGE 256
#endif
__attribute__((section("DevDscr"), used)) const struct FlashDevice FlashDevice = {
    0x0101, "Quenmark test flash", 1, FLASH_START, FLASH_SIZE, PAGE, 0, 0xFF, 100, 500,
    {{0x1000, 0x0000}, {0x4000, 0x8000}, {0xFFFFFFFF, 0xFFFFFFFF}}};
static volatile u32 current = 0xFFFFFFFFu;
int Init(u32 adr, u32 clk, u32 fnc)
{
    if (failing(1) || adr != FLASH_START)
        return 1;
    current = fnc;
    return 0;
}
int UnInit(u32 fnc)
{
    (void)fnc;
    if (failing(2))
        return 1;
    current = 0;
    return 0;
}
int EraseSector(u32 adr)
{
    u32 size = sectorSize(adr);
    if (failing(4) || current != 1 || (adr & (size - 1)))
        return 1;
    eraseFrom(adr, adr + size);
    return 0;
}
int EraseChip(void)
{
    if (failing(32) || current != 1)
        return 1;
    eraseFrom(FLASH_START, FLASH_START + FLASH_SIZE);
    return 0;
}
int ProgramPage(u32 adr, u32 sz, u8 *buf)
{
    if (failing(8) || current != 2 || (adr & (PAGE - 1)) || sz != PAGE)
        return 1;
    programBytes(adr, sz, buf);
    return 0;
}
#ifndef NO_VERIFY
u32 Verify(u32 adr, u32 sz, u8 *buf)
{
    if (failing(16) || current != 3)
        return adr;
    return adr + firstDifference(adr, sz, buf);
}
#endif
)";

// Code starts at address 0, so symbol values are offsets into the image and the host decides where
// it runs. The section names PrgCode, PrgData and DevDscr are part of the format. KEEP holds the
// descriptor, which no code refers to.
const char *flmScript = R"(
ENTRY(Init)
SECTIONS {
  PrgCode 0 : { *(.text .text.*) *(.rodata .rodata.*) *(.got .got.*) }
  PrgData : { *(.data .data.*) *(.bss .bss.* COMMON) }
  DevDscr : { KEEP(*(DevDscr)) }
  /DISCARD/ : { *(.ARM.exidx*) *(.comment) }
}
)";

// The results are the reverse of the FLM ones: 1 is success and 0 is failure. Verify is the
// exception, with 0 for a match and otherwise the address of the first difference. It counts
// words, so 4 compares 16 bytes. SectorErase takes an inclusive end, hence the end + 1, and its
// start must lie on a sector border. Write accepts any alignment inside the flash. The sector
// table holds count and size pairs: 8 * 0x1000 + 2 * 0x4000 = 0x10000, the default flash size, so
// another FLASH_SIZE does not change it.
const char *stldrSource = R"(
struct DeviceSectors { u32 SectorNum; u32 SectorSize; };
struct StorageInfo {
    char DeviceName[100]; unsigned short DeviceType; u32 DeviceStartAddress; u32 DeviceSize; u32 PageSize;
    u8 EraseValue; struct DeviceSectors sectors[3];
};
#ifndef PAGE
#define PAGE 4096
#endif
__attribute__((section(".StorageInfo"), used)) const struct StorageInfo StorageInfo = {
    "Quenmark test storage", 1, FLASH_START, FLASH_SIZE, PAGE, 0xFF, {{8, 0x1000}, {2, 0x4000}, {0, 0}}};
static volatile u32 inits;
int Init(void)
{
    if (failing(1))
        return 0;
    inits++;
    return 1;
}
int Write(u32 address, u32 size, u8 *buffer)
{
    if (failing(8) || address < FLASH_START || address + size > FLASH_START + FLASH_SIZE)
        return 0;
    programBytes(address, size, buffer);
    return 1;
}
int SectorErase(u32 start, u32 end)
{
    if (failing(4) || start & (sectorSize(start) - 1))
        return 0;
    eraseFrom(start, end + 1);
    return 1;
}
int MassErase(void)
{
    if (failing(32))
        return 0;
    eraseFrom(FLASH_START, FLASH_START + FLASH_SIZE);
    return 1;
}
unsigned long long Verify(u32 address, u32 ram, u32 words, u32 misc)
{
    (void)misc;
    if (failing(16))
        return 1;
    u32 at = firstDifference(address, words * 4, (const u8 *)ram);
    return at == words * 4 ? 0 : address + at;
}
)";

// Code and data share one segment that is linked for RAM at 0x20000004. The storage description
// gets a segment of its own at 0x30000000, which keeps it out of the memory that the loader
// occupies.
const char *stldrScript = R"(
ENTRY(Init)
PHDRS { code PT_LOAD; info PT_LOAD; }
SECTIONS {
  .text 0x20000004 : { *(.text .text.*) *(.rodata .rodata.*) } :code
  .data : { *(.data .data.*) *(.bss .bss.* COMMON) } :code
  .StorageInfo 0x30000000 : { KEEP(*(.StorageInfo)) } :info
  /DISCARD/ : { *(.ARM.exidx*) *(.comment) }
}
)";

// The start code sets a 2048-byte stack, then stops at bkpt #0 with the buffer's first and last
// address in r0 and r1. The branch behind that breakpoint makes each resume stop there again. If
// any of the low 24 bits of memkit_flags is set, it stops at bkpt #2 with a message instead.
// Operations return 1, -5 outside flash or -2 when locked. An erase widens to sectors: 2 bytes at
// 0x08007FFF erase 0x5000 bytes from 0x08007000. locked has one bit per sector, 0x3FF for all ten.
// V2 adds the driver tables.
const char *memkitSource = R"(
#define TAG 0x4D4B5250u
#define STR2(x) #x
#define STR(x) STR2(x)
#ifndef BUFSIZE
#define BUFSIZE 256
#endif
#ifndef EXIT_NAME
#define EXIT_NAME memkit_rpc_loader_exit
#endif
u8 buffer[BUFSIZE] __attribute__((aligned(4)));
u32 stack[512];
volatile u32 memkit_flags = 0;
volatile u32 locked = 0;
volatile u32 writes = 0;
volatile u32 flushes = 0;
const char exit_message[] = "no flash found";

void memkit_rpc_loader_op(void) __attribute__((naked));
void memkit_rpc_loader_op(void) { __asm volatile("bkpt #0\n b memkit_rpc_loader_op\n"); }

void memkit_rpc_loader_start(void) __attribute__((naked));
void memkit_rpc_loader_start(void)
{
    __asm volatile(
        "ldr r4, =stack+2048\n mov sp, r4\n"
        "ldr r2, =memkit_flags\n ldr r2, [r2]\n lsl r4, r2, #8\n cmp r4, #0\n bne 1f\n"
        "ldr r0, =buffer\n ldr r1, =buffer+" STR(BUFSIZE) "-1\n ldr r3, =0x4D4B5250\n"
        "bl memkit_rpc_loader_op\n"
        ".global " STR(EXIT_NAME) "\n .thumb_func\n " STR(EXIT_NAME) ":\n"
        "movs r1, #0\n movs r2, #1\n ldr r3, =0x4D4B5250\n bkpt #1\n b .\n"
        "1: movs r0, #0\n ldr r1, =exit_message\n ldr r3, =0x4D4B5250\n bkpt #2\n b .\n"
        ".ltorg\n");
}

static int inFlash(u32 a, u32 n) { return a >= FLASH_START && a - FLASH_START < FLASH_SIZE && n <= FLASH_SIZE - (a - FLASH_START); }
static u32 sectorIndex(u32 a) { return a < FLASH_START + 0x8000u ? (a - FLASH_START) / 0x1000u : 8 + (a - FLASH_START - 0x8000u) / 0x4000u; }
// Sectors past the 32nd of a larger flash cannot be locked.
static u32 sectorBit(u32 a) { return sectorIndex(a) < 32 ? 1u << sectorIndex(a) : 0; }
static u32 sectorStart(u32 a) { return a & ~(sectorSize(a) - 1); }
static int isLocked(u32 a, u32 n)
{
    for (u32 at = sectorStart(a); at < a + n; at += sectorSize(at))
        if (locked & sectorBit(at))
            return 1;
    return 0;
}
int memkit_write(u32 dst, u32 src, u32 len)
{
    if (!inFlash(dst, len))
        return -5;
    if (isLocked(dst, len))
        return -2;
    writes++;
    programBytes(dst, len, (const u8 *)src);
    return 1;
}
int memkit_fill(u32 dst, u32 value, u32 len)
{
    if (!inFlash(dst, len))
        return -5;
    for (u32 i = 0; i < len; ++i)
        ((volatile u8 *)dst)[i] &= (u8)value;
    return 1;
}
int memkit_read(u32 dst, u32 src, u32 len)
{
    if (!inFlash(src, len))
        return -5;
    for (u32 i = 0; i < len; ++i)
        ((volatile u8 *)dst)[i] = ((volatile u8 *)src)[i];
    return 1;
}
int memkit_erase(u32 start, u32 len, u32 *erasedStart, u32 *erasedLength)
{
    if (!len || !inFlash(start, len))
        return -5;
    if (isLocked(start, len))
        return -2;
    u32 s = sectorStart(start), last = sectorStart(start + len - 1), e = last + sectorSize(last);
    eraseFrom(s, e);
    *erasedStart = s;
    *erasedLength = e - s;
    return 1;
}
int memkit_erase_all(void)
{
    if (locked)
        return -2;
    eraseFrom(FLASH_START, FLASH_START + FLASH_SIZE);
    return 1;
}
int memkit_lock(u32 s, u32 n)
{
    for (u32 at = sectorStart(s); at < s + n; at += sectorSize(at))
        locked |= sectorBit(at);
    return 1;
}
int memkit_unlock(u32 s, u32 n)
{
    for (u32 at = sectorStart(s); at < s + n; at += sectorSize(at))
        locked &= ~sectorBit(at);
    return 1;
}
int memkit_lock_all(void) { locked = 0x3FF; return 1; }
#ifndef NO_UNLOCK_ALL
int memkit_unlock_all(void) { locked = 0; return 1; }
#endif
int memkit_flush(void) { flushes++; return 1; }
u32 memkit_crc32(u32 start, u32 len, u32 crc)
{
    for (u32 i = 0; i < len; ++i) {
        crc ^= (u32)((volatile u8 *)start)[i] << 24;
        for (int b = 0; b < 8; ++b)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}
u32 memkit_get_driver_sector_size(u32 a) { return inFlash(a, 1) ? sectorSize(a) : 0; }
#ifdef V2
static int dWrite(u32 h, u32 d, u32 s, u32 n) { (void)h; return memkit_write(d, s, n); }
static int dFill(u32 h, u32 d, u32 v, u32 n) { (void)h; return memkit_fill(d, v, n); }
static int dErase(u32 h, u32 s, u32 n, u32 *es, u32 *el)
{
    (void)h;
    u32 a, b;
    int status = memkit_erase(s, n, es ? es : &a, el ? el : &b);
    return status;
}
static int dLock(u32 h, u32 s, u32 n) { (void)h; return memkit_lock(s, n); }
static int dUnlock(u32 h, u32 s, u32 n) { (void)h; return memkit_unlock(s, n); }
static int dFlush(u32 h) { (void)h; return memkit_flush(); }
static int dRead(u32 h, u32 d, u32 s, u32 n) { (void)h; return memkit_read(d, s, n); }
const u32 driverFunctions[6] = {(u32)dWrite, (u32)dFill, (u32)dErase, (u32)dLock, (u32)dUnlock, (u32)dFlush};
const u32 driverExtensions[3] = {0, (u32)dRead, 0};
#ifndef GEOMETRY
#define GEOMETRY {8, 0x1000}, {2, 0x4000}, {0, 0}
#endif
const u32 geometry[][2] = {GEOMETRY};
const u32 flashDriver[9] = {0, (u32)driverFunctions, (u32)driverExtensions, FLASH_START, FLASH_SIZE, (u32)geometry, 0, 0, 0};
const u32 *const memkit_drivers = flashDriver;
#endif
)";

// Linked for the start of RAM at 0x20000000 and not relocated. The DCC server uses this script
// too, and its test starts it at the dcc_start symbol rather than at the entry named here.
const char *memkitScript = R"(
ENTRY(memkit_rpc_loader_start)
SECTIONS {
  .text 0x20000000 : { *(.text .text.*) *(.rodata .rodata.*) *(.got .got.*) }
  .data : { *(.data .data.*) *(.bss .bss.* COMMON) }
  /DISCARD/ : { *(.ARM.exidx*) *(.comment) }
}
)";

// Serves requests from the mailbox: status at 0, word in at 4, word out at 8. get() spins until
// bit 0 of the status is set. A case must take all words of its request, or the next get() would
// read data as a command. storeByte ANDs inside flash and stores plainly elsewhere, so RAM can be
// written without an erase. An erase answers 0 if either end is outside flash, otherwise 2, 1,
// start and length: 0x100 bytes at 0x08001800 give 0x08001000 and 0x1000. DCCServerTarget in the
// channel test models the same requests and must stay in step.
const char *dccSource = R"(
#define MAILBOX ((volatile u32 *)0x40000000u)
u32 stack[256];
volatile u32 parameter;
static u32 get(void)
{
    while (!(MAILBOX[0] & 1))
        ;
    return MAILBOX[1];
}
static void put(u32 word) { MAILBOX[2] = word; }
static int inFlash(u32 a) { return a >= FLASH_START && a - FLASH_START < FLASH_SIZE; }
static void storeByte(u32 a, u8 b)
{
    if (inFlash(a))
        *(volatile u8 *)a &= b;
    else
        *(volatile u8 *)a = b;
}
static u32 crc(u32 a, u32 n)
{
    u32 value = 0xFFFFFFFFu;
    for (u32 i = 0; i < n; ++i) {
        value ^= (u32)((volatile u8 *)a)[i] << 24;
        for (int b = 0; b < 8; ++b)
            value = value & 0x80000000u ? (value << 1) ^ 0x04C11DB7u : value << 1;
    }
    return ~value;
}
u32 add4(u32 a, u32 b, u32 c, u32 d) { return a + b + c + d; }
void dcc_server(void)
{
    for (;;) {
        u32 c = get(), n = c >> 4, a, v, s, e;
        switch (c & 15) {
        case 0:
            a = get();
            for (u32 i = 0; i < n; i += 4) {
                v = get();
                for (u32 b = 0; b < 4 && i + b < n; ++b)
                    storeByte(a + i + b, (u8)(v >> (8 * b)));
            }
            put(1);
            break;
        case 1:
            a = get();
            for (u32 i = 0; i < n; i += 4) {
                v = 0;
                for (u32 b = 0; b < 4 && i + b < n; ++b)
                    v |= (u32)((volatile u8 *)a)[i + b] << (8 * b);
                put(v);
            }
            put(1);
            break;
        case 2:
            a = get();
            v = get();
            for (u32 i = 0; i < n; ++i)
                storeByte(a + i, (u8)v);
            put(1);
            break;
        case 3:
            a = get();
            if (!inFlash(a) || !inFlash(a + n - 1)) {
                put(0);
                break;
            }
            s = a & ~(sectorSize(a) - 1);
            e = (a + n - 1) & ~(sectorSize(a + n - 1) - 1);
            e += sectorSize(e);
            eraseFrom(s, e);
            put(2), put(1), put(s), put(e - s);
            break;
        case 4:
            eraseFrom(FLASH_START, FLASH_START + FLASH_SIZE);
            put(1);
            break;
        case 7:
            get();
            parameter = get();
            put(1);
            break;
        case 8:
            a = get();
            put(crc(a, n));
            break;
        case 9: {
            u32 f = get(), a0 = get(), a1 = get(), a2 = get(), a3 = get();
            put(((u32(*)(u32, u32, u32, u32))f)(a0, a1, a2, a3));
            break;
        }
        case 10:
            break;
        default:
            put(1);
        }
    }
}
void dcc_start(void) __attribute__((naked));
void dcc_start(void) { __asm volatile("ldr r0, =stack+1024\n mov sp, r0\n bl dcc_server\n b .\n .ltorg\n"); }
)";

// A short write counts as failure. The file is closed when it goes out of scope, so its contents
// are flushed before the compiler reads them.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// Returns what the program wrote to standard output within 60 seconds. Error output and the exit
// code do not reach the caller.
QByteArray FlashAlgorithmFiles::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// The name is that of the linked file, extension included, and the source and script are put
// beside it: x.elf comes from x.elf.c and x.elf.ld. Building the same name again overwrites all
// three, so variants with other options need names of their own.
QString FlashAlgorithmFiles::build(const QString &name, const char *source, const char *script,
                                   const QString &options)
{
    const QString base = dir.filePath(name);
    // The common part has to come first, because the loader sources use its types, macros and
    // functions.
    if (!writeText(base + ".c", QByteArray(commonSource) + source) || !writeText(base + ".ld", script)) {
        error = "cannot write the algorithm sources";
        return QString();
    }
    // There is no C library to link with, so GCC must not turn the byte loops into memcpy or
    // memset calls, which the loop option prevents. The code is built for Thumb on a Cortex-M3,
    // the instruction set that the start code in the sources is written for.
    QStringList arguments = {"-mcpu=cortex-m3", "-mthumb", "-Os", "-fPIC", "-ffreestanding", "-nostdlib",
                             "-fno-tree-loop-distribute-patterns", "-Wl,--no-warn-rwx-segments", "-T", base + ".ld",
                             "-o", base, base + ".c"};
    // The options are split at single spaces, so "-DPAGE=512 -DNO_VERIFY" becomes two arguments
    // and a macro value cannot contain a space. An empty string is skipped because splitting it
    // would hand the compiler an empty argument.
    if (!options.isEmpty())
        arguments = options.split(' ') + arguments;
    QProcess process;
    // The compiler reports on standard error. Merging the channels lets readAll below put those
    // messages into error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("arm-none-eabi-gcc", arguments);
    // waitForFinished is also false when the compiler could not be started, so a machine without
    // the toolchain takes this path too.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        error = process.readAll().toStdString();
        return QString();
    }
    return base;
}

QString FlashAlgorithmFiles::buildFlm(const QString &name, const QString &options)
{
    return build(name + ".FLM", flmSource, flmScript, options);
}

QString FlashAlgorithmFiles::buildMemkit(const QString &name, const QString &options)
{
    return build(name + ".elf", memkitSource, memkitScript, options);
}

// The numbers are formatted in hexadecimal with a u suffix, like the defaults they replace, so
// address arithmetic stays unsigned: 0x08000000 becomes -DFLASH_START=0x8000000u. The buffer grows
// from 256 to 4096 bytes. Sectors keep the common layout, with 16 KB each from offset 0x8000 to
// the end.
QString FlashAlgorithmFiles::buildMemkitForFlash(const QString &name, uint32_t start, uint32_t size)
{
    return buildMemkit(name, QString("-DFLASH_START=0x%1u -DFLASH_SIZE=0x%2u -DBUFSIZE=4096")
                                 .arg(start, 0, 16)
                                 .arg(size, 0, 16));
}

// Takes no options, so the server always has the default flash of 64 KB at 0x08000000, and the
// target it runs on must have its flash there.
QString FlashAlgorithmFiles::buildDccServer(const QString &name)
{
    return build(name + ".elf", dccSource, memkitScript, QString());
}

QString FlashAlgorithmFiles::buildStldr(const QString &name, const QString &options)
{
    return build(name + ".stldr", stldrSource, stldrScript, options);
}
