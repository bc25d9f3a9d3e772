/*
 * Owns a byte buffer through raw pointers that mark the next byte to read, the end of the data and
 * the end of the storage. The base starts with empty storage, and the file stream swaps in a
 * buffer of exactly the file's size. The base destructor frees whichever buffer is current.
 */
#include "HByteStream.h"
#include "FileObservations.h"
#include "HException.h"

#include <climits>
#include <cstdio>
#include <memory>

HByteStream::HByteStream()
    : capacity(1024), buffer(new unsigned char[1024]), dataEnd(buffer), readPosition(buffer), bufferEnd(buffer + 1024)
{
}

HByteStream::~HByteStream()
{
    delete[] buffer;
}

HFileInputByteStream::HFileInputByteStream(const std::string &path)
{
    FileObservations::note(QString::fromStdString(path));
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        throw HException("can't open file " + path);
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        size = std::ftell(file.get());
    // The upper bound is there because the capacity is an int. A failed seek or tell leaves -1 and
    // ends here too.
    if (size < 0 || size > INT_MAX || std::fseek(file.get(), 0, SEEK_SET) != 0)
        throw HException("can't read file " + path);
    auto *contents = new unsigned char[size_t(size)];
    if (std::fread(contents, 1, size_t(size), file.get()) != size_t(size)) {
        // Not yet a member, so no destructor would free it; the base destructor still frees the
        // initial buffer.
        delete[] contents;
        throw HException("can't read file " + path);
    }
    delete[] buffer;
    buffer = contents;
    capacity = int(size);
    readPosition = buffer;
    dataEnd = bufferEnd = buffer + size;
}

HFileInputByteStream::~HFileInputByteStream() = default;
