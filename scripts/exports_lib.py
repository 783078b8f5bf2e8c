"""Reading the exported names of the client library: the QZ_EXPORT
declarations of C headers and the list of internal exports."""
import re

_COMMENT = re.compile(r'/\*.*?\*/', re.S)
_LINE_COMMENT = re.compile(r'//[^\n]*')
_DEFINE = re.compile(r'^[ \t]*#[^\n]*', re.M)
_EXPORT = re.compile(r'\bQZ_EXPORT\b([^;{]*)')
_MACROS = {}
_LAST_NAME = re.compile(r'([A-Za-z_]\w*)\s*$')


def declared_exports(path, macro='QZ_EXPORT'):
    """Names declared with the export macro (QZ_EXPORT, or another
    deliverable's own) in a header: functions and variables."""
    text = open(path, encoding='utf-8').read()
    text = _DEFINE.sub('', _LINE_COMMENT.sub('', _COMMENT.sub('', text)))
    names = []
    pattern = _EXPORT if macro == 'QZ_EXPORT' else _MACROS.setdefault(
        macro, re.compile(r'\b' + re.escape(macro) + r'\b([^;{]*)'))
    for match in pattern.finditer(text):
        decl = match.group(1)
        paren = decl.find('(')
        head = decl if paren < 0 else decl[:paren]
        head = head.split('[')[0].split('=')[0]
        found = _LAST_NAME.search(head)
        if found:
            names.append(found.group(1))
    return names


def internal_list(path):
    """(C names, table names) of the internal export list. A line "table <name>"
    names a C routine that the converter library declares through its family
    tables (macros), so no QZ_EXPORT annotation stands beside it. A line
    "alias <name>" names a C routine exported only as a version of the
    private node that is not the default (see alias_names); it counts among
    the C names."""
    c_names, table_names = [], []
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        if line.startswith('table '):
            table_names.append(line[6:].strip())
        elif line.startswith('alias '):
            c_names.append(line[6:].strip())
        else:
            c_names.append(line)
    return c_names, table_names


def alias_names(path):
    """The names of the lines "alias <name>" of the internal export list:
    routines whose export is a non-default version of the private node
    (name@node, made by a .symver alias in the shared library alone), so
    that no program's link binds to it. The version script names them as
    any other: the alias then takes the place of the routine's own symbol,
    which stays local."""
    names = []
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if line.startswith('alias '):
            names.append(line[6:].strip())
    return names


_HEADER_NOTE = re.compile(r'\(([^()]*\.h[^()]*)\)')
_HEADER_NAME = re.compile(r'[\w./]+\.h')


def internal_sections(path):
    """[(headers, C names)] of the internal export list: each group of names
    with the headers that the comment above it cites in parentheses
    ("(runtime/os_wrappers.h)"); headers relative to server/common/api."""
    sections, comment, names = [], [], []
    for line in open(path, encoding='utf-8'):
        text = line.strip()
        if text.startswith('#'):
            if names:
                sections.append((_cited_headers(comment), names))
                comment, names = [], []
            comment.append(text[1:])
            continue
        name = text.split('#', 1)[0].strip()
        if name.startswith('alias '):
            name = name[6:].strip()
        if name and not name.startswith('table '):
            names.append(name)
    if names:
        sections.append((_cited_headers(comment), names))
    return sections


def _cited_headers(comment):
    headers = []
    for note in _HEADER_NOTE.findall(' '.join(comment)):
        headers.extend(_HEADER_NAME.findall(note))
    return headers
