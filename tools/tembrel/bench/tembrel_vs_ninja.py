#!/usr/bin/env python3
"""tembrel against ninja on a generated solution of 20 library projects of 500 C files each, built
for the Cortex-M3 with the same commands in the same run: the ninja file is made from tembrel's own
exported script. Prints the full build times with 8 threads, the no-op times (start-up included)
and their ratios, and tembrel's first no-op after the full build.

Usage: tembrel_vs_ninja.py <installation directory> [projects] [files per project]"""
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def generate(root, projects, files):
    lines = ['<!DOCTYPE Halvane_Project_File>', '<solution Name="Bench" target="8" version="2">',
             '  <configuration Name="Common" arm_core_type="Cortex-M3"/>', '  <configuration Name="Debug"/>']
    for p in range(projects):
        os.makedirs(f'{root}/p{p}/src')
        lines.append(f'  <project Name="P{p}">')
        lines.append(f'    <configuration Name="Common" project_directory="p{p}" project_type="Library"/>')
        for f in range(files):
            with open(f'{root}/p{p}/src/file{f}.c', 'w') as source:
                source.write(f'int p{p}_f{f}(int x) {{ return x * {f} + {p}; }}\n')
            lines.append(f'    <file file_name="src/file{f}.c"/>')
        lines.append('  </project>')
    lines.append('</solution>')
    with open(f'{root}/bench.duz', 'w') as out:
        out.write('\n'.join(lines) + '\n')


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
        if program == 'as' or program == 'ranlib' or (program == 'ar' and 'ranlib' not in script):
            out = words[words.index('-o') + 1] if program == 'as' else words[-1 if program == 'ranlib' else 2]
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
        inputs = ' '.join(esc(o) for o in objects) if out.endswith('.a') else ''
        if out.endswith('.a'):
            objects = []
        else:
            objects.append(out)
        text.append(f'build {esc(out)}: run {inputs}')
        text.append('  cmd = ' + command.replace('$', '$$'))
    with open(f'{root}/build.ninja', 'w') as out:
        out.write('\n'.join(text) + '\n')


def timed(command, cwd):
    start = time.monotonic()
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def main():
    install = os.path.abspath(sys.argv[1])
    projects = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    files = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    tembrel = [f'{install}/bin/tembrel', 'bench.duz', '-config', 'Debug', '-threadnum', '8']
    with tempfile.TemporaryDirectory() as root:
        generate(root, projects, files)
        script = subprocess.run(tembrel + ['-export-build'], cwd=root, check=True, capture_output=True,
                                text=True).stdout
        ninja_file(root, script)
        subprocess.run(['ninja', '-t', 'compdb'], cwd=root, check=True, stdout=subprocess.DEVNULL)
        for p in range(projects):
            os.makedirs(f'{root}/p{p}/P{p} Debug', exist_ok=True)
        ninja_full = timed(['ninja', '-j8'], root)
        ninja_noop = statistics.median(timed(['ninja', '-j8'], root) for _ in range(5))
        subprocess.run(tembrel + ['-clean'], cwd=root, check=True, stdout=subprocess.DEVNULL)
        tembrel_full = timed(tembrel, root)
        tembrel_noops = [timed(tembrel, root) for _ in range(5)]
        tembrel_noop = statistics.median(tembrel_noops)
    print(f'{projects} x {files} files')
    print(f'full build -j8: tembrel {tembrel_full:.2f} s, ninja {ninja_full:.2f} s, ratio {tembrel_full / ninja_full:.3f}')
    print(f'no-op build:    tembrel {tembrel_noop:.3f} s, ninja {ninja_noop:.3f} s, ratio {tembrel_noop / ninja_noop:.2f}')
    print(f'first no-op after the full build: tembrel {tembrel_noops[0]:.3f} s')


if __name__ == '__main__':
    main()
