#pragma once
// The USB host seam of a board server, for a test build of the USB library in a program under
// test: the library's calls go over the link as these requests, and the server answers each from
// the USB host it installed (its emulated probes). Every reply starts with the call's result.
#include <cstdint>

namespace UsbHostForwarding {
enum Request : uint32_t {
    // -> count; each device: vendor, product, bcdDevice, class, manufacturer, product and serial
    // string indexes, configurations, port numbers (bytes)
    List = 0x55000001,
    // device, index (-1: the active one) -> result, configuration value, name index, interfaces;
    // each interface: its settings; each setting: number, alternate, class, subclass, protocol,
    // name index, endpoints; each endpoint: address, attributes, packet size, interval
    Configuration,
    Open,         // device -> result, handle
    Close,        // handle -> result
    String,       // handle, index, room -> result, text
    Simple,       // handle, operation, argument -> result
    Transfer,     // handle, interrupt, endpoint, length, timeout, bytes out -> result, moved, bytes in
    Control       // handle, type, request, value, index, length, timeout, bytes out -> result, bytes in
};
enum Operation : uint32_t { SetConfiguration, DetachKernelDriver, ClaimInterface, ReleaseInterface, ResetDevice, ClearHalt };
}
