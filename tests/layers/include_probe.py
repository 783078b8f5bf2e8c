#!/usr/bin/env python3
"""Compiles one-line sources with the include folders the build gives a
library's sources: a header the library's line grants must be found, one it
does not grant must fail to compile where it is written.

Usage: include_probe.py SOURCE_DIR CXX [--flag F ...]
                        [--includes 'target=dir|dir' ...]
                        [--compiled 'target=base|a.cpp|b.cpp' ...]
                        --case 'target|folder|header|found' ...

Each case writes '#include "header"' as a source of the folder and
compiles it with the target's include folders, the folder the target
compiles the folder's sources from searched first for quoted includes, as
the compiler searches it for those sources (a library's view holds a
folder of links for each of its own folders; --compiled gives the
target's sources, relative ones from base, to find it); "found" expects it
to compile, "refused" expects the compiler to report the header missing.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def source_folder(source_dir, compiled, folder):
    """The folder the compiler looks in first for a quoted include of a
    source of `folder`: that of the target's sources that are the folder's
    files (links to them, or the files themselves)."""
    base, *sources = compiled.split('|') if compiled else ['']
    wanted = os.path.realpath(os.path.join(source_dir, folder))
    for path in sources:
        path = os.path.join(base, path)
        if os.path.dirname(os.path.realpath(path)) == wanted:
            return os.path.dirname(os.path.abspath(path))
    return wanted


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('source_dir')
    parser.add_argument('compiler')
    parser.add_argument('--flag', action='append', default=[])
    parser.add_argument('--includes', action='append', default=[])
    parser.add_argument('--case', action='append', default=[])
    parser.add_argument('--compiled', action='append', default=[])
    args = parser.parse_args()
    includes = dict(item.split('=', 1) for item in args.includes)
    compiled = dict(item.split('=', 1) for item in args.compiled)
    faults = 0
    with tempfile.TemporaryDirectory() as tmp:
        probe = os.path.join(tmp, 'probe.cpp')
        for case in args.case:
            target, folder, header, expect = case.split('|')
            with open(probe, 'w', encoding='utf-8') as f:
                f.write(f'#include "{header}"\n')
            dirs = [d for d in includes[target].split('|') if d]
            beside = source_folder(args.source_dir, compiled.get(target, ''), folder)
            command = [args.compiler, *args.flag, '-std=c++17', '-fsyntax-only', '-iquote', beside]
            command += [f'-I{d}' for d in dirs] + [probe]
            run = subprocess.run(command, capture_output=True, text=True, timeout=120)
            if run.returncode == 0:
                got = 'found'
            elif f'{header}: No such file' in run.stderr or f"'{header}' file not found" in run.stderr:
                got = 'refused'
            else:
                got = 'failed'
            print(f'{target}: {folder}: "{header}": {got}')
            if got != expect:
                faults += 1
                print(f'  expected {expect}:\n{run.stderr}', end='')
    if faults:
        print(f'{faults} case(s) not as expected')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
