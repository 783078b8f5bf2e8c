#!/usr/bin/env python3
"""Checks the exported set of the shared client library both ways.

Fails when a name that must be exported is missing (unless the library
itself still refers to it weakly: an API call not built yet), when the
library exports anything else (helpers, libstdc++ instantiations, any
C++-mangled name), when an export sits in another version node than the
names file gives it, when data other than the named process-wide texts is
exported, when the QZ_EXPORT declarations of the internal headers and the
internal export list disagree, or when a routine of the list's "alias"
lines is the default version of its node (or another export is not).

Usage: check_exports.py LIBRARY NAMES_FILE API_DIR INTERNAL_LIST
       check_exports.py --names-only LIBRARY NAMES_FILE
       check_exports.py --list-only API_DIR INTERNAL_LIST
       check_exports.py --script LIBRARY VERSION_SCRIPT HEADER
       check_exports.py --self-bound LIBRARY...
(the names-only form checks a deliverable whose exports all come from its
names file, with no internal headers: the in-server library)
(the second form checks only that each group of the internal list is
declared by the headers it cites)
(the self-bound form checks that no library calls one of its own exported
functions through a dynamic relocation, which a program defining a routine
of that name would take over)
(the script form checks a deliverable whose version script is written by
hand, C++ patterns among its names: the XML library. Its first node holds
exactly the QZ_EXPORT declarations of the header; each name of a node is
exported in that node, each pattern matches an export of its node, and
every export is a name or matches a pattern of the node it sits in)
"""
import fnmatch
import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exports_lib import alias_names, declared_exports, internal_list, internal_sections  # noqa: E402


# The only data the library exports: the process-wide texts that a program
# embedding the library may fill (its own server's name, its database type).
NAMED_DATA = {'serverName', 'databaseType'}


def dynamic_symbols(library):
    """(defined name -> (kind, version node), weak references)."""
    out = subprocess.run(['nm', '-D', '--with-symbol-versions', library], capture_output=True,
                         text=True, check=True).stdout
    defined, weak_refs = {}, set()
    for line in out.splitlines():
        parts = line.split()
        kind, name = (parts[0], parts[1]) if len(parts) == 2 else (parts[1], parts[2])
        name, _, node = name.partition('@')
        node = node.lstrip('@')
        if kind in 'wv' or kind == 'U':
            if kind in 'wv':
                weak_refs.add(name)
        elif node:  # the version definitions themselves come without a node
            defined[name] = (kind, node)
        else:
            defined.setdefault(name, (kind, node))
    return defined, weak_refs


def non_default_versions(library):
    """The defined exports whose version is not the default one of their
    node (name@node, not name@@node): a program's link never binds to them."""
    out = subprocess.run(['nm', '-D', '--with-symbol-versions', '--defined-only', library],
                         capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        name = line.split()[-1]
        if '@' in name and '@@' not in name:
            names.add(name.split('@', 1)[0])
    return names


def demangled_base(names):
    mangled = sorted(n for n in names if n.startswith('_Z'))
    if not mangled:
        return {}
    out = subprocess.run(['c++filt'], input='\n'.join(mangled), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return {m: d.split('(', 1)[0] for m, d in zip(mangled, out)}


def read_version_script(path):
    """[(node, names, C++ patterns)] of a version script, in its order: the
    names and the extern "C++" patterns of each node's global section."""
    text = re.sub(r'/\*.*?\*/', ' ', open(path, encoding='utf-8').read(), flags=re.S)
    nodes, pending, depth, cxx, section = [], None, 0, False, 'global:'
    for token in re.findall(r'"[^"]*"|[{};]|[^\s{};"]+', text):
        if token == '{':
            depth += 1
            if depth == 1:
                nodes.append((pending, set(), set()))
            cxx = depth == 2
        elif token == '}':
            depth -= 1
            cxx = False
        elif token == ';' or token in ('extern', '"C++"'):
            continue
        elif depth == 0:
            pending = token  # a node's name, or after one the node it builds on
        elif token in ('global:', 'local:'):
            section = token
        elif section == 'global:':
            nodes[-1][2 if cxx else 1].add(token.strip('"'))
    return nodes


def script_faults(library, script, header):
    """The exports of `library` against its version script and the header
    of its public calls, both ways."""
    nodes = read_version_script(script)
    symbols, _ = dynamic_symbols(library)
    node_names = {node for node, _, _ in nodes}
    exported = {n: node for n, (_, node) in symbols.items() if n not in node_names}
    mangled = sorted(n for n in exported if n.startswith('_Z'))
    shown = dict(exported and zip(mangled, subprocess.run(
        ['c++filt'], input='\n'.join(mangled), capture_output=True, text=True,
        check=True).stdout.splitlines()))
    errors = []
    first, public, _ = nodes[0]
    declared = set(declared_exports(header))
    for name in sorted(declared - public):
        errors.append(f'{name} is declared in {os.path.basename(header)} but not in node {first}')
    for name in sorted(public - declared):
        errors.append(f'{name} is in node {first} but not declared in {os.path.basename(header)}')
    for node, names, patterns in nodes:
        for name in sorted(names):
            if name not in exported:
                errors.append(f'missing export: {name}')
            elif exported[name] != node:
                errors.append(f'export {name} in version node {exported[name] or "(none)"}, not {node}')
        for pattern in sorted(patterns):
            if not any(fnmatch.fnmatchcase(shown.get(n, n), pattern)
                       for n, at in exported.items() if at == node):
                errors.append(f'pattern {pattern} of node {node} matches no export')
    listed = {node: (names, patterns) for node, names, patterns in nodes}
    for name, node in sorted(exported.items()):
        names, patterns = listed.get(node, (set(), set()))
        if name in names or any(fnmatch.fnmatchcase(shown.get(name, name), p) for p in patterns):
            continue
        errors.append(f'extra export: {shown.get(name, name)} in version node {node or "(none)"}')
    if not errors:
        print(f'exports: {len(exported)} symbols in {len(nodes)} version nodes, as the script lists')
    return errors


def misplaced_internals(api_dir, internal):
    """Each group of the internal list names the headers that declare it: a
    name that none of them declares with QZ_EXPORT (or a group citing no
    header) is reported, so that the list stays one family per header."""
    errors = []
    for headers, names in internal_sections(internal):
        if not headers:
            errors.append(f'internal exports without the header that declares them: {" ".join(names)}')
            continue
        declared = set()
        for header in headers:
            path = os.path.join(api_dir, header)
            if not os.path.exists(path):
                errors.append(f'internal list cites a missing header: {header}')
                continue
            declared.update(declared_exports(path))
        for name in names:
            if name not in declared:
                errors.append(f'internal export {name} is not declared in {", ".join(headers)}')
    return errors


def self_calls(library):
    """The exported functions of `library` that it calls through a dynamic
    relocation of its own (the PLT or the GOT): a program that defines a
    routine of the same name would run instead of the library's."""
    out = subprocess.run(['nm', '-D', '--defined-only', '--with-symbol-versions', library],
                         capture_output=True, text=True, check=True).stdout
    functions = set()
    for line in out.splitlines():
        parts = line.split()
        # A non-default version (name@node) is no routine a call binds to by
        # name: the library's calls of that name are another library's.
        if len(parts) == 3 and parts[1] in 'TtWi' and ('@' not in parts[2] or '@@' in parts[2]):
            functions.add(parts[2].split('@', 1)[0])
    relocs = subprocess.run(['readelf', '-rW', library], capture_output=True, text=True,
                            check=True).stdout
    called = set()
    for line in relocs.splitlines():
        fields = line.split()
        # offset info type symbol-value symbol-name [+ addend]
        if len(fields) >= 5 and fields[2].startswith('R_') and fields[2] != 'R_X86_64_RELATIVE':
            name = fields[4].split('@', 1)[0]
            if name in functions:
                called.add(name)
    return sorted(called)


def report(errors):
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} export fault(s)')
    return 1 if errors else 0


def main():
    if sys.argv[1] == '--list-only':
        api_dir, internal = sys.argv[2:4]
        errors = misplaced_internals(api_dir, internal)
        if not errors:
            print('internal list: every group declared by its headers')
        return report(errors)
    if sys.argv[1] == '--self-bound':
        errors = []
        for library in sys.argv[2:]:
            calls = self_calls(library)
            if calls:
                errors.append(f'{os.path.basename(library)} calls {len(calls)} of its own exports '
                              f'through dynamic relocations (a program of their names takes them '
                              f'over): {" ".join(calls)}')
            else:
                print(f'{os.path.basename(library)}: every call of its own exports binds inside it')
        return report(errors)
    if sys.argv[1] == '--script':
        return report(script_faults(*sys.argv[2:5]))
    names_only = sys.argv[1] == '--names-only'
    if names_only:
        library, names_file = sys.argv[2:4]
    else:
        library, names_file, api_dir, internal = sys.argv[1:5]
    wanted = {}
    for line in open(names_file, encoding='utf-8'):
        if line.strip():
            node, name = line.split()
            wanted[name] = node
    symbols, weak_refs = dynamic_symbols(library)
    nodes = set(wanted.values())
    defined = {n for n, (_, node) in symbols.items() if node not in nodes or n in wanted}
    defined -= nodes
    bases = demangled_base(defined)
    errors = []
    for name in sorted(defined):
        kind, node = symbols[name]
        if name in bases:
            errors.append(f'C++-mangled export: {name} ({bases[name]})')
        elif name not in wanted:
            errors.append(f'extra export: {name}')
        elif node != wanted[name]:
            errors.append(f'export {name} in version node {node or "(none)"}, not {wanted[name]}')
        if kind in 'DBRVG' and name not in NAMED_DATA:
            errors.append(f'exported data: {name}')
    pending = sorted(n for n in set(wanted) - defined if n in weak_refs)
    for name in sorted(set(wanted) - defined):
        if name not in weak_refs:
            errors.append(f'missing export: {name}')

    if not names_only:
        listed_c, _ = internal_list(internal)
        annotated = set()
        for header in glob.glob(os.path.join(api_dir, '**', '*.h'), recursive=True):
            annotated.update(declared_exports(header))
        for name in sorted(annotated - set(listed_c)):
            errors.append(f'QZ_EXPORT in an internal header but not in the internal list: {name}')
        for name in sorted(set(listed_c) - annotated):
            errors.append(f'in the internal list but not QZ_EXPORT in an internal header: {name}')
        errors += misplaced_internals(api_dir, internal)
        # The routines of the C library the library exports as its own are
        # versions no link binds to: a program that calls them keeps the C
        # library's and needs no node of this library for them.
        aliases = set(alias_names(internal))
        hidden = non_default_versions(library)
        for name in sorted(aliases & defined - hidden):
            errors.append(f'export {name} is the default version of its node: '
                          'a program that calls it would bind to this library')
        for name in sorted(hidden - aliases):
            errors.append(f'export {name} is not the default version of its node')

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
