#!/usr/bin/env python3
"""The bridge's load refuses a class path that lacks any single member of
its 16 member tables, and accepts the full stand-ins (with and without the
optional class Util).

For each row of peer_members.def, the stand-in class is changed so that it
no longer has that member, exactly as if it had been compiled without it:
a field or method gets another name; a constructor gets a parameter more
(and a local slot more for it). The changed class shadows the original on
the class path of one run of the load probe, which must print "refused"
and the bridge's message naming the class; the full stand-ins must load.
A member that a superclass also declares (clone, equals, hashCode and
toString of java.lang.Object, or a stand-in's superclass) is still found
without the class's own: that variant must load.

Usage: check_load_failures.py PROBE BRIDGE CLASSES UTIL_CLASSES PEER_MEMBERS_DEF [JVM option...]
"""
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_standins import member_rows  # noqa: E402

EXPECTED_MEMBERS = 206


def read_rows(path):
    """[(class, kind, name, descriptor)] in table order."""
    return [(cls, 'method' if kind in ('METHOD', 'STATIC', 'CTOR') else 'field',
             '<init>' if kind == 'CTOR' else args[0], args[0] if kind == 'CTOR' else args[1])
            for cls, kind, args in member_rows(path)]


class ClassFile:
    """Just enough of a class file to change one member's name or
    descriptor: the constant pool and the field and method tables."""

    SIZES = {3: 4, 4: 4, 5: 8, 6: 8, 7: 2, 8: 2, 9: 4, 10: 4, 11: 4, 12: 4, 15: 3, 16: 2,
             17: 4, 18: 4, 19: 2, 20: 2}

    def __init__(self, data):
        self.data = bytearray(data)
        count = struct.unpack_from('>H', data, 8)[0]
        self.utf8, classes = {}, {}
        pos, index = 10, 1
        while index < count:
            tag = data[pos]
            if tag == 7:
                classes[index] = struct.unpack_from('>H', data, pos + 1)[0]
            if tag == 1:
                length = struct.unpack_from('>H', data, pos + 1)[0]
                self.utf8[index] = data[pos + 3:pos + 3 + length].decode('utf-8', 'surrogatepass')
                pos += 3 + length
            else:
                pos += 1 + self.SIZES[tag]
            index += 2 if tag in (5, 6) else 1
        self.pool_count, self.pool_end = count, pos
        self.super_name = self.utf8.get(classes.get(struct.unpack_from('>H', data, pos + 4)[0]))
        pos += 6
        interfaces = struct.unpack_from('>H', data, pos)[0]
        pos += 2 + 2 * interfaces
        self.members = {}
        for kind in ('field', 'method'):
            n = struct.unpack_from('>H', data, pos)[0]
            pos += 2
            for _ in range(n):
                name, desc, attrs = struct.unpack_from('>HHH', data, pos + 2)
                entry = pos
                pos += 8
                code = None
                for _ in range(attrs):
                    attr_name, length = struct.unpack_from('>HI', data, pos)
                    if self.utf8.get(attr_name) == 'Code':
                        code = pos + 6
                    pos += 6 + length
                self.members[(kind, self.utf8[name], self.utf8[desc])] = (entry, code)

    def remove(self, kind, name, desc):
        """A copy of the class without the member (False when it has none)."""
        found = self.members.get((kind, name, desc))
        if found is None:
            return None
        entry, code = found
        out = bytearray(self.data)
        if name == '<init>':
            new, field_offset = desc.replace(')', 'Lqz/Removed;)', 1), 4
            if code is not None:  # room for the new parameter
                max_locals = struct.unpack_from('>H', out, code + 2)[0]
                struct.pack_into('>H', out, code + 2, max_locals + 1)
        else:
            new, field_offset = 'qzRemoved_' + name, 2
        struct.pack_into('>H', out, entry + field_offset, self.pool_count)
        encoded = new.encode('utf-8')
        out[self.pool_end:self.pool_end] = bytes([1]) + struct.pack('>H', len(encoded)) + encoded
        struct.pack_into('>H', out, 8, self.pool_count + 1)
        return bytes(out)


# What every class inherits from java.lang.Object: a class compiled without
# one of these still has it, and the load must accept it.
OBJECT_METHODS = {('method', 'clone', '()Ljava/lang/Object;'), ('method', 'equals', '(Ljava/lang/Object;)Z'),
                  ('method', 'hashCode', '()I'), ('method', 'toString', '()Ljava/lang/String;')}


def inherited(classes, cls, kind, name, desc):
    """Whether a superclass (a stand-in or java.lang.Object) declares the member."""
    if kind == 'method' and name == '<init>':
        return False
    if (kind, name, desc) in OBJECT_METHODS:
        return True
    path = os.path.join(classes, cls + '.class')
    while os.path.exists(path):
        with open(path, 'rb') as f:
            parent = ClassFile(f.read()).super_name
        path = os.path.join(classes, str(parent) + '.class')
        if os.path.exists(path):
            with open(path, 'rb') as f:
                if (kind, name, desc) in ClassFile(f.read()).members:
                    return True
    return False


def probe(args, classpath):
    probe_path, bridge, jvm_options = args
    run = subprocess.run([probe_path, classpath, bridge] + jvm_options, capture_output=True, text=True,
                         timeout=300)
    # The first line is the probe's verdict; the bridge's message follows.
    # Anything later (the virtual machine's signal-check warnings at exit)
    # is left out.
    lines = run.stdout.splitlines()
    return run.returncode, '\n'.join(lines[:3])


def main():
    probe_path, bridge, classes, util, table_def = sys.argv[1:6]
    args = (probe_path, bridge, sys.argv[6:])
    rows = read_rows(table_def)
    errors = []
    if len(rows) != EXPECTED_MEMBERS:
        errors.append(f'{len(rows)} members in the 16 tables, not {EXPECTED_MEMBERS}')
    work = tempfile.mkdtemp(prefix='qzjni_load_')
    try:
        jobs = {}
        for i, (cls, kind, name, desc) in enumerate(rows):
            path = os.path.join(classes, cls + '.class')
            with open(path, 'rb') as f:
                changed = ClassFile(f.read()).remove(kind, name, desc)
            if changed is None:
                errors.append(f'{cls}: no {kind} {name} {desc} in the stand-in')
                continue
            target = os.path.join(work, str(i), cls + '.class')
            os.makedirs(os.path.dirname(target))
            with open(target, 'wb') as f:
                f.write(changed)
            jobs[(cls, name, desc)] = (':'.join([os.path.join(work, str(i)), classes, util]),
                                       inherited(classes, cls, kind, name, desc))
        # A class missing altogether (WorkflowLockInfo): refused as well.
        whole = os.path.join(work, 'without')
        shutil.copytree(classes, whole)
        os.remove(os.path.join(whole, 'com/vexo/qzsys/api/WorkflowLockInfo.class'))
        jobs[('com/vexo/qzsys/api/WorkflowLockInfo', '(class)', '')] = (':'.join([whole, util]), False)
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            full = pool.submit(probe, args, ':'.join([classes, util]))
            no_util = pool.submit(probe, args, classes)
            runs = {key: (pool.submit(probe, args, cp), kept) for key, (cp, kept) in jobs.items()}
            for label, run in (('the full stand-ins', full), ('the stand-ins without Util', no_util)):
                rc, out = run.result()
                if rc != 0:
                    errors.append(f'{label} were refused (exit {rc}): {out.strip()}')
            refused = kept_count = 0
            for (cls, name, desc), (run, kept) in runs.items():
                rc, out = run.result()
                if kept:
                    kept_count += 1
                    if rc != 0:
                        errors.append(f'{cls} inherits {name} {desc} but was refused: {out.strip()!r}')
                elif rc != 3 or f'{cls}::InitializeReferences caused error' not in out:
                    errors.append(f'{cls} without {name} {desc}: exit {rc}, output {out.strip()!r}')
                else:
                    refused += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} load fault(s)')
        return 1
    print(f'load refused for {refused} variants (each member of the tables but the {kept_count} that a '
          f'superclass still declares, and a missing class); accepted with and without Util and with the '
          f'inherited members')
    return 0


if __name__ == '__main__':
    sys.exit(main())
