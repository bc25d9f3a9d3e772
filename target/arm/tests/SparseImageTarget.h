#pragma once
// A target whose memory is a sparse image of bytes: what was poked reads back, the rest reads 0.
#include <cstdint>
#include <map>

template <class Base>
class SparseImageTarget : public Base
{
public:
    using Base::Base;

    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        for (uint32_t i = 0; i < count; ++i)
            image[address + i] = data[i];
    }
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        for (uint32_t i = 0; i < count; ++i)
            buffer[i] = image.count(address + i) ? image[address + i] : 0;
        return true;
    }

    std::map<uint64_t, unsigned char> image;
};
