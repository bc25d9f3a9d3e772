#!/usr/bin/env python3
"""Compares svdconv's reading of every SVD file of a folder with Python's cmsis-svd package: the
number of peripherals, registers and fields, and every register's absolute address, size in bytes,
reset value and access. Exits 77 (skipped) when cmsis-svd cannot be had.

Usage: svd_corpus_check.py <svdconv> <svd folder> <work folder>"""
import collections
import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cmsis_svd_peer import items, load_cmsis_svd, parse_device  # noqa: E402

SKIPPED = 77


def number(text):
    if text is None or text == '':
        return None
    text = text.strip()
    return int(text[2:], 16) if text.lower().startswith('0x') else int(text)


def ours(svdconv, svd, work):
    out = os.path.join(work, os.path.basename(svd) + '.xml')
    subprocess.run([svdconv, svd, out], check=True)
    root = ElementTree.parse(out).getroot()
    peripherals, registers, fields = set(), [], 0
    for group in root.iter('RegisterGroup'):
        # Alternative cluster layouts of one peripheral are groups named "P (cluster)".
        peripherals.add(re.sub(r' \(.*\)$', '', group.get('name')))
        base = number(group.get('start'))
        for reg in group.iter('Register'):
            registers.append((base + number(reg.get('start')[1:]), int(reg.get('size')),
                              number(reg.get('reset_value')), reg.get('access')))
            fields += len(reg.findall('BitField'))
    return peripherals, registers, fields


def access_of(register):
    if getattr(register, 'read_action', None):
        return 'None'
    access = getattr(register, 'access', None)
    text = str(getattr(access, 'value', access) or '')
    if text == 'read-only':
        return 'ReadOnly'
    if text in ('write-only', 'writeOnce'):
        return 'WriteOnly'
    return 'Read/Write'


def theirs(cmsis_svd, svd):
    device = parse_device(cmsis_svd, svd)
    peripherals, registers, fields = set(), [], 0
    for peripheral in items(device, 'get_peripherals', 'peripherals'):
        regs = items(peripheral, 'get_registers', 'registers')
        if regs:
            peripherals.add(peripheral.name)
        for reg in regs:
            registers.append((peripheral.base_address + reg.address_offset, (reg.size or 0) // 8, reg.reset_value,
                              access_of(reg)))
            fields += len(items(reg, 'get_fields', 'fields'))
    return peripherals, registers, fields


def main():
    svdconv, folder, work = sys.argv[1:4]
    if not os.path.isdir(folder):
        folder = '/work/shared/testdata/svd'
    os.makedirs(work, exist_ok=True)
    cmsis_svd, why = load_cmsis_svd(work)
    if cmsis_svd is None:
        print(f'SKIPPED: {why}; the corpus comparison needs the cmsis-svd package')
        return SKIPPED
    failures = 0
    for svd in sorted(glob.glob(os.path.join(folder, '*.svd'))):
        a, b = ours(svdconv, svd, work), theirs(cmsis_svd, svd)
        name = os.path.basename(svd)
        print(f'{name}: peripherals {len(a[0])}/{len(b[0])}, registers {len(a[1])}/{len(b[1])}, '
              f'fields {a[2]}/{b[2]} (ours/cmsis-svd)')
        problems = []
        if len(a[0]) != len(b[0]):
            problems.append(f'peripherals only ours {sorted(a[0] - b[0])[:5]}, only theirs {sorted(b[0] - a[0])[:5]}')
        if a[2] != b[2]:
            problems.append(f'field counts differ: {a[2]} against {b[2]}')
        mine, peer = collections.Counter(a[1]), collections.Counter(b[1])
        if mine != peer:
            only_mine = sorted((mine - peer).elements())[:5]
            only_peer = sorted((peer - mine).elements())[:5]
            problems.append(f'registers (address, size, reset, access) only ours {only_mine}, only theirs {only_peer}')
        for problem in problems:
            print(f'  {name}: {problem}')
        failures += bool(problems)
    print(f'{failures} of the files differ')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
