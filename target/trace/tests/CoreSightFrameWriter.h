/*
 * Turns lists of (trace ID, byte) pairs into frames and appends them to the public bytes, which
 * also takes sync patterns. The source in force carries over from frame to frame, so the order of
 * calls shapes the output. Content that doesn't fill a frame is padded with ID 0.
 */
#pragma once
// Packs bytes of several trace IDs into 16-byte CoreSight formatter frames, one frame per call,
// so that tests decide where frames begin.
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

class CoreSightFrameWriter
{
public:
    using Byte = std::pair<int, uint8_t>; // trace ID, byte

    void fullSync() { bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0x7F}); }
    void halfSync() { bytes.insert(bytes.end(), {0xFF, 0x7F}); }

    // Holds 15 bytes at most, and only if all belong to the source already in force; each ID byte
    // costs a slot.
    void frame(std::vector<Byte> content)
    {
        uint8_t f[16] = {};
        uint8_t aux = 0;
        size_t next = 0;
        auto id = [](int traceID) { return uint8_t(traceID << 1 | 1); };
        for (int p = 0; p < 14; p += 2) {
            if (next >= content.size()) {
                f[p] = id(0);
                current = 0;
                continue;
            }
            const Byte a = content[next];
            const bool haveB = next + 1 < content.size();
            // The auxiliary bit stays 0, so the new ID already applies to the byte beside it.
            if (a.first != current) {
                f[p] = id(a.first);
                f[p + 1] = a.second;
                current = a.first;
                ++next;
            } else if (!haveB || content[next + 1].first != current) {
                // The byte after an ID change that still belongs to the old source.
                const int newID = haveB ? content[next + 1].first : 0;
                f[p] = id(newID);
                aux |= uint8_t(1 << (p / 2));
                f[p + 1] = a.second;
                current = newID;
                ++next;
            } else {
                // Bit 0 of an even byte marks an ID, so the data's own bit 0 moves to the
                // auxiliary byte.
                f[p] = a.second & 0xFE;
                aux |= uint8_t((a.second & 1) << (p / 2));
                f[p + 1] = content[next + 1].second;
                next += 2;
            }
        }
        if (next < content.size() && content[next].first == current) {
            f[14] = content[next].second & 0xFE;
            aux |= uint8_t((content[next].second & 1) << 7);
            ++next;
        } else {
            f[14] = id(next < content.size() ? content[next].first : 0);
            current = next < content.size() ? content[next].first : 0;
        }
        if (next != content.size())
            throw std::logic_error("frame content too long");
        f[15] = aux;
        bytes.insert(bytes.end(), f, f + 16);
    }

    std::vector<uint8_t> bytes;

private:
    // Matches no trace ID, so the first frame opens with an ID byte.
    int current = -1;
};
