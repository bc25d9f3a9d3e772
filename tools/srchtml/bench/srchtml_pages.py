#!/usr/bin/env python3
"""Times srchtml on a generated documented C header of about 4.8 MB (documented functions, types and
macros in groups, as a device library's header has them) and prints the seconds per megabyte of
header and the pages written. Goal: at most 0.15 s/MB.
Usage: srchtml_pages.py [installation] [rounds]"""

import os
import resource
import subprocess
import sys
import tempfile
import time

INSTALL = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '../../../out/quenmark'))
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
TARGET_BYTES = 4_800_000


def documented_header(path):
    """Groups of documented functions, each page-sized, until the header reaches the target size."""
    with open(path, 'w') as f:
        f.write('#ifndef BIG_H\n#define BIG_H\n/*!! A generated library of many documented calls.\n*/\n')
        i = 0
        while f.tell() < TARGET_BYTES:
            group = 'Group%d' % (i // 50)
            f.write('/*! \\brief The largest value of set %d.\n \\ingroup %s\n*/\n#define BIG_MAX_%d %d\n\n'
                    % (i, group, i, i))
            f.write('/*! \\brief Record %d of the library.\n \\ingroup %s\n */\n'
                    'typedef struct { int x%d; /*!< across */ unsigned y; } big_record_%d;\n\n' % (i, group, i, i))
            f.write('/*! \\brief Combines two values of set %d.\n\\ingroup %s\n\\synopsis\n\\description\n'
                    '\\c \\this combines \\param a the first value\n\\param b the second value\n'
                    '\\return the combination, which is described here at some length so that the page '
                    'holds a paragraph of ordinary text as real documentation does: what the call '
                    'expects of its arguments, what it does when they are out of range, which other '
                    'calls of the group it pairs with, and the cost of one call on a small core.\n'
                    'A second paragraph names the registers it touches and the interrupts that it '
                    'must not be called from, as a device library says of its driver calls.\n'
                    '\\code\n    int c = big_combine_%d(1, 2);\n\\endcode\n\\sa \\xref big_split_%d\n*/\n'
                    'int big_combine_%d(int a, int b);\n\n' % (i, group, i, i, i))
            f.write('/*! \\brief Splits a value of set %d.\n\\ingroup %s\n\\synopsis\n\\rv the parts\n\\errors\n*/\n'
                    'int big_split_%d(int a, int *b);\n\n' % (i, group, i))
            i += 1
        f.write('#endif\n')
    return os.path.getsize(path)


def main():
    srchtml = os.path.join(INSTALL, 'bin', 'srchtml')
    with tempfile.TemporaryDirectory() as folder:
        header = os.path.join(folder, 'big.h')
        size = documented_header(header)
        out = os.path.join(folder, 'out')
        walls, cpus = [], []
        for _ in range(ROUNDS):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run([srchtml, '-o', out, header], check=True, stdout=subprocess.DEVNULL)
            walls.append(time.perf_counter() - start)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpus.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
        pages = len(os.listdir(out))
        megabytes = size / 1e6
        wall = sorted(walls)[len(walls) // 2]
        cpu = sorted(cpus)[len(cpus) // 2]
        # The processor time is printed too: on a loaded machine the wall time mostly measures the load.
        print('header %.2f MB, %d pages: median wall %.3f s = %.3f s/MB, processor %.3f s = %.3f s/MB (goal <= 0.15)'
              % (megabytes, pages, wall, wall / megabytes, cpu, cpu / megabytes))


if __name__ == '__main__':
    main()
