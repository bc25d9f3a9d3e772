#!/usr/bin/env python3
"""Times packmake -c and -x against tar in interleaved pairs (the first side alternating), each
pair's ratio printed with the machine's load, then the medians and the median ratio ours/tar
(< 1 is faster), with the peers' versions.

A package's contents are one zlib deflate stream, at level 7 unless -compress says otherwise, so
the like-for-like peer of -c is tar writing its archive through gzip -7: `tar -c -I 'gzip -7'`
(tar czf, which compresses at gzip's own -6, is printed beside it). The rows:
  -c of a source tree of a few thousand files (nested folders of C sources and headers of a few
     hundred bytes to 16 KB) against tar -c through gzip -7, and the growth from N to 4N files;
  -c and -x of this project's own source tree, the files of the checkout's last commit (when the
     benchmark runs from a git checkout), a real tree of some seven thousand files;
  -x of a package of `files` small files against tar xzf of the same files;
  -c and -x of a tree of forty files of 1 to 4 MB.
Goals: -c <= 1.2 with linear growth, -x <= 1.1.
Usage: packmake_vs_tar.py [installation] [rounds] [files]"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../scripts'))
from benchpairs import interleaved_pairs, peer_version  # noqa: E402

INSTALL = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '../../../out/quenmark'))
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
FILES = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
SOURCES = 3000
PACKMAKE = os.path.join(INSTALL, 'bin', 'packmake')
CHECKOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../..')
TAR_C = ['tar', '-c', '-I', 'gzip -7', '-f']


def small_tree(root, count):
    """count source-like files of a few hundred bytes, 100 to a folder."""
    for i in range(count):
        folder = os.path.join(root, 'd%03d' % (i // 100))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, 'f%05d.c' % i), 'w') as f:
            f.write('/* file %d */\nint value_%d(int x) { return x * %d + %d; }\n' % (i, i, i, i % 7) * 4)


def source_tree(root, count):
    """A project's sources: modules of a few dozen files in nested folders, C files and headers
    from a few hundred bytes to 16 KB, the same tree for the same count."""
    chance = random.Random(count)
    for i in range(count):
        folder = os.path.join(root, 'module%02d' % (i // 150), 'part%d' % (i % 150 // 40))
        os.makedirs(folder, exist_ok=True)
        header = i % 4 == 0
        lines = ['/* %s %d of the generated project */' % ('header' if header else 'source', i)]
        for j in range(chance.choice((4, 12, 40, 120, 300))):
            if header:
                lines.append('int module%d_function%d(int value, const char *name);' % (i, j))
            else:
                lines.append('int module%d_function%d(int value, const char *name) { return value * %d + name[%d]; }'
                             % (i, j, chance.randrange(1000), j % 8))
        with open(os.path.join(folder, 'file%05d.%s' % (i, 'h' if header else 'c')), 'w') as f:
            f.write('\n'.join(lines)[:16384] + '\n')


def project_tree(root):
    """This project's source tree as a clean checkout holds it: the files of the last commit, without
    the hidden ones that packmake's walk leaves out, so that both archives hold the same files.
    False when the benchmark does not run from a git checkout."""
    files = subprocess.run(['git', '-C', CHECKOUT, 'archive', 'HEAD'], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
    if files.returncode != 0:
        return False
    os.makedirs(root)
    subprocess.run(['tar', '-x', '-C', root], input=files.stdout, check=True)
    for folder, folders, names in os.walk(root):
        for name in [n for n in folders if n.startswith('.')]:
            shutil.rmtree(os.path.join(folder, name))
            folders.remove(name)
        for name in names:
            if name.startswith('.'):
                os.remove(os.path.join(folder, name))
    return True


def large_tree(root):
    """Forty files of 1 to 4 MB of mixed text and bytes, as a tree of libraries and objects."""
    os.makedirs(root)
    for i in range(40):
        with open(os.path.join(root, 'lib%02d.a' % i), 'wb') as f:
            block = (b'symbol_%06d\x00' % i) * 4096 + os.urandom(16384)
            f.write(block * (1 + i % 4) * 16)


def timed(command, cwd, before=None):
    """Wall seconds of one run, after the untimed step that makes room for its output."""
    if before:
        before()
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def removed(path):
    return lambda: os.path.exists(path) and os.remove(path)


def emptied(path):
    def make_empty():
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
    return make_empty


def file_count(root):
    return sum(len(names) for _, _, names in os.walk(root))


def report(name, ours, peer, pairs):
    ours_median, peer_median, ratio = interleaved_pairs(ours, peer, pairs, name)
    print('%-34s ours %8.1f ms  tar %8.1f ms  median ratio %.3f (%d pairs)'
          % (name, ours_median * 1000, peer_median * 1000, ratio, pairs), flush=True)
    return ours_median


def create(folder, tree, pairs, label, peer=TAR_C):
    """packmake -c of the tree against tar -c of it; returns our median."""
    ours = lambda: timed([PACKMAKE, '-c', 'ours.duq', tree], folder, removed(os.path.join(folder, 'ours.duq')))
    tar = lambda: timed(peer + ['peer.tgz', tree], folder, removed(os.path.join(folder, 'peer.tgz')))
    return report('-c ' + label, ours, tar, pairs)


def extract(folder, tree, pairs, label):
    """packmake -x against tar xzf of packages of the same tree."""
    subprocess.run([PACKMAKE, '-c', 'x.duq', tree], cwd=folder, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(['tar', 'czf', 'x.tgz', tree], cwd=folder, check=True)
    ours = lambda: timed([PACKMAKE, '-x', 'x.duq', 'xo'], folder, emptied(os.path.join(folder, 'xo')))
    tar = lambda: timed(['tar', 'xzf', 'x.tgz', '-C', 'xt'], folder, emptied(os.path.join(folder, 'xt')))
    report('-x ' + label, ours, tar, pairs)
    for leftover in ('xo', 'xt'):
        shutil.rmtree(os.path.join(folder, leftover), ignore_errors=True)


def main():
    print('peers: %s; %s' % (peer_version(['tar', '--version']), peer_version(['gzip', '--version'])))
    print('packmake -c against %s; packmake -x against tar xzf' % ' '.join(TAR_C[:-1]), flush=True)
    with tempfile.TemporaryDirectory() as folder:
        source_tree(os.path.join(folder, 'sources'), SOURCES)
        source_tree(os.path.join(folder, 'sources4'), 4 * SOURCES)
        small_tree(os.path.join(folder, 'small'), FILES)
        large_tree(os.path.join(folder, 'large'))
        pairs = 4 * ROUNDS + 1
        label = 'source tree of %d files' % file_count(os.path.join(folder, 'sources'))
        one = create(folder, 'sources', pairs, label)
        create(folder, 'sources', pairs, label + ' (tar czf)', ['tar', 'czf'])
        four = create(folder, 'sources4', 2 * ROUNDS + 1, 'source tree of %d files' % file_count(
            os.path.join(folder, 'sources4')))
        print('growth of -c from N to 4N files: %.2f (linear: about 4)' % (four / one), flush=True)
        if project_tree(os.path.join(folder, 'project')):
            label = "this project's source tree of %d files" % file_count(os.path.join(folder, 'project'))
            create(folder, 'project', 2 * ROUNDS + 1, label)
            extract(folder, 'project', 2 * ROUNDS + 1, label)
        else:
            print("-x of this project's source tree: left out, the benchmark runs from no git checkout")
        extract(folder, 'small', 2 * ROUNDS + 1, '%d small files' % file_count(os.path.join(folder, 'small')))
        create(folder, 'large', ROUNDS // 2 + 1, 'forty large files')
        extract(folder, 'large', ROUNDS // 2 + 1, 'forty large files')


if __name__ == '__main__':
    main()
