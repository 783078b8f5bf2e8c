#!/usr/bin/env python3
"""Every message number the kit's sources can put into a status list has a
text in the message catalog source qzsystem.msg.

The sources are read, not a list kept by hand, so a number that comes into
use is checked the day it does. A number counts as emitted where it is
- the message argument of a call that adds a status entry (a literal, a
  name defined as a number in the same file, or either branch of a ?:);
- the value of a message constant (an enum member or constant named
  kMsg..., kErr... or kError...) or of an error number the headers define
  for the status lists (#define QZ_<family>_ERR_<name> <number>).

Usage: check_catalog.py CATALOG.msg SOURCE_DIR...   (exit 1 on any gap)
       check_catalog.py --list CATALOG.msg SOURCE_DIR...   (print them all)
"""
import os
import re
import sys

EXTENSIONS = ('.cpp', '.cc', '.c', '.h', '.inc', '.def')

# Calls that add a status entry, with the place of the message number among
# their arguments; None: the first argument that is a number.
ADDERS = {
    'QZAddErrorMessage': 2,
    'QZAddErrorMessageId': 2,
    'Admin_AddErrorMessage': 2,
    'AddErrorMessage': 2,
    'QZReplaceMsgInList': 1,
    'AddError': None,
    'AddErrorId': None,
    'AddWarning': None,
    'AddNote': None,
    'Fail': None,
    'FailWith': None,
    'Refuse': None,
    'RefuseId': None,
    'Error': None,
    'EarlyRefusal': None,
    'AbortSearch': None,
    'ReportEntryFailure': None,
    'ReportTextFailure': None,
    'Malformed': None,
    'AddReaderException': None,
    'AddFileSystemError': None,
}

CONSTANT = re.compile(r'\b(k(?:Msg|Err|Error)[A-Z]\w*)\s*=\s*(\d+)\b')
ERROR_DEFINE = re.compile(r'#\s*define\s+(QZ_\w*_ERR_\w+)\s+\(?(\d+)\)?')
DEFINED = re.compile(r'(?:\b(\w+)\s*=\s*(\d+)\b|#\s*define\s+(\w+)\s+\(?(\d+)\)?)')
CALL = re.compile(r'(?<![\w])(?:[\w:]*::)?(' + '|'.join(ADDERS) + r')\s*\(')
INTEGER = re.compile(r'^\(?\s*(\d+)\s*\)?$')
IDENT = re.compile(r'^[A-Za-z_]\w*$')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def catalog_numbers(path):
    """Numbers of set 1 (and of set 20 as their message numbers)."""
    numbers, current = set(), None
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('$set'):
                current = int(line.split()[1])
                continue
            m = re.match(r'(\d+)\s+"(.*)"\s*$', line)
            if not m or not m.group(2).strip():
                continue
            n = int(m.group(1))
            if current == 1:
                numbers.add(n)
            elif current == 20:
                numbers.add(n + 119000)
    return numbers


def arguments(text, start):
    """Split the arguments of the call whose '(' is at text[start - 1]."""
    depth, args, current, i = 0, [], [], start
    while i < len(text):
        c = text[i]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            if depth == 0:
                args.append(''.join(current).strip())
                return args
            depth -= 1
        elif c == ',' and depth == 0:
            args.append(''.join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    return None


def values(arg, names):
    """Numbers an argument stands for, or an empty list."""
    arg = arg.strip()
    m = INTEGER.match(arg)
    if m:
        return [int(m.group(1))]
    if IDENT.match(arg) and arg in names:
        return [names[arg]]
    if '?' in arg and ':' in arg.split('?', 1)[1]:
        yes, no = arg.split('?', 1)[1].rsplit(':', 1)
        return values(yes, names) + values(no, names)
    return []


def emitted(text, shared=None):
    """(number, line) pairs of one source text; `shared` holds the error
    numbers the headers define, by name."""
    text = STRING.sub('""', COMMENT.sub(lambda m: '\n' * m.group(0).count('\n'), text))
    names = dict(shared or {})
    for m in DEFINED.finditer(text):
        name, value = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
        names.setdefault(name, int(value))
    found = []
    for m in CONSTANT.finditer(text):
        found.append((int(m.group(2)), text.count('\n', 0, m.start()) + 1))
    for m in re.finditer(r'\b(k(?:Msg|Err|Error)[A-Z]\w*)\s*=\s*(QZ_\w*_ERR_\w+)\b', text):
        if m.group(2) in names:
            found.append((names[m.group(2)], text.count('\n', 0, m.start()) + 1))
    for m in ERROR_DEFINE.finditer(text):
        found.append((int(m.group(2)), text.count('\n', 0, m.start()) + 1))
    for m in CALL.finditer(text):
        args = arguments(text, m.end())
        if not args:
            continue
        place = ADDERS[m.group(1)]
        if place is not None:
            picked = values(args[place], names) if place < len(args) else []
        else:
            picked = []
            for a in args:
                picked = values(a, names)
                if picked:
                    break
        line = text.count('\n', 0, m.start()) + 1
        found.extend((n, line) for n in picked)
    # 0 means "no message"; 1 is the catalog's own "not in catalog" text; 2
    # and below are status types passed where a helper has no number.
    return [(n, line) for n, line in found if n > 2]


def sources(roots):
    for root in roots:
        for folder, dirs, files in os.walk(root):
            dirs[:] = sorted(d for d in dirs if d not in ('build', '.git'))
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    path = os.path.join(folder, name)
                    with open(path, encoding='utf-8', errors='replace') as f:
                        yield path, f.read()


def scan(roots):
    shared = {}
    for _, text in sources(roots):
        for m in ERROR_DEFINE.finditer(text):
            shared.setdefault(m.group(1), int(m.group(2)))
    result = {}
    for path, text in sources(roots):
        for number, line in emitted(text, shared):
            result.setdefault(number, []).append('%s:%d' % (path, line))
    return result


def main(argv):
    listing = argv[:1] == ['--list']
    if listing:
        argv = argv[1:]
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    texts = catalog_numbers(argv[0])
    found = scan(argv[1:])
    if listing:
        for n in sorted(found):
            print(n, 'text' if n in texts else 'MISSING', found[n][0])
        return 0
    missing = sorted(n for n in found if n not in texts)
    for n in missing:
        print('message %d has no catalog text (%s)' % (n, ', '.join(found[n][:3])))
    if missing:
        print('%d message number(s) without a text' % len(missing))
        return 1
    print('%d emitted message numbers, each with a text' % len(found))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
