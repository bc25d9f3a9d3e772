#include "FlashAlgorithmFiles.h"

#include <QFile>
#include <QProcess>

namespace {

const char *commonSource = R"(
typedef unsigned long u32;
typedef unsigned char u8;
#define FLASH_START 0x08000000u
#define FLASH_SIZE 0x10000u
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

const char *flmScript = R"(
ENTRY(Init)
SECTIONS {
  PrgCode 0 : { *(.text .text.*) *(.rodata .rodata.*) *(.got .got.*) }
  PrgData : { *(.data .data.*) *(.bss .bss.* COMMON) }
  DevDscr : { KEEP(*(DevDscr)) }
  /DISCARD/ : { *(.ARM.exidx*) *(.comment) }
}
)";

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

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

QByteArray FlashAlgorithmFiles::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

QString FlashAlgorithmFiles::build(const QString &name, const char *source, const char *script,
                                   const QString &options)
{
    const QString base = dir.filePath(name);
    if (!writeText(base + ".c", QByteArray(commonSource) + source) || !writeText(base + ".ld", script)) {
        error = "cannot write the algorithm sources";
        return QString();
    }
    QStringList arguments = {"-mcpu=cortex-m3", "-mthumb", "-Os", "-fPIC", "-ffreestanding", "-nostdlib",
                             "-fno-tree-loop-distribute-patterns", "-Wl,--no-warn-rwx-segments", "-T", base + ".ld",
                             "-o", base, base + ".c"};
    if (!options.isEmpty())
        arguments = options.split(' ') + arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("arm-none-eabi-gcc", arguments);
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

QString FlashAlgorithmFiles::buildStldr(const QString &name, const QString &options)
{
    return build(name + ".stldr", stldrSource, stldrScript, options);
}
