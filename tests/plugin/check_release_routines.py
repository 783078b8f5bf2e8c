#!/usr/bin/env python3
"""A plug-in that releases the results of every QZI call links.

Walks the output parameters of the QZI calls in qziapi.h (a pointer to a
QZ structure that is not const, not the control record and not the status
list), finds the release routine FreeQZ<Type> of each in the public headers,
then compiles and links a C program that refers to every one of them against
the built library: a routine the headers declare and the library does not
export fails the link. A structure without a release routine must hold
nothing to release (no pointer in it or in the structures it holds).

Usage: check_release_routines.py CC LIBRARY INCLUDE_DIR QZIAPI_HEADER
"""
import glob
import os
import re
import subprocess
import sys
import tempfile


def strip_comments(text):
    return re.sub(r'/\*.*?\*/', '', text, flags=re.S)


def typedef_bodies(text):
    """Name -> body of every `typedef struct/union ... { body } Name;`."""
    bodies = {}
    for m in re.finditer(r'typedef (?:struct|union)\s*\w*\s*\{', text):
        depth, i = 1, m.end()
        while depth:
            depth += {'{': 1, '}': -1}.get(text[i], 0)
            i += 1
        name = re.match(r'\s*(\w+)\s*;', text[i:])
        if name:
            bodies[name.group(1)] = text[m.end():i - 1]
    return bodies


def main(cc, library, include_dir, qziapi):
    api = strip_comments(open(qziapi).read())
    headers = strip_comments(''.join(open(h).read() for h in sorted(glob.glob(os.path.join(include_dir, '*.h')))))
    bodies = typedef_bodies(headers)
    scalars = set(re.findall(r'typedef (?:unsigned |signed )?(?:char|short|int|long|int32_t|uint32_t|'
                             r'int64_t|uint64_t|QZ\w+) (QZ\w+)(?:\[[^]]+\])?;', headers))
    releases = set(re.findall(r'\b(FreeQZ\w+)\s*\(', headers))

    def flat(name, seen=()):
        if name in scalars and name not in bodies:
            return True
        body = bodies.get(name)
        if body is None or '*' in body:
            return False
        inner = re.findall(r'\b(QZ\w+)\b', body)
        return all(t in seen or flat(t, seen + (name,)) for t in inner)

    outputs = set()
    for args in re.findall(r'QZI_EXPORT\s+[^;]*?\bQZI\w+\s*\(([^)]*)\)\s*;', api, re.S):
        for arg in args.split(','):
            arg = ' '.join(arg.split())
            m = re.match(r'(QZ\w+)\s*\*\s*\w+$', arg)
            if m and not arg.startswith('const') and m.group(1) not in ('QZIControlStruct', 'QZStatusList'):
                outputs.add(m.group(1))
    needed, problems = [], []
    for t in sorted(outputs):
        if 'Free' + t in releases:
            needed.append('Free' + t)
        elif not flat(t):
            problems.append('%s has no release routine in the headers' % t)
    if len(needed) < 50:
        problems.append('only %d release routines found: the header walk is broken' % len(needed))
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, 'plugin.c')
        with open(src, 'w') as f:
            f.write('#include "qzapi.h"\n#include "qziapi.h"\n')
            f.write('void *volatile routines[] = {\n')
            f.write(''.join('  (void *)%s,\n' % n for n in needed))
            f.write('};\nint main(void) { return routines[0] == 0; }\n')
        link = subprocess.run([cc, '-o', os.path.join(tmp, 'plugin'), src, '-I', include_dir, '-I',
                               os.path.dirname(qziapi), library], capture_output=True, text=True)
        if link.returncode != 0:
            problems.append('a plug-in releasing every result does not link:\n' +
                            '\n'.join(l for l in link.stderr.splitlines() if 'undefined reference' in l))
    for p in problems:
        print(p)
    print('%d result types, %d release routines' % (len(outputs), len(needed)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
