#!/usr/bin/env python3
"""Times packmake -c and -x against tar czf and tar xzf on trees of many small files (N and 4N, to
show the growth) and on one tree of larger files, interleaved in one run, and prints the median
ratio ours/tar of each (< 1 is faster). Goals: -c <= 1.2 of tar czf with linear growth, -x <= 1.1
of tar xzf.
Usage: packmake_vs_tar.py [installation] [rounds] [files]"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

INSTALL = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '../../../out/quenmark'))
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
FILES = int(sys.argv[3]) if len(sys.argv) > 3 else 20000


def small_tree(root, count):
    """count source-like files of a few hundred bytes, 100 to a folder."""
    for i in range(count):
        folder = os.path.join(root, 'd%03d' % (i // 100))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, 'f%05d.c' % i), 'w') as f:
            f.write('/* file %d */\nint value_%d(int x) { return x * %d + %d; }\n' % (i, i, i, i % 7) * 4)


def large_tree(root):
    """Forty files of 1 to 4 MB of mixed text and bytes, as a tree of libraries and objects."""
    os.makedirs(root)
    for i in range(40):
        with open(os.path.join(root, 'lib%02d.a' % i), 'wb') as f:
            block = (b'symbol_%06d\x00' % i) * 4096 + os.urandom(16384)
            f.write(block * (1 + i % 4) * 16)


def timed(command, cwd):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def median(values):
    return sorted(values)[len(values) // 2]


def compare(name, folder, tree):
    """Interleaved pairs of create and extract; prints both ratios and returns the create time."""
    packmake = os.path.join(INSTALL, 'bin', 'packmake')
    files = sorted(os.path.relpath(os.path.join(d, f), folder)
                   for d, _, names in os.walk(os.path.join(folder, tree)) for f in names)
    listing = os.path.join(folder, 'files.txt')
    with open(listing, 'w') as f:
        f.write('\n'.join(files) + '\n')
    ours_c, tar_c, ours_x, tar_x = [], [], [], []
    for _ in range(ROUNDS):
        for path in ('t.duq', 't.tgz'):
            if os.path.exists(os.path.join(folder, path)):
                os.remove(os.path.join(folder, path))
        ours_c.append(timed([packmake, '-c', 't.duq', tree], folder))
        tar_c.append(timed(['tar', 'czf', 't.tgz', tree], folder))
        for out in ('xo', 'xt'):
            shutil.rmtree(os.path.join(folder, out), ignore_errors=True)
            os.makedirs(os.path.join(folder, out))
        ours_x.append(timed([packmake, '-x', 't.duq', 'xo'], folder))
        tar_x.append(timed(['tar', 'xzf', 't.tgz', '-C', 'xt'], folder))
    print('%-22s %6d files  -c %.3f s / tar czf %.3f s = %.2f   -x %.3f s / tar xzf %.3f s = %.2f'
          % (name, len(files), median(ours_c), median(tar_c), median(ours_c) / median(tar_c),
             median(ours_x), median(tar_x), median(ours_x) / median(tar_x)))
    return median(ours_c)


def main():
    with tempfile.TemporaryDirectory() as folder:
        small_tree(os.path.join(folder, 'small'), FILES)
        small_tree(os.path.join(folder, 'more'), 4 * FILES)
        large_tree(os.path.join(folder, 'large'))
        one = compare('small files', folder, 'small')
        four = compare('4x small files', folder, 'more')
        compare('large files', folder, 'large')
        print('growth of -c from N to 4N files: %.2f (linear: about 4)' % (four / one))


if __name__ == '__main__':
    main()
