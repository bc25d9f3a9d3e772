/*
 * Scans raw bytes for the first real markup and copies the name found there into a static buffer,
 * with no parser involved. The file functions read a bounded prefix and hand it to the matching
 * memory function. Both memory functions step over processing instructions and comments through
 * firstMarkup; the document type lookup then needs a DOCTYPE at that spot, while the root lookup
 * skips past it. Null means that no complete name was found.
 */
#include "XMLSniffing.h"

#include "FileObservations.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
char documentTypeBuffer[1024];
char rootNameBuffer[1024];

bool isSniffNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Copies [begin, end) into the buffer, cut to what it holds.
const char *store(char *buffer, const char *begin, const char *end)
{
    size_t length = size_t(end - begin);
    // One byte stays free for the terminating NUL, so a name of 2000 characters comes back as its
    // first 1023.
    if (length > 1023)
        length = 1023;
    std::memcpy(buffer, begin, length);
    buffer[length] = 0;
    return buffer;
}

// Position just past `needle` at or after `from`, or null when the data does not hold it.
const char *after(const char *from, const char *end, const char *needle)
{
    size_t length = std::strlen(needle);
    for (const char *q = from; q + length <= end; ++q)
        if (std::memcmp(q, needle, length) == 0)
            return q + length;
    return nullptr;
}

// The first "<" that opens neither a processing instruction nor a comment, or null.
const char *firstMarkup(const char *q, const char *end)
{
    while (q && q < end) {
        q = static_cast<const char *>(std::memchr(q, '<', size_t(end - q)));
        if (!q)
            return nullptr;
        const size_t left = size_t(end - q);
        // When the closing mark lies beyond the bytes given, `after` returns null, which ends the
        // loop and reports no markup.
        if (left >= 2 && q[1] == '?')
            q = after(q + 2, end, "?>");
        else if (left >= 4 && std::memcmp(q, "<!--", 4) == 0)
            q = after(q + 4, end, "-->");
        else
            return q;
    }
    return nullptr;
}

template <typename Sniff> const char *sniffFile(const char *path, size_t limit, Sniff sniff)
{
    FileObservations::note(QString::fromLocal8Bit(path));
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    std::vector<char> bytes(limit);
    size_t length = std::fread(bytes.data(), 1, limit, file);
    std::fclose(file);
    // The sniffed name is copied to a static buffer, so the result stays valid after `bytes` is
    // destroyed.
    return sniff(bytes.data(), length);
}
}

const char *xmlDocumentType(const char *bytes, size_t length)
{
    const char *end = bytes + length;
    const char *q = firstMarkup(bytes, end);
    if (!q || end - q < 10 || std::memcmp(q, "<!DOCTYPE ", 10) != 0)
        return nullptr;
    q += 10;
    while (q < end && isSpace(*q))
        ++q;
    const char *name = q;
    while (q < end && isSniffNameChar(*q))
        ++q;
    // A name that touches the end of the data may have been cut off there, so it is not returned:
    // "<!DOCTYPE abc" gives null, "<!DOCTYPE abc>" gives "abc".
    if (q >= end)
        return nullptr;
    return store(documentTypeBuffer, name, q);
}

const char *xmlFileDocumentType(const char *path)
{
    return sniffFile(path, 32768, xmlDocumentType);
}

const char *xmlRootElementName(const char *bytes, size_t length)
{
    const char *end = bytes + length;
    const char *q = firstMarkup(bytes, end);
    // For "<!DOCTYPE a><b>" this moves past the first ">" and lands on "<b>", from which "b" is
    // taken.
    while (q && end - q >= 10 && std::memcmp(q, "<!DOCTYPE ", 10) == 0) {
        q = after(q + 10, end, ">");
        q = q ? firstMarkup(q, end) : nullptr;
    }
    if (!q)
        return nullptr;
    ++q;
    while (q < end && isSpace(*q))
        ++q;
    const char *name = q;
    while (q < end && isSniffNameChar(*q))
        ++q;
    return q < end ? store(rootNameBuffer, name, q) : nullptr;
}

const char *xmlFileRootElementName(const char *path)
{
    return sniffFile(path, 32768, xmlRootElementName);
}
