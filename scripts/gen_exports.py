#!/usr/bin/env python3
"""Makes the version script of the shared client library and the list of
names it must export: every QZ_EXPORT declaration of the public headers in
the public version node, the internal exports of cmake/exports_internal.txt
(for the kit's own deliverables and the routines documented as
exported) in the private node; everything else stays local. The names file
gives each name with its node: "<node> <name>".

Usage: gen_exports.py INCLUDE_DIR INTERNAL_LIST OUT_MAP OUT_NAMES
                      [--macro NAME --nodes PUBLIC SECOND]
(another deliverable names its own export macro and version nodes; its
list then holds the shared routines it exports beside its own calls)
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exports_lib import declared_exports, internal_list  # noqa: E402

# Version nodes: the public API, and what only the kit's own deliverables
# and programs built with it may rely on (it can change in any release).
PUBLIC_NODE = 'QZAPI_0'
PRIVATE_NODE = 'QZAPI_PRIVATE_0'


def main():
    include_dir, internal, out_map, out_names = sys.argv[1:5]
    macro, public_node, private_node = 'QZ_EXPORT', PUBLIC_NODE, PRIVATE_NODE
    extra = sys.argv[5:]
    if extra:
        macro = extra[extra.index('--macro') + 1]
        nodes = extra.index('--nodes')
        public_node, private_node = extra[nodes + 1], extra[nodes + 2]
    public = set()
    for header in sorted(glob.glob(os.path.join(include_dir, '*.h'))):
        public.update(declared_exports(header, macro))
    private, table_names = internal_list(internal)
    private = (set(private) | set(table_names)) - public
    lines = ['/* Made by scripts/gen_exports.py; do not edit. */',
             f'{public_node} {{', '  global:']
    lines += [f'    {name};' for name in sorted(public)]
    lines += ['};', f'{private_node} {{', '  global:']
    lines += [f'    {name};' for name in sorted(private)]
    lines += ['  local: *;', f'}} {public_node};']
    write_if_changed(out_map, '\n'.join(lines) + '\n')
    names = [f'{public_node} {n}' for n in sorted(public)] + \
            [f'{private_node} {n}' for n in sorted(private)]
    write_if_changed(out_names, '\n'.join(names) + '\n')


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
