#!/usr/bin/env python3
"""Every file or folder a README of the tree names in backticks exists.

A name counts as a path when it holds a "/" or ends in a source or data
file's ending. It is looked up beside the README, then in the folders above
it up to the top; a bare file name may also lie anywhere below the README's
folder, and a path with folders anywhere in the tree that ends in it. "a.h/.cpp" names a.h and a.cpp; a name with "*" must match at least
one file. Names of build products and of the installed kit (under build/,
<prefix>/, absolute paths) and names with placeholders are not checked.

A folder's README that maps its files (names at least one of them) names
every .cpp and .def file of the folder and of its subfolders without a
README of their own: by its name, by its stem with another ending or ".*"
("wire_call_entry.*", "menu.h" for menu.cpp), by a pattern ("codec_*"), or,
for a file of a subfolder, by naming the subfolder ("client/"). The README
at the top maps folders, not files, and is not asked to.

Usage: check_readme_paths.py ROOT [--skip FOLDER]...
       (exit 1 when a README names what is not there or leaves a file of
       its folder unnamed; FOLDER from ROOT)
"""
import fnmatch
import glob
import os
import re
import sys

ENDINGS = ('cpp', 'cc', 'c', 'h', 'hpp', 'def', 'inc', 'txt', 'cmake', 'sh', 'py', 'x', 'map', 'drv',
           'msg', 'in', 'java', 'xsl', 'md', 'json', 'xml')
FILE = re.compile(r'\.(%s)$' % '|'.join(ENDINGS))
SPAN = re.compile(r'`([^`\n]+)`')
SKIP_DIRS = {'.git', 'build', 'node_modules'}
INDEX = set()


def readmes(root, skipped=()):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith('build') and
                         os.path.relpath(os.path.join(folder, d), root) not in skipped)
        if 'README.md' in files:
            yield os.path.join(folder, 'README.md')


def candidates(span):
    """The paths one backticked span names, or none."""
    text = span.strip()
    if not text or re.search(r'[\s<>$%=(){}\[\],;:"\'@]', text):
        return []
    if text.startswith(('/', '-', '.', '~')) or text.startswith('build') or '://' in text:
        return []
    m = re.match(r'^(.*?)(\.[A-Za-z]+)((?:/\.[A-Za-z]+)+)$', text)
    if m:
        stem = m.group(1)
        names = [stem + m.group(2)] + [stem + e for e in m.group(3).split('/') if e]
    else:
        names = [text]
    out = []
    for name in names:
        bare = name.rstrip('/')
        if '/' in name or FILE.search(bare) or (name.endswith('.*')):
            out.append(name)
    return out


def tree_index(root):
    """Every file and folder of the tree, as paths from the top."""
    paths = set()
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith('build')]
        rel = os.path.relpath(folder, root)
        for name in dirs + files:
            paths.add(name if rel == '.' else rel + '/' + name)
    return paths


def named_elsewhere(name, index):
    """A path of the tree that ends in `name` (a Java class or a program
    may leave out its file's ending)."""
    name = name.rstrip('/')
    if '*' in name:
        pattern = re.compile('(^|/)' + re.escape(name).replace(r'\*', '[^/]*') + '$')
        return any(pattern.search(p) for p in index)
    tail = '/' + name
    return any(('/' + p).endswith(tail + ending) for p in index for ending in ('', '.java', '.cpp'))


def exists(name, readme_dir, root):
    folders = []
    d = readme_dir
    while True:
        folders.append(d)
        if os.path.samefile(d, root):
            break
        d = os.path.dirname(d)
    for d in folders:
        path = os.path.join(d, name)
        if '*' in name:
            if glob.glob(path):
                return True
        elif os.path.exists(path):
            return True
    if '/' not in name.rstrip('/'):
        pattern = os.path.join(readme_dir, '**', name)
        return bool(glob.glob(pattern, recursive=True))
    return named_elsewhere(name, INDEX)


def check(root, skipped=()):
    faults = []
    for readme in readmes(root, skipped):
        folder = os.path.dirname(readme)
        with open(readme, encoding='utf-8') as f:
            text = f.read()
        # Text in fenced blocks is commands and output, not file names.
        text = re.sub(r'```.*?```', '', text, flags=re.S)
        lines = text.split('\n')
        for number, line in enumerate(lines, 1):
            for span in SPAN.findall(line):
                for name in candidates(span):
                    if not exists(name, folder, root):
                        faults.append('%s:%d: %s' % (os.path.relpath(readme, root), number, name))
    return faults


WORD = re.compile(r'[\w*][\w./*-]*')
SOURCES = ('.cpp', '.def')


def named_words(text):
    """The file names a README's text holds, as base names ("a.h/.cpp"
    gives a.h and a.cpp)."""
    names = set()
    for word in WORD.findall(text):
        word = word.rstrip('.')
        m = re.match(r'^(.*?)(\.[A-Za-z*]+)((?:/\.[A-Za-z]+)+)$', word)
        parts = [m.group(1) + m.group(2)] + [m.group(1) + e for e in m.group(3).split('/') if e] if m else [word]
        names.update(os.path.basename(part) for part in parts)
    return names


def file_named(name, names):
    stem = os.path.splitext(name)[0]
    for n in names:
        if n == name:
            return True
        n_stem = re.sub(r'\.(\*|h|hpp|cpp|def|inc)$', '', n)
        if not re.search(r'\w', n_stem):
            continue  # "**" and the like are no pattern of a name
        if '*' in n_stem:
            if fnmatch.fnmatchcase(stem, n_stem):
                return True
        elif n_stem != n and n_stem == stem:  # a bare word is no file name
            return True
    return False


def unnamed(root, skipped=()):
    faults = []
    for readme in readmes(root, skipped):
        folder = os.path.dirname(readme)
        if os.path.samefile(folder, root):
            continue
        with open(readme, encoding='utf-8') as f:
            text = f.read()
        names = named_words(text)
        files = []
        for d, dirs, found in os.walk(folder):
            dirs[:] = sorted(x for x in dirs if x not in SKIP_DIRS and not x.startswith('build') and
                             not os.path.exists(os.path.join(d, x, 'README.md')))
            files += sorted(os.path.relpath(os.path.join(d, f), folder) for f in found if f.endswith(SOURCES))
        if not any(file_named(os.path.basename(f), names) for f in files):
            continue  # the README maps no files
        for f in files:
            sub = os.path.dirname(f)
            if file_named(os.path.basename(f), names):
                continue
            if sub and re.search(r'(?<![\w/])' + re.escape(sub) + '/', text):
                continue
            faults.append('%s: %s' % (os.path.relpath(readme, root), f))
    return faults


def main(argv):
    skipped = [argv[i + 1].rstrip('/') for i in range(1, len(argv) - 1) if argv[i] == '--skip']
    if not argv or len(argv) != 1 + 2 * len(skipped):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(argv[0])
    INDEX.update(tree_index(root))
    faults = check(root, skipped)
    for fault in faults:
        print('names a path that does not exist: ' + fault)
    if faults:
        print('%d missing path(s)' % len(faults))
    left = unnamed(root, skipped)
    for fault in left:
        print('leaves a file of its folder unnamed: ' + fault)
    if left:
        print('%d unnamed file(s)' % len(left))
    if faults or left:
        return 1
    print('every path the READMEs name exists, and every file of a mapped folder is named')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
