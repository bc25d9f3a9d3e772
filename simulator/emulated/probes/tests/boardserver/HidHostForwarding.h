#pragma once
// The HID host seam of a board server, for a test build of the HID library in a program under
// test: the library's calls go over the link as these requests, and the server answers each from
// the HID host it installed (its emulated HID probe). Every reply starts with the call's result.
#include <cstdint>

namespace HidHostForwarding {
enum Request : uint32_t {
    // vendor, product -> count; each device: path, vendor, product, serial, release, manufacturer,
    // product string, interface (texts as UTF-32 words)
    Enumerate = 0x48000001,
    Open,      // vendor, product, serial or empty -> result (0 or -1), handle
    OpenPath,  // path -> result, handle
    Close,     // handle -> result
    Write,     // handle, bytes -> result
    Read,      // handle, room, timeout -> result, bytes
    Feature    // handle, send (1) or get (0), bytes, room -> result, bytes
};
}
