#!/usr/bin/env python3
"""Times the Ninja-format layer's manifest load against ninja's own (the ".ninja parse" metric of
`ninja -n -d stats`) on the suite's own CMake-generated build.ninja and on a generated manifest
of 50,000 edges, interleaved in one run, and prints both times and peak memories with the ratios
(goals: time at most 1.0, memory at most 1.5 of ninja's). Both read the same flattened copy
without the manifest's regeneration statement, so ninja only loads and does not re-run CMake.
Usage: ninja_load_vs_ninja.py [build folder] [rounds]"""

import os
import re
import statistics
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                        os.path.join(os.path.dirname(__file__), '../../../../out'))
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
LOADER = os.path.join(BUILD, 'bench', 'quenmark_ninja_NinjaLoad')


def flattened_suite_manifest(folder):
    """The suite's build.ninja with its includes inlined and its regeneration statement dropped."""
    def inline(path):
        text = open(path, encoding='latin-1').read()
        return re.sub(r'^include (\S+)\n', lambda m: inline(os.path.join(BUILD, m.group(1))), text, flags=re.M)
    text = inline(os.path.join(BUILD, 'build.ninja'))
    text = re.sub(r'\nbuild build\.ninja:.*\n(  .*\n)*', '\n', text)
    path = os.path.join(folder, 'suite.ninja')
    open(path, 'w', encoding='latin-1').write(text)
    return path


def generated_manifest(folder, edges=50000):
    """A manifest shaped like CMake's: compile edges with their own bindings, links, phony aliases."""
    lines = ['ninja_required_version = 1.5\n', 'cmake_ninja_workdir = /work/project/build/\n',
             'rule C_COMPILER\n  depfile = $DEP_FILE\n  deps = gcc\n'
             '  command = /usr/bin/arm-none-eabi-gcc $DEFINES $INCLUDES $FLAGS -MD -MT $out -MF $DEP_FILE '
             '-o $out -c $in\n  description = Building C object $out\n',
             'rule C_LINKER\n  command = $PRE_LINK && /usr/bin/arm-none-eabi-gcc $FLAGS $LINK_FLAGS $in -o '
             '$TARGET_FILE $LINK_PATH $LINK_LIBRARIES && $POST_BUILD\n  description = Linking C executable '
             '$TARGET_FILE\n  restat = $RESTAT\n']
    per_target = 1000
    targets = edges // (per_target + 1)
    for t in range(targets):
        objects = []
        for i in range(per_target):
            obj = 'CMakeFiles/t%d.dir/src/module%d/file%d.c.obj' % (t, i % 17, i)
            objects.append(obj)
            lines.append('build %s: C_COMPILER__t%d /work/project/src/module%d/file%d.c || '
                         'cmake_object_order_depends_target_t%d\n'
                         '  DEFINES = -DTARGET_%d -DUSE_HAL=1 -DNDEBUG\n  DEP_FILE = %s.d\n'
                         '  FLAGS = -mcpu=cortex-m4 -mthumb -O2 -g -Wall -Wextra\n'
                         '  INCLUDES = -I/work/project/include -I/work/project/src/module%d\n'
                         '  OBJECT_DIR = CMakeFiles/t%d.dir\n  OBJECT_FILE_DIR = CMakeFiles/t%d.dir/src/module%d\n'
                         % (obj, t, i % 17, i, t, t, obj, i % 17, t, t, i % 17))
        lines.insert(2, 'rule C_COMPILER__t%d\n  depfile = $DEP_FILE\n  deps = gcc\n  command = /usr/bin/cc '
                        '$DEFINES $INCLUDES $FLAGS -o $out -c $in\n' % t)
        lines.append('build cmake_object_order_depends_target_t%d: phony\n' % t)
        lines.append('build t%d.elf: C_LINKER %s\n  FLAGS = -mcpu=cortex-m4\n  LINK_FLAGS = -Wl,--gc-sections\n'
                     '  LINK_LIBRARIES = -lc -lm\n  PRE_LINK = :\n  POST_BUILD = :\n  TARGET_FILE = t%d.elf\n'
                     % (t, ' '.join(objects), t))
        lines.append('build t%d: phony t%d.elf\n' % (t, t))
    lines.append('build all: phony %s\ndefault all\n' % ' '.join('t%d' % t for t in range(targets)))
    path = os.path.join(folder, 'generated.ninja')
    open(path, 'w').write(''.join(lines))
    return path




def run_measured(command):
    """Output and error of the command and its peak memory in KiB. GNU time forks it, so the peak
    is the program's own and not this interpreter's, which a child of ours would inherit."""
    with tempfile.NamedTemporaryFile('r') as peak:
        result = subprocess.run(['/usr/bin/time', '-f', '%M', '-o', peak.name] + command, capture_output=True,
                                text=True)
        return result, int(peak.read().split()[-1])


def measure_ours(manifest):
    folder, name = os.path.split(manifest)
    result, kib = run_measured([LOADER, '-C', folder, name])
    if result.returncode != 0:
        raise SystemExit('our loader failed on %s: %s' % (manifest, result.stderr))
    return float(re.search(r'load_ms=([0-9.]+)', result.stdout).group(1)), kib


def measure_ninja(manifest):
    folder, name = os.path.split(manifest)
    result, kib = run_measured(['ninja', '-C', folder, '-f', name, '-n', '-d', 'stats', 'no-such-target'])
    match = re.search(r'^\.ninja parse\s+(\d+)\s+([0-9.]+)\s+([0-9.]+)', result.stdout + result.stderr, re.M)
    if not match or match.group(1) != '1':
        raise SystemExit('ninja printed no single parse metric for %s:\n%s' % (manifest, result.stdout))
    return float(match.group(3)), kib


def main():
    if not os.path.exists(LOADER):
        raise SystemExit('build %s first' % LOADER)
    with tempfile.TemporaryDirectory() as folder:
        manifests = [flattened_suite_manifest(folder), generated_manifest(folder)]
        print('%-16s %9s %9s %7s %10s %10s %7s' % ('manifest', 'ours ms', 'ninja ms', 'time', 'ours KiB',
                                                  'ninja KiB', 'memory'))
        for manifest in manifests:
            ours, theirs, our_memory, their_memory = [], [], [], []
            for _ in range(ROUNDS):
                ms, kib = measure_ours(manifest)
                ours.append(ms)
                our_memory.append(kib)
                ms, kib = measure_ninja(manifest)
                theirs.append(ms)
                their_memory.append(kib)
            a, b = statistics.median(ours), statistics.median(theirs)
            m, n = statistics.median(our_memory), statistics.median(their_memory)
            print('%-16s %9.1f %9.1f %7.2f %10d %10d %7.2f' % (os.path.basename(manifest), a, b, a / b, m, n, m / n))


if __name__ == '__main__':
    main()
