#!/usr/bin/env python3
"""Start-up of the command-line programs against their peers: ccfront's -### and -c of a one-line
file for a Cortex-M3 at -O2 against arm-none-eabi-gcc's with the same options, elfinspect's -header
and -sections of one small ELF against readelf's. Runs ours and the peer in interleaved pairs in one
run, the first side alternating, and prints every pair's ratio with the machine's load, the peers'
versions and the median wall time of each side with the median ratio ours/peer (< 1 is faster). A
small timer forks and waits for each run, so the interpreter's own start-up is counted on neither
side. An empty QtCore program is the floor every Qt program pays (dynamic loading of QtCore, ICU
and the C++ library); its ratio to the peer is printed too, and tembrel -help, ccfront -### and
elfinspect -header are each timed against it as well. With --instructions, each command is also
run once under callgrind and its instruction count printed, a figure that the load of the machine
does not move.
Usage: startup_vs_gcc_readelf.py [installation] [pairs] [--instructions]"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '../../elfinspect/bench'))
sys.path.insert(0, os.path.join(HERE, '../../../scripts'))
from elfinspect_vs_binutils import build_empty_qt, compiled_c  # noqa: E402
from benchpairs import interleaved_pairs, peer_version  # noqa: E402

ARGS = [a for a in sys.argv[1:] if not a.startswith('--')]
INSTALL = os.path.abspath(ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), '../../../out/quenmark'))
PAIRS = int(ARGS[1]) if len(ARGS) > 1 else 41
INSTRUCTIONS = '--instructions' in sys.argv

# Runs the command the given number of times, printing the wall nanoseconds of each run.
TIMER = r"""
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
extern char **environ;
int main(int argc, char **argv) {
    int runs = atoi(argv[1]);
    for (int i = 0; i < runs; ++i) {
        struct timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        pid_t pid;
        if (posix_spawnp(&pid, argv[2], NULL, NULL, argv + 2, environ) != 0) return 127;
        int status;
        waitpid(pid, &status, 0);
        clock_gettime(CLOCK_MONOTONIC, &end);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
        printf("%lld\n", (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec));
    }
    return 0;
}
"""

def compile_helpers(folder):
    return compiled_c(folder, 'timer', TIMER), build_empty_qt(folder)


def seconds(timer, command, folder):
    result = subprocess.run([timer, '1'] + command, cwd=folder, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    if result.returncode != 0:
        raise SystemExit('failed: %s' % ' '.join(command))
    return int(result.stdout.split()[-1]) / 1e9


def instructions(command, folder):
    out = os.path.join(folder, 'callgrind.out')
    result = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=' + out] + command, cwd=folder,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    os.remove(out)
    found = re.search(r'Collected : (\d+)', result.stderr)
    return int(found.group(1)) if found else 0


def compare(timer, folder, name, ours, peer):
    ours_median, peer_median, ratio = interleaved_pairs(ours, peer, PAIRS, name,
                                                        lambda command: seconds(timer, command, folder))
    line = '%-34s ours %7.2f ms  peer %7.2f ms  ratio %.2f' % (name, ours_median * 1000, peer_median * 1000, ratio)
    if INSTRUCTIONS:
        counts = [instructions(command, folder) for command in (ours, peer)]
        line += '  instructions %.2f M / %.2f M = %.2f' % (counts[0] / 1e6, counts[1] / 1e6,
                                                           counts[0] / max(counts[1], 1))
    return line


def main():
    bin_dir = os.path.join(INSTALL, 'bin')
    ccfront, elfinspect = os.path.join(bin_dir, 'ccfront'), os.path.join(bin_dir, 'elfinspect')
    gcc = shutil.which('arm-none-eabi-gcc')
    with tempfile.TemporaryDirectory() as folder:
        timer, empty = compile_helpers(folder)
        with open(os.path.join(folder, 'one.c'), 'w') as f:
            f.write('int one(int x) { return x + 1; }\n')
        subprocess.run([gcc, '-mcpu=cortex-m3', '-mthumb', '-O1', '-nostartfiles', '-Wl,-e,one', 'one.c',
                        '-o', 'one.elf'], cwd=folder, check=True)
        print('%d interleaved pairs, medians; installation %s' % (PAIRS, INSTALL), flush=True)
        print('peers: %s; %s' % (peer_version([gcc, '--version']), peer_version(['readelf', '--version'])))
        tembrel = os.path.join(bin_dir, 'tembrel')
        # The options of a compile for the suite's usual core, the same on both sides.
        options = ['-mcpu=cortex-m3', '-O2']
        show = options + ['-###', '-c', 'one.c']
        rows = [
            compare(timer, folder, 'empty QtCore vs gcc -###', [empty], [gcc] + show),
            compare(timer, folder, 'ccfront -### -c', [ccfront] + show, [gcc] + show),
            compare(timer, folder, 'ccfront -c', [ccfront] + options + ['-c', 'one.c', '-o', 'ours.o'],
                    [gcc] + options + ['-c', 'one.c', '-o', 'peer.o']),
            compare(timer, folder, 'empty QtCore vs readelf -h', [empty], ['readelf', '-h', 'one.elf']),
            compare(timer, folder, 'elfinspect -header', [elfinspect, '-header', 'one.elf'],
                    ['readelf', '-h', 'one.elf']),
            compare(timer, folder, 'elfinspect -sections', [elfinspect, '-sections', 'one.elf'],
                    ['readelf', '-SW', 'one.elf']),
            # The floor itself as the peer: what each program spends above any Qt program's start-up.
            compare(timer, folder, 'tembrel -help vs empty QtCore', [tembrel, '-help'], [empty]),
            compare(timer, folder, 'ccfront -### vs empty QtCore', [ccfront] + show, [empty]),
            compare(timer, folder, 'elfinspect -header vs empty QtCore', [elfinspect, '-header', 'one.elf'],
                    [empty]),
        ]
        print('\n'.join(rows))


main()
