#include "InstallerStream.h"

#include "Exception.h"
#include "progress/ProgressInterface.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint32_t TrailerMagic = 0x6FA49BEA;
const int MaximumDepth = 64;
const size_t CopyPiece = 5000;

uint16_t le16(const unsigned char *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int64_t le64(const unsigned char *p)
{
    return int64_t(uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32));
}

void readExactly(BZFILE *reader, void *buffer, int size)
{
    if (size == 0)
        return;
    int error = BZ_OK;
    if (BZ2_bzRead(&error, reader, buffer, size) != size)
        throw Exception("Compressed file read failed");
}

// One path component that stays where it is unpacked: no "/", no "." or "..", no hidden terminator.
bool plainName(const char *name, size_t length)
{
    return std::strlen(name) == length && !std::strchr(name, '/') && std::strcmp(name, ".") != 0
           && std::strcmp(name, "..") != 0;
}

void enterDirectory(const char *name)
{
    // Never through a link: the unpacked tree must not reach outside the destination.
    const int directory = open(name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool entered = directory >= 0 && fchdir(directory) == 0;
    if (directory >= 0)
        ::close(directory);
    if (!entered)
        throw Exception("Cannot enter directory");
}

void copyContent(BZFILE *reader, const char *name, uint32_t size)
{
    const int file = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        throw Exception("Cannot open file for writing");
    char piece[CopyPiece];
    for (uint32_t done = 0; done < size;) {
        const uint32_t wanted = size - done < CopyPiece ? size - done : uint32_t(CopyPiece);
        try {
            readExactly(reader, piece, int(wanted));
        } catch (const Exception &) {
            ::close(file);
            throw;
        }
        if (write(file, piece, wanted) != ssize_t(wanted)) {
            ::close(file);
            throw Exception("File write failed");
        }
        done += wanted;
    }
    ::close(file);
}

void walkEntries(BZFILE *reader, uint32_t total, int depth)
{
    uint32_t &position = streamPosition();
    while (position < total) {
        unsigned char word[4];
        readExactly(reader, word, 2);
        position += 2;
        const uint16_t nameLength = le16(word);
        if (nameLength == 0) {
            updateProgress(position);
            return;
        }
        if (nameLength > 255)
            throw Exception("File name too long");
        unsigned char header[22];
        char name[256];
        readExactly(reader, header, sizeof header);
        readExactly(reader, name, nameLength);
        name[nameLength] = 0;
        position += 22 + nameLength;
        if (!plainName(name, nameLength))
            throw Exception("Invalid file name");
        const uint16_t mode = le16(header);
        const bool directory = (mode & 0xF000) == 0x4000;
        if (directory) {
            if (depth >= MaximumDepth)
                throw Exception("Directories nested too deep");
            mkdir(name, 0700);
            enterDirectory(name);
            walkEntries(reader, total, depth + 1);
            if (chdir("..") != 0)
                throw Exception("Cannot enter directory");
        } else {
            readExactly(reader, word, 4);
            const uint32_t size = le32(word);
            if (uint64_t(position) + 4 + size > total)
                throw Exception("Compressed file read failed");
            position += 4 + size;
            copyContent(reader, name, size);
            ++fileCounter();
        }
        const timespec times[2] = {{time_t(le64(header + 6)), 0}, {time_t(le64(header + 14)), 0}};
        utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW);
        const mode_t mask = umask(0);
        umask(mask);
        fchmodat(AT_FDCWD, name, mode_t(mode & 07777) & ~mask, 0);
        updateProgress(position);
    }
}

} // namespace

uint32_t &streamPosition()
{
    static uint32_t position = 0;
    return position;
}

uint64_t &fileCounter()
{
    static uint64_t counter = 0;
    return counter;
}

void InstallerStream::closeReader()
{
    if (reader) {
        int error = BZ_OK;
        BZ2_bzReadClose(&error, reader);
        reader = nullptr;
    }
}

void InstallerStream::close()
{
    closeReader();
    if (file) {
        fclose(file);
        file = nullptr;
    }
}

InstallerStream openInstallerStream(const char *installerPath)
{
    InstallerStream stream;
    stream.file = fopen(installerPath, "rb");
    if (!stream.file)
        throw Exception("Cannot open input file");
    try {
        unsigned char trailer[12];
        if (fseeko(stream.file, 0, SEEK_END) != 0)
            throw Exception("Invalid input file");
        const off_t size = ftello(stream.file);
        if (size < off_t(sizeof trailer) || size > off_t(0xFFFFFFFFu) || fseeko(stream.file, size - 12, SEEK_SET) != 0
            || fread(trailer, 1, sizeof trailer, stream.file) != sizeof trailer || le32(trailer) != TrailerMagic)
            throw Exception("Invalid input file");
        const uint32_t uncompressed = le32(trailer + 4), compressed = le32(trailer + 8);
        // Every size is checked against the file before it is used to seek, read or allocate.
        if (compressed > uint64_t(size) - 12 || uncompressed < 12)
            throw Exception("Invalid input file");
        stream.streamOffset = uint32_t(uint64_t(size) - 12 - compressed);
        if (fseeko(stream.file, stream.streamOffset, SEEK_SET) != 0)
            throw Exception("Invalid input file");
        int error = BZ_OK;
        stream.reader = BZ2_bzReadOpen(&error, stream.file, 0, 0, nullptr, 0);
        if (error != BZ_OK) {
            stream.reader = nullptr;
            throw Exception("Cannot open compressed input file");
        }
        unsigned char header[12];
        readExactly(stream.reader, header, sizeof header);
        stream.header.flags = le16(header);
        stream.header.payloadSize = le32(header + 4);
        stream.header.commandLength = le16(header + 8);
        if (stream.header.commandLength > 255 || uint64_t(12) + stream.header.commandLength > uncompressed
            || stream.header.payloadSize > stream.streamOffset)
            throw Exception("Invalid input file");
        readExactly(stream.reader, stream.command, stream.header.commandLength);
        stream.command[stream.header.commandLength] = 0;
        stream.entryAreaSize = uncompressed - 12 - stream.header.commandLength;
    } catch (const Exception &) {
        stream.close();
        throw;
    }
    return stream;
}

void extractEntries(BZFILE *reader, uint32_t total)
{
    walkEntries(reader, total, 0);
}
