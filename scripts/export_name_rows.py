#!/usr/bin/env python3
"""Keeps every exported record converter findable by its whole name.

The converters, Clean routines and deep copies that the client library
exports through tables ("table <name>" lines of cmake/exports_internal.txt)
are declared by macros that paste their names together from a row's family
name, so a search for a whole name would find only the export list. Each
row of the converter tables therefore ends in a comment holding the names it
makes, written by this script from the rows themselves.

Usage: export_name_rows.py --write SOURCE_DIR   (rewrites the row comments)
       export_name_rows.py --check SOURCE_DIR   (the test: fails when a row's
           comment is not what --write would give, when a name in a row
           comment is not exported, or when an exported table name appears
           whole nowhere under server/)
"""
import os
import re
import sys

TABLES = 'server/common/share/apisrv'
EXPORTS = 'cmake/exports_internal.txt'

_ROW = re.compile(r'^(QZ_\w+)\(([^()]*)\)(?:\s*/\*.*\*/)?\s*$')
_WORD = re.compile(r'\w+')


def _dir(macro):
    return 'Out' if '_OUT' in macro else 'In'


def names_v11(macro, args):
    """families_11.def: the converters 11 <-> 12 and the version-12 Clean."""
    f, d = args[0], _dir(macro)
    clean = [f'CleanV12Qz{f}{d}']
    if macro.endswith(('_AS', '_HAND')):
        return clean  # converters named whole in the row or where written
    return [f'V12ToV11Qz{f}{d}', f'V11ToV12Qz{f}{d}'] + clean


def names_v10(macro, args):
    """families_10.def: the converters between version 11 and generation g."""
    g, f, d = args[0], args[2], _dir(macro)
    return [f'V11ToV{g}Qz{f}{d}', f'V{g}ToV11Qz{f}{d}']


def names_clean11(macro, args):
    """clean_11.def: the version-11 Clean routines."""
    return [f'CleanV11Qz{args[0]}']


FILES = {
    'families_11.def': names_v11,
    'families_10.def': names_v10,
    'clean_11.def': names_clean11,
}


def rows(path, rule):
    """(line index, row text without comment, names) of each table row."""
    for i, line in enumerate(open(path, encoding='utf-8').read().split('\n')):
        match = _ROW.match(line)
        if match:
            args = [a.strip() for a in match.group(2).split(',')]
            yield i, line[:match.end(2) + 1], rule(match.group(1), args)


def row_line(row, names):
    return f'{row} /* {" ".join(names)} */' if names else row


def table_exports(source):
    names = []
    for line in open(os.path.join(source, EXPORTS), encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if line.startswith('table '):
            names.append(line[6:].strip())
    return names


def words_under(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(('.h', '.hpp', '.c', '.cpp', '.def', '.inc')):
                with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                    found.update(_WORD.findall(f.read()))
    return found


def main():
    mode, source = sys.argv[1], sys.argv[2]
    exported = set(table_exports(source))
    errors = []
    for file, rule in FILES.items():
        path = os.path.join(source, TABLES, file)
        lines = open(path, encoding='utf-8').read().split('\n')
        for i, row, names in rows(path, rule):
            want = row_line(row, names)
            if mode == '--write':
                lines[i] = want
                continue
            if lines[i] != want:
                errors.append(f'{file}:{i + 1}: row comment should read: {want}')
            for name in names:
                if name not in exported:
                    errors.append(f'{file}:{i + 1}: {name} is not in the export list')
        if mode == '--write':
            with open(path, 'w', encoding='utf-8') as f:
                f.write('\n'.join(lines))
    if mode == '--write':
        return 0
    words = words_under(os.path.join(source, 'server'))
    for name in sorted(exported - words):
        errors.append(f'exported {name} appears whole nowhere under server/')
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} fault(s)')
        return 1
    print(f'{len(exported)} exported table names, each found whole in the sources')
    return 0


if __name__ == '__main__':
    sys.exit(main())
