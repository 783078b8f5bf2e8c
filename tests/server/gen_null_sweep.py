#!/usr/bin/env python3
"""Lists the exported functions of the public headers for the null sweep.

Reads every QZ_EXPORT declaration of a function in the headers given and
writes one QZ_SWEEP(name) line per function, in the headers' order.

Usage: gen_null_sweep.py OUT_FILE HEADER...
"""
import re
import sys


def main():
    out, headers = sys.argv[1], sys.argv[2:]
    names = []
    for header in headers:
        text = open(header, encoding='utf-8').read()
        for match in re.finditer(r'QZ_EXPORT\s+([^;{]*?);', text, re.S):
            function = re.match(r'.*?\b(\w+)\s*\(.*\)\s*$', match.group(1), re.S)
            if function:
                names.append(function.group(1))
    if len(names) != len(set(names)):
        sys.exit('gen_null_sweep.py: a function is declared twice')
    made = ''.join('QZ_SWEEP(%s)\n' % name for name in names)
    try:
        if open(out, encoding='utf-8').read() == made:
            return
    except OSError:
        pass
    with open(out, 'w', encoding='utf-8') as f:
        f.write(made)


if __name__ == '__main__':
    main()
