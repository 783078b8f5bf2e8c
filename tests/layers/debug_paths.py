#!/usr/bin/env python3
"""Checks that the debug information of the deliverables names the real
source files: no file or folder name of the build tree's include views
(cmake/QzLayerTable.cmake), through which the layered libraries compile,
so that a debugger and a sanitizer report find the sources without the
build tree. Each file must also name at least one source of the project by
its absolute path, so that a build without debug information cannot pass.

Usage: debug_paths.py PROJECT_DIR FILE...
"""
import os
import subprocess
import sys

VIEW = 'include_view/'


def debug_strings(path):
    """The strings of the file's DWARF string tables, where DWARF 5 keeps
    the names of files and folders."""
    strings = []
    for section in ('.debug_line_str', '.debug_str'):
        out = subprocess.run(['readelf', '-W', '-p', section, path], capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            line = line.strip()
            if line.startswith('[') and ']' in line:
                strings.append(line.split(']', 1)[1].strip())
    return strings


def main():
    project = os.path.realpath(sys.argv[1]) + '/'
    errors = []
    for path in sys.argv[2:]:
        strings = debug_strings(path)
        views = sorted({s for s in strings if VIEW in s})
        real = [s for s in strings if s.startswith(project) and VIEW not in s]
        name = os.path.basename(path)
        if views:
            errors.append(f'{name}: {len(views)} debug names of the include views, e.g. {views[0]}')
        if not real:
            errors.append(f'{name}: no debug name of a source under {project}')
        if not views and real:
            print(f'{name}: {len(real)} debug names of real files, none of the include views')
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} debug path fault(s)')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
