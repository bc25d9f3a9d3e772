#!/usr/bin/env python3
"""Times dorrin's download and verify of a generated Cortex-M3 program of 20,000 functions into qemu's
GDB stub against gdb-multiarch's "load" and "compare-sections" of the same file, in interleaved pairs
whose first side alternates, each side on a stub of its own, for the program with its debug
information and stripped, and for a program of one function, whose pairs measure each side's
start-up. Prints every pair's ratio with the machine's load, the medians, the median
ratio and the peak memory of each side, and gdb's version.
Usage: dorrin_load_vs_gdb.py [installation] [pairs]"""

import os
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '../../../scripts'))
from benchpairs import interleaved_pairs, load, peer_version  # noqa: E402

INSTALL = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '../../../out/quenmark'))
PAIRS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
UNITS, FUNCTIONS_PER_UNIT = 500, 40
VECTORS = ('extern char __stack[]; void _start(void);\n'
           '__attribute__((section(".vectors"), used)) void *const vectors[] = {__stack, (void *)_start};\n'
           'void _start(void) { for (;;) ; }\n')
LINKER_SCRIPT = ('MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 4M  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M }\n'
                 'ENTRY(_start)\nSECTIONS { .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH\n'
                 '  .data : { *(.data*) } > RAM  .bss : { *(.bss*) *(COMMON) } > RAM\n'
                 '  __stack = ORIGIN(RAM) + LENGTH(RAM); }\n')


def generated_program(folder):
    """About 4 MB of code in 20,000 functions whose types and locals make 18 MB of debug information."""
    objects = []
    for unit in range(UNITS):
        source = os.path.join(folder, 'm%d.c' % unit)
        with open(source, 'w') as f:
            f.write('#include <stdint.h>\n#include <string.h>\n#include <stdio.h>\n#include <stdlib.h>\n')
            for s in range(FUNCTIONS_PER_UNIT):
                members = ' '.join('int m%d_%d; uint16_t h%d;' % (k, s, k) for k in range(12))
                f.write('struct S%d_%d { %s uint8_t b[%d]; struct S%d_%d *next; double d; };\n' %
                        (unit, s, members, s + 3, unit, s))
                f.write('static const uint32_t t%d_%d[8] = {%s};\n' %
                        (unit, s, ', '.join(str((unit * 131 + s * 7 + i * 13) & 0xffff) for i in range(8))))
                locals_ = ' '.join('int v%d = x + %d;' % (k, k) for k in range(6))
                f.write('int f%d_%d(struct S%d_%d *p, int x) { %s int a = v0 + v5;'
                        ' for (int i = 0; i < x; ++i) { a += p->m0_%d * i + p->b[i %% %d] + (int)t%d_%d[i & 7];'
                        ' if (p->next) p = p->next; } return a; }\n' %
                        (unit, s, unit, s, locals_, s, s + 3, unit, s))
        objects.append(source[:-2] + '.o')
    # A few compilers at a time: the machine may be shared.
    width = min(os.cpu_count() or 4, 8)
    for first in range(0, len(objects), width):
        jobs = [subprocess.Popen(['arm-none-eabi-gcc', '-mcpu=cortex-m3', '-mthumb', '-O0', '-g3', '-c',
                                  o[:-2] + '.c', '-o', o]) for o in objects[first:first + width]]
        if any([job.wait() for job in jobs]):
            raise SystemExit('compiling the program failed')
    with open(os.path.join(folder, 'vectors.c'), 'w') as f:
        f.write(VECTORS)
    with open(os.path.join(folder, 'board.ld'), 'w') as f:
        f.write(LINKER_SCRIPT)
    program = os.path.join(folder, 'program.elf')
    subprocess.run(['arm-none-eabi-gcc', '-mcpu=cortex-m3', '-mthumb', '-nostdlib', '-T',
                    os.path.join(folder, 'board.ld'), os.path.join(folder, 'vectors.c')] + objects +
                   ['-o', program], check=True)
    stripped = os.path.join(folder, 'stripped.elf')
    subprocess.run(['arm-none-eabi-strip', '-o', stripped, program], check=True)
    small = os.path.join(folder, 'small.elf')
    subprocess.run(['arm-none-eabi-gcc', '-mcpu=cortex-m3', '-mthumb', '-nostdlib', '-T',
                    os.path.join(folder, 'board.ld'), os.path.join(folder, 'vectors.c'), '-o', small], check=True)
    return program, stripped, small


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def timed(command):
    """Wall seconds and peak resident kilobytes of the command (GNU time reports the child's own)."""
    start = time.perf_counter()
    result = subprocess.run(['/usr/bin/time', '-f', '%M'] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        raise SystemExit('failed (%d): %s\n%s' % (result.returncode, ' '.join(command), result.stderr))
    return elapsed, int(result.stderr.split()[-1])


def with_qemu(run):
    port = free_port()
    qemu = subprocess.Popen(['qemu-system-arm', '-M', 'mps2-an385', '-nographic', '-monitor', 'none', '-serial',
                             'none', '-S', '-gdb', 'tcp:127.0.0.1:%d' % port], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            try:
                socket.create_connection(('127.0.0.1', port), timeout=0.1).close()
                break
            except OSError:
                time.sleep(0.05)
        return run(port)
    finally:
        qemu.kill()
        qemu.wait()


def dorrin(port, elf):
    return [os.path.join(INSTALL, 'bin', 'dorrin'), '-quiet', '-target', 'GDB Server', '-setprop', 'Host=127.0.0.1',
            '-setprop', 'Port=%d' % port, '-setprop', 'Auto Start GDB Server=No', elf]


def gdb(port, elf):
    return ['gdb-multiarch', '-batch', '-nx', '-ex', 'target remote 127.0.0.1:%d' % port, '-ex', 'load', '-ex',
            'compare-sections', '-ex', 'disconnect', elf]


def main():
    print('peer: %s; load %.1f' % (peer_version(['gdb-multiarch', '--version']), load()), flush=True)
    with tempfile.TemporaryDirectory() as folder:
        program, stripped, small = generated_program(folder)
        for label, elf in (('one function', small), ('with debug information', program), ('stripped', stripped)):
            memory = {'ours': 0, 'peer': 0}

            def side(name, command):
                def run():
                    elapsed, rss = with_qemu(lambda port: timed(command(port, elf)))
                    memory[name] = max(memory[name], rss)
                    return elapsed
                return run

            print('%s, %.2f MB:' % (label, os.path.getsize(elf) / 1e6), flush=True)
            ours, peer, ratio = interleaved_pairs(side('ours', dorrin), side('peer', gdb), PAIRS, label)
            print('%-24s dorrin %7.1f ms %7d KiB  gdb %7.1f ms %7d KiB  median ratio %.3f  memory %.2f  load %.1f' % (
                label, ours * 1000, memory['ours'], peer * 1000, memory['peer'], ratio,
                memory['ours'] / memory['peer'], load()), flush=True)


main()
