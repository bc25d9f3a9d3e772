#!/usr/bin/env python3
"""Runs one plan of breakpoints, backtraces, arguments, locals, steps into and over and step out
through dorrin's debug runs and through gdb-multiarch on qemu's GDB stub, for small programs built
with ccfront at -O0, -O2 and -Os (among them recursion under inlined calls), and prints how many of
the compared points agree, on qemu and on the simulator, with the points that differ. It does so
twice: with gdb showing the frames past main, as our call stack does, and with gdb's defaults,
where gdb refuses a step out of main; those refusals are counted apart, not as agreement.
Usage: dorrin_debug_vs_gdb.py [installation] [--show]"""

import os
import re
import socket
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for a in sys.argv[1:] if not a.startswith('--')]
INSTALL = os.path.abspath(ARGS[0] if ARGS else os.path.join(HERE, '../../../out/quenmark'))
BOARD = os.path.join(HERE, '../../../examples/hello/board/')
SHOW = '--show' in sys.argv

SOLUTION = '''<!DOCTYPE Halvane_Project_File>
<solution Name="run" target="8" version="2">
  <configuration Name="Debug"/>
  <project Name="Run">
    <configuration Name="Common" project_type="Externally Built Executable" arm_core_type="Cortex-M3"
      external_build_file_name="$(ProjectDir)/../program.elf" debug_startup_completion_point="main"/>
  </project>
</solution>
'''

# The programs with recursion and inlining, and the ones the debugger tests compare at single
# stops, are those tests' own, read from their data.
SHARED_PROGRAMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../loader/tests/data/optimised')


def shared_program(name):
    with open(os.path.join(SHARED_PROGRAMS, name)) as f:
        return f.read()


# Programs and the functions the plan stops in.
PROGRAMS = {
    'calls.c': (shared_program('calls.c'), ['walk', 'distance']),
    'inl.c': (shared_program('inl.c'), ['use']),
    'entry.c': (shared_program('entry.c'), ['leaf', 'middle']),
    'crc.c': (shared_program('crc.c'), ['crc32']),
    'counter.cpp': (shared_program('counter.cpp'), ['run', 'twice']),
    'greet.c': ('''#include <stdio.h>
volatile int sink;
int __attribute__((noinline)) greet(const char *who)
{
    puts(who);
    sink = 2;
    return sink;
}
int main(void)
{
    return greet("hello") - 2;
}
''', ['greet']),
    'tree.c': (shared_program('tree.c'), ['add_recursive', 'benchmark_body']),
    'regex.c': (shared_program('regex.c'), ['setup_branch_points', 'bar']),
    'sort.c': (shared_program('sort.c'), ['sort_items', 'parse']),
}
OPTIMISATIONS = ['-O0', '-O2', '-Os']
# gdb's settings: ours shows the frames past main; gdb's defaults end its backtrace at main.
SETTINGS = {'past main': ['set backtrace past-main on', 'set backtrace past-entry on'], 'gdb defaults': []}
STEPS, NEXTS = 4, 3


def free_port():
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return port


def qemu(port, elf=None):
    command = ['qemu-system-arm', '-M', 'mps2-an385', '-nographic', '-monitor', 'none', '-serial', 'none', '-S',
               '-gdb', 'tcp:127.0.0.1:%d' % port]
    return subprocess.Popen(command + (['-kernel', elf] if elf else []), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def build(folder, name, source, optimisation):
    with open(os.path.join(folder, name), 'w') as f:
        f.write(source)
    run = subprocess.run([os.path.join(INSTALL, 'bin/ccfront'), '-mcpu=cortex-m3', '-mthumb', '-g', '-memorymap',
                          BOARD + 'MPS2_AN385_MemoryMap.xml', '-placement', BOARD + 'flash_placement.xml',
                          '-Wl,--defsym=__STACKSIZE__=4096', name, '-o', 'program.elf', optimisation,
                          '-debugio=bkpt', '-Wl,--defsym=__HEAPSIZE__=1024'], cwd=folder, capture_output=True,
                         text=True)
    if run.returncode:
        raise SystemExit(run.stdout + run.stderr)


REFUSED = '"finish" not meaningful in the outermost frame.'
GDB_SECONDS = 30
RUNAWAYS = []


def gdb(folder, commands, settings):
    port = free_port()
    board = qemu(port, os.path.join(folder, 'program.elf'))
    arguments = ['gdb-multiarch', '-batch', '-nx']
    for command in settings + ['target remote 127.0.0.1:%d' % port] + commands:
        arguments += ['-ex', command]
    try:
        run = subprocess.run(arguments + ['-ex', 'kill', os.path.join(folder, 'program.elf')], cwd=folder,
                             capture_output=True, text=True, timeout=GDB_SECONDS)
        # gdb's refusals go to its error stream; only that of a step out of main is a point's answer.
        out = run.stdout + ('\n' + REFUSED if REFUSED in run.stderr else '')
    except subprocess.TimeoutExpired as e:
        # gdb's next in code without lines (the start-up code past main) single-steps until that
        # function returns, which exit never does: the points before count, those after have no answer.
        out = e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or '')
        RUNAWAYS.append(' '.join(commands[:1]))
    board.kill()
    board.wait()
    return out


def dorrin(folder, script, target):
    os.makedirs(os.path.join(folder, 'solution'), exist_ok=True)
    with open(os.path.join(folder, 'solution/peer.duz'), 'w') as f:
        f.write(SOLUTION)
    with open(os.path.join(folder, 'commands.js'), 'w') as f:
        f.write('Debug.wait(10000);\nDebug.setprintradix(10);\n' + script + 'Debug.quit();\n')
    port = free_port()
    board = qemu(port) if target == 'gdbserver' else None
    options = (['-setprop', 'Host=127.0.0.1', '-setprop', 'Port=%d' % port, '-setprop', 'Auto Start GDB Server=No']
               if board else ['-setprojectprop',
                              'arm_simulator_memory_simulation_parameter=RWX 0x0 0x400000;RWX 0x20000000 0x400000'])
    try:
        out = subprocess.run([os.path.join(INSTALL, 'bin/dorrin'), '-quiet', '-target', target, '-solution',
                              os.path.join(folder, 'solution/peer.duz'), '-project', 'Run', '-config', 'Debug'] +
                             options + ['-debug', '-script', os.path.join(folder, 'commands.js')], cwd=folder,
                             capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL).stdout
    except subprocess.TimeoutExpired as e:
        out = (e.stdout or b'').decode() if isinstance(e.stdout, bytes) else (e.stdout or '')
    if board:
        board.kill()
        board.wait()
    return out


def section(output, marker):
    """The lines after the marker line, up to the next marker."""
    parts = output.split('@%s\n' % marker, 1)
    return parts[1].split('\n@', 1)[0].split('\n') if len(parts) == 2 else []


# The arguments may hold texts with parentheses of their own: the frame's line ends after them.
GDB_FRAME = re.compile(r'^#\d+ +(?:0x[0-9a-f]+ in )?([\w:~<>]+) \(.*\)(?: at \S+:(\d+))?$')
OUR_FRAME = re.compile(r'^\d+\) ([\w:~<>]+)(?:\(.*\))?(?:\t\S+:(\d+))?$')


def frames(lines, pattern):
    result = []
    for line in lines:
        m = pattern.match(line)
        if m:
            result.append('%s %s' % (m.group(1), m.group(2) or '-'))
    return result


def value(text):
    text = text.strip()
    text = re.sub(r'^\$\d+ = ', '', text)
    text = re.sub(r'^\([^)]*\) ', '', text)
    # A text pointer is its text, another pointer its address, without the symbol there.
    text = re.sub(r'^0x[0-9a-f]+ (?:<[^>]*> )?(".*")$', r'\1', text)
    text = re.sub(r' <[^>]*>$', '', text)
    text = re.sub(r"^(-?\d+) '.*'$", r'\1', text)
    text = text.replace('{', '[').replace('}', ']')
    if re.match(r'^0x[0-9a-f]+$', text):
        return str(int(text, 16))
    return text


def values(lines):
    # gdb's echoed locations and our stop displays are no values.
    return [value(line) for line in lines
            if line.strip() and not re.match(r'^(\d+:?\t|\w+ at \S+:\d+$|Breakpoint |0x[0-9a-f]+ in |Run till)', line)]


def plan(function, address):
    """gdb's commands and our script for one stop, by marker: both stop where gdb's breakpoint on
    the function goes, after its prologue."""
    gdb_commands = ['break ' + function, 'continue', 'echo @bt\\n', 'bt', 'echo @end\\n', 'info args',
                    'info locals']
    script = ('Debug.breakexpr("%s");\nDebug.go();\nDebug.echo("@bt");\nDebug.where();\nDebug.echo("@end");\n'
              % address)
    return gdb_commands, script


def steps(kind, count):
    gdb_commands, script = [], ''
    for i in range(count):
        gdb_commands += [kind[0], 'echo @%s%d\\n' % (kind[0], i), 'bt 1', 'echo @end\\n']
        script += 'Debug.%s();\nDebug.echo("@%s%d");\nDebug.where();\nDebug.echo("@end");\n' % (kind[1], kind[0], i)
    return gdb_commands, script


def compare(name, optimisation, function, folder, targets, settings, tally, differences, refusals):
    first = gdb(folder, plan(function, '')[0], settings)
    address = re.search(r'Breakpoint 1 at (0x[0-9a-f]+)', first)
    gdb_commands, script = plan(function, address.group(1) if address else function)
    names = [line.split(' = ')[0] for line in section(first, 'end') if ' = ' in line and not line.startswith(' ')]
    gdb_commands = gdb_commands[:5] + ['echo @values\\n'] + ['print ' + n for n in names] + ['echo @end\\n']
    script += 'Debug.echo("@values");\n' + ''.join('Debug.print("%s");\n' % n for n in names) + 'Debug.echo("@end");\n'
    for kind, count in ((('step', 'stepinto'), STEPS), (('next', 'stepover'), NEXTS), (('finish', 'stepout'), 1)):
        more_gdb, more_script = steps(kind, count)
        gdb_commands += more_gdb
        script += more_script
    peer = gdb(folder, gdb_commands, settings)
    expected = [('bt', frames(section(peer, 'bt'), GDB_FRAME)), ('values', values(section(peer, 'values')))]
    for kind, count in (('step', STEPS), ('next', NEXTS)):
        for i in range(count):
            expected.append(('%s%d' % (kind, i), frames(section(peer, '%s%d' % (kind, i)), GDB_FRAME)[:1]))
    # A step out of main: ours goes to the start-up code, which gdb refuses with its defaults.
    if REFUSED in peer:
        refusals.append('%s %s %s: gdb refuses the step out of the outermost frame; ours stops in its caller'
                        % (name, optimisation, function))
    else:
        expected.append(('finish0', frames(section(peer, 'finish0'), GDB_FRAME)[:1]))
    for target in targets:
        ours = dorrin(folder, script, target)
        for marker, wanted in expected:
            got = (values(section(ours, marker)) if marker == 'values'
                   else frames(section(ours, marker), OUR_FRAME)[:len(wanted)] if marker == 'bt'
                   else frames(section(ours, marker), OUR_FRAME)[:1])
            for k, point in enumerate(wanted):
                agreed = k < len(got) and got[k] == point
                tally.setdefault(target, [0, 0])
                tally[target][0] += agreed
                tally[target][1] += 1
                if not agreed:
                    differences.append('%s %s %s %s %s: gdb %r, ours %r' % (target, name, optimisation, function,
                                                                          marker, point, got[k] if k < len(got)
                                                                          else None))


def main():
    targets = ['gdbserver', 'sim']
    results = {}
    with tempfile.TemporaryDirectory() as work:
        for name, (source, functions) in PROGRAMS.items():
            for optimisation in OPTIMISATIONS:
                folder = os.path.join(work, '%s%s' % (name, optimisation))
                os.makedirs(folder)
                build(folder, name, source, optimisation)
                for label, settings in SETTINGS.items():
                    tally, differences, refusals = results.setdefault(label, ({}, [], []))
                    for function in functions:
                        compare(name, optimisation, function, folder, targets, settings, tally, differences,
                                refusals)
    for label, (tally, differences, refusals) in results.items():
        print('gdb with %s:' % label)
        for target in targets:
            agreed, total = tally.get(target, [0, 0])
            print('  %-10s %d of %d points agree with gdb (%.1f %%)' % (target, agreed, total,
                                                                       100.0 * agreed / max(total, 1)))
        if refusals:
            print('  %d steps out of main that gdb refuses, not counted' % len(refusals))
    if RUNAWAYS:
        print('%d gdb runs stopped after %d s, single-stepping code without lines; their later points are not '
              'counted' % (len(RUNAWAYS), GDB_SECONDS))
    if SHOW:
        for label, (tally, differences, refusals) in results.items():
            print('gdb with %s:' % label)
            print('\n'.join('  ' + line for line in refusals + differences))


if __name__ == '__main__':
    main()
