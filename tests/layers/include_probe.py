#!/usr/bin/env python3
"""Compiles one-line sources with the include folders the build gives a
library's sources: a header the library's line grants must be found, one it
does not grant must fail to compile where it is written.

Usage: include_probe.py SOURCE_DIR CXX [--flag F ...]
                        [--includes 'target=dir|dir' ...]
                        --case 'target|folder|header|found' ...

Each case writes '#include "header"' as a source of the folder (the
folder is searched first for quoted includes, as for the folder's own
files) and compiles it with the target's include folders; "found" expects
it to compile, "refused" expects the compiler to report the header
missing.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('source_dir')
    parser.add_argument('compiler')
    parser.add_argument('--flag', action='append', default=[])
    parser.add_argument('--includes', action='append', default=[])
    parser.add_argument('--case', action='append', default=[])
    args = parser.parse_args()
    includes = dict(item.split('=', 1) for item in args.includes)
    faults = 0
    with tempfile.TemporaryDirectory() as tmp:
        probe = os.path.join(tmp, 'probe.cpp')
        for case in args.case:
            target, folder, header, expect = case.split('|')
            with open(probe, 'w', encoding='utf-8') as f:
                f.write(f'#include "{header}"\n')
            dirs = [d for d in includes[target].split('|') if d]
            command = [args.compiler, *args.flag, '-std=c++17', '-fsyntax-only',
                       '-iquote', os.path.join(args.source_dir, folder)]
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
