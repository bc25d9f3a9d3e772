#include "CommandOutputCheck.h"

#include "HException.h"
#include "elf/ElfFile.h"
#include "elf/ElfSymbol.h"
#include "elf/arm/ARMProgramImage.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// No block left for whoever runs the build: root may still write into the reserved blocks.
bool deviceFull(const QString &path)
{
    struct statvfs status;
    if (::statvfs(QFile::encodeName(path).constData(), &status) != 0 || status.f_blocks == 0)
        return false;
    return (::geteuid() == 0 ? status.f_bfree : status.f_bavail) == 0;
}

uint64_t field(const unsigned char *bytes, int offset, int size, bool bigEndian)
{
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= uint64_t(bytes[offset + i]) << (8 * (bigEndian ? size - 1 - i : i));
    return value;
}

// Where the program and section header tables of an ELF file say the file reaches at least; 0
// for anything that is not ELF.
uint64_t elfExtent(QFile &file)
{
    unsigned char header[64] = {};
    if (file.read(reinterpret_cast<char *>(header), sizeof header) < 52 || std::memcmp(header, "\x7f" "ELF", 4) != 0)
        return 0;
    const bool wide = header[4] == 2;
    const bool big = header[5] == 2;
    const int word = wide ? 8 : 4;
    const uint64_t phoff = field(header, wide ? 32 : 28, word, big);
    const uint64_t shoff = field(header, wide ? 40 : 32, word, big);
    const int sizes = wide ? 54 : 42;
    const uint64_t phentsize = field(header, sizes, 2, big), phnum = field(header, sizes + 2, 2, big);
    const uint64_t shentsize = field(header, sizes + 4, 2, big), shnum = field(header, sizes + 6, 2, big);
    uint64_t extent = phnum ? phoff + phentsize * phnum : 0;
    if (shnum && shoff + shentsize * shnum > extent)
        extent = shoff + shentsize * shnum;
    return extent;
}

// Only a linked ARM executable (ET_EXEC, EM_ARM) is read whole.
bool isArmExecutable(QFile &file)
{
    unsigned char header[20] = {};
    return file.read(reinterpret_cast<char *>(header), sizeof header) == sizeof header &&
           std::memcmp(header, "\x7f" "ELF", 4) == 0 && field(header, 16, 2, header[5] == 2) == 2 &&
           field(header, 18, 2, header[5] == 2) == 40;
}

} // namespace

QString cutShortOutputReason(const QString &outputFile)
{
    const QFileInfo info(outputFile);
    const QString directory = info.exists() ? outputFile : info.absolutePath();
    if (deviceFull(directory))
        return QStringLiteral("no space left on the device of %1: what the command wrote may be cut short")
            .arg(outputFile);
    QFile file(outputFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const uint64_t extent = elfExtent(file);
    if (extent > uint64_t(info.size()))
        return QStringLiteral("%1 is cut short: its headers reach byte %2 of a file of %3 bytes")
            .arg(outputFile)
            .arg(extent)
            .arg(info.size());
    return QString();
}

QString emptyProgramReason(const QString &outputFile)
{
    QFile file(outputFile);
    if (!file.open(QIODevice::ReadOnly) || !isArmExecutable(file))
        return QString();
    file.close();
    ElfFile elf(false, 0, 0);
    try {
        elf.load(Path(outputFile));
    } catch (const HException &) {
        return QString();
    }
    if (!armProgramHasEntryCode(elf))
        return QStringLiteral("%1 has no entry point: the link placed no code at 0x%2, so the program cannot start")
            .arg(outputFile)
            .arg(elf.e_entry, 8, 16, QLatin1Char('0'));
    // A Cortex-M program without a vector table whose link was asked to keep or start from
    // symbols that nothing defined (the start-up's table and reset handler): ld leaves them
    // undefined without a word.
    uint64_t table = 0;
    if (!armArchitectureIsMProfile(armProgramArchitecture(elf)) || armProgramVectorTable(elf, table))
        return QString();
    QStringList missing;
    for (const auto &symbol : elf.symbols)
        if (symbol->st_shndx == 0 && symbol->binding() == 1 && !symbol->name.isEmpty())
            missing << symbol->name;
    if (!missing.isEmpty()) {
        missing.sort();
        return QStringLiteral("%1 has no vector table: the link left %2 undefined")
            .arg(outputFile, missing.join(QStringLiteral(", ")));
    }
    return QString();
}
