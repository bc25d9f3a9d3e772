#!/usr/bin/env python3
"""Times ulbrac against qemu-system-arm from start to exit on a program that exits at once, the
example program and a CPU-bound CRC-32 program: ours built with the suite's debug-I/O library and
run on the simulator, the peer the same sources built with newlib's semihosting and run under
qemu's semihosting, in interleaved pairs whose first side alternates. Every pair's ratio is printed
with the machine's load, then the medians and the median ratio (goal <= 1.0, start-up included;
for the program that exits at once, which measures start-up alone, <= 0.5), and ulbrac's own
start-up before the first simulated instruction. Given another installation, its ulbrac is paired
with ours on the program that exits at once too (our time over its).

usage: ulbrac_vs_qemu.py out/quenmark [pairs] [other installation]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '../../../scripts'))
from benchpairs import interleaved_pairs, load, peer_version  # noqa: E402
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
EXAMPLE = os.path.join(SOURCE, "examples", "hello")
BOARD = os.path.join(EXAMPLE, "board")
# The semihosting peer's board and vector table, shared with the loader's tests.
PEER = os.path.join(SOURCE, "tools", "loader", "tests", "data")

EXIT_PROGRAM = "int main(void) { return 0; }\n"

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


def seconds(command, stdin):
    start = time.perf_counter()
    subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def timed(command, stdin, runs):
    return statistics.median(seconds(command, stdin) for _ in range(runs))


def paired(label, ours, peer, stdin, pairs):
    """The medians of both sides and of the pairs' ratios, every pair printed with the load."""
    return interleaved_pairs(lambda: seconds(ours, stdin), lambda: seconds(peer, stdin), pairs, label)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    install = os.path.abspath(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    other = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    ulbrac = os.path.join(install, "bin", "ulbrac")
    print(f"peer: {peer_version(['qemu-system-arm', '--version'])}; load {load():.1f}", flush=True)
    with tempfile.TemporaryDirectory() as work:
        for name, text in (("exit.c", EXIT_PROGRAM), ("crc.c", CRC_PROGRAM)):
            with open(os.path.join(work, name), "w") as f:
                f.write(text)
        example = [os.path.join(EXAMPLE, "app", "main.c"), os.path.join(EXAMPLE, "app", "counter.cpp"),
                   os.path.join(EXAMPLE, "format", "format.c")]
        programs = [("exit at once", [os.path.join(work, "exit.c")], b""), ("example", example, b"12\n"),
                    ("crc32", [os.path.join(work, "crc.c")], b"")]
        results = []
        for name, sources, stdin in programs:
            ours = build_ours(install, work, name.replace(" ", "_"), sources)
            peer = build_peer(work, name.replace(" ", "_"), sources)
            results.append((name, *paired(name, [ulbrac, ours], QEMU + [peer], stdin, pairs)))
            if name == "exit at once":
                exit_elf = ours
        if other:
            theirs = os.path.join(other, "bin", "ulbrac")
            against_other = paired("exit at once, other ulbrac", [ulbrac, exit_elf], [theirs, exit_elf], b"", pairs)
        print(f"{'program':14} {'ulbrac s':>10} {'qemu s':>10} {'median ratio':>13}")
        for name, ours_time, peer_time, ratio in results:
            print(f"{name:14} {ours_time:10.4f} {peer_time:10.4f} {ratio:13.3f}")
        if other:
            print(f"exit at once against {theirs}: ours {against_other[0]:.4f} s, theirs {against_other[1]:.4f} s, "
                  f"median ratio {against_other[2]:.3f}")
        startup = timed([ulbrac, exit_elf, "-max", "1"], b"", pairs)
        print(f"ulbrac start-up to its first instruction: {startup:.4f} s; load {load():.1f}")


if __name__ == "__main__":
    main()
