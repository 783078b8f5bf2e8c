#!/usr/bin/env python3
"""A plug-in built against the installed header releases with every routine it declares.

Reads every release routine FreeQZ<Type> that the installed qziapi.h brings
in (its own text and the kit headers it includes, followed to the end) and
checks both ways against the release routines the library exports: each
declared one exported, nothing exported that the header does not declare.
The output parameters of the QZI calls (a pointer to a QZ structure that is
not const, not the control record and not the status list) each have their
routine, or hold nothing to release.

Then it compiles a plug-in that calls every declared routine (a null
record, an empty record in the plug-in's own storage, an empty record the
routine frees itself, and records holding allocated parts for the element
routines of the table below), links it against the installed library with
the compiler and flags of the environment (CFLAGS, LDFLAGS: a sanitizer
build passes its own) and runs it: a leak or a bad release fails the run.

Usage: check_release_routines.py CC PREFIX
       (PREFIX: where the kit is installed, include/qzapi and lib below it)
"""
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

# Element records filled with allocated parts, each released by its own
# routine with freeItself false (the record is the plug-in's): a routine
# that leaves a part behind shows as a leak.
FILLED = {
    'QZFieldValueStruct': 'v.fieldId = 7; v.value.dataType = QZ_DATA_TYPE_CHAR; v.value.u.charVal = dup("text");',
    'QZByteList': 'v.numItems = 3; v.bytes = (unsigned char *)dup("abc");',
    'QZAttachStruct': 'v.name = dup("file.txt"); v.loc.locType = QZ_LOC_BUFFER; v.loc.u.buf.bufSize = 2;'
                      ' v.loc.u.buf.buffer = (unsigned char *)dup("xy");',
    'QZCurrencyStruct': 'v.value = dup("1.50"); v.funcCurrencyList.numItems = 1;'
                        ' v.funcCurrencyList.funcCurrencyList = calloc(1, sizeof(QZFuncCurrencyStruct));'
                        ' v.funcCurrencyList.funcCurrencyList[0].value = dup("2.00");',
    'QZPropStruct': 'v.prop = 1; v.value.dataType = QZ_DATA_TYPE_CHAR; v.value.u.charVal = dup("p");',
    'QZCharMenuItemStruct': 'v.menuType = QZ_MENU_TYPE_VALUE; v.u.menuValue = dup("value");',
    'QZEntryListFieldValueStruct': 'v.entryId.numItems = 1; v.entryId.entryIdList = calloc(1, sizeof(QZEntryIdType));'
                                   ' v.entryValues = calloc(1, sizeof(QZFieldValueList));'
                                   ' v.entryValues->numItems = 1;'
                                   ' v.entryValues->fieldValueList = calloc(1, sizeof(QZFieldValueStruct));'
                                   ' v.entryValues->fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;'
                                   ' v.entryValues->fieldValueList[0].value.u.charVal = dup("x");',
    'QZFilterActionStruct': 'v.action = QZ_FILTER_ACTION_MESSAGE; v.u.message.messageText = dup("hello");',
    'QZActiveLinkActionStruct': 'v.action = QZ_ACTIVE_LINK_ACTION_MESSAGE; v.u.message.messageText = dup("hi");',
}


def strip_comments(text):
    return re.sub(r'/\*.*?\*/', '', text, flags=re.S)


def header_text(path, include_dir, seen):
    """The text of a header and of every quoted header it includes, once each."""
    if path in seen:
        return ''
    seen.add(path)
    text = strip_comments(open(path).read())
    parts = [text]
    for name in re.findall(r'#include\s+"([^"]+)"', text):
        for base in (os.path.dirname(path), include_dir):
            candidate = os.path.join(base, name)
            if os.path.exists(candidate):
                parts.append(header_text(candidate, include_dir, seen))
                break
    return '\n'.join(parts)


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


def exported_releases(library):
    out = subprocess.run(['nm', '-D', '--defined-only', library], capture_output=True, text=True,
                         check=True).stdout
    return {line.split()[-1].split('@')[0] for line in out.splitlines()
            if line.split() and line.split()[-1].startswith('FreeQZ')}


def plugin_source(routines, types):
    lines = ['#include <stdlib.h>', '#include <string.h>', '#include "qziapi.h"', '',
             'static char *dup(const char *s) { char *d = malloc(strlen(s) + 1); return strcpy(d, s); }', '',
             'int main(void) {']
    for routine in routines:
        t, byPlace = types[routine]
        lines.append('  %s(NULL, QZ_FALSE);' % routine)
        lines.append('  %s(NULL, QZ_TRUE);' % routine)
        if byPlace:
            # The routine takes the place of a record it may free and clear.
            lines.append('  { %s *p = NULL; %s(&p, QZ_TRUE); }' % (t, routine))
            lines.append('  { %s *p = calloc(1, sizeof *p); %s(&p, QZ_FALSE); %s(&p, QZ_TRUE); '
                         'if (p != NULL) return 1; }' % (t, routine, routine))
            continue
        lines.append('  { %s v; memset(&v, 0, sizeof v); %s(&v, QZ_FALSE); }' % (t, routine))
        lines.append('  { %s *p = calloc(1, sizeof *p); %s(p, QZ_TRUE); }' % (t, routine))
        if t in FILLED:
            lines.append('  { %s v; memset(&v, 0, sizeof v); %s %s(&v, QZ_FALSE); }' % (t, FILLED[t], routine))
    lines += ['  return 0;', '}', '']
    return '\n'.join(lines)


def main(cc, prefix):
    include_dir = os.path.join(prefix, 'include', 'qzapi')
    qziapi = os.path.join(include_dir, 'qziapi.h')
    libs = glob.glob(os.path.join(prefix, 'lib*', 'libqziapi_lx64.so')) + \
        glob.glob(os.path.join(prefix, 'lib*', '*', 'libqziapi_lx64.so'))
    if not os.path.exists(qziapi) or not libs:
        print('no installed qziapi.h or libqziapi_lx64.so under %s' % prefix)
        return 1
    library = libs[0]
    api = strip_comments(open(qziapi).read())
    headers = header_text(qziapi, include_dir, set())
    bodies = typedef_bodies(headers)
    scalars = set(re.findall(r'typedef (?:unsigned |signed )?(?:char|short|int|long|int32_t|uint32_t|'
                             r'int64_t|uint64_t|QZ\w+) (QZ\w+)(?:\[[^]]+\])?;', headers))
    problems = []
    types = {}
    for m in re.finditer(r'\b(FreeQZ\w+)\s*\(([^)]*)\)\s*;', headers):
        routine, args = m.group(1), ' '.join(m.group(2).split())
        form = re.match(r'(?:struct )?(QZ\w+) (\*\*?)\s*\w+, QZBoolean \w+$', args)
        if form is None or form.group(1) != routine[len('Free'):]:
            problems.append('%s is not declared as void %s(%s *, QZBoolean): %s'
                            % (routine, routine, routine[len('Free'):], args))
            continue
        types[routine] = (form.group(1), form.group(2) == '**')
    declared = set(types)
    exported = exported_releases(library)
    for name in sorted(declared - exported):
        problems.append('declared and not exported: %s' % name)
    for name in sorted(exported - declared):
        problems.append('exported and not declared by the installed header: %s' % name)
    if len(declared) < 150:
        problems.append('only %d release routines found: the header walk is broken' % len(declared))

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
    for t in sorted(outputs):
        if 'Free' + t not in declared and not flat(t):
            problems.append('%s has no release routine in the headers' % t)
    for t in FILLED:
        if 'Free' + t not in declared or types['Free' + t][1]:
            problems.append('filled sample of %s has no routine' % t)

    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, 'plugin.c')
        with open(src, 'w') as f:
            f.write(plugin_source(sorted(declared), types))
        binary = os.path.join(tmp, 'plugin')
        cflags = shlex.split(os.environ.get('CFLAGS', ''))
        ldflags = shlex.split(os.environ.get('LDFLAGS', ''))
        link = subprocess.run([cc] + cflags + ['-o', binary, src, '-I', include_dir] + ldflags +
                              ['-L', os.path.dirname(library), '-lqziapi_lx64',
                               '-Wl,-rpath,' + os.path.dirname(library)],
                              capture_output=True, text=True)
        if link.returncode != 0:
            problems.append('a plug-in calling every release routine does not build:\n' + link.stderr)
        else:
            run = subprocess.run([binary], capture_output=True, text=True, timeout=120)
            if run.returncode != 0:
                problems.append('the plug-in failed (%d):\n%s%s' % (run.returncode, run.stdout, run.stderr))
    for p in problems:
        print(p)
    print('%d release routines declared, %d exported, %d result types, %d filled records'
          % (len(declared), len(exported), len(outputs), len(FILLED)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
