#!/usr/bin/env python3
"""Runs one plan of breakpoints, backtraces, arguments, locals, their types (whatis and ptype),
the program's tables and comparisons, steps into and over and step out, each with the call stack
where it stops, through dorrin's debug runs and through gdb-multiarch on qemu's GDB stub, for small
programs built with ccfront at -O0, -O2 and -Os (among them recursion under inlined calls, helpers
inlined twice, constant tables, a cipher's key schedule, chains of tail calls and a C++ method). At stops deep in a
recursion it goes up through every frame with its arguments and locals and down again with its
expressions; it steps out of a helper from every place it is inlined at, and into the functions a
program's own start-up code calls. It prints how many of the compared points agree, per
optimisation, per plan and per program, on qemu and on the simulator, with the points that differ.
It does so twice: with gdb showing the frames past main, as our call stack does, and with gdb's
defaults, where gdb refuses a step out of main; gdb's character set is ASCII in both, as our strings
escape every byte that is not printable by itself. Points gdb gives no answer for (its refusals and
errors, its runs stopped by the timeout) are counted apart, never as agreement, and listed with
the reason.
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
    'greet.c': (shared_program('greet.c'), ['greet']),
    'tails.c': (shared_program('tails.c'), ['leaf', 'either']),
    'tree.c': (shared_program('tree.c'), ['add_recursive', 'benchmark_body'], ['nodes'], ['used < 3']),
    'regex.c': (shared_program('regex.c'), ['setup_branch_points', 'bar']),
    'sort.c': (shared_program('sort.c'), ['sort_items', 'parse']),
    'matcher.c': (shared_program('matcher.c'), ['bar', 'match_op', 'foo']),
    'keys.c': ('''/* A cipher's key schedule: locals a scope keeps in registers for a while and nowhere after. */
volatile int sink;
struct key_context { unsigned round_keys[60]; int rounds; };
static const unsigned char sbox[16] = {0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe,
                                       0xd7, 0xab, 0x76};
static const unsigned rcon[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};
static int __attribute__((noinline)) set_encrypt_key(struct key_context *ctx, const unsigned char *key, int keysize)
{
    unsigned w0, w1, w2, w3, t0, t1, t2, t3;
    unsigned *rk = ctx->round_keys;
    int i;
    switch (keysize) {
    case 128:
        ctx->rounds = 10;
        break;
    case 192:
        ctx->rounds = 12;
        break;
    default:
        return -1;
    }
    w0 = key[0] | key[1] << 8 | key[2] << 16 | (unsigned)key[3] << 24;
    w1 = key[4] | key[5] << 8 | key[6] << 16 | (unsigned)key[7] << 24;
    w2 = key[8] | key[9] << 8 | key[10] << 16 | (unsigned)key[11] << 24;
    w3 = key[12] | key[13] << 8 | key[14] << 16 | (unsigned)key[15] << 24;
    for (i = 0; i < ctx->rounds; i++) {
        rk[0] = w0;
        rk[1] = w1;
        rk[2] = w2;
        rk[3] = w3;
        t0 = sbox[(w3 >> 8) & 0xf];
        t1 = sbox[(w3 >> 16) & 0xf];
        t2 = sbox[(w3 >> 24) & 0xf];
        t3 = sbox[w3 & 0xf];
        w0 ^= rcon[i] ^ t0 ^ t1 << 8 ^ t2 << 16 ^ t3 << 24;
        w1 ^= w0;
        w2 ^= w1;
        w3 ^= w2;
        rk += 4;
    }
    return 0;
}
int main(void)
{
    static struct key_context context;
    static const unsigned char key[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09,
                                          0xcf, 0x4f, 0x3c};
    sink = set_encrypt_key(&context, key, 128) + (int)context.round_keys[43];
    sink += set_encrypt_key(&context, key, 128);
    return 0;
}
''', ['set_encrypt_key'], [], ['ctx->rounds > 10']),
    'board.c': (shared_program('board.c'), ['board_init', 'board_brace']),
}
# Stops deep in a recursion, the function and the stop's number, where the plan walks up through
# every frame and down again; the expressions it asks in a frame of each function.
RECURSIONS = {
    'matcher.c': [('match_op', 4)],
    'match.c': [('match_op', 4)],
    'regex.c': [('bar', 3)],
    'tree.c': [('add_recursive', 9)],
    'calls.c': [('distance', 2)],
}
EXPRESSIONS = {
    'bar': ['re[i]', 's_len - j', 'info->brackets[bi + 1].len', '*s', 're_len > i'],
    'match_op': ['*re', 're[1]', '*s'],
    'foo': ['info->num_brackets', 're_len + s_len', '*re'],
    'regex_match': ['length - 1', '*regexp'],
    'slre_match': ['length - 1', '*regexp'],
    'add_recursive': ['(*tree)->key', 'elem->key', 'depth + 1', 'tree != 0'],
    'benchmark_body': ['cnt + 1', 'the_tree != 0', 'lsf * gsf'],
    'distance': ['a->x', 'b->y', 'dx * dy'],
    'walk': ['n - 1', 'total + 1', 'points[i].y'],
}
# Helpers inlined more than once, stepped out of from every place a breakpoint on them stops at.
INLINED_TWICE = {'matcher.c': ['match_op'], 'match.c': ['match_op']}
# Programs with start-up code of their own, stepped into the functions it calls.
OWN_STARTUP = {'board.c'}
OPTIMISATIONS = ['-O0', '-O2', '-Os']
# gdb's settings: ours shows the frames past main; gdb's defaults end its backtrace at main.
SETTINGS = {'past main': ['set backtrace past-main on', 'set backtrace past-entry on'], 'gdb defaults': []}
# Our strings show each byte the C library's isprint takes as it is and every other as an escape;
# gdb under a UTF-8 locale would show a byte sequence that forms a character as that character.
CHARSET = ['set charset ASCII']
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


GDB_SECONDS = 30
RUNAWAYS = []
# gdb's refusals: its error stream, read in order with its answers, where a point's answer would be.
REFUSAL = re.compile(r'^(No symbol |No frame|value has been optimized out|Cannot |Attempt to |There is no member|'
                     r'A syntax error|Initial frame selected|Bottom \(innermost\) frame selected|'
                     r'"finish" not meaningful|Invalid |Couldn\'t )')


def gdb(folder, commands, settings):
    port = free_port()
    board = qemu(port, os.path.join(folder, 'program.elf'))
    arguments = ['gdb-multiarch', '-batch', '-nx']
    for command in CHARSET + settings + ['target remote 127.0.0.1:%d' % port] + commands:
        arguments += ['-ex', command]
    try:
        out = subprocess.run(arguments + ['-ex', 'kill', os.path.join(folder, 'program.elf')], cwd=folder,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=GDB_SECONDS).stdout
    except subprocess.TimeoutExpired as e:
        # gdb's next in code without lines (the start-up code past main) single-steps until that
        # function returns, which exit never does: the points before count, those after have no answer.
        out = e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or '')
        RUNAWAYS.append(' '.join(commands[:1]))
    board.kill()
    board.wait()
    return out


def dorrin(folder, script, target, extra=()):
    """Our debug run of the script: its output and its error stream."""
    os.makedirs(os.path.join(folder, 'solution'), exist_ok=True)
    with open(os.path.join(folder, 'solution/peer.duz'), 'w') as f:
        f.write(SOLUTION)
    with open(os.path.join(folder, 'commands.js'), 'w') as f:
        f.write('Debug.wait(10000);\nDebug.setprintradix(10);\n' + script + 'Debug.quit();\n')
    port = free_port()
    board = qemu(port) if target == 'GDB Server' else None
    options = (['-setprop', 'Host=127.0.0.1', '-setprop', 'Port=%d' % port, '-setprop', 'Auto Start GDB Server=No']
               if board else ['-setprojectprop',
                              'arm_simulator_memory_simulation_parameter=RWX 0x0 0x400000;RWX 0x20000000 0x400000'])
    try:
        run = subprocess.run([os.path.join(INSTALL, 'bin/dorrin'), '-quiet', '-target', target, '-solution',
                              os.path.join(folder, 'solution/peer.duz'), '-project', 'Run', '-config', 'Debug'] +
                             options + list(extra) + ['-debug', '-script', os.path.join(folder, 'commands.js')],
                             cwd=folder, capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)
        out, errors = run.stdout, run.stderr
    except subprocess.TimeoutExpired as e:
        out, errors = (e.stdout or b'').decode() if isinstance(e.stdout, bytes) else (e.stdout or ''), ''
    if board:
        board.kill()
        board.wait()
    return out, errors


# A failing command ends our script: the line it stands on, counted in the script as written
# after its two opening lines.
SCRIPT_ERROR = re.compile(r'error: \S*commands\.js:(\d+): (.*)')
SCRIPT_RERUNS = 40


def dorrin_throughout(folder, script, target, extra):
    """Our run of the script to its end: a command that fails is replaced by the echo of its
    failure, which is its answer, and the script runs again."""
    for _ in range(SCRIPT_RERUNS):
        out, errors = dorrin(folder, script, target, extra)
        failed = SCRIPT_ERROR.search(errors)
        lines = script.split('\n')
        if not failed or not 3 <= int(failed.group(1)) < len(lines) + 3:
            return out
        text = failed.group(2).replace('\\', '\\\\').replace('"', '\\"')
        lines[int(failed.group(1)) - 3] = 'Debug.echo("error: %s");' % text
        script = '\n'.join(lines)
    return out


def section(output, marker):
    """The lines after the marker line, up to the next marker."""
    parts = output.split('@%s\n' % marker, 1)
    return parts[1].split('\n@', 1)[0].split('\n') if len(parts) == 2 else []


# The arguments may hold texts with parentheses of their own: the frame's line ends after them.
GDB_FRAME = re.compile(r'^#\d+ +(?:0x[0-9a-f]+ in )?([\w:~<>]+) \(.*\)(?: at \S+:(\d+))?$')
# Our frames carry their result type before the name ("int main"); gdb's do not.
OUR_FRAME = re.compile(r'^\d+\) (?:[^()\t]*?[ *&])?([\w:~<>]+)(?:\(.*\))?(?:\t\S+:(\d+))?$')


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
    # A reference is the address it refers to, as a pointer is; gdb puts its type before it and
    # what it refers to after it.
    text = re.sub(r'^\(.*&\) @(0x[0-9a-f]+): .*$', r'\1', text)
    text = re.sub(r'^\([^)]*\) ', '', text)
    # An enumerator is its name; ours follows it with its number.
    text = re.sub(r'(?<![\w)])([A-Za-z_]\w*) \(\d+\)(?=[]},]|$)', r'\1', text)
    # A text pointer is its text, another pointer its address, without the symbol there.
    text = re.sub(r'^0x[0-9a-f]+ (?:<[^>]*> )?(".*")$', r'\1', text)
    text = re.sub(r' <[^>]*>$', '', text)
    text = re.sub(r"^(-?\d+) '.*'$", r'\1', text)
    text = text.replace('{', '[').replace('}', ']')
    if re.match(r'^0x[0-9a-f]+$', text):
        return str(int(text, 16))
    # Inside a structure or an array, as at the top: a pointer without a text is its number.
    return re.sub(r'(?<=[=[ ])0x([0-9a-f]+)(?: <[^>]*>)?(?=[],])', lambda m: str(int(m.group(1), 16)), text)


# gdb's echoed locations and warnings and our stop displays are neither values nor types.
DISPLAY = re.compile(r'^(\d+:?\t|[\w:~<>]+ at \S+:\d+$|Breakpoint |0x[0-9a-f]+ in |Run till|warning: )')


def values(lines):
    return [value(line) for line in lines if line.strip() and not DISPLAY.match(line)]


def type_text(lines):
    """A whatis or ptype answer: its lines, a written-out structure's included."""
    return '\n'.join(line for line in lines if line.strip() and not DISPLAY.match(line)).replace('type = ', '', 1)


def stop_script(address, hits=1):
    """Our script for one stop: it stops where gdb's breakpoint on the function goes, after its
    prologue, at its hits-th stop there."""
    return ('var b = Debug.breakexpr("%s");\n' % address + 'Debug.go();\n' * hits +
            'Debug.echo("@bt");\nDebug.where();\nDebug.echo("@end");\n')


def steps(kind, count):
    """Steps of one kind, each followed by the whole call stack; gdb's refusal of a step stands
    after the step's marker."""
    gdb_commands, script = [], ''
    for i in range(count):
        gdb_commands += ['echo @%s%d\\n' % (kind[0], i), kind[0], 'bt', 'echo @end\\n']
        script += 'Debug.echo("@%s%d");\nDebug.%s();\nDebug.where();\nDebug.echo("@end");\n' % (kind[0], i, kind[1])
    return gdb_commands, script


QUERIES = {'v': ('print ', 'Debug.print("%s");'), 'w': ('whatis ', 'Debug.printtype("%s");'),
           'p': ('ptype ', 'Debug.printtype("%s", true);')}


class Plan:
    """gdb's commands and our script that answer the same questions, each after a marker of its
    own, with what each marker asks."""

    def __init__(self, gdb_commands=(), script=''):
        self.gdb = list(gdb_commands)
        self.script = script
        self.markers = []

    def query(self, names, prefix=''):
        """For each name and kinds of query (value, whatis, ptype) gdb's command and ours."""
        for n, kinds in names:
            for kind in kinds:
                command, ours = QUERIES[kind]
                marker = '%s%d' % (kind, len(self.markers))
                self.gdb += ['echo @%s\\n' % marker, command + n]
                self.script += 'Debug.echo("@%s");\n' % marker + ours % n.replace('"', '\\"') + '\n'
                self.markers.append((marker, '%s%s %s' % (prefix, command.strip(), n)))
        self.fence()

    def fence(self):
        """An end marker: what a command prints after it (a frame's line) belongs to no point."""
        self.gdb.append('echo @end\\n')
        self.script += 'Debug.echo("@end");\n'

    def stack(self, marker, what):
        """The whole call stack at this stop."""
        self.gdb += ['echo @%s\\n' % marker, 'bt', 'echo @end\\n']
        self.script += 'Debug.echo("@%s");\nDebug.where();\nDebug.echo("@end");\n' % marker
        self.markers.append((marker, what))

    def pc(self, marker):
        self.gdb += ['echo @%s\\n' % marker, 'print/x $pc', 'echo @end\\n']
        self.script += 'Debug.echo("@%s");\nDebug.echo("0x" + Debug.evaluate("@pc").toString(16));\n' \
                       'Debug.echo("@end");\n' % marker
        self.markers.append((marker, 'pc'))


def answer(output, marker, frame_pattern):
    """The point's answers in an output, a list: the frames of a call stack, a value or a type text;
    None with gdb's refusal when it refused."""
    lines = section(output, marker)
    given = [line for line in lines if line.strip() and not DISPLAY.match(line)]
    if given and REFUSAL.match(given[0]):
        return None, given[0]
    if marker[0] in 'bsnfoi':
        return frames(lines, frame_pattern), ''
    if marker[0] in 'vc':
        return values(lines)[:1], ''
    text = type_text(lines)
    return ([text] if text else []), ''


def judge(key, where, plan, peer, stopped, targets, results):
    """Each of the plan's points that gdb answered, in our runs on each target against gdb's. A
    program with start-up code of its own is stopped where it starts, as gdb's run is, before that
    code has run."""
    tally, differences, left_out = results
    expected = []
    for marker, what in plan.markers:
        wanted, refusal = answer(peer, marker, GDB_FRAME)
        if wanted is None:
            left_out.append('%s %s: gdb refuses: %s' % (where, what, refusal))
        elif not wanted:
            left_out.append('%s %s: %s' % (where, what, 'the gdb run was stopped after %d s, single-stepping code '
                                           'without lines' % GDB_SECONDS if stopped else 'gdb gives no answer'))
        else:
            expected.append((marker, what, wanted))
    for target in targets:
        start = ['-break', 'reset_handler'] if key[0] in OWN_STARTUP else []
        ours = dorrin_throughout(key[3], plan.script, target, start)
        counts = tally.setdefault((target, key[0], key[1], key[2]), [0, 0])
        for marker, what, wanted in expected:
            got = answer(ours, marker, OUR_FRAME)[0] or []
            got = got[:len(wanted)]
            for k, point in enumerate(wanted):
                agreed = k < len(got) and got[k] == point
                counts[0] += agreed
                counts[1] += 1
                if not agreed:
                    differences.append('%s %s %s: gdb %r, ours %r' % (target, where, what, point,
                                                                   got[k] if k < len(got) else None))


def run_gdb(folder, commands, settings):
    runaways = len(RUNAWAYS)
    peer = gdb(folder, commands, settings)
    return peer, len(RUNAWAYS) > runaways


def local_names(lines):
    return list(dict.fromkeys(line.split(' = ')[0] for line in lines if ' = ' in line and not line.startswith(' ')))


def breakpoint_address(output):
    # A function inlined at several places has a breakpoint location at each: ours is set by name then.
    address = re.search(r'Breakpoint 1 at (0x[0-9a-f]+)(?![0-9a-f]|: \S+\. \(\d+ locations\))', output)
    return address.group(1) if address else None


def compare(name, optimisation, function, tables, comparisons, folder, targets, settings, results):
    """One stop at the function: its call stack, its arguments and locals with their types, the
    tables and comparisons, then steps into and over and a step out, each with the call stack."""
    first = gdb(folder, ['break ' + function, 'continue', 'echo @end\\n', 'info args', 'info locals'], settings)
    names = local_names(section(first, 'end'))
    plan = Plan(['break ' + function, 'continue', 'echo @bt\\n', 'bt', 'echo @end\\n'],
                stop_script(breakpoint_address(first) or function))
    plan.markers.append(('bt', 'bt'))
    plan.query([(n, 'vwp') for n in names] + [(n, 'wp') for n in tables] + [(n, 'vw') for n in comparisons])
    for kind, count in ((('step', 'stepinto'), STEPS), (('next', 'stepover'), NEXTS), (('finish', 'stepout'), 1)):
        more_gdb, more_script = steps(kind, count)
        plan.gdb += more_gdb
        plan.script += more_script
        plan.markers += [('%s%d' % (kind[0], i), '%s %d, bt' % (kind[0], i)) for i in range(count)]
    peer, stopped = run_gdb(folder, plan.gdb, settings)
    judge((name, optimisation, 'stop', folder), '%s %s %s' % (name, optimisation, function), plan, peer, stopped,
          targets, results)


def walk_frames(name, optimisation, function, hits, folder, targets, settings, results):
    """A stop deep in a recursion: up through every frame with its arguments and locals, and down
    again with its expressions."""
    stop = ['break ' + function] + ['continue'] * hits
    names = sum((['echo @names%d\\n' % k, 'info args', 'info locals', 'echo @end\\n', 'up'] for k in range(32)), [])
    found = gdb(folder, stop + ['echo @bt\\n', 'bt', 'echo @end\\n'] + names, settings)
    shown = frames(section(found, 'bt'), GDB_FRAME)
    if not shown:
        results[2].append('%s %s %s hit %d: gdb gives no stop' % (name, optimisation, function, hits))
        return
    plan = Plan(stop + ['echo @bt\\n', 'bt', 'echo @end\\n'], stop_script(breakpoint_address(found) or function, hits))
    plan.markers.append(('bt', 'bt'))
    depth = len(shown)
    for k in range(depth):
        if k:
            plan.gdb.append('up')
        plan.script += 'Debug.locate(%d);\n' % k
        plan.fence()
        plan.query([(n, 'vw') for n in local_names(section(found, 'names%d' % k))], 'frame %d %s: ' % (k, shown[k]))
    for k in reversed(range(depth)):
        if k < depth - 1:
            plan.gdb.append('down')
        plan.script += 'Debug.locate(%d);\n' % k
        plan.fence()
        plan.query([(e, 'v') for e in EXPRESSIONS.get(shown[k].split(' ')[0], [])], 'frame %d %s: ' % (k, shown[k]))
    peer, stopped = run_gdb(folder, plan.gdb, settings)
    judge((name, optimisation, 'frames', folder), '%s %s %s hit %d' % (name, optimisation, function, hits), plan,
          peer, stopped, targets, results)


def step_out_of_copies(name, optimisation, function, folder, targets, settings, results):
    """A step out from each place a breakpoint on an inlined helper stops at, with the call stack
    before and after and the pc where it ends; a place the program does not reach ends at its exit."""
    placed = gdb(folder, ['break ' + function, 'info breakpoints'], settings)
    for address in re.findall(r'^\d+\.\d+ +y +(0x[0-9a-f]+) ', placed, re.M):
        plan = Plan(['break *' + address, 'break _exit', 'continue'],
                    'var b = Debug.breakexpr("%s");\nDebug.go();\n' % address)
        plan.stack('bat', 'bt at %s' % address)
        plan.gdb.append('delete')
        plan.script += 'Debug.deletebreak(b);\n'
        plan.gdb.append('finish')
        plan.script += 'Debug.stepout();\n'
        plan.fence()
        plan.stack('out', 'finish from %s, bt' % address)
        plan.pc('cout')
        peer, stopped = run_gdb(folder, plan.gdb, settings)
        if not frames(section(peer, 'bat'), GDB_FRAME)[:1] or '_exit' in frames(section(peer, 'bat'), GDB_FRAME)[0]:
            results[2].append('%s %s %s at %s: the program never runs there' % (name, optimisation, function, address))
            continue
        judge((name, optimisation, 'step out of copies', folder), '%s %s %s' % (name, optimisation, function), plan,
              peer, stopped, targets, results)


def step_in_from_startup(name, optimisation, folder, targets, settings, results):
    """A step into each function the program's start-up code calls before the C library's, from that
    code, which has no lines, with the call stack and the pc where it ends."""
    listing = gdb(folder, ['x/12i reset_handler'], settings)
    for address in re.findall(r'^\s*(0x[0-9a-f]+) <reset_handler\+\d+>:\s+blx?\s+(?!.*__startup_c).*$', listing, re.M):
        plan = Plan(['break *' + address, 'continue', 'delete', 'step'],
                    'var b = Debug.breakexpr("%s");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepinto();\n' % address)
        plan.fence()
        plan.stack('in', 'step from start-up at %s, bt' % address)
        plan.pc('cin')
        peer, stopped = run_gdb(folder, plan.gdb, settings)
        judge((name, optimisation, 'step from start-up', folder), '%s %s' % (name, optimisation), plan, peer, stopped,
              targets, results)


def main():
    targets = ['GDB Server', 'sim']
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
                    outcome = results.setdefault(label, ({}, [], []))
                    for function in functions:
                        compare(name, optimisation, function, tables, comparisons, folder, targets, settings, outcome)
                    for function, hits in RECURSIONS.get(name, []):
                        walk_frames(name, optimisation, function, hits, folder, targets, settings, outcome)
                    for function in INLINED_TWICE.get(name, []):
                        step_out_of_copies(name, optimisation, function, folder, targets, settings, outcome)
                    if name in OWN_STARTUP:
                        step_in_from_startup(name, optimisation, folder, targets, settings, outcome)
    for label, (tally, differences, left_out) in results.items():
        print('gdb with %s:' % label)
        for target in targets:
            rows = {key: counts for key, counts in tally.items() if key[0] == target}
            agreed, total = sum(c[0] for c in rows.values()), sum(c[1] for c in rows.values())
            print('  %-10s %d of %d points agree with gdb (%.1f %%)' % (target, agreed, total,
                                                                       100.0 * agreed / max(total, 1)))
            for title, index in (('by optimisation', 2), ('by plan', 3)):
                print('    %s:' % title)
                groups = {}
                for key, (a, t) in rows.items():
                    group = groups.setdefault(key[index], [0, 0])
                    group[0] += a
                    group[1] += t
                for group, (a, t) in sorted(groups.items()):
                    print('      %-20s %5d of %5d (%.1f %%)' % (group, a, t, 100.0 * a / max(t, 1)))
            print('    by program:')
            programs = {}
            for (_, name, optimisation, _), (a, t) in rows.items():
                counts = programs.setdefault((name, optimisation), [0, 0])
                counts[0] += a
                counts[1] += t
            for (name, optimisation), (a, t) in sorted(programs.items()):
                print('      %-12s %-4s %5d of %5d (%.1f %%)' % (name, optimisation, a, t, 100.0 * a / max(t, 1)))
        print('  %d points left out, not counted:' % len(left_out))
        print('\n'.join('    ' + line for line in left_out))
        if SHOW:
            print('\n'.join('  ' + line for line in differences))


if __name__ == '__main__':
    main()
