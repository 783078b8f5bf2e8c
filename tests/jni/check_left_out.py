#!/usr/bin/env python3
"""Checks that the Java bridge carries none of the routines its share leaves
out: no global function defined by the given objects (the NOT_IN_JAVA objects of
the client library's subsystems) is among the bridge's symbols, local ones
included.

Usage: check_left_out.py BRIDGE OBJECT...
"""
import subprocess
import sys


def symbols(path, *flags):
    out = subprocess.run(['nm', '-P', *flags, path], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and not line.endswith(':'):
            yield parts[0], parts[1]


def main():
    bridge, objects = sys.argv[1], sys.argv[2:]
    left_out = set()
    for obj in objects:
        # The compiler's own helpers (__x86.get_pc_thunk.* of the i386 build),
        # which every object carries, are nobody's routines.
        left_out |= {name for name, kind in symbols(obj, '--defined-only')
                     if kind == 'T' and not name.startswith('__')}
    if not left_out:
        print('no routine left out: the objects define no function')
        return 1
    carried = sorted(left_out & {name for name, _ in symbols(bridge)})
    for name in carried:
        print(f'carried, though the share leaves it out: {name}')
    if carried:
        print(f'{len(carried)} of {len(left_out)} routines left out are carried')
        return 1
    print(f'left out: {len(left_out)} routines')
    return 0


if __name__ == '__main__':
    sys.exit(main())
