#!/usr/bin/env python3
"""Checks the exports of the Java bridge libqzjni75 both ways.

The library must export exactly the names of the global part of its
version script (cmake/qzjni75.map): a name it neither defines nor refers to
weakly is missing (a weak reference is an entry point whose family of
natives is not linked in yet, reported as such), and any other defined
dynamic symbol (a C++ name of the bridge, a helper of the client library it
carries) is an extra export.

Usage: check_jni_exports.py LIBRARY MAP
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_exports import dynamic_symbols, report  # noqa: E402


def map_names(path):
    text = re.sub(r'/\*.*?\*/', '', open(path, encoding='utf-8').read(), flags=re.S)
    body = text.split('global:', 1)[1].split('local:', 1)[0]
    names = [n.strip() for n in body.split(';') if n.strip()]
    patterns = [n for n in names if not re.fullmatch(r'\w+', n)]
    if patterns:
        raise SystemExit(f'{path}: only plain names belong in the deliverable map: {" ".join(patterns)}')
    return set(names)


def main():
    library, map_file = sys.argv[1:3]
    wanted = map_names(map_file)
    symbols, weak_refs = dynamic_symbols(library)
    defined = set(symbols)
    errors = [f'extra export: {n}' for n in sorted(defined - wanted)]
    pending = sorted((wanted - defined) & weak_refs)
    errors += [f'missing export: {n}' for n in sorted(wanted - defined - weak_refs)]
    if pending:
        print(f'not built yet (referred to weakly): {" ".join(pending)}')
    if not errors:
        print(f'exports: {len(defined)} entry points of {len(wanted)}, as listed')
    return report(errors)


if __name__ == '__main__':
    sys.exit(main())
