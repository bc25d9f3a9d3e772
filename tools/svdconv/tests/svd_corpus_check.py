#!/usr/bin/env python3
"""Compares svdconv's reading of every SVD file of a folder with the cmsis-svd reader of the shared
peers folder: the peripherals; every register's absolute address, size in bytes, reset value and
access with each of its fields' bits, name and number of enumerated values; and the interrupts, by
number, as the vector table that svdconv writes names them. A small description of forms the corpus
lacks (FIXTURE) is compared the same way. Where the two readers differ by design, the
difference is listed in EXCEPTIONS with its reason and applied to the peer's reading.

Usage: svd_corpus_check.py <svdconv> <source folder> <work folder>"""
import collections
import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cmsis_svd_peer import items, load_cmsis_svd, parse_device, peer_folder  # noqa: E402

# Differences by design, each a rule applied to the peer's reading: (what, reason).
EXCEPTIONS = [
    ('enumerated values: the first <enumeratedValues> of a field, and only its entries with a value',
     'the map holds one value list per field, and a default entry (isDefault) has no value to show'),
    ('interrupt names lose a leading "INT_" or else a trailing "_IRQ"',
     'the names become handler and enumerator names, which add their own suffix'),
    ('an <interrupt> element holding several name and value pairs gives every pair',
     'the peer keeps the first pair of such an element only'),
]


# A description that real files' common forms meet in, written into the work folder beside the
# corpus: field arrays and register properties given by the peripheral, which the corpus lacks, and
# fields that stand as written where no bit of their register is left for them.
FIXTURE = """<?xml version="1.0" encoding="utf-8"?>
<device schemaVersion="1.3">
  <name>FIXTURE</name><version>1</version><description>Forms the corpus lacks</description>
  <addressUnitBits>8</addressUnitBits><width>32</width>
  <size>32</size><access>read-write</access><resetValue>0x0</resetValue><resetMask>0xFFFFFFFF</resetMask>
  <peripherals>
    <peripheral>
      <name>TIMER</name><baseAddress>0x40010000</baseAddress>
      <size>16</size><access>read-only</access><resetValue>0x10</resetValue><resetMask>0xFFFF</resetMask>
      <registers>
        <register>
          <name>STATUS</name><description>Status</description><addressOffset>0x0</addressOffset>
          <fields>
            <field><name>CH%s_EN</name><description>Channel enable</description>
              <dim>3</dim><dimIncrement>2</dimIncrement><bitOffset>4</bitOffset><bitWidth>1</bitWidth></field>
            <field><name>MODE%s</name><description>Mode</description>
              <dim>2</dim><dimIncrement>3</dimIncrement><dimIndex>A,B</dimIndex><bitRange>[2:0]</bitRange></field>
            <field><name>SPARE</name><description>No bits</description><bitOffset>12</bitOffset><bitWidth>0</bitWidth></field>
            <field><name>HIGH</name><description>Past the register</description>
              <bitOffset>14</bitOffset><bitWidth>4</bitWidth></field>
          </fields>
        </register>
        <register>
          <name>CTRL</name><description>Control</description><addressOffset>0x4</addressOffset>
          <size>32</size><access>write-only</access><resetValue>0x1</resetValue>
        </register>
      </registers>
    </peripheral>
  </peripherals>
</device>
"""


def number(text):
    if text is None or text == '':
        return None
    text = text.strip()
    return int(text[2:], 16) if text.lower().startswith('0x') else int(text)


def ours(svdconv, svd, work):
    out = os.path.join(work, os.path.basename(svd) + '.xml')
    vectors = os.path.join(work, os.path.basename(svd))
    subprocess.run([svdconv, svd, out, '-irq-table', vectors], check=True)
    root = ElementTree.parse(out).getroot()
    peripherals, registers = set(), []
    for group in root.iter('RegisterGroup'):
        # Alternative cluster layouts of one peripheral are groups named "P (cluster)".
        peripherals.add(re.sub(r' \(.*\)$', '', group.get('name')))
        base = number(group.get('start'))
        for reg in group.iter('Register'):
            fields = tuple(sorted((int(f.get('start')), int(f.get('size')), f.get('name'), len(f.findall('Enum')))
                                  for f in reg.findall('BitField')))
            registers.append((base + number(reg.get('start')[1:]), int(reg.get('size')),
                              number(reg.get('reset_value')), reg.get('access'), fields))
    interrupts = {}
    with open(vectors + '.vec') as table:
        for n, line in enumerate(table):
            if line.startswith('ISR_HANDLER '):
                interrupts[n] = line.split()[1][:-len('_IRQHandler')]
    return peripherals, registers, interrupts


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


def enumerated_count(field):
    sets = field.enumerated_values or []
    return sum(1 for e in sets[0].enumerated_values or [] if e.value is not None) if sets else 0


def interrupt_name(name):
    return name[4:] if name.startswith('INT_') else name[:-4] if name.endswith('_IRQ') else name


def later_interrupt_pairs(svd):
    """The name and value pairs after the first of each <interrupt> element."""
    pairs = []
    for interrupt in ElementTree.parse(svd).getroot().iter('interrupt'):
        names = [e.text.strip() for e in interrupt.findall('name')]
        values = [e.text.strip() for e in interrupt.findall('value')]
        pairs += list(zip(names, values))[1:]
    return pairs


def theirs(cmsis_svd, svd):
    device = parse_device(cmsis_svd, svd)
    peripherals, registers, interrupts = set(), [], {}
    for peripheral in items(device, 'get_peripherals', 'peripherals'):
        regs = items(peripheral, 'get_registers', 'registers')
        if regs:
            peripherals.add(peripheral.name)
        for reg in regs:
            fields = tuple(sorted((f.bit_offset, f.bit_width, f.name, enumerated_count(f))
                                  for f in items(reg, 'get_fields', 'fields')))
            registers.append((peripheral.base_address + reg.address_offset, (reg.size or 0) // 8, reg.reset_value,
                              access_of(reg), fields))
        # The first peripheral to name an interrupt number names it.
        for interrupt in peripheral.interrupts or []:
            interrupts.setdefault(interrupt.value, interrupt_name(interrupt.name))
    for name, value in later_interrupt_pairs(svd):
        if value.isdigit():
            interrupts.setdefault(int(value), interrupt_name(name))
    return peripherals, registers, interrupts


def main():
    svdconv, source, work = sys.argv[1:4]
    folder = None
    for root in (os.path.join(source, '..', 'shared'), os.path.join(source, '..', '..', 'shared')):
        if os.path.isdir(os.path.join(root, 'testdata', 'svd')):
            folder = os.path.join(root, 'testdata', 'svd')
            break
    peer = peer_folder(source)
    if folder is None or peer is None:
        # A clone without the shared folder beside it has nothing to compare: skipped, not failed.
        print('skipped: the shared test data and the cmsis-svd peer must stand beside the source tree')
        return 77
    os.makedirs(work, exist_ok=True)
    cmsis_svd = load_cmsis_svd(peer, work)
    for what, reason in EXCEPTIONS:
        print(f'exception: {what}: {reason}')
    failures = 0
    fixture = os.path.join(work, 'fixture.svd')
    with open(fixture, 'w') as out:
        out.write(FIXTURE)
    files = sorted(glob.glob(os.path.join(folder, '*.svd'))) + [fixture]
    for svd in files:
        a, b = ours(svdconv, svd, work), theirs(cmsis_svd, svd)
        name = os.path.basename(svd)
        fields = sum(len(r[4]) for r in a[1]), sum(len(r[4]) for r in b[1])
        print(f'{name}: peripherals {len(a[0])}/{len(b[0])}, registers {len(a[1])}/{len(b[1])}, '
              f'fields {fields[0]}/{fields[1]}, interrupts {len(a[2])}/{len(b[2])} (ours/cmsis-svd)')
        problems = []
        if a[0] != b[0]:
            problems.append(f'peripherals only ours {sorted(a[0] - b[0])[:5]}, only theirs {sorted(b[0] - a[0])[:5]}')
        mine, peer_rows = collections.Counter(a[1]), collections.Counter(b[1])
        if mine != peer_rows:
            only_mine = sorted((mine - peer_rows).elements())[:3]
            only_peer = sorted((peer_rows - mine).elements())[:3]
            problems.append(f'registers (address, size, reset, access, fields) only ours {only_mine}, '
                            f'only theirs {only_peer}')
        if a[2] != b[2]:
            keys = sorted(set(a[2]) | set(b[2]))
            differ = [(n, a[2].get(n), b[2].get(n)) for n in keys if a[2].get(n) != b[2].get(n)]
            problems.append(f'interrupts (number, ours, theirs) {differ[:5]}')
        for problem in problems:
            print(f'  {name}: {problem}')
        failures += bool(problems)
    print(f'{failures} of {len(files)} files differ')
    return 1 if failures or not files else 0


if __name__ == '__main__':
    sys.exit(main())
