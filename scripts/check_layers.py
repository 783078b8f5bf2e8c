#!/usr/bin/env python3
"""Checks that the libraries of the client library form one-way layers.

The layer table (cmake/layers.txt) gives each library its folder and the
libraries it may use; the libraries that other deliverables build in their
own folders (names without the qz_ prefix) have a line too, with every
folder of theirs. This script fails on
  - a table with a cycle (a library that reaches itself through what it
    uses), a subsystem library without exactly one folder, or two
    libraries in one folder;
  - a source file in a folder of a deliverable that no library owns, or a
    source that the build compiles into a library from another folder
    (given with --sources 'NAME=FILE|FILE...', after configuring);
  - a reserved identifier in a source (a leading underscore and capital, or
    a double underscore), other than the compiler's and sanitizers' own;
  - an #include of a header owned by a library that the including file's
    library may not use (an upward or sideways edge), the header found as
    the compiler finds it: the including file's folder (for "..."; the
    build compiles a library's sources through links in its view, which
    lead there, and a source's own folder in the view holds only the
    folder's files), then the include folders of the build target that compiles the sources of
    the including file's folder (given with --compiled 'TARGET=FILE|...'
    and --includes 'TARGET=DIR|...', after configuring), in order; the
    build gives each library a view of the headers its line grants, so such
    an include does not compile either, and a header found in none of those
    folders is looked for in the include roots (--root DIR) to name it;
  - a symbol that one static library takes from another it may not use
    (given with --lib NAME=PATH, after a build);
  - a use granted by the table that nothing takes: for each library given
    with --lib, every library its line names must have a header included
    by one of its sources or a symbol taken by it (an unused grant would
    let a later file reach what the table means to keep out);
  - a shared object of a deliverable (--deliverable PATH) that still needs a
    symbol defined by any of the libraries (an undefined or weak reference
    left to something it was not linked with).

Usage: check_layers.py SOURCE_DIR [--table FILE] [--table-only]
                       [--sources 'qz_x=a.cpp|b.cpp' ...] [--lib qz_x=path.a ...]
                       [--compiled 'target=a.cpp|b.cpp' ...] [--includes 'target=dir|dir' ...]
                       [--root DIR ...] [--deliverable name=path.so ...] [--file REL=PATH ...]

--file checks one more source as if it sat at REL in the source tree (the
layers tests feed it sources that must be refused). A folder whose sources
no given target compiles takes the include folders of its library's other
folders, and without any, the common include roots.
"""
import argparse
import os
import re
import subprocess
import sys

API = os.path.join('server', 'common', 'api')
# The include roots of the sources (given with --root by the build, which
# takes them in each library's view), for a folder whose build target is
# not given and for a header the compiler does not find.
INCLUDE_ROOTS = ['include', API, os.path.join('server', 'common', 'share')]
SOURCE_SUFFIXES = ('.cpp', '.h', '.inc', '.def')
# Folders of build-time generator programs, which no library compiles.
TOOL_FOLDERS = {'gen'}


def read_table(path, errors):
    rows = []
    for n, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        parts = [part.strip() for part in line.split('|')]
        if len(parts) != 3 or not parts[2] or (subsystem(parts[0]) and len(parts[2].split()) != 1):
            errors.append(f'{path}:{n}: expected "library | uses | folder" '
                          '(several folders only for a library without the qz_ prefix)')
            continue
        name, uses, folders = parts
        rows.append((name, [] if uses == '-' else uses.split(), [f.rstrip('/') for f in folders.split()]))
    owners = {}
    for name, _, folders in rows:
        for folder in folders:
            if folder in owners:
                errors.append(f'{folder}: folder of both {owners[folder]} and {name}')
            owners.setdefault(folder, name)
    return rows


def subsystem(name):
    """Whether the table builds the library (cmake/QzLayerTable.cmake)."""
    return name.startswith('qz_')


def check_cycles(rows, errors):
    """One error per cycle found by a depth-first walk of the direct uses."""
    direct = {name: uses for name, uses, _ in rows}
    state = {}  # 1 on the current path, 2 done

    def walk(name, path):
        state[name] = 1
        for lib in direct.get(name, ()):
            if lib not in direct:
                errors.append(f'{name} uses {lib}, which has no line')
            elif state.get(lib) == 1:
                ring = path[path.index(lib):] + [lib]
                errors.append('cycle: ' + ' -> '.join(ring))
            elif lib not in state:
                walk(lib, path + [lib])
        state[name] = 2

    for name, _, _ in rows:
        if name not in state:
            walk(name, [name])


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
    """The library whose folder holds the file (a path from the project root)."""
    folder = os.path.dirname(relpath)
    for name, _, lib_folders in rows:
        if folder in lib_folders:
            return name
    return None


def roots(rows):
    """Top folders to walk: the top folder of every library's folders (each
    deliverable's whole tree, so a folder without a line is seen)."""
    found = []
    for _, _, folders in rows:
        for folder in folders:
            top = folder.split('/', 1)[0]
            if top not in found:
                found.append(top)
    return found


def include_paths(src, rows, compiled, includes):
    """Each folder's include folders (absolute), as the build compiles the
    sources of the folder: the targets that compile a source of it, in the
    order given; a folder without a compiled source takes those of its
    library's other folders."""
    by_folder = {}
    for target, files in compiled.items():
        dirs = [d for d in includes.get(target, '').split('|') if d]
        for path in filter(None, files.split('|')):
            rel = os.path.relpath(os.path.realpath(os.path.join(src, path)), os.path.realpath(src))
            found = by_folder.setdefault(os.path.dirname(rel), [])
            found.extend(d for d in dirs if d not in found)
    for _, _, folders in rows:
        shared = []
        for folder in folders:
            shared.extend(d for d in by_folder.get(folder, ()) if d not in shared)
        for folder in folders:
            if folder not in by_folder and shared:
                by_folder[folder] = shared
    return by_folder


def find_header(src, bases, target):
    """Project-relative path of the header found first in the folders, ''
    for a header outside the project, or None if none is found. A folder of
    a library's view holds links: the header is where its link leads."""
    top = os.path.realpath(src)
    for base in bases:
        path = os.path.join(base, target)
        if os.path.isfile(path):
            rel = os.path.relpath(os.path.realpath(path), top)
            return '' if rel.startswith('..') else rel
    return None


def header_path(src, paths, including, target, quoted, include_roots):
    """Project-relative path of the header the compiler finds, or None (a
    header outside the project, or none found): for "...", the including
    file's folder first, then the include folders of the including file's
    folder in order. A header not found there (the build would not compile
    the include) is looked for in the project's include roots, so that the
    fault is named too."""
    folder = os.path.dirname(including)
    wide = [os.path.join(src, r) for r in include_roots]
    bases = paths.get(folder) or wide
    if quoted:
        bases = [os.path.join(src, folder)] + bases
    found = find_header(src, bases, target)
    if found is None:
        found = find_header(src, wide, target)
    return found or None


INCLUDE = re.compile(r'^\s*#\s*include\s*("([^"]+)"|<([^>]+)>)')
COMMENTS = re.compile(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"', re.S)
RESERVED = re.compile(r'(?<![A-Za-z0-9_])(_[A-Z_][A-Za-z0-9_]*|[A-Za-z][A-Za-z0-9_]*__[A-Za-z0-9_]*)')
# Names of the compiler, the C library (glibc's locale items and stream
# members among them) and the sanitizers.
ALLOWED_RESERVED = re.compile(
    r'__(attribute|typeof|has_[a-z_]+|builtin_\w+|sanitizer_\w+|lsan_\w+|asan_\w+|atomic_\w+|'
    r'ATOMIC_\w+|GNUC\w*|cplusplus|FILE|LINE|func|VA_ARGS|DATE|TIME|x86_64|i386|BYTE_ORDER|ORDER_\w+|'
    r'SIZEOF_\w+|STDC\w*|clang\w*|PRETTY_FUNCTION|GLIBC\w*|extension|restrict|inline|thread)_*$|'
    r'^_(Exit|Pragma|Alignas|Alignof|Bool|Static_assert|Noreturn|GNU_SOURCE|POSIX_C_SOURCE|Thread_local)$|'
    r'^_(NL|IO)_\w+$')


def check_reserved(rel, text, errors):
    code = COMMENTS.sub(lambda m: '\n' * m.group(0).count('\n'), text)
    for n, line in enumerate(code.split('\n'), 1):
        for name in RESERVED.findall(line):
            if not ALLOWED_RESERVED.match(name):
                errors.append(f'{rel}:{n}: reserved identifier {name}')


def source_files(src, rows):
    """(project-relative path, file path) of every source of the libraries."""
    for top in roots(rows):
        for root, dirs, files in os.walk(os.path.join(src, top)):
            dirs[:] = [d for d in dirs if d not in TOOL_FOLDERS]
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(root, f)
                    yield os.path.relpath(path, src), path


def check_sources(src, rows, reach, extra, paths, include_roots, used, errors):
    """Includes against the table; each library's included libraries go
    into used[library]."""
    for rel, path in list(source_files(src, rows)) + list(extra.items()):
        lib = owner(rows, rel)
        if lib is None:
            errors.append(f'{rel}: no library of cmake/layers.txt has this folder')
            continue
        text = open(path, encoding='utf-8', errors='replace').read()
        check_reserved(rel, text, errors)
        for n, line in enumerate(text.split('\n'), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted = m.group(2) is not None
            target = header_path(src, paths, rel, m.group(2) if quoted else m.group(3), quoted, include_roots)
            if target is None:
                continue  # public header (include/) or a system one
            to = owner(rows, target)
            if to is None:
                continue
            used.setdefault(lib, set()).add(to)
            if to not in reach[lib]:
                errors.append(f'{rel}:{n}: {lib} includes {target} of {to}')


def check_built_sources(src, rows, sources, errors):
    """Each source the build compiles into a library sits in its folder."""
    folders = {name: folder for name, _, folder in rows}
    for lib, files in sources.items():
        if lib not in folders:
            errors.append(f'{lib}: built, but has no line in cmake/layers.txt')
            continue
        for path in filter(None, files.split('|')):
            rel = os.path.relpath(os.path.realpath(os.path.join(src, path)), os.path.realpath(src))
            if os.path.dirname(rel) not in folders[lib]:
                errors.append(f'{rel}: built into {lib}, whose folder is {" ".join(folders[lib])}')


def nm(path, *flags):
    out = subprocess.run(['nm', '-P', *flags, path], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and not line.endswith(':'):
            yield parts[0], parts[1]


def check_links(libs, reach, used, errors):
    """Symbols taken against the table; each library's suppliers go into
    used[library] (only a library's own definitions count there: inline
    and template copies that many libraries carry do not)."""
    defined, strong, wanted = {}, {}, {}
    for name, path in libs.items():
        wanted[name] = set()
        for sym, kind in nm(path):
            if kind in 'Uwv':
                wanted[name].add(sym)
            elif kind in 'TDBRVWGSi':
                defined.setdefault(sym, name)
                if kind not in 'VW':
                    strong.setdefault(sym, name)
    for name in libs:
        for sym in sorted(wanted[name]):
            if strong.get(sym, name) != name:
                used.setdefault(name, set()).add(strong[sym])
            to = defined.get(sym)
            if to is not None and to != name and to not in reach.get(name, {name}):
                errors.append(f'{name} takes {sym} from {to}')
    return defined


def check_unused(rows, libs, used, errors):
    """Each use that a line grants to a library checked here (given with
    --lib) is taken: a header included or a symbol linked."""
    for name, uses, _ in rows:
        if name not in libs:
            continue
        for lib in uses:
            if lib not in used.get(name, ()):
                errors.append(f'{name} may use {lib}, but includes no header of it '
                              f'and takes no symbol from it')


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
    parser.add_argument('--table', help='layer table (default: cmake/layers.txt)')
    parser.add_argument('--table-only', action='store_true', help='check only the table')
    parser.add_argument('--sources', action='append', default=[])
    parser.add_argument('--lib', action='append', default=[])
    parser.add_argument('--deliverable', action='append', default=[])
    parser.add_argument('--file', action='append', default=[])
    parser.add_argument('--compiled', action='append', default=[])
    parser.add_argument('--includes', action='append', default=[])
    parser.add_argument('--root', action='append', default=[])
    args = parser.parse_args()
    errors = []
    rows = read_table(args.table or os.path.join(args.source_dir, 'cmake', 'layers.txt'), errors)
    check_cycles(rows, errors)
    if not args.table_only:
        reach = closure(rows)
        used = {}
        libs = pairs(args.lib)
        paths = include_paths(args.source_dir, rows, pairs(args.compiled), pairs(args.includes))
        include_roots = ['include'] + args.root if args.root else INCLUDE_ROOTS
        check_sources(args.source_dir, rows, reach, pairs(args.file), paths, include_roots, used, errors)
        check_built_sources(args.source_dir, rows, pairs(args.sources), errors)
        defined = check_links(libs, reach, used, errors)
        check_unused(rows, libs, used, errors)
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
