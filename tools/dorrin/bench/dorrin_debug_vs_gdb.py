#!/usr/bin/env python3
"""Runs one plan of breakpoints, backtraces, arguments, locals, their types (whatis and ptype),
the program's tables and comparisons, steps into and over and step out through dorrin's debug runs
and through gdb-multiarch on qemu's GDB stub, for small programs built with ccfront at -O0, -O2 and
-Os (among them recursion under inlined calls, helpers inlined twice, constant tables and a C++
method), and prints how many of the compared points agree, per program and optimisation, on qemu
and on the simulator, with the points that differ. It does so twice: with gdb showing the frames
past main, as our call stack does, and with gdb's defaults, where gdb refuses a step out of main.
Points gdb gives no answer for (its refusals and errors, its runs stopped by the timeout) are
counted apart, never as agreement, and listed with the reason.
Usage: dorrin_debug_vs_gdb.py [installation] [--show] [--only=name.c]"""

import os
import re
import socket
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for a in sys.argv[1:] if not a.startswith('--')]
ONLY = [a.split('=', 1)[1] for a in sys.argv[1:] if a.startswith('--only=')]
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


# Programs, the functions the plan stops in, and the tables whose types (whatis, ptype) and the
# comparisons whose values and types it compares at each stop.
PROGRAMS = {
    'calls.c': (shared_program('calls.c'), ['walk', 'distance']),
    'inl.c': (shared_program('inl.c'), ['use']),
    'entry.c': (shared_program('entry.c'), ['leaf', 'middle']),
    'crc.c': (shared_program('crc.c'), ['crc32'], ['data'], ['sink > 0']),
    'counter.cpp': (shared_program('counter.cpp'), ['run', 'twice'], ['counter'], ['counter.count == 0']),
    'match.c': (shared_program('match.c'), ['bar', 'match_op'], ['classes'], ['sink == 0']),
    'cipher.c': (shared_program('cipher.c'), ['encrypt', 'mix'], ['sbox', 'context'], ['context.rounds > 2']),
    'tables.c': (shared_program('tables.c'), ['checksum', 'walk', 'update'],
                 ['crc_tab', 'buffer', 'records', 'head', '&crc_tab'], ['head == 0', 'records[1].key < 2']),
    'account.cpp': (shared_program('account.cpp'), ['Account::apply', 'Account::positive'],
                    ['entries', 'account'], ['account.balance > 0']),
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
    'tree.c': (shared_program('tree.c'), ['add_recursive', 'benchmark_body'], ['nodes'], ['used < 3']),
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


# gdb's echoed locations and our stop displays are neither values nor types.
DISPLAY = re.compile(r'^(\d+:?\t|[\w:~<>]+ at \S+:\d+$|Breakpoint |0x[0-9a-f]+ in |Run till)')


def values(lines):
    return [value(line) for line in lines if line.strip() and not DISPLAY.match(line)]


def type_text(lines):
    """A whatis or ptype answer: its lines, a written-out structure's included."""
    return '\n'.join(line for line in lines if line.strip() and not DISPLAY.match(line)).replace('type = ', '', 1)


def plan(address):
    """Our script for one stop: it stops where gdb's breakpoint on the function goes, after its prologue."""
    return 'Debug.breakexpr("%s");\nDebug.go();\nDebug.echo("@bt");\nDebug.where();\nDebug.echo("@end");\n' % address


def steps(kind, count):
    gdb_commands, script = [], ''
    for i in range(count):
        gdb_commands += [kind[0], 'echo @%s%d\\n' % (kind[0], i), 'bt 1', 'echo @end\\n']
        script += 'Debug.%s();\nDebug.echo("@%s%d");\nDebug.where();\nDebug.echo("@end");\n' % (kind[1], kind[0], i)
    return gdb_commands, script


QUERIES = {'v': ('print ', 'Debug.print("%s");'), 'w': ('whatis ', 'Debug.printtype("%s");'),
           'p': ('ptype ', 'Debug.printtype("%s", true);')}


def queries(names):
    """For each name and kinds of query (value, whatis, ptype) gdb's commands and our script, by marker."""
    gdb_commands, script, markers = [], '', []
    for k, (n, kinds) in enumerate(names):
        for kind in kinds:
            command, ours = QUERIES[kind]
            marker = '%s%d' % (kind, k)
            gdb_commands += ['echo @%s\\n' % marker, command + n]
            script += 'Debug.echo("@%s");\n' % marker + ours % n.replace('"', '\\"') + '\n'
            markers.append((marker, '%s %s' % (command.strip(), n)))
    return gdb_commands + ['echo @end\\n'], script + 'Debug.echo("@end");\n', markers


def answer(output, marker, frame_pattern):
    """The point's answers in an output, a list: the frames of a backtrace, the first of a step's,
    a value or a type text."""
    lines = section(output, marker)
    if marker == 'bt':
        return frames(lines, frame_pattern)
    if marker[0] in 'snf':
        return frames(lines, frame_pattern)[:1]
    if marker[0] == 'v':
        return values(lines)[:1]
    text = type_text(lines)
    return [text] if text else []


def compare(name, optimisation, function, tables, comparisons, folder, targets, settings, tally, differences,
            left_out):
    first = gdb(folder, ['break ' + function, 'continue', 'echo @end\\n', 'info args', 'info locals'], settings)
    # A function inlined at several places has a breakpoint location at each: ours is set by name too.
    address = re.search(r'Breakpoint 1 at (0x[0-9a-f]+)(?![0-9a-f]|: \S+\. \(\d+ locations\))', first)
    names = [line.split(' = ')[0] for line in section(first, 'end') if ' = ' in line and not line.startswith(' ')]
    stop_gdb = ['break ' + function, 'continue', 'echo @bt\\n', 'bt', 'echo @end\\n']
    more_gdb, more_script, markers = queries([(n, 'vwp') for n in dict.fromkeys(names)] +
                                             [(n, 'wp') for n in tables] + [(n, 'vw') for n in comparisons])
    gdb_commands = stop_gdb + more_gdb
    script = plan(address.group(1) if address else function) + more_script
    markers = [('bt', 'bt')] + markers
    for kind, count in ((('step', 'stepinto'), STEPS), (('next', 'stepover'), NEXTS), (('finish', 'stepout'), 1)):
        more_gdb, more_script = steps(kind, count)
        gdb_commands += more_gdb
        script += more_script
        markers += [('%s%d' % (kind[0], i), kind[0]) for i in range(count)]
    runaways = len(RUNAWAYS)
    peer = gdb(folder, gdb_commands, settings)
    stopped = len(RUNAWAYS) > runaways
    where = '%s %s %s' % (name, optimisation, function)
    expected = []
    for marker, what in markers:
        wanted = answer(peer, marker, GDB_FRAME)
        if marker == 'finish0' and REFUSED in peer:
            # A step out of main: ours goes to the start-up code, which gdb refuses with its defaults.
            left_out.append('%s %s: gdb refuses the step out of the outermost frame' % (where, what))
        elif not wanted:
            left_out.append('%s %s: %s' % (where, what, 'the gdb run was stopped after %d s, single-stepping code '
                                           'without lines' % GDB_SECONDS if stopped else 'gdb gives no answer'))
        else:
            expected.append((marker, what, wanted))
    for target in targets:
        ours = dorrin(folder, script, target)
        counts = tally.setdefault((target, name, optimisation), [0, 0])
        for marker, what, wanted in expected:
            got = answer(ours, marker, OUR_FRAME)[:len(wanted)]
            for k, point in enumerate(wanted):
                agreed = k < len(got) and got[k] == point
                counts[0] += agreed
                counts[1] += 1
                if not agreed:
                    differences.append('%s %s %s: gdb %r, ours %r' % (target, where, what, point,
                                                                   got[k] if k < len(got) else None))


def main():
    targets = ['gdbserver', 'sim']
    results = {}
    with tempfile.TemporaryDirectory() as work:
        for name, entry in PROGRAMS.items():
            if ONLY and name not in ONLY:
                continue
            source, functions, tables, comparisons = (entry + ([], []))[:4]
            for optimisation in OPTIMISATIONS:
                folder = os.path.join(work, '%s%s' % (name, optimisation))
                os.makedirs(folder)
                build(folder, name, source, optimisation)
                for label, settings in SETTINGS.items():
                    tally, differences, left_out = results.setdefault(label, ({}, [], []))
                    for function in functions:
                        compare(name, optimisation, function, tables, comparisons, folder, targets, settings,
                                tally, differences, left_out)
    for label, (tally, differences, left_out) in results.items():
        print('gdb with %s:' % label)
        for target in targets:
            rows = {key: counts for key, counts in tally.items() if key[0] == target}
            agreed, total = sum(c[0] for c in rows.values()), sum(c[1] for c in rows.values())
            print('  %-10s %d of %d points agree with gdb (%.1f %%)' % (target, agreed, total,
                                                                       100.0 * agreed / max(total, 1)))
            for (_, name, optimisation), (a, t) in sorted(rows.items()):
                print('    %-12s %-4s %4d of %4d (%.1f %%)' % (name, optimisation, a, t, 100.0 * a / max(t, 1)))
        print('  %d points left out, not counted:' % len(left_out))
        print('\n'.join('    ' + line for line in left_out))
        if SHOW:
            print('\n'.join('  ' + line for line in differences))


if __name__ == '__main__':
    main()
