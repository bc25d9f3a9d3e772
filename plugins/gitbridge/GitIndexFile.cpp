#include "GitIndexFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr size_t hashSize = 20;
constexpr uint32_t typeMask = 0170000, gitlink = 0160000, sparseDirectory = 0040000;
// ctime, mtime, dev, ino, mode, uid, gid, size: ten 32-bit fields before the object name.
constexpr size_t modeOffset = 24, fixedFields = 40;

uint32_t bigEndian32(const unsigned char *at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

} // namespace

bool GitIndexFile::mayHoldSubmodules(const std::string &root)
{
    // Git reads another index, or the repository's own lies elsewhere.
    if (std::getenv("GIT_INDEX_FILE") || std::getenv("GIT_DIR"))
        return true;
    std::ifstream file(root + "/.git/index", std::ios::binary | std::ios::ate);
    if (!file)
        return true;
    std::vector<unsigned char> bytes(size_t(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size())))
        return true;
    const size_t end = bytes.size();
    if (end < 12 + hashSize || std::memcmp(bytes.data(), "DIRC", 4) != 0)
        return true;
    const uint32_t version = bigEndian32(&bytes[4]);
    if (version < 2 || version > 4)
        return true;
    const uint32_t entries = bigEndian32(&bytes[8]);
    size_t at = 12;
    for (uint32_t entry = 0; entry < entries; ++entry) {
        const size_t start = at;
        if (end - hashSize < at || end - hashSize - at < fixedFields + hashSize + 2)
            return true;
        const uint32_t type = bigEndian32(&bytes[at + modeOffset]) & typeMask;
        if (type == gitlink || type == sparseDirectory)
            return true;
        at += fixedFields + hashSize;
        const bool extended = (bytes[at] & 0x40) != 0;
        at += 2;
        if (extended) {
            if (version < 3)
                return true;
            at += 2;
        }
        if (version == 4) {
            // The name's shared prefix as a variable-length number, then the rest of the name.
            while (at < end && (bytes[at] & 0x80))
                ++at;
            ++at;
        }
        const void *nul = at < end ? std::memchr(&bytes[at], 0, end - at) : nullptr;
        if (!nul)
            return true;
        at = size_t(static_cast<const unsigned char *>(nul) - bytes.data()) + 1;
        // Up to eight NULs make the entry a multiple of eight bytes long.
        if (version != 4)
            at = start + (at - start + 7) / 8 * 8;
    }
    // The extensions, each a signature and a size, up to the file's own checksum; a split index
    // keeps entries in another file, a sparse one folds folders into single entries.
    while (at != end - hashSize) {
        if (at > end - hashSize || end - hashSize - at < 8)
            return true;
        if (std::memcmp(&bytes[at], "link", 4) == 0 || std::memcmp(&bytes[at], "sdir", 4) == 0)
            return true;
        const size_t size = bigEndian32(&bytes[at + 4]);
        if (size > end - hashSize - at - 8)
            return true;
        at += 8 + size;
    }
    return false;
}
