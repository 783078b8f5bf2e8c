#!/usr/bin/env python3
"""Compares the compiled Java stand-ins with the member tables of the bridge.

Usage: check_standins.py <javap> <class dir> <peer_members.def> <hand_peer_members.def>

For each table-style class of peer_members.def: the table has the number of
rows written below, every row is a declared member of the class with that
JNI signature (static where the row says so), and the class declares no
other member (native methods and static initialisers aside). Each
hand-written peer's class declares the members that peer caches.
"""
import re
import subprocess
import sys

# Rows of each table, as the bridge's load sequence lists them.
TABLE_COUNTS = {
    "Proxy": 7, "QZException": 6, "QZBulkException": 3, "StatusInfo": 15,
    "QZServerUser": 28, "Timestamp": 12, "CriteriaFlags": 4, "ObjectBase": 34,
    "QualifierInfo": 21, "DayInfo": 14, "WorkflowLockInfo": 11,
    "BulkEntryReturn": 7, "EntryReturn": 5, "XMLEntryReturn": 5,
    "QZTypeMgr": 24, "internal/ConversionUtil": 10,
}

# The hand-written peers: seven classes, whose cached members are the rows
# of hand_peer_members.def.
HAND_WRITTEN_CLASSES = 7
HAND_ROW = re.compile(r'^QZ_HAND_(PEER|FIELD|METHOD|PEER_END)\((.*)\)\s*$')

PREFIX = "com/vexo/qzsys/api/"
ROW = re.compile(r'^QZ_(PEER|FIELD|METHOD|STATIC|CTOR|PEER_END)\((.*)\)\s*$')


def member_rows(path, row=ROW):
    """(class as the row names it, row kind, quoted arguments) of each
    member row of a table file, in order."""
    current = None
    for line in open(path, encoding="utf-8"):
        m = row.match(line.strip())
        if not m:
            continue
        kind, args = m.group(1), re.findall(r'"([^"]*)"', m.group(2))
        if kind == "PEER":
            current = args[0]
        elif kind == "PEER_END":
            current = None
        else:
            yield current, kind, args


def read_hand_written(path):
    """{class: [(name, signature)]} of hand_peer_members.def."""
    classes = {}
    for cls, _, args in member_rows(path, HAND_ROW):
        classes.setdefault(cls, []).append((args[0], args[1]))
    return classes


def read_tables(path):
    tables = {}
    for cls, kind, args in member_rows(path):
        row = ("<init>", args[0], False) if kind == "CTOR" else (args[0], args[1], kind == "STATIC")
        tables.setdefault(cls[len(PREFIX):], []).append(row)
    return tables


def javap_all(javap, classdir, classes):
    """javap -s -p of every class in one run: the members of each."""
    out = subprocess.run([javap, "-s", "-p", "-cp", classdir, *[PREFIX + c for c in classes]],
                         check=True, capture_output=True, text=True).stdout
    blocks = {}
    current = None
    for line in out.splitlines():
        m = re.match(r'^\S.*\b(?:class|interface) (\S+)', line)
        if m:
            current = m.group(1)
            blocks[current] = []
        elif current is not None:
            blocks[current].append(line)
    return {cls: members_of(blocks.get((PREFIX + cls).replace("/", "."), []), cls) for cls in classes}


def members_of(lines, cls):
    dotted = (PREFIX + cls).replace("/", ".")
    members = set()
    for decl, desc in zip(lines, lines[1:]):
        desc = desc.strip()
        if not desc.startswith("descriptor:"):
            continue
        decl = decl.strip().rstrip(";")
        if decl.startswith("static {}") or " native " in f" {decl} ":
            continue
        words = decl.split("(")[0].split()
        name = words[-1]
        if name == dotted:
            name = "<init>"
        members.add((name, desc.split(":", 1)[1].strip(), "static" in words[:-1]))
    return members


def main():
    javap, classdir, table_path, hand_path = sys.argv[1:5]
    tables = read_tables(table_path)
    hand_written = read_hand_written(hand_path)
    members = javap_all(javap, classdir, list(tables) + list(hand_written))
    faults = []
    if len(hand_written) != HAND_WRITTEN_CLASSES:
        faults.append(f"{len(hand_written)} hand-written classes, expected {HAND_WRITTEN_CLASSES}")
    if set(tables) != set(TABLE_COUNTS):
        faults.append(f"table classes differ: {sorted(set(tables) ^ set(TABLE_COUNTS))}")
    for cls, rows in tables.items():
        if len(rows) != TABLE_COUNTS.get(cls, -1):
            faults.append(f"{cls}: {len(rows)} rows, expected {TABLE_COUNTS.get(cls)}")
        declared = members[cls]
        wanted = set(rows)
        for row in sorted(wanted - declared):
            faults.append(f"{cls}: missing {'static ' if row[2] else ''}{row[0]} {row[1]}")
        for member in sorted(declared - wanted):
            faults.append(f"{cls}: extra member {member[0]} {member[1]}")
    for cls, rows in hand_written.items():
        declared = {(name, sig) for name, sig, _ in members[cls]}
        for row in rows:
            if row not in declared:
                faults.append(f"{cls}: missing {row[0]} {row[1]}")
    for fault in faults:
        print(fault)
    print(f"{len(tables)} table classes, {sum(len(r) for r in tables.values())} rows, {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
