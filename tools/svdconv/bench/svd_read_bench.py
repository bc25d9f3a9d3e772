#!/usr/bin/env python3
"""Reading the largest SVD file of the shared test data 50 times: the suite's reader (the
quenmark_target_SvdReadBench program) against the cmsis-svd Python parser and a plain xml.etree
parse of the same file, in the same run. Prints time per read, peak memory and the ratios.

Usage: svd_read_bench.py <build directory> [svd folder]"""
import json
import os
import subprocess
import sys
import tempfile

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests')
sys.path.insert(0, TESTS)
from cmsis_svd_peer import load_cmsis_svd, peer_folder  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..')

READS = 50
PEER = r'''
import resource, sys, time
sys.path[:0] = sys.argv[3:]
path, kind = sys.argv[1], sys.argv[2]
if kind == 'etree':
    import xml.etree.ElementTree as ElementTree
    read = lambda: ElementTree.parse(path)
else:
    from cmsis_svd_peer import parse_device
    import cmsis_svd
    read = lambda: parse_device(cmsis_svd, path)
start = time.perf_counter()
for _ in range(%d):
    read()
print((time.perf_counter() - start) / %d * 1000, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024)
''' % (READS, READS)


def peer(kind, path, extra_paths):
    # The peer runs on Debian's own interpreter, which has its libraries.
    out = subprocess.run(['/usr/bin/python3', '-c', PEER, path, kind] + extra_paths, check=True, capture_output=True,
                         text=True).stdout.split()
    return float(out[0]), float(out[1])


def main():
    build = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else '/work/shared/testdata/svd'
    files = [os.path.join(folder, f) for f in os.listdir(folder) if f.endswith('.svd')]
    path = max(files, key=os.path.getsize)
    result = json.loads(subprocess.run([os.path.join(build, 'bench', 'quenmark_target_SvdReadBench'),
                                        '--benchmark_format=json'], check=True, capture_output=True,
                                       text=True).stdout)['benchmarks'][0]
    rows = [('ours (CortexMSVDFile::load)', result['real_time'], result['peak_rss_mb'])]
    rows.append(('xml.etree parse only', *peer('etree', path, [])))
    with tempfile.TemporaryDirectory() as work:
        cmsis_svd = load_cmsis_svd(peer_folder(SOURCE), os.environ.get('SVD_BENCH_WORK', work))
        package = os.path.dirname(os.path.dirname(cmsis_svd.__file__))
        rows.append(('cmsis-svd', *peer('cmsis', path, [package, TESTS])))
    print(f'{os.path.basename(path)} ({os.path.getsize(path)} bytes), {READS} reads each')
    print(f'{"reader":32} {"ms per read":>12} {"peak RSS MB":>12} {"peer/ours":>10}')
    for name, ms, rss in rows:
        print(f'{name:32} {ms:12.1f} {rss:12.1f} {ms / rows[0][1]:10.2f}')


if __name__ == '__main__':
    main()
