#pragma once
// A byte buffer with a read position: the base of the suite's byte streams.
#include <string>

class HByteStream
{
public:
    HByteStream();
    HByteStream(const HByteStream &) = delete;
    HByteStream &operator=(const HByteStream &) = delete;
    virtual ~HByteStream();

    int capacity;
    unsigned char *buffer;
    unsigned char *dataEnd;
    unsigned char *readPosition;
    unsigned char *bufferEnd;
};

// A byte stream holding a whole file, read at construction.
class HFileInputByteStream : public HByteStream
{
public:
    // Throws HException "can't open file <path>" or "can't read file <path>".
    explicit HFileInputByteStream(const std::string &path);
    ~HFileInputByteStream() override;
};
