#!/usr/bin/env python3
"""Checks the exported set of the shared client library both ways.

Fails when a name that must be exported is missing (unless the library
itself still refers to it weakly: an API call not built yet), when the
library exports anything else (helpers, libstdc++ instantiations), or when
the QZ_EXPORT declarations of the internal headers and the internal export
list disagree.

Usage: check_exports.py LIBRARY NAMES_FILE API_DIR INTERNAL_LIST
"""
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exports_lib import declared_exports, internal_list  # noqa: E402


def dynamic_symbols(library):
    out = subprocess.run(['nm', '-D', library], capture_output=True, text=True, check=True).stdout
    defined, weak_refs = set(), set()
    for line in out.splitlines():
        parts = line.split()
        kind, name = (parts[0], parts[1]) if len(parts) == 2 else (parts[1], parts[2])
        name = name.split('@', 1)[0]
        if kind in 'wv' or kind == 'U':
            if kind in 'wv':
                weak_refs.add(name)
        else:
            defined.add(name)
    return defined, weak_refs


def demangled_base(names):
    mangled = sorted(n for n in names if n.startswith('_Z'))
    if not mangled:
        return {}
    out = subprocess.run(['c++filt'], input='\n'.join(mangled), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return {m: d.split('(', 1)[0] for m, d in zip(mangled, out)}


def main():
    library, names_file, api_dir, internal = sys.argv[1:5]
    wanted_c, wanted_cxx = set(), set()
    for line in open(names_file, encoding='utf-8'):
        line = line.strip()
        if line.startswith('c++ '):
            wanted_cxx.add(line[4:])
        elif line:
            wanted_c.add(line)
    defined, weak_refs = dynamic_symbols(library)
    bases = demangled_base(defined)
    errors = []
    exported_cxx = set()
    for name in sorted(defined):
        if name in bases:
            exported_cxx.add(bases[name])
            if bases[name] not in wanted_cxx:
                errors.append(f'extra export: {name} ({bases[name]})')
        elif name not in wanted_c:
            errors.append(f'extra export: {name}')
    pending = sorted(n for n in wanted_c - defined if n in weak_refs)
    for name in sorted(wanted_c - defined):
        if name not in weak_refs:
            errors.append(f'missing export: {name}')
    for name in sorted(wanted_cxx - exported_cxx):
        errors.append(f'missing export: {name} (C++)')

    listed_c, _ = internal_list(internal)
    annotated = set()
    for header in glob.glob(os.path.join(api_dir, '**', '*.h'), recursive=True):
        annotated.update(declared_exports(header))
    for name in sorted(annotated - set(listed_c)):
        errors.append(f'QZ_EXPORT in an internal header but not in the internal list: {name}')
    for name in sorted(set(listed_c) - annotated):
        errors.append(f'in the internal list but not QZ_EXPORT in an internal header: {name}')

    if pending:
        print(f'not built yet (referred to weakly): {" ".join(pending)}')
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} export fault(s)')
        return 1
    print(f'exports: {len(defined)} symbols, as listed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
