#include "QuickHeaderDump.h"

#include "elf/ElfHeaderFields.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name that reaches the file system as it was typed whatever the locale, and that the full
// command line would read as the input file: no option, no response file.
bool plainName(const char *name)
{
    if (name[0] == '\0' || name[0] == '-' || name[0] == '@')
        return false;
    for (const char *c = name; *c; ++c)
        if (*c < 0x20 || *c > 0x7E)
            return false;
    return true;
}

} // namespace

int QuickHeaderDump::run(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "-header") != 0 || !plainName(argv[2]))
        return -1;
    const int descriptor = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    // The header and a program table of the usual few records after it come in one read.
    uint8_t start[4096];
    struct stat status = {};
    ssize_t got = -1;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        got = ::pread(descriptor, start, sizeof start, 0);
    ::close(descriptor);
    const uint64_t size = uint64_t(status.st_size);
    if (got < 64 || uint64_t(got) != (size < sizeof start ? size : sizeof start) || start[0] != 0x7F ||
        start[1] != 'E' || start[2] != 'L' || start[3] != 'F')
        return -1;
    ElfHeaderFields header;
    std::memcpy(header.ident, start, sizeof header.ident);
    if (!header.knownClass() || !header.knownByteOrder())
        return -1;
    header.read(start);
    if (header.oddProgramRecordSize() || header.oddSectionRecordSize() ||
        !header.programsInside(start, uint64_t(got), size))
        return -1;
    header.print(stdout);
    std::fflush(stdout);
    return 0;
}
