#!/usr/bin/python3
"""The CMSIS-DAP host peer of the benchmark (Debian's pyocd) over the emulated probe's loopback
bridge: connect and halt, then one measured operation (none, read or write of 64 KiB, a
halt-step-read-registers cycle, or the write and read-back of a 256 KiB image at 0x00100000);
prints {"ok": true} or {"error": ...}."""
import argparse
import logging
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "../../../simulator/emulated/probes/tests"))
from cmsis_dap_peer import report_session  # noqa: E402

RAM = 0x20000000
WORDS = 16384
IMAGE_WORDS = 65536
IMAGE_AT = 0x00100000
REGISTERS = ["r%d" % n for n in range(13)] + ["sp", "lr", "pc", "xpsr"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--packet-size", type=int, default=512)
    parser.add_argument("--op", choices=["none", "read", "write", "cycle", "image"], required=True)
    args = parser.parse_args()
    logging.basicConfig(level=logging.CRITICAL)

    def measure(target, result):
        target.halt()
        target.read_memory(RAM)  # the memory path set up, as ours is at connect
        if args.op == "read":
            target.read_memory_block32(RAM, WORDS)
        elif args.op == "write":
            target.write_memory_block32(RAM, list(range(WORDS)))
            target.flush()
        elif args.op == "image":
            words = [(n * 2654435761) & 0xFFFFFFFF for n in range(IMAGE_WORDS)]
            target.write_memory_block32(IMAGE_AT, words)
            target.flush()
            back = target.read_memory_block32(IMAGE_AT, IMAGE_WORDS)
            if back != words:
                first = next(n for n in range(IMAGE_WORDS) if n >= len(back) or back[n] != words[n])
                raise RuntimeError("the image read back differs at word %d of %d: %x, %x" % (first, len(back), back[first], words[first]))
        elif args.op == "cycle":
            target.halt()
            target.step()
            target.read_core_registers_raw(REGISTERS)
        target.flush()
        result["ok"] = True

    report_session(args.port, "QM000001", measure)


if __name__ == "__main__":
    main()
