#pragma once
// The growable command buffer in which byte-stream adapters collect the bytes of one transfer:
// start, end and current, appended at current and reset to start after sending.
#include <cstddef>
#include <cstdint>

class ARMDBuffer
{
public:
    explicit ARMDBuffer(size_t size);
    virtual ~ARMDBuffer();
    ARMDBuffer(const ARMDBuffer &) = delete;
    ARMDBuffer &operator=(const ARMDBuffer &) = delete;

    uint8_t *start;
    uint8_t *end;
    uint8_t *current;

    size_t used() const { return size_t(current - start); }
    size_t room() const { return size_t(end - current); }
    bool full() const { return current == end; }
    // Makes room for bytes more at current, growing the array (what it holds is kept) rather
    // than letting a long scan run past its end.
    void reserve(size_t bytes);
    void append(const uint8_t *bytes, size_t count);
    void append(uint8_t byte) { append(&byte, 1); }
    void reset() { current = start; }
};
