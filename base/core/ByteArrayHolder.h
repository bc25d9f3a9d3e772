#pragma once
// Owns one heap byte array and releases it when the holder goes.
#include <cstddef>
#include <memory>

class ByteArrayHolder
{
public:
    ByteArrayHolder() = default;
    explicit ByteArrayHolder(size_t length) : bytes(new unsigned char[length]) {}

    unsigned char *data() const { return bytes.get(); }
    void reset(size_t length) { bytes.reset(new unsigned char[length]); }

private:
    std::unique_ptr<unsigned char[]> bytes;
};
