#pragma once
// The parallel-port seam of a board server, for a test library preloaded into a program under
// test: its ppdev calls on "/dev/parport" devices go over the link as these requests, answered
// from the parallel-port host the server installed (its emulated cable). Every reply starts with
// the call's errno value (0 on success).
#include <cstdint>

namespace ParallelPortForwarding {
enum Request : uint32_t {
    Open = 0x50500001, // path -> errno, handle
    Close,             // handle -> errno
    // handle, operation, then for WriteData the data bytes written in turn (one call each, the
    // last one's errno answered) -> errno, the byte read for ReadData and ReadStatus
    Operate
};
enum Operation : uint32_t { Exclusive, Claim, Release, ReadData, WriteData, ReadStatus };
}
