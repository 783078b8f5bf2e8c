#!/usr/bin/env python3
"""Makes the version script of the shared client library and the list of
names it must export: every QZ_EXPORT declaration of the public headers plus
the internal exports of cmake/exports_internal.txt; everything else stays
local.

Usage: gen_exports.py INCLUDE_DIR INTERNAL_LIST OUT_MAP OUT_NAMES
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exports_lib import declared_exports, internal_list  # noqa: E402


def main():
    include_dir, internal, out_map, out_names = sys.argv[1:5]
    c_names = set()
    for header in sorted(glob.glob(os.path.join(include_dir, '*.h'))):
        c_names.update(declared_exports(header))
    more_c, cxx_names = internal_list(internal)
    c_names.update(more_c)
    lines = ['/* Made by scripts/gen_exports.py; do not edit. */', '{', '  global:']
    lines += [f'    {name};' for name in sorted(c_names)]
    if cxx_names:
        lines.append('    extern "C++" {')
        # "name?*": the name, then its parameter list.
        lines += [f'      {name}?*;' for name in sorted(set(cxx_names))]
        lines.append('    };')
    lines += ['  local: *;', '};']
    write_if_changed(out_map, '\n'.join(lines) + '\n')
    names = sorted(c_names) + [f'c++ {n}' for n in sorted(set(cxx_names))]
    write_if_changed(out_names, '\n'.join(names) + '\n')


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
