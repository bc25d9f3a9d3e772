#!/usr/bin/env python3
"""Times ulbrac against qemu-system-arm from start to exit on the example program and a CPU-bound
CRC-32 program: ours built with the suite's debug-I/O library and run on the simulator, the peer
the same sources built with newlib's semihosting and run under qemu's semihosting, in the same run.
Prints the medians, the ratio (goal <= 1.0, start-up included) and ulbrac's own start-up before
the first simulated instruction.

usage: ulbrac_vs_qemu.py out/quenmark [runs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
EXAMPLE = os.path.join(SOURCE, "examples", "hello")
BOARD = os.path.join(EXAMPLE, "board")
# The semihosting peer's board and vector table, shared with the loader's tests.
PEER = os.path.join(SOURCE, "tools", "loader", "tests", "data")

CRC_PROGRAM = r"""
#include <stdio.h>
static unsigned char data[4096];
static unsigned crc32(const unsigned char *p, unsigned n, unsigned crc)
{
    crc = ~crc;
    while (n--) {
        crc ^= *p++;
        for (int k = 0; k < 8; k++)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}
int main(void)
{
    unsigned crc = 0;
    for (unsigned i = 0; i < sizeof data; i++)
        data[i] = (unsigned char)(i * 7 + 3);
    for (int round = 0; round < 400; round++)
        crc = crc32(data, sizeof data, crc);
    printf("crc %08x\n", crc);
    return 0;
}
"""

QEMU = ["qemu-system-arm", "-M", "mps2-an385", "-nographic", "-monitor", "none", "-serial", "none",
        "-semihosting-config", "enable=on,target=native", "-kernel"]


def run(command, cwd=None):
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def build_ours(install, work, name, sources):
    elf = os.path.join(work, name + "_ours.elf")
    run([os.path.join(install, "bin", "ccfront"), "-mcpu=cortex-m3", "-mthumb", "-O1", "-debugio=bkpt",
         "-memorymap", os.path.join(BOARD, "MPS2_AN385_MemoryMap.xml"),
         "-placement", os.path.join(BOARD, "flash_placement.xml"), "-I", os.path.join(EXAMPLE, "format"),
         "-Wl,--defsym=__HEAPSIZE__=16384", "-Wl,--defsym=__STACKSIZE__=4096", "-Wl,--entry=reset_handler",
         *sources, "-o", elf])
    return elf


def build_peer(work, name, sources):
    elf = os.path.join(work, name + "_peer.elf")
    run(["arm-none-eabi-gcc", "-mcpu=cortex-m3", "-mthumb", "-O1", "--specs=rdimon.specs", "-fno-exceptions",
         "-I", os.path.join(EXAMPLE, "format"), "-T", os.path.join(PEER, "peer.ld"),
         *sources, os.path.join(PEER, "peer_vectors.c"), "-o", elf])
    return elf


def timed(command, stdin, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    install = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    ulbrac = os.path.join(install, "bin", "ulbrac")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "crc.c"), "w") as f:
            f.write(CRC_PROGRAM)
        example = [os.path.join(EXAMPLE, "app", "main.c"), os.path.join(EXAMPLE, "app", "counter.cpp"),
                   os.path.join(EXAMPLE, "format", "format.c")]
        programs = [("example", example, b"12\n"), ("crc32", [os.path.join(work, "crc.c")], b"")]
        print(f"{'program':10} {'ulbrac s':>10} {'qemu s':>10} {'ratio':>7}")
        for name, sources, stdin in programs:
            ours = build_ours(install, work, name, sources)
            peer = build_peer(work, name, sources)
            ours_time = timed([ulbrac, ours], stdin, runs)
            peer_time = timed(QEMU + [peer], stdin, runs)
            print(f"{name:10} {ours_time:10.4f} {peer_time:10.4f} {ours_time / peer_time:7.2f}")
        startup = timed([ulbrac, ours, "-max", "1"], b"", runs)
        print(f"ulbrac start-up to its first instruction: {startup:.4f} s")


if __name__ == "__main__":
    main()
