#pragma once
// An ARM-state program for the A/R-profile and ARM11 channel tests: it waits for each word the
// host sends through the DTR, adds one and sends it back once the host has taken the last answer.
constexpr const char *channelEchoProgram = R"(
loop:
    mrc p14, 0, r3, c0, c1, 0
    tst r3, #0x40000000
    beq loop
    mrc p14, 0, r4, c0, c5, 0
    add r4, r4, #1
wait:
    mrc p14, 0, r3, c0, c1, 0
    tst r3, #0x20000000
    bne wait
    mcr p14, 0, r4, c0, c5, 0
    b loop
)";
