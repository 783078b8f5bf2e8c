#!/usr/bin/env python3
"""Keeps every wire record findable by its whole name where it is defined.

Wire records are written out whole, one definition each. The only records
a table makes are those of a table whose rows name each record whole (the
definition-object families of versions 10 and 11, wire_call_defs_layout.h:
X(SetSchemaIn, QzSetSchema11In, QzSetSchema10In)); a record whose name is
pasted together from a layout's number and found whole only in comments is
a fault. The line that makes a table's records (the table's call) has a
comment right above it naming them:

    /* Records: QzDeleteObjectIn QzGetListByName8In ... */
    QZW_DEFS_FAMILIES(QZW_DEFINE_RECORD)

The records and the lines that make them come from the compiler's
preprocessor (line markers of -E), run over every header of the wire folder
as its own translation unit; a record written out by hand has its name on
its line and needs no comment.

Usage: wire_record_names.py --write|--check SOURCE_DIR COMPILER [-I DIR ...]
  --write rewrites the comments;
  --check (the test) fails when a comment is not what --write would give
          (missing, stale, or above a line that makes no pasted record), or
          when a record made away from its line is named whole nowhere but
          in comments.
"""
import glob
import os
import re
import subprocess
import sys

WIRE = os.path.join('server', 'common', 'api', 'wire')
PREFIX = '/* Records: '
WIDTH = 110
_MARKER = re.compile(r'^# (\d+) "([^"]*)"')
_STRUCT = re.compile(r'\bstruct\s+(\w+)\s*(?::[^{;]*)?\{')


def definitions(source, compiler, includes):
    """{(file, line): [record, ...]} of every struct defined in the wire
    folder's headers, at the line the preprocessor puts its definition."""
    wire = os.path.realpath(os.path.join(source, WIRE))
    found = {}
    seen = set()
    for header in sorted(glob.glob(os.path.join(wire, '*.h'))):
        out = subprocess.run([compiler, '-x', 'c++', '-std=c++17', '-E', *includes, header],
                             capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(f'{header}: the preprocessor failed:\n{out.stderr}')
        path, line = None, 0
        for text in out.stdout.split('\n'):
            m = _MARKER.match(text)
            if m:
                line, path = int(m.group(1)), os.path.realpath(m.group(2))
                continue
            if path and os.path.dirname(path) == wire:
                for name in _STRUCT.findall(text):
                    if name not in seen:
                        seen.add(name)
                        found.setdefault((path, line), []).append(name)
            line += 1
    return found


def block(names):
    """The comment naming `names`, wrapped to WIDTH columns."""
    lines, current = [], PREFIX.rstrip()
    for name in names:
        if len(current) + 1 + len(name) > WIDTH - 3:
            lines.append(current)
            current = ' *'
        current += ' ' + name
    lines.append(current + ' */')
    return lines


def comment_above(lines, i):
    """(first index, last index + 1) of the Records comment right above
    line i, or None."""
    end = i
    start = end - 1
    while start >= 0 and lines[start].startswith(' *') and not lines[start].startswith(PREFIX):
        start -= 1
    if start >= 0 and lines[start].startswith(PREFIX) and lines[end - 1].endswith('*/'):
        return start, end
    return None


def wanted(lines, made):
    """{line index: names} of the lines whose records are not all spelled
    whole on the line itself."""
    out = {}
    for line, names in made.items():
        text = lines[line - 1]
        if not all(re.search(r'\b' + re.escape(n) + r'\b', text) for n in names):
            out[line - 1] = names
    return out


_COMMENTS = re.compile(r'/\*.*?\*/|//[^\n]*', re.S)


def code_words(paths):
    """The words of the files with their comments left out."""
    words = set()
    for path in paths:
        words.update(re.findall(r'\w+', _COMMENTS.sub(' ', open(path, encoding='utf-8').read())))
    return words


def main():
    mode, source, compiler = sys.argv[1:4]
    includes = sys.argv[4:]
    found = definitions(source, compiler, includes)
    by_file = {}
    for (path, line), names in found.items():
        by_file.setdefault(path, {})[line] = names
    errors = []
    count = 0
    headers = sorted(glob.glob(os.path.join(os.path.realpath(os.path.join(source, WIRE)), '*.h')))
    named = code_words(headers)
    for path in headers:
        lines = open(path, encoding='utf-8').read().split('\n')
        want = wanted(lines, by_file.get(path, {}))
        count += sum(len(n) for n in want.values())
        rel = os.path.relpath(path, os.path.realpath(source))
        for i, names in sorted(want.items()):
            for name in names:
                if name not in named:
                    errors.append(f'{rel}:{i + 1}: {name} is made by pasting and named whole only in '
                                  'comments: spell its definition whole')
        # Every Records comment belongs to the line right below it.
        owned = set()
        for i in range(len(lines)):
            if lines[i].startswith(PREFIX):
                end = i
                while not lines[end].endswith('*/'):
                    end += 1
                owned.add(end + 1)
                if end + 1 not in want:
                    errors.append(f'{rel}:{i + 1}: a Records comment above a line that makes no pasted record')
        if mode == '--write':
            for i in sorted(set(want) | owned, reverse=True):
                span = comment_above(lines, i)
                new = block(want[i]) if i in want else []
                if span:
                    lines[span[0]:span[1]] = new
                else:
                    lines[i:i] = new
            with open(path, 'w', encoding='utf-8') as f:
                f.write('\n'.join(lines))
            continue
        for i, names in sorted(want.items()):
            span = comment_above(lines, i)
            have = lines[span[0]:span[1]] if span else []
            if have != block(names):
                errors.append(f'{rel}:{i + 1}: should have right above it: {" / ".join(block(names))}')
    if mode == '--write':
        return 0
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} fault(s) (scripts/wire_record_names.py --write rewrites the comments)')
        return 1
    total = sum(len(n) for n in found.values())
    print(f'{total} wire records, each named whole where it is defined ({count} made by a table, '
          'named in its rows and in Records comments)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
