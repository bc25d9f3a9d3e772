#pragma once
// The content stream of a package archive: members' bytes are read at positions of the stream
// (decompressed where the archive compresses), or written to it in order. Deleting it closes the file.
#include <QtGlobal>

class PackageArchiveIOFileInterface
{
public:
    virtual ~PackageArchiveIOFileInterface();
    // Returns the number of bytes delivered, fewer only at the end of the stream.
    virtual int read(void *buffer, int length) = 0;
    virtual int write(const void *buffer, int length) = 0;
    // A position counted from the stream's start.
    virtual void seek(quint32 position) = 0;
    // Ends a written stream, reporting a failure to flush; reading streams have nothing to end.
    virtual void finish() {}
};
