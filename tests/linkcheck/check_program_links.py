#!/usr/bin/env python3
"""Checks that a program built like the driver links only the shared client
library: it needs the library's shared object, and every symbol it takes
from the kit is one the library exports (nothing of the static libraries is
linked in, no internal routine is reached).

Usage: check_program_links.py PROGRAM LIBRARY NAMES_FILE
"""
import subprocess
import sys


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def main():
    program, library, names_file = sys.argv[1:4]
    exported = {line.split()[-1] for line in open(names_file, encoding='utf-8') if line.strip()}
    errors = []
    soname = None
    for line in run('readelf', '-d', library).splitlines():
        if '(SONAME)' in line:
            soname = line.split('[', 1)[1].rstrip(']')
    needed = [line.split('[', 1)[1].rstrip(']') for line in run('readelf', '-d', program).splitlines()
              if '(NEEDED)' in line]
    if soname not in needed:
        errors.append(f'{program} does not need {soname} (needs {" ".join(needed)})')
    kit = set()
    for line in run('nm', '-P', '--without-symbol-versions', library).splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[1] in 'TDBR':
            kit.add(parts[0])
    for line in run('nm', '-P', program).splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0].split('@', 1)[0], parts[1]
        if kind in 'TDBR' and name in kit and name not in ('main', '_init', '_fini'):
            errors.append(f'{program} carries {name} of the kit itself')
        if kind == 'U' and name in kit and name not in exported:
            errors.append(f'{program} takes {name}, which the library does not export')
    for e in errors:
        print(e)
    if errors:
        return 1
    print(f'{program}: links only {soname}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
