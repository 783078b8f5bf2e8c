#!/usr/bin/env python3
"""Checks that the libraries of the client library form one-way layers.

The layer table (cmake/layers.txt) says which library owns each source file
and which libraries each may use. This script fails on
  - a source file under server/common/api that no library owns;
  - a reserved identifier in a source (a leading underscore and capital, or
    a double underscore), other than the compiler's and sanitizers' own;
  - an #include of a header owned by a library that the including file's
    library may not use (an upward or sideways edge);
  - a symbol that one static library takes from another it may not use
    (given with --lib NAME=PATH, after a build);
  - a shared object of a deliverable (--deliverable PATH) that still needs a
    symbol defined by any of the libraries (an undefined or weak reference
    left to something it was not linked with).

Usage: check_layers.py SOURCE_DIR [--lib qz_x=path.a ...]
                       [--deliverable name=path.so ...]
"""
import argparse
import fnmatch
import os
import re
import subprocess
import sys

API = os.path.join('server', 'common', 'api')


def read_table(path):
    rows = []
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, uses, files = (part.strip() for part in line.split('|'))
        rows.append((name, [] if uses == '-' else uses.split(), files.split()))
    return rows


def closure(rows):
    direct = {name: set(uses) for name, uses, _ in rows}
    reach = {}
    for name in direct:
        seen, todo = set(), list(direct[name])
        while todo:
            lib = todo.pop()
            if lib in seen:
                continue
            seen.add(lib)
            todo.extend(direct.get(lib, ()))
        reach[name] = seen | {name}
    return reach


def owner(rows, relpath):
    for name, _, globs in rows:
        if any(fnmatch.fnmatchcase(relpath, g) for g in globs):
            return name
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
COMMENTS = re.compile(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"', re.S)
RESERVED = re.compile(r'(?<![A-Za-z0-9_])(_[A-Z_][A-Za-z0-9_]*|[A-Za-z][A-Za-z0-9_]*__[A-Za-z0-9_]*)')
# Names of the compiler, the C library and the sanitizers.
ALLOWED_RESERVED = re.compile(
    r'__(attribute|typeof|has_[a-z_]+|builtin_\w+|sanitizer_\w+|lsan_\w+|asan_\w+|atomic_\w+|'
    r'ATOMIC_\w+|GNUC\w*|cplusplus|FILE|LINE|func|VA_ARGS|DATE|TIME|x86_64|i386|BYTE_ORDER|ORDER_\w+|'
    r'SIZEOF_\w+|STDC\w*|clang\w*|PRETTY_FUNCTION|GLIBC\w*|extension|restrict|inline|thread)_*$|'
    r'^_(Exit|Pragma|Alignas|Alignof|Bool|Static_assert|Noreturn|GNU_SOURCE|POSIX_C_SOURCE|Thread_local)$')


def check_reserved(rel, text, errors):
    code = COMMENTS.sub(lambda m: '\n' * m.group(0).count('\n'), text)
    for n, line in enumerate(code.split('\n'), 1):
        for name in RESERVED.findall(line):
            if not ALLOWED_RESERVED.match(name):
                errors.append(f'{rel}:{n}: reserved identifier {name}')


def check_sources(src, rows, reach, errors):
    base = os.path.join(src, API)
    for root, _, files in os.walk(base):
        for f in sorted(files):
            if not f.endswith(('.cpp', '.h', '.inc')):
                continue
            rel = os.path.relpath(os.path.join(root, f), base)
            lib = owner(rows, rel)
            if lib is None:
                errors.append(f'{rel}: no library of cmake/layers.txt owns this file')
                continue
            text = open(os.path.join(root, f), encoding='utf-8', errors='replace').read()
            check_reserved(rel, text, errors)
            for n, line in enumerate(text.split('\n'), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                if not os.path.exists(os.path.join(base, target)):
                    continue  # public header (include/) or a system one
                to = owner(rows, target)
                if to is not None and to not in reach[lib]:
                    errors.append(f'{rel}:{n}: {lib} includes {target} of {to}')


def nm(path, *flags):
    out = subprocess.run(['nm', '-P', *flags, path], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and not line.endswith(':'):
            yield parts[0], parts[1]


def check_links(libs, reach, errors):
    defined, wanted = {}, {}
    for name, path in libs.items():
        wanted[name] = set()
        for sym, kind in nm(path):
            if kind in 'Uwv':
                wanted[name].add(sym)
            elif kind in 'TDBRVWGSi':
                defined.setdefault(sym, name)
    for name in libs:
        for sym in sorted(wanted[name]):
            to = defined.get(sym)
            if to is not None and to != name and to not in reach.get(name, {name}):
                errors.append(f'{name} takes {sym} from {to}')
    return defined


def check_deliverables(deliverables, defined, errors):
    for name, path in deliverables.items():
        for sym, kind in nm(path, '-D', '--undefined-only'):
            if sym in defined:
                errors.append(f'deliverable {name}: needs {sym} of {defined[sym]}, which it does not link')


def pairs(items):
    return dict(item.split('=', 1) for item in items)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('source_dir')
    parser.add_argument('--lib', action='append', default=[])
    parser.add_argument('--deliverable', action='append', default=[])
    args = parser.parse_args()
    rows = read_table(os.path.join(args.source_dir, 'cmake', 'layers.txt'))
    reach = closure(rows)
    errors = []
    check_sources(args.source_dir, rows, reach, errors)
    defined = check_links(pairs(args.lib), reach, errors)
    check_deliverables(pairs(args.deliverable), defined, errors)
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} layering fault(s)')
        return 1
    print('layers: one-way')
    return 0


if __name__ == '__main__':
    sys.exit(main())
