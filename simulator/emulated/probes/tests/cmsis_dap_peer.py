#!/usr/bin/python3
"""An outside CMSIS-DAP host (Debian's pyocd) driving an emulated probe through the test's
loopback bridge: connect over SWD, read the DP IDR and the ROM table, halt, read the core
registers and memory, and print what it saw as one JSON object."""
import argparse
import json
import logging
import socket
import struct
import sys

from pyocd.core.session import Session
from pyocd.probe.cmsis_dap_probe import CMSISDAPProbe
from pyocd.probe.pydapaccess.dap_access_cmsis_dap import DAPAccessCMSISDAP
from pyocd.probe.pydapaccess.interface.interface import Interface


class BridgeInterface(Interface):
    """pydapaccess's device interface over the bridge's 'W' and 'R' frames."""

    def __init__(self, port, serial):
        super().__init__()
        self.vendor_name = "Quenmark"
        self.product_name = "CMSIS-DAP"
        self.serial = serial
        self.packet_size = 64
        self.sock = socket.create_connection(("127.0.0.1", port))
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def _receive(self, count):
        data = b""
        while len(data) < count:
            chunk = self.sock.recv(count - len(data))
            if not chunk:
                raise IOError("bridge closed")
            data += chunk
        return data

    def get_serial_number(self):
        return self.serial

    def open(self):
        pass

    def write(self, data):
        packet = bytes(data) + bytes(max(0, self.packet_size - len(data)))
        self.sock.sendall(b"W" + struct.pack("<H", len(packet)) + packet)
        if self._receive(1) != b"\0":
            raise IOError("the probe refused a packet")

    def read(self, size=-1, timeout=-1):
        self.sock.sendall(b"R")
        (length,) = struct.unpack("<H", self._receive(2))
        if length == 0:
            raise IOError("the probe sent no response")
        return list(self._receive(length))

    def set_packet_count(self, count):
        self.packet_count = count

    def set_packet_size(self, size):
        self.packet_size = size

    def close(self):
        self.sock.close()


def report_session(port, serial, work):
    """Opens a pyocd session over the bridge, lets work(target, result) fill the result, closes
    the session and prints the result as one JSON object; what the peer stumbled on is its
    "error"."""
    interface = BridgeInterface(port, serial)
    link = DAPAccessCMSISDAP(None, interface=interface)
    # This pyocd keeps only the interface's id and would look the device up on USB again.
    link._interface = interface
    probe = CMSISDAPProbe(link)
    result = {}
    session = Session(probe, target_override="cortex_m", halt_on_connect=False,
                      resume_on_disconnect=False)
    try:
        session.open()
        work(session.board.target, result)
    except Exception as error:  # the test shows what the peer stumbled on
        result["error"] = "%s: %s" % (type(error).__name__, error)
    finally:
        try:
            session.close()
        except Exception:
            pass
    json.dump(result, sys.stdout)
    print()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--serial", default="QM000001")
    parser.add_argument("--memory", action="append", default=[],
                        help="address:count of words to read")
    args = parser.parse_args()
    logging.basicConfig(level=logging.CRITICAL)

    def look(target, result):
        dp = target.dp
        result["dp_idr"] = dp.read_reg(0x0)
        result["ap_idr"] = target.aps[0].read_reg(0xFC)
        rom = target.aps[0].rom_table
        result["rom_base"] = rom.address if rom else None
        result["rom_components"] = sorted(c.address for c in rom.components) if rom else []
        target.halt()
        result["halted"] = target.is_halted()
        names = ["r%d" % n for n in range(13)] + ["sp", "lr", "pc", "xpsr", "msp", "psp"]
        result["registers"] = dict(zip(names, target.read_core_registers_raw(names)))
        memory = {}
        for item in args.memory:
            address, count = (int(part, 0) for part in item.split(":"))
            memory["0x%08X" % address] = target.read_memory_block32(address, count)
        result["memory"] = memory

    report_session(args.port, args.serial, look)


if __name__ == "__main__":
    main()
