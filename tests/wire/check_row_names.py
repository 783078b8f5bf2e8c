#!/usr/bin/env python3
"""Checks that every member-table row names the member it codes.

The rows of the registered records (printed by wire_row_dump) become
offsetof assertions over the records' definitions, compiled with the wire
folder's include paths: a row whose name is not a member of its record, or
names a member at another offset, fails to compile and is reported.

Usage: check_row_names.py DUMP COMPILER [-I DIR ...]
"""
import os
import subprocess
import sys
import tempfile

# The encodings of wire_codec.h's Op, by number.
COUNTED = {8, 9, 10}  # Text, Bytes, List: m_len at `at`, m_val at `at2`
UNION = 13            # the union member at `at2`
GUARDS = {14, 15}     # pseudo-members, no name
NOTHING = 0


def assertions(lines):
    out = []
    for line in lines:
        record, op, name, at, at2 = line.split()
        op = int(op)
        where = '%s.%s' % (record, name)
        if op in GUARDS:
            if name != '-':
                out.append('static_assert(false, "%s: a guard row with a name");' % where)
            continue
        if op == NOTHING:
            continue
        if name == '-':
            out.append('static_assert(false, "%s: a row without a name");' % where)
        elif op in COUNTED:
            out.append('static_assert(offsetof(%s, %s_len) == %s && offsetof(%s, %s_val) == %s, "%s");'
                       % (record, name, at, record, name, at2, where))
        elif op == UNION:
            out.append('static_assert(offsetof(%s, %s) == %s, "%s");' % (record, name, at2, where))
        else:
            out.append('static_assert(offsetof(%s, %s) == %s, "%s");' % (record, name, at, where))
    return out


def main(argv):
    dump, compiler, includes = argv[1], argv[2], argv[3:]
    lines = subprocess.run([dump], check=True, capture_output=True, text=True).stdout.splitlines()
    checks = assertions(lines)
    if not checks:
        print('no rows printed')
        return 1
    text = '#include <cstddef>\n#include "wire/wire_records.h"\n' + '\n'.join(checks) + '\n'
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, 'row_names.cpp')
        with open(source, 'w') as f:
            f.write(text)
        run = subprocess.run([compiler, '-std=c++17', '-fsyntax-only', '-Wno-invalid-offsetof'] + includes + [source],
                             capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stderr[-4000:])
        return 1
    print('%d rows of %d records name their members' % (len(checks), len({l.split()[0] for l in lines})))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
