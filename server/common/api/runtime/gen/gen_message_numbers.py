#!/usr/bin/env python3
"""Makes base/qz_messages.h, the message numbers of the catalog by name.

Reads the catalog source: a comment line "$ name: NAME" before a message of
set 1 (or set 20, whose numbers are stored less 119000) names it QZ_MSG_NAME.
Fails on a name given twice or a name comment not followed by a message.

Usage: gen_message_numbers.py CATALOG_SOURCE OUT_HEADER
"""
import os
import re
import sys

SET_OFFSETS = {1: 0, 20: 119000}


def main():
    source, out = sys.argv[1:3]
    names, pending, current = {}, None, None
    for n, line in enumerate(open(source, encoding='utf-8'), 1):
        line = line.rstrip('\n')
        set_match = re.match(r'\$set\s+(\d+)', line)
        if set_match:
            current = int(set_match.group(1))
            continue
        name_match = re.match(r'\$ name:\s*([A-Z][A-Z0-9_]*)\s*$', line)
        if name_match:
            pending = (name_match.group(1), n)
            continue
        if line.startswith('$') or not line.strip():
            continue
        number_match = re.match(r'(\d+)\s', line)
        if pending is not None:
            if number_match is None or current not in SET_OFFSETS:
                sys.exit(f'{source}:{pending[1]}: the name {pending[0]} names no message of set 1 or 20')
            if pending[0] in names:
                sys.exit(f'{source}:{pending[1]}: the name {pending[0]} is given twice')
            names[pending[0]] = int(number_match.group(1)) + SET_OFFSETS[current]
            pending = None
    lines = [
        '/* Made from the message catalog source by gen_message_numbers.py; do not',
        ' * edit. Message numbers of the status list by name. */',
        '#ifndef QZ_BASE_QZ_MESSAGES_H',
        '#define QZ_BASE_QZ_MESSAGES_H',
        '',
    ]
    lines += [f'#define QZ_MSG_{name} {number}' for name, number in sorted(names.items(), key=lambda i: i[1])]
    lines += ['', '#endif', '']
    text = '\n'.join(lines)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if not os.path.exists(out) or open(out, encoding='utf-8').read() != text:
        with open(out, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
