#!/usr/bin/env python3
"""Times elfinspect's dumps against their binutils and LLVM peers, interleaved in one run, and prints
wall time and peak memory of each side with the ratios. First come the dumps of one ELF file against
arm-none-eabi-readelf with the matching options (header, programs, sections, symbols, relocations,
ARM attributes, unwind tables, DWARF and frames, a damaged file, the header into an output file), on
a one-function program and on the example program built with newlib and its debug information, and
-sections of libc.a against readelf -SW: interleaved pairs whose first side alternates, each pair's
ratio printed with the machine's load, then the medians and the median ratio (goal <= 1.5). Every Qt
program pays the start-up of QtCore and ICU, which an empty Qt program measures: its pairs against
readelf's header dump show that floor. Then newlib's libc.a and a generated program of 20,000
functions (with its debug information and stripped); the last two ratios of those lines compare
what elfinspect spends above the floor with the peer.
Usage: elfinspect_vs_binutils.py [installation] [rounds]"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../scripts'))
from benchpairs import interleaved_pairs, load, peer_version  # noqa: E402

INSTALL = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '../../../out/quenmark'))
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
LIBC = '/usr/lib/arm-none-eabi/newlib/thumb/v7-m/nofp/libc.a'
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../..'))
EXAMPLE = os.path.join(SOURCE, 'examples', 'hello')
# The semihosting board the simulator's benchmark builds the example for.
PEER_BOARD = os.path.join(SOURCE, 'tools', 'loader', 'tests', 'data')


def generated_program(folder):
    """A Cortex-M3 program of 20,000 small functions with debug information."""
    source = os.path.join(folder, 'many.c')
    with open(source, 'w') as f:
        for i in range(20000):
            f.write('int f%d(int x) { return x * %d + f%d(x - 1); }\n' % (i, i, max(i - 1, 0)))
        f.write('int main(void) { return f19999(3); }\n')
    elf = os.path.join(folder, 'many.elf')
    subprocess.run(['arm-none-eabi-gcc', '-mcpu=cortex-m3', '-mthumb', '-O1', '-g', '-nostartfiles',
                    '-Wl,-e,main', source, '-o', elf], check=True)
    return elf


# A process's peak memory counts what it held before exec, so a small starter forks instead of
# this interpreter, and reports the child's own peak and its wall time, which then holds no part
# of the interpreter's own process start.
STARTER = r"""
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <fcntl.h>
#include <string.h>
int main(int argc, char **argv) {
    struct timespec start, end;
    const char *output = 0;
    if (argc > 2 && strcmp(argv[1], "-o") == 0) { output = argv[2]; argv += 2; }
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = fork();
    if (pid == 0) {
        if (output) { int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644); dup2(fd, 1); close(fd); }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status; struct rusage usage;
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    fprintf(stderr, "%lld %ld\n", (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec),
            usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
"""


def compiled_c(folder, name, text):
    """A C program of the text, compiled in the folder."""
    source = os.path.join(folder, name + '.c')
    with open(source, 'w') as f:
        f.write(text)
    program = os.path.join(folder, name)
    subprocess.run(['cc', '-O2', source, '-o', program], check=True)
    return program


def build_starter(folder):
    return compiled_c(folder, 'starter', STARTER)


def run(starter, command, check=True):
    """Wall seconds and peak resident kilobytes of one run, output thrown away; unchecked, a run
    may fail as a damaged file makes it, but must start."""
    result = subprocess.run([starter] + command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode == 127 or (check and result.returncode != 0):
        raise SystemExit('failed (%d): %s' % (result.returncode, ' '.join(command)))
    nanoseconds, rss = result.stderr.split()[-2:]
    return int(nanoseconds) / 1e9, int(rss)


# elfinspect makes no application object, so neither does the floor.
EMPTY_QT = r"""
#include <QString>
int main(int argc, char **argv) { return QString::fromLocal8Bit(argv[argc - 1]).isNull(); }
"""


def build_empty_qt(folder):
    """The floor: a program that loads QtCore and does nothing."""
    source = os.path.join(folder, 'empty.cpp')
    with open(source, 'w') as f:
        f.write(EMPTY_QT)
    program = os.path.join(folder, 'empty')
    flags = subprocess.run(['pkg-config', '--cflags', '--libs', 'Qt5Core'], check=True, capture_output=True,
                           text=True).stdout.split()
    subprocess.run(['c++', '-O2', '-fPIC', source, '-o', program] + flags, check=True)
    return program


def floor_of(starter, empty):
    times, memory = [], 0
    for _ in range(ROUNDS * 2):
        elapsed, rss = run(starter, [empty])
        times.append(elapsed)
        memory = max(memory, rss)
    return min(times), memory


FLOOR = (0.0, 0)


def compare(starter, name, ours, peer):
    times = {'ours': [], 'peer': []}
    memory = {'ours': 0, 'peer': 0}
    for _ in range(ROUNDS):
        for side, command in (('ours', ours), ('peer', peer)):
            elapsed, rss = run(starter, command)
            times[side].append(elapsed)
            memory[side] = max(memory[side], rss)
    best = {side: min(values) for side, values in times.items()}
    print('%-34s ours %8.1f ms %8d KiB  peer %8.1f ms %8d KiB  time %.2f  memory %.2f  above the floor %.2f %.2f' % (
        name, best['ours'] * 1000, memory['ours'], best['peer'] * 1000, memory['peer'],
        best['ours'] / best['peer'], memory['ours'] / memory['peer'],
        max(best['ours'] - FLOOR[0], 0) / best['peer'], max(memory['ours'] - FLOOR[1], 0) / memory['peer']))


def example_program(folder):
    """The example's sources built with newlib, its debug information and the semihosting board."""
    elf = os.path.join(folder, 'hello.elf')
    subprocess.run(['arm-none-eabi-gcc', '-mcpu=cortex-m3', '-mthumb', '-O1', '-g', '--specs=rdimon.specs',
                    '-fno-exceptions', '-I', os.path.join(EXAMPLE, 'format'), '-T',
                    os.path.join(PEER_BOARD, 'peer.ld'), os.path.join(EXAMPLE, 'app', 'main.c'),
                    os.path.join(EXAMPLE, 'app', 'counter.cpp'), os.path.join(EXAMPLE, 'format', 'format.c'),
                    os.path.join(PEER_BOARD, 'peer_vectors.c'), '-o', elf], check=True)
    return elf


def damaged_copy(folder, elf):
    """The program with a section-record size its class does not have: both sides warn and go on."""
    with open(elf, 'rb') as f:
        image = bytearray(f.read())
    image[46] = 41
    damaged = os.path.join(folder, 'damaged.elf')
    with open(damaged, 'wb') as f:
        f.write(image)
    return damaged


# Each dump of one ELF file and readelf's matching options.
ONE_FILE_DUMPS = (
    ('-header', ['-header'], ['-hW']),
    ('-programs', ['-programs'], ['-lW']),
    ('-sections', ['-sections'], ['-SW']),
    ('-header -sections', ['-header', '-sections'], ['-hSW']),
    ('-symbols', ['-symbols'], ['-sW']),
    ('-relocations', ['-relocations'], ['-rW']),
    ('-ARMAttributes', ['-ARMAttributes'], ['-A']),
    ('-unwind', ['-unwind'], ['-uW']),
    ('-dwarf', ['-dwarf'], ['--debug-dump=info']),
    ('-dwarf-frame', ['-dwarf-frame'], ['--debug-dump=frames']),
)


def one_file_pairs(starter, folder, elfinspect, empty):
    """Every dump of one ELF file against the cross readelf, as interleaved pairs."""
    readelf = 'arm-none-eabi-readelf'
    print('peer: %s; load %.1f' % (peer_version([readelf, '--version']), load()), flush=True)
    source = os.path.join(folder, 'one.c')
    with open(source, 'w') as f:
        f.write('int one(int x) { return x + 1; }\n')
    small = os.path.join(folder, 'one.elf')
    subprocess.run(['arm-none-eabi-gcc', '-mcpu=cortex-m3', '-mthumb', '-O1', '-nostartfiles', '-Wl,-e,one', source,
                    '-o', small], check=True)
    example = example_program(folder)
    damaged = damaged_copy(folder, example)
    output = os.path.join(folder, 'dump.txt')
    timed = lambda command: run(starter, command, check=False)[0]  # noqa: E731
    into_file = lambda command: run(starter, ['-o', output] + command, check=False)[0]  # noqa: E731
    pairs = 4 * ROUNDS + 1
    results = []

    def pair(name, ours, peer, measure_ours=timed, measure_peer=timed):
        ours_median, peer_median, ratio = interleaved_pairs(lambda: measure_ours(ours), lambda: measure_peer(peer),
                                                            pairs, name)
        results.append((name, ours_median, peer_median, ratio))

    for label, path in (('one function', small), ('example', example)):
        for name, ours, peer in ONE_FILE_DUMPS:
            pair('%s, %s' % (name, label), [elfinspect] + ours + [path], [readelf] + peer + [path])
        pair('-header FILE OUTFILE, %s' % label, [elfinspect, '-header', path, output], [readelf, '-hW', path],
             measure_peer=into_file)
    pair('-header, damaged example', [elfinspect, '-header', damaged], [readelf, '-hW', damaged])
    pair('-sections, damaged example', [elfinspect, '-sections', damaged], [readelf, '-SW', damaged])
    pair('-sections libc.a', [elfinspect, '-sections', LIBC], [readelf, '-SW', LIBC])
    pair('floor: empty QtCore program', [empty], [readelf, '-hW', small])
    print('%-40s %10s %10s %13s' % ('dump', 'ours ms', 'readelf ms', 'median ratio'))
    for name, ours_median, peer_median, ratio in results:
        print('%-40s %10.2f %10.2f %13.3f' % (name, ours_median * 1000, peer_median * 1000, ratio))
    print('load %.1f' % load(), flush=True)


def main():
    global FLOOR
    elfinspect = os.path.join(INSTALL, 'bin', 'elfinspect')
    with tempfile.TemporaryDirectory() as folder:
        starter = build_starter(folder)
        empty = build_empty_qt(folder)
        one_file_pairs(starter, folder, elfinspect, empty)
        FLOOR = floor_of(starter, empty)
        print('floor (a program that loads QtCore): %.1f ms %d KiB' % (FLOOR[0] * 1000, FLOOR[1]))
        program = generated_program(folder)
        stripped = os.path.join(folder, 'stripped.elf')
        subprocess.run(['arm-none-eabi-strip', '-o', stripped, program], check=True)
        compare(starter, '-header libc.a', [elfinspect, '-header', LIBC], ['readelf', '-h', LIBC])
        compare(starter, '-disassemble stripped', [elfinspect, '-disassemble', stripped],
                ['arm-none-eabi-objdump', '-d', stripped])
        for label, path in (('libc.a', LIBC), ('20,000 functions', program)):
            compare(starter, '-sections ' + label, [elfinspect, '-sections', path], ['readelf', '-SW', path])
            compare(starter, '-symbols ' + label, [elfinspect, '-symbols', path], ['readelf', '-sW', path])
            compare(starter, '-symbols (nm) ' + label, [elfinspect, '-symbols', path], ['arm-none-eabi-nm', path])
            compare(starter, '-disassemble ' + label, [elfinspect, '-disassemble', path],
                    ['arm-none-eabi-objdump', '-d', path])
            compare(starter, '-dwarf ' + label, [elfinspect, '-dwarf', path],
                    ['llvm-dwarfdump-14', '--debug-info', path])
            compare(starter, '-dwarf-frame ' + label, [elfinspect, '-dwarf-frame', path],
                    ['llvm-dwarfdump-14', '--debug-frame', path])


if __name__ == '__main__':
    main()
