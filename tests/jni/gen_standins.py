#!/usr/bin/env python3
"""Writes the Java stand-ins of the object peers' classes from their member
tables.

Usage: gen_standins.py <peer_objects.def> <out dir> [--known <dir>] [--drop Class.member ...]

Each class block of the member-table file becomes one Java source file in
<out dir>/com/vexo/qzsys/api: the rows as declared members (fields,
constructors, methods, with the Java types their JNI signatures name) and
the supertype clause of the class row. Table-style classes declare exactly
their rows; hand-written ones may keep private storage besides. What the
members do comes from standin_bodies.py: members it does not name get a body
inferred from their names (a getter returns, a setter stores and a
constructor assigns, the field of matching name and type).

It also writes <out dir>/sources.txt, the generated files as an argument
file of javac.

--known names the folder of the checked-in stand-ins: a class the rows
name that neither the table nor that folder provides gets an empty
stand-in.

--drop leaves a member out of the generated class (every overload of that
name), so that a test can see resolution fail on a missing member.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import standin_bodies as bodies  # noqa: E402

PACKAGE = "com/vexo/qzsys/api/"
ROW = re.compile(r'^QZ_OBJ_(CLASS|FIELD|CTOR|METHOD|END)\((.*)\)\s*$')


def read_def(path):
    """[(java class, style, supertype clause, [(kind, name, signature)])]"""
    classes = []
    for line in open(path, encoding="utf-8"):
        m = ROW.match(line.strip())
        if not m:
            continue
        kind, args = m.group(1), m.group(2)
        texts = re.findall(r'"([^"]*)"', args)
        if kind == "CLASS":
            style = "TABLE" if ", TABLE," in args else "HAND"
            classes.append((texts[0], style, texts[1], []))
        elif kind == "FIELD":
            classes[-1][3].append(("field", texts[0], texts[1]))
        elif kind == "CTOR":
            classes[-1][3].append(("ctor", "<init>", texts[0]))
        elif kind == "METHOD":
            classes[-1][3].append(("method", texts[0], texts[1]))
    return classes


PRIMS = {"I": "int", "J": "long", "Z": "boolean", "D": "double", "B": "byte", "V": "void", "F": "float",
         "S": "short", "C": "char"}


def java_type(desc):
    if desc.startswith("["):
        return java_type(desc[1:]) + "[]"
    if desc in PRIMS:
        return PRIMS[desc]
    name = desc[1:-1]
    if name.startswith(PACKAGE):
        return name[len(PACKAGE):]
    return name.replace("/", ".")


def split_args(sig):
    """The parameter descriptors and the result descriptor of a method."""
    params, i, body = [], 0, sig[1:sig.index(")")]
    while i < len(body):
        j = i
        while body[j] == "[":
            j += 1
        if body[j] == "L":
            j = body.index(";", j)
        params.append(body[i:j + 1])
        i = j + 1
    return params, sig[sig.index(")") + 1:]


def default_value(desc):
    if desc == "Z":
        return "false"
    if desc in PRIMS:
        return "0"
    return "null"


def key(name):
    name = name[2:] if name.startswith("m_") else name
    return name.lower()


def matching_field(fields, member, desc):
    """The field a getter or setter `member` stands for (same type)."""
    for prefix in ("get", "set", "is"):
        if member.startswith(prefix) and len(member) > len(prefix):
            want = member[len(prefix):].lower()
            break
    else:
        return None
    same = [(key(fname), fname) for fname, fdesc in fields if fdesc == desc]
    for k, fname in same:
        if k == want:
            return fname
    for k, fname in same:
        if want.endswith(k) or k.endswith(want) or want.startswith(k) or k.startswith(want):
            return fname
    return None


def generate(java, style, supers, rows, drop):
    fields = [(n, s) for kind, n, s in rows if kind == "field"]
    storage = list(bodies.STORAGE.get(java, []))
    known = fields + storage
    override = bodies.BODY.get(java, {})
    out = ["package com.vexo.qzsys.api;", "",
           "/** Stand-in made from the bridge's member table of %s. */" % java,
           '@SuppressWarnings({"rawtypes", "unchecked", "overrides"})',
           "public class %s%s {" % (java, (" " + supers) if supers else "")]
    for name, desc in storage:
        out.append("    private %s %s;" % (java_type(desc), name))
    emitted = set()
    for kind, name, sig in rows:
        # A member named twice (two ids of one constructor) is declared once.
        if name in drop or (name, sig) in emitted:
            continue
        emitted.add((name, sig))
        if kind == "field":
            out.append("    protected %s %s;" % (java_type(sig), name))
            continue
        params, result = split_args(sig)
        args = ", ".join("%s a%d" % (java_type(p), i) for i, p in enumerate(params))
        body = override.get((name, sig))
        if kind == "ctor":
            if body is None:
                taken, lines = set(), []
                for i, p in enumerate(params):
                    for fname, fdesc in known:
                        if fdesc == p and fname not in taken:
                            taken.add(fname)
                            lines.append("%s = a%d;" % (fname, i))
                            break
                body = " ".join(lines)
            call = bodies.SUPER_CALL.get(java, "")
            out.append("    public %s(%s) { %s%s }" % (java, args, call + " " if call else "", body))
            continue
        if body is None:
            body = infer_method(known, name, params, result)
        out.append("    public %s %s(%s) { %s }" % (java_type(result), name, args, body))
    extra = bodies.EXTRA.get(java)
    if extra:
        out.append("    " + extra.strip().replace("\n", "\n    "))
    out.append("}")
    return "\n".join(out) + "\n"


def infer_method(known, name, params, result):
    if name == "clone":
        return "return this;"
    if name == "equals":
        return "return this == a0;"
    if name == "hashCode":
        return "return System.identityHashCode(this);"
    if name == "toString" and not params:
        return "return getClass().getName();"
    if not params and result != "V":
        field = matching_field(known, name, result)
        return "return %s;" % (field if field else default_value(result))
    if len(params) == 1 and result == "V":
        field = matching_field(known, name, params[0])
        return "%s = a0;" % field if field else ""
    return "" if result == "V" else "return %s;" % default_value(result)


def main():
    args = sys.argv[1:]
    table, outdir = args[0], args[1]
    drop = {}
    known = set()
    for i, a in enumerate(args):
        if a == "--drop":
            cls, member = args[i + 1].split(".", 1)
            drop.setdefault(cls, set()).add(member)
        elif a == "--known":
            known |= {f[:-len(".java")] for f in os.listdir(args[i + 1]) if f.endswith(".java")}
    target = os.path.join(outdir, PACKAGE)
    os.makedirs(target, exist_ok=True)
    written = []
    for java, style, supers, rows in read_def(table):
        text = generate(java, style, supers, rows, drop.get(java, set()))
        path = os.path.join(target, java + ".java")
        if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        written.append(path)
    # Classes the rows name that neither the table nor the checked-in
    # stand-ins (--known) provide: empty stand-ins, so that the rows compile.
    classes = read_def(table)
    made = {java for java, _, _, _ in classes} | known
    named = set()
    for java, _, supers, rows in classes:
        named |= set(re.findall(r"L" + PACKAGE + r"(\w+);", " ".join(sig for _, _, sig in rows)))
        named |= set(re.findall(r"(?:extends|implements) (\w+)", supers))
    for java in sorted(named - made):
        path = os.path.join(target, java + ".java")
        with open(path, "w", encoding="utf-8") as f:
            f.write("package com.vexo.qzsys.api;\n\n/** Stand-in: a class the member tables name. */\n"
                    "public class %s {}\n" % java)
        written.append(path)
    # The list of sources, as an argument file of javac (@sources.txt).
    with open(os.path.join(outdir, "sources.txt"), "w", encoding="utf-8") as f:
        f.write("".join('"%s"\n' % p for p in written))


if __name__ == "__main__":
    main()
