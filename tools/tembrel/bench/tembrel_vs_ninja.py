#!/usr/bin/env python3
"""tembrel against ninja in one run, on two generated solutions for the Cortex-M3: one of 20 library
projects of 500 C files each, and one of 20 small programs (four C files each, linked with the
run-time libraries); and on a real tree, this project's own target library sources (the C files
that build on their own, with their headers) as one library, compiled with -O2, warnings,
function sections and four include directories on both sides, as a user's library is. The first peer is a minimal ninja file made from tembrel's own exported script
(the same commands); the second is CMake's ninja build of the same sources with arm-none-eabi-gcc.
Prints the peers' versions, the full build times with 8 threads, the no-op times (start-up included,
wall and CPU, the median of interleaved runs of every side, each round in the reverse order of the
last, every round's ratios printed with the machine's load) with their ratios and peak memory, tembrel's first no-op after the full
build, and tembrel's start-up: "-help" against loading the solution ("-showconfigs"). On the library
solution and the real tree it then touches one source, and a header that sources include, before
each build of each side with 4 threads in interleaved rounds, and prints the medians and ratios of those builds
(the header against CMake's build only: the minimal ninja file knows no header dependencies).

With --jobs, only full builds of the library solution: tembrel against the minimal ninja file at
each thread count, interleaved over the rounds, medians and ratios; --also adds another tembrel
(an earlier build, say) to the same interleaving.

Usage: tembrel_vs_ninja.py <installation directory> [projects] [files per project] [programs]
       tembrel_vs_ninja.py <installation directory> --jobs 4,6 [--rounds 3] [--also TEMBREL]
                           [projects] [files per project]"""
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../scripts'))
from benchpairs import peer_version  # noqa: E402


SOLUTION_HEAD = ['<!DOCTYPE Halvane_Project_File>', '<solution Name="Bench" target="8" version="2">',
                 '  <configuration Name="Common" arm_core_type="Cortex-M3"/>', '  <configuration Name="Debug"/>']
CFLAGS = '-mcpu=cortex-m3 -mthumb -g'


def write_solution(root, lines):
    with open(f'{root}/bench.duz', 'w') as out:
        out.write('\n'.join(SOLUTION_HEAD + lines + ['</solution>']) + '\n')


def write_sources(directory, sources):
    os.makedirs(directory, exist_ok=True)
    for name, text in sources.items():
        with open(f'{directory}/{name}', 'w') as source:
            source.write(text)


def write_cmake(root, targets, flags=CFLAGS, includes=()):
    """CMake's build of the same sources: (name, kind, directory, files) for each target, with the
    include directories (relative to the target's directory) that every target takes."""
    lines = ['cmake_minimum_required(VERSION 3.20)', 'set(CMAKE_SYSTEM_NAME Generic)',
             'set(CMAKE_C_COMPILER arm-none-eabi-gcc)', 'set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)',
             'project(Bench C)', f'set(CMAKE_C_FLAGS "{flags}")']
    for name, kind, directory, files in targets:
        sources = ' '.join(f'{directory}/{f}' for f in files)
        if kind == 'Library':
            lines.append(f'add_library({name} STATIC {sources})')
            if includes:
                lines.append(f'target_include_directories({name} PRIVATE ' +
                             ' '.join(f'${{CMAKE_CURRENT_SOURCE_DIR}}/{directory}/{d}' for d in includes) + ')')
        else:
            lines.append(f'add_executable({name} {sources})')
            lines.append(f'target_link_options({name} PRIVATE -specs=nosys.specs)')
    os.makedirs(f'{root}/cmake')
    with open(f'{root}/cmake/CMakeLists.txt', 'w') as out:
        out.write('\n'.join(lines) + '\n')


def generate_libraries(root, projects, files):
    lines, targets = [], []
    for p in range(projects):
        names = [f'src/file{f}.c' for f in range(files)]
        sources = {f'file{f}.c': f'#include "p{p}.h"\nint p{p}_f{f}(int x) {{ return x * {f} + P{p}_BASE; }}\n'
                   for f in range(files)}
        sources[f'p{p}.h'] = f'#define P{p}_BASE {p}\n'
        write_sources(f'{root}/p{p}/src', sources)
        lines.append(f'  <project Name="P{p}">')
        lines.append(f'    <configuration Name="Common" project_directory="p{p}" project_type="Library"/>')
        lines += [f'    <file file_name="{name}"/>' for name in names]
        lines.append('  </project>')
        targets.append((f'P{p}', 'Library', f'../p{p}', names))
    write_solution(root, lines)
    write_cmake(root, targets)


# The real tree: the target library's sources that build on their own (the printf core builds
# through generated wrappers only), with their headers.
TARGETLIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../targetlib')
TARGETLIB_FOLDERS = ['core', 'frontends', 'include', 'debugio', 'startup', 'cxxabi']
TARGETLIB_INCLUDES = ['core', 'frontends', 'include', 'debugio']
REAL_CFLAGS = CFLAGS + ' -O2 -Wall -ffunction-sections -fdata-sections -DNDEBUG'
# What the real tree's touches change: a source, and the header that the scanf sources include.
REAL_TOUCHES = [('source', 'targetlib/core/coreservices.c', True), ('header', 'targetlib/core/scanfcore.h', False)]


def generate_real_tree(root):
    for folder in TARGETLIB_FOLDERS:
        shutil.copytree(f'{TARGETLIB}/{folder}', f'{root}/targetlib/{folder}',
                        ignore=shutil.ignore_patterns('tests', 'bench'))
    names = sorted(os.path.relpath(os.path.join(d, f), f'{root}/targetlib')
                   for d, _, files in os.walk(f'{root}/targetlib') for f in files
                   if f.endswith('.c') and f != 'printfcore.c')
    includes = ';'.join(f'$(SolutionDir)/targetlib/{d}' for d in TARGETLIB_INCLUDES)
    lines = ['  <project Name="TargetLib">',
             '    <configuration Name="Common" project_directory="targetlib" project_type="Library"'
             f' c_user_include_directories="{includes}" gcc_optimization_level="Level 2"'
             ' c_preprocessor_definitions="NDEBUG"/>']
    lines += [f'    <file file_name="{name}"/>' for name in names]
    lines.append('  </project>')
    write_solution(root, lines)
    write_cmake(root, [('TargetLib', 'Library', '../targetlib', names)], REAL_CFLAGS, TARGETLIB_INCLUDES)


# The example's board files: the programs are linked for the MPS2 AN385.
EXAMPLE_BOARD = os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../examples/hello/board')


def generate_programs(root, programs):
    shutil.copytree(EXAMPLE_BOARD, f'{root}/board')
    lines, targets = [], []
    for p in range(programs):
        sources = {f'part{f}.c': f'int q{p}_part{f}(int x) {{ return x * {f} + {p}; }}\n' for f in range(3)}
        sources['main.c'] = ''.join(f'int q{p}_part{f}(int);\n' for f in range(3)) + \
            'int main(void) { return ' + ' + '.join(f'q{p}_part{f}({f})' for f in range(3)) + '; }\n'
        write_sources(f'{root}/q{p}', sources)
        lines.append(f'  <project Name="Q{p}">')
        lines.append(f'    <configuration Name="Common" project_directory="q{p}" project_type="Executable"'
                     ' linker_memory_map_file="$(SolutionDir)/board/MPS2_AN385_MemoryMap.xml"'
                     ' linker_section_placement_file="$(SolutionDir)/board/flash_placement.xml"/>')
        lines += [f'    <file file_name="{name}"/>' for name in sorted(sources)]
        lines.append('  </project>')
        targets.append((f'Q{p}', 'Executable', f'../q{p}', sorted(sources)))
    write_solution(root, lines)
    write_cmake(root, targets)


SOURCE_SUFFIXES = ('.c', '.cpp', '.s', '.S')


def ninja_file(root, script):
    """One edge per source (its compile, assemble and clean-up commands) and one per archive."""
    edges, pending, directory = [], [], root
    for line in script.splitlines():
        words = shlex.split(line)
        if not words or line.startswith('#') or words[0] == 'set':
            continue
        if words[0] == 'cd':
            directory = words[1]
            continue
        if os.path.basename(words[0]) in ('dirmake',):
            continue
        pending.append(line)
        program = os.path.basename(words[0])
        if program in ('as', 'ld') or program == 'ranlib' or (program == 'ar' and 'ranlib' not in script):
            out = words[words.index('-o') + 1] if program in ('as', 'ld') else words[-1 if program == 'ranlib' else 2]
            edges.append((os.path.join(directory, out), directory, pending))
            pending = []
        elif program == 'fileremove' and edges and not pending[:-1]:
            edges[-1][2].append(pending.pop())

    def esc(path):
        return path.replace('$', '$$').replace(' ', '$ ').replace(':', '$:')
    text = ['rule run', '  command = $cmd']
    objects = []
    for out, directory, commands in edges:
        command = 'cd ' + shlex.quote(directory) + ' && ' + ' && '.join(commands)
        final = out.endswith('.a') or out.endswith('.elf')
        # An object's source is its input, so that touching the source rebuilds it here too.
        sources = [os.path.join(directory, w) for w in shlex.split(commands[0]) if w.endswith(SOURCE_SUFFIXES)]
        inputs = ' '.join(esc(o) for o in (objects if final else sources[:1]))
        if final:
            objects = []
        else:
            objects.append(out)
        text.append(f'build {esc(out)}: run {inputs}')
        text.append('  cmd = ' + command.replace('$', '$$'))
    with open(f'{root}/build.ninja', 'w') as out:
        out.write('\n'.join(text) + '\n')


def measured(command, cwd):
    """Wall seconds, CPU seconds and peak resident memory (MiB) of one run. GNU time starts it and
    gives the peak (a child forked from this script would count the script's memory as its own);
    the CPU time, to the microsecond, is that of time and the run together, as wait4 reports it."""
    with tempfile.NamedTemporaryFile('r') as usage:
        start = time.monotonic()
        child = subprocess.Popen(['/usr/bin/time', '-f', '%M', '-o', usage.name] + command, cwd=cwd,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, resources = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        if status != 0:
            raise SystemExit(f'{" ".join(command)} failed in {cwd}')
        peak = usage.read().split()[-1]
    return wall, resources.ru_utime + resources.ru_stime, int(peak) / 1024


def in_turn(sides, round_number):
    """The sides in the order of the round: each round reverses the last one's, so that no side
    always runs first."""
    return sides if round_number % 2 == 0 else sides[::-1]


def print_round(label, round_number, times, ours='tembrel'):
    """One round's ratios of ours to every other side, with the machine's load."""
    ratios = ', '.join(f'{name} {times[ours] / times[name]:.2f}' for name in sorted(times) if name != ours)
    print(f'    {label} round {round_number + 1}: {ours} {times[ours]:.3f} s, ratio to {ratios}, '
          f'load {os.getloadavg()[0]:.1f}', flush=True)


def noops(sides, runs=15):
    """For each side (name, command, directory), in interleaved rounds: median wall and CPU times of its
    no-op runs, the largest peak memory of them and the wall times."""
    results = {name: [] for name, _, _ in sides}
    for round_number in range(runs):
        times = {}
        for name, command, cwd in in_turn(sides, round_number):
            results[name].append(measured(command, cwd))
            times[name] = results[name][-1][0]
        print_round('no-op', round_number, times)
    return {name: (statistics.median(r[0] for r in rs), statistics.median(r[1] for r in rs), max(r[2] for r in rs),
                   [r[0] for r in rs]) for name, rs in results.items()}


def spread(walls):
    return f'{min(walls):.3f}-{max(walls):.3f}'


def with_threads(command, threads):
    """The build command with its thread count (tembrel's -threadnum, ninja's -j) set to threads."""
    if '-threadnum' in command:
        at = command.index('-threadnum')
        return command[:at + 1] + [str(threads)] + command[at + 2:]
    return [f'-j{threads}' if word.startswith('-j') else word for word in command]


GENERATED_TOUCHES = [('source', 'p0/src/file0.c', True), ('header', 'p0/src/p0.h', False)]


def touched_builds(tembrel, root, peers, touches, rounds=5, threads=4):
    """Median times of builds with threads threads after touching each file of touches (what, path
    in the root, whether the minimal ninja file takes part) before each side's build."""
    touches = [(what, f'{root}/{path}', minimal_too) for what, path, minimal_too in touches]
    tembrel = with_threads(tembrel, threads)
    peers = [(name, with_threads(command, threads), cwd) for name, command, cwd in peers]
    for what, path, minimal_too in touches:
        sides = [('tembrel', tembrel, root)] + [p for p in peers if minimal_too or p[0] != 'ninja']
        times = {name: [] for name, _, _ in sides}
        for round_number in range(rounds):
            for name, command, cwd in in_turn(sides, round_number):
                os.utime(path)
                times[name].append(measured(command, cwd)[0])
            print_round(f'touch one {what} -j{threads}', round_number, {name: runs[-1] for name, runs in times.items()})
        ours = times['tembrel']
        line = f'  touch one {what}, -j{threads}: tembrel {statistics.median(ours):.3f} s'
        for name, _, _ in sides[1:]:
            ratios = [a / b for a, b in zip(ours, times[name])]
            line += f'; {name} {statistics.median(times[name]):.3f} s (ratio {statistics.median(ratios):.2f})'
        print(line)


def output_directories(root):
    """Each project's output directory, which ninja expects to find: the projects' directories and
    names as the solution gives them."""
    with open(f'{root}/bench.duz') as solution:
        text = solution.read()
    projects = re.findall(r'<project Name="([^"]+)">\s*<configuration Name="Common" project_directory="([^"]+)"', text)
    return [f'{root}/{directory}/{name} Debug' for name, directory in projects]


def compare(title, install, root, minimal_ninja, touches=()):
    tembrel = [f'{install}/bin/tembrel', 'bench.duz', '-config', 'Debug', '-threadnum', '8']
    peers = []
    if minimal_ninja:
        script = subprocess.run(tembrel + ['-export-build'], cwd=root, check=True, capture_output=True,
                                text=True).stdout
        ninja_file(root, script)
        subprocess.run(['ninja', '-t', 'compdb'], cwd=root, check=True, stdout=subprocess.DEVNULL)
        for directory in output_directories(root):
            os.makedirs(directory, exist_ok=True)
        peers.append(('ninja', ['ninja', '-j8'], root))
    subprocess.run(['cmake', '-S', 'cmake', '-B', 'cmake-build', '-G', 'Ninja'], cwd=root, check=True,
                   stdout=subprocess.DEVNULL)
    peers.append(('cmake+ninja', ['ninja', '-j8'], f'{root}/cmake-build'))
    rows = [(name, measured(command, cwd)[0]) for name, command, cwd in peers]
    subprocess.run(tembrel + ['-clean'], cwd=root, check=True, stdout=subprocess.DEVNULL)
    full = measured(tembrel, root)[0]
    first = measured(tembrel, root)[0]
    results = noops([('tembrel', tembrel, root)] + peers)
    ours = results['tembrel']
    help_wall = statistics.median(measured([f'{install}/bin/tembrel', '-help'], root)[0] for _ in range(7))
    load_wall = statistics.median(measured(tembrel + ['-showconfigs'], root)[0] for _ in range(7))
    print(title)
    print(f'  tembrel: full -j8 {full:.2f} s; no-op {ours[0]:.3f} s wall (spread {spread(ours[3])}), '
          f'{ours[1]:.3f} s CPU, peak {ours[2]:.1f} MiB; first no-op after the full build {first:.3f} s')
    for name, peer_full in rows:
        wall, cpu, peak, walls = results[name]
        print(f'  {name}: full -j8 {peer_full:.2f} s (ratio {full / peer_full:.3f}); no-op {wall:.3f} s wall '
              f'(spread {spread(walls)}), {cpu:.3f} s CPU, peak {peak:.1f} MiB; no-op ratio wall '
              f'{ours[0] / wall:.2f}, CPU {ours[1] / max(cpu, 1e-4):.2f}, memory {ours[2] / peak:.2f}')
    print(f'  tembrel start-up: -help {help_wall * 1000:.1f} ms, loading the solution (-showconfigs) '
          f'{load_wall * 1000:.1f} ms')
    if minimal_ninja and touches:
        touched_builds(tembrel, root, peers, touches)


def remove_outputs(root):
    """Empties each project's output directory, which ninja expects to find."""
    for output in output_directories(root):
        shutil.rmtree(output, ignore_errors=True)
        os.makedirs(output)


def full_builds(install, arguments):
    """Full builds at each thread count, tembrel (and --also) interleaved with ninja."""
    def option(name, default):
        if name not in arguments:
            return default
        at = arguments.index(name)
        value = arguments[at + 1]
        del arguments[at:at + 2]
        return value
    jobs = [int(j) for j in option('--jobs', '4').split(',')]
    rounds = int(option('--rounds', '3'))
    also = option('--also', None)
    projects = int(arguments[0]) if arguments else 20
    files = int(arguments[1]) if len(arguments) > 1 else 500
    contenders = [('tembrel', f'{install}/bin/tembrel')] + ([('also', os.path.abspath(also))] if also else [])
    with tempfile.TemporaryDirectory() as root:
        generate_libraries(root, projects, files)
        script = subprocess.run([contenders[0][1], 'bench.duz', '-config', 'Debug', '-export-build'], cwd=root,
                                check=True, capture_output=True, text=True).stdout
        ninja_file(root, script)
        remove_outputs(root)
        times = {(name, j): [] for name in ['ninja'] + [c[0] for c in contenders] for j in jobs}
        for round_number in range(rounds):
            for j in jobs:
                runs = [('ninja', ['ninja', f'-j{j}'])] + [
                    (name, [program, 'bench.duz', '-config', 'Debug', '-threadnum', str(j)])
                    for name, program in contenders]
                for name, command in in_turn(runs, round_number):
                    remove_outputs(root)
                    times[(name, j)].append(measured(command, root)[0])
                print_round(f'-j{j} full build', round_number, {name: times[(name, j)][-1] for name, _ in runs})
        # The machine's load drifts between rounds: each round's ratio is of runs next to each other.
        print(f'{projects} libraries x {files} files, full builds, medians of {rounds} interleaved rounds')
        for j in jobs:
            peer = times[('ninja', j)]
            line = f'  -j{j}: ninja {statistics.median(peer):.2f} s'
            for name, _ in contenders:
                ours = times[(name, j)]
                ratios = [a / b for a, b in zip(ours, peer)]
                line += (f'; {name} {statistics.median(ours):.2f} s (ratio {statistics.median(ratios):.3f}, '
                         f'per round {" ".join(f"{r:.2f}" for r in ratios)})')
            print(line)


def print_peer_versions():
    for command in (['ninja', '--version'], ['cmake', '--version']):
        print(f'peer: {command[0]} {peer_version(command)}')


def main():
    install = os.path.abspath(sys.argv[1])
    print_peer_versions()
    if '--jobs' in sys.argv:
        full_builds(install, sys.argv[2:])
        return
    projects = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    files = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    programs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    with tempfile.TemporaryDirectory() as root:
        generate_libraries(root, projects, files)
        compare(f'{projects} libraries x {files} files', install, root, True, GENERATED_TOUCHES)
    with tempfile.TemporaryDirectory() as root:
        generate_programs(root, programs)
        compare(f'{programs} small programs', install, root, True)
    with tempfile.TemporaryDirectory() as root:
        generate_real_tree(root)
        compare('the target library\'s sources, a real tree', install, root, True, REAL_TOUCHES)


if __name__ == '__main__':
    main()
