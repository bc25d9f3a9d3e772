#!/usr/bin/env python3
"""Code size and instructions per call of the target library's formatted-I/O cores against
newlib's: each capability level linked into a small program next to newlib-nano's printf or
scanf in the same program (arm-none-eabi-size, less an empty program), and instructions per
call of a few typical formats on qemu with -icount against newlib's full printf and scanf.

Usage: compare.py [installation directory] [small]   (default: out/quenmark beside this checkout;
"small" measures the sizes of the small builds, -Os over newlib-nano, and times nothing)"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
INSTALL = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "..", "out", "quenmark")
SMALL = sys.argv[2:] == ["small"]
LIB = os.path.join(INSTALL, "lib")
TARGET = os.path.join(SOURCE, "tests", "target")
VARIANT = "_v7em_fpv4_sp_d16_hard_t_le_eabi" + ("_small" if SMALL else "")
FLAGS = ["-mthumb", "-march=armv7e-m", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"]
BOARD = "mps2-an386"
NEWLIB = subprocess.run(["arm-none-eabi-gcc", *FLAGS, "-print-multi-directory"],
                        capture_output=True, text=True, check=True).stdout.strip()
NEWLIB = os.path.join("/usr/lib/arm-none-eabi/lib", NEWLIB)

PRINTF_LEVELS = [
    ("int", '"%d %x %s", 42, 42, "s"'), ("int_nwp", '"%d %x %s", 42, 42, "s"'),
    ("long", '"%ld %x", 42L, 42'), ("long_long", '"%lld %x", 42LL, 42'),
    ("long_long_nwp", '"%lld %x", 42LL, 42'), ("float_long", '"%f %d", 1.5, 42'),
    ("short_float_long", '"%f %d", 1.5, 42'), ("float_long_long_wchar", '"%f %ls", 1.5, L"w"')]
SCANF_LEVELS = [
    ("int", '"%d %x", &i, &i'), ("long", '"%ld", &l'), ("long_long", '"%lld", &ll'),
    ("long_long_cc", '"%lld %[a-z]", &ll, s'), ("float_long", '"%f %d", &f, &i'),
    ("float_long_long_cc", '"%lf %lld %[a-z]", &d, &ll, s')]
TIMED = [('"%d"', "12345"), ('"%08x"', "0xbeef"), ('"%s|%10s"', '"abc", "right"'),
         ('"%f"', "3.14159"), ('"%e"', "12345.678"), ('"%g"', "0.000123")]
TIMED_SCANS = [('"12345"', '"%d", &i'), ('"3.25"', '"%f", &f'), ('"1.2345e-5"', '"%e", &f'),
               ('"0.000123"', '"%g", &f'), ('"2.718281828459045"', '"%lf", &d'), ('"word 17"', '"%s %d", s, &i')]

PROGRAM = r"""
#include <stdio.h>
#include <wchar.h>
#include "harness.h"
PRELUDE
int i; long l; long long ll; float f; double d; char s[32];
char buffer[128];
volatile int sink;
int main(void)
{
    BODY
    harness_exit(0);
}
"""

TIMER = r"""
/* SysTick on the processor clock (25 MHz on the MPS2 boards); with -icount shift=0 every
   instruction takes 1 ns, so one tick is 40 instructions. */
#define SYST_CSR (*(volatile unsigned *)0xE000E010)
#define SYST_RVR (*(volatile unsigned *)0xE000E014)
#define SYST_CVR (*(volatile unsigned *)0xE000E018)
static unsigned elapsed(void)
{
    if (!(SYST_CSR & 1)) {
        SYST_RVR = 0xFFFFFF;
        SYST_CVR = 0;
        SYST_CSR = 5;
    }
    return 0xFFFFFF - SYST_CVR;
}
static void report(const char *name, unsigned ticks)
{
    char text[80];
    snprintf(text, sizeof text, "%s %u", name, (ticks & 0xFFFFFF) * 40 / 200);
    harness_line(text);
}
"""


def link(work, name, body, ours, defsyms=(), extra=(), prelude=""):
    source = os.path.join(work, name + ".c")
    with open(source, "w") as f:
        f.write(PROGRAM.replace("PRELUDE", prelude).replace("BODY", body))
    elf = os.path.join(work, name + ".elf")
    if ours:
        libraries = ["-L" + LIB, "-lc" + VARIANT, "-lm" + VARIANT]
    else:
        libraries = [os.path.join(NEWLIB, "libc_nano.a" if "nano" in name else "libc.a"),
                     os.path.join(NEWLIB, "libm.a")]
    command = ["arm-none-eabi-gcc", *FLAGS, "-O2", "-nostdlib", "-ffunction-sections",
               "-fdata-sections", "-Wno-format", "-I" + TARGET, "-L" + TARGET, "-T", os.path.join(TARGET, "mps2.ld"),
               source, os.path.join(TARGET, "harness.c"), "-Wl,--gc-sections",
               "-Wl,--defsym=__STACKSIZE__=8192", "-Wl,--defsym=__STACKSIZE_PROCESS__=0",
               "-Wl,--defsym=__HEAPSIZE__=32768", "-Wl,--defsym=__dbgio_operation=__dbgio_operation_mempoll",
               *["-Wl,--defsym=" + d for d in defsyms], *extra, "-L" + LIB, "-Wl,--start-group",
               *libraries, "-lcm" + VARIANT, "-ldebugio" + VARIANT, "-lgcc", "-Wl,--end-group", "-o", elf]
    subprocess.run(command, check=True)
    return elf


def size(elf):
    out = subprocess.run(["arm-none-eabi-size", elf], capture_output=True, text=True, check=True).stdout
    text, data = out.splitlines()[1].split()[:2]
    return int(text) + int(data)


def run(elf):
    out = subprocess.run(["qemu-system-arm", "-M", BOARD, "-display", "none", "-monitor", "none",
                          "-serial", "none", "-icount", "shift=0", "-chardev", "stdio,id=h",
                          "-semihosting-config", "enable=on,target=native,chardev=h", "-kernel", elf],
                         capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL).stdout
    return dict(line.rsplit(" ", 1) for line in out.splitlines())


def ours_defsyms(printf="float_long_long_wchar", scanf="float_long_long_cc"):
    return ["__vfprintf=__vfprintf_" + printf, "__vfscanf=__vfscanf_" + scanf]


def size_table(work, family, levels, call, nano_float, empty_ours, empty_nano):
    print("%-28s %8s %12s %7s" % (family + " level", "ours", "newlib-nano", "ratio"))
    for level, arguments in levels:
        body = call % arguments
        defsyms = ours_defsyms(**{family: level})
        ours = size(link(work, family + "_" + level, body, True, defsyms)) - empty_ours
        extra = ["-u", nano_float] if "float" in level else []
        nano = size(link(work, family + "_nano_" + level, body, False, extra=extra)) - empty_nano
        print("%-28s %8d %12d %7.2f" % (level, ours, nano, ours / nano))


def main():
    with tempfile.TemporaryDirectory() as work:
        empty_ours = size(link(work, "empty_ours", "", True, ours_defsyms()))
        empty_nano = size(link(work, "empty_nano", "", False))
        print("Code size in bytes (text + data beyond an empty program), %s" % VARIANT)
        size_table(work, "printf", PRINTF_LEVELS, "sink = snprintf(buffer, sizeof buffer, %s);",
                   "_printf_float", empty_ours, empty_nano)
        size_table(work, "scanf", SCANF_LEVELS, 'sink = sscanf("1 2 3", %s);', "_scanf_float",
                   empty_ours, empty_nano)
        if SMALL:
            return

        body = []
        for fmt, arguments in TIMED:
            body.append("{ unsigned t = elapsed(); for (int k = 0; k < 200; ++k) "
                        "sink = snprintf(buffer, sizeof buffer, %s, %s); report(%s, elapsed() - t); }"
                        % (fmt, arguments, fmt.replace('"', '"printf ', 1)))
        for text, arguments in TIMED_SCANS:
            body.append("{ unsigned t = elapsed(); for (int k = 0; k < 200; ++k) "
                        "sink = sscanf(%s, %s); report(\"scanf \" %s, elapsed() - t); }"
                        % (text, arguments, arguments.split(",")[0]))
        body = "\n    ".join(body)
        ours = run(link(work, "timed_ours", body, True, ours_defsyms(), prelude=TIMER))
        newlib = run(link(work, "timed_newlib", body, False, prelude=TIMER))
        print("Instructions per call on qemu -icount (%s, float_long_long levels against newlib)" % BOARD)
        print("%-28s %8s %12s %7s" % ("format", "ours", "newlib", "ratio"))
        for name in ours:
            print("%-28s %8s %12s %7.2f" % (name, ours[name], newlib.get(name, "?"),
                                            int(ours[name]) / max(1, int(newlib.get(name, 1)))))


if __name__ == "__main__":
    main()
