#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets (seeds/<target>/) and the kept crash
inputs (crashes/<target>/) from fixtures of the tests: reply records of the
entry and server-information calls as the stand-in answers them, the texts
of the codec tests, a compressed serialized entry list. Run it again after a
change to what the targets read; the files are kept in the tree."""
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

FAMILIES = ["qzgetentry", "qzcreateentry", "qzsetentry", "qzdeleteentry", "qzmergeentry",
            "qzgetlistentry", "qzgetlistentrywithfields", "qzgetserverinfo",
            "qzgetoneentrywithfields", "qzgetmultipleentries"]


def row_index(family, version):
    """The fuzz target's index of a stub row: rows of its families in table order."""
    rows = []
    with open(os.path.join(ROOT, "server/common/api/stubs/stub_table.def")) as f:
        for line in f:
            m = re.match(r"QZ_STUB\((\w+),\s*(\d+),", line)
            if m and m.group(1) in FAMILIES:
                rows.append((m.group(1), int(m.group(2))))
    return rows.index((family, version)) % 256


def u32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def string(s):
    b = s.encode() if isinstance(s, str) else s
    return u32(len(b)) + b + b"\0" * ((4 - len(b) % 4) % 4)


def control12(done=1):
    return (u32(7) + u32(1700000000) + string("Demo") + string("") + u32(0) + string("") +
            b"".join(string(x) for x in ["en_US", "UTF-8", "UTC", "", "", ""]) +
            u32(0) * 4 + u32(0) + u32(0) * 6 + u32(done))


def status6(entries):
    out = u32(len(entries))
    for t, n, text, appended in entries:
        out += u32(t) + u32(n) + string(text) + string(appended)
    return out


def value(kind, v):
    if kind == "char":
        return u32(4) + string(v)
    if kind == "int":
        return u32(2) + u32(v)
    if kind == "time":
        return u32(7) + u32(v)
    return u32(0)


def write(folder, name, data):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    info = (control12() + u32(3) + u32(4) + value("char", "14.00.00") + u32(55) +
            value("char", "UTF-8") + u32(116) + value("time", 1700000000) +
            status6([(0, 8914, "log line", "")]))
    entry = (control12() + u32(2) + u32(536870913) + value("char", "hello") + u32(536870914) +
             value("int", 42) + status6([]))
    create = control12() + string("000000000000001") + status6([(1, 50, "note", "x")])
    status_only = control12() + status6([(2, 302, "Entry does not exist", "000000000000001")])
    listed = (control12() + u32(1) + u32(1) + string("000000000000001") + string("entry 0") +
              u32(1) + status6([]))
    replies = [("qzgetserverinfo", info), ("qzgetentry", entry), ("qzcreateentry", create),
               ("qzdeleteentry", status_only), ("qzsetentry", status_only),
               ("qzgetlistentry", listed)]
    for family, body in replies:
        index = row_index(family, 14)
        for mode, fragment in ((0, 0), (1, 3), (3, 0), (4, 0), (9, 7)):
            write("seeds/reply_records", "%s_%d" % (family, mode), bytes([index, mode, fragment]) + body)
    # A text cut by the end of the record: the string decoder once left it
    # unterminated and the free pass measured past the block.
    cut = control12()[:8] + u32(100) + b"A" * 10
    write("crashes/reply_records", "string_cut_by_record_end",
          bytes([row_index("qzgetserverinfo", 14), 1, 255]) + cut)

    accepted = u32(0x1234) + u32(1) + u32(0) + u32(0) + u32(0) + u32(0)
    call = u32(9) + u32(0) + u32(2) + u32(390600) + u32(14) + u32(36) + u32(0) * 4
    write("seeds/rpc_header", "accepted", bytes([0, 0]) + accepted)
    write("seeds/rpc_header", "accepted_in_fragments", bytes([2, 3]) + accepted)
    write("seeds/rpc_header", "denied", bytes([0, 0]) + u32(5) + u32(1) + u32(1) + u32(0) + u32(7) + u32(14))
    write("seeds/rpc_header", "call", bytes([1, 0]) + call)
    write("seeds/rpc_header", "call_in_fragments", bytes([3, 1]) + call)

    qualifier = b"1\\4\\1\\1\\8\\2\\4\\3\\abc\\4\\2\\1\\7\\2\\2\\2\\"
    assign = b"101\\4\\5\\hello\\"
    fields = b"2\\536870913\\4\\5\\hello\\536870914\\2\\42\\"
    write("seeds/text_forms", "qualifier", bytes([0]) + qualifier)
    write("seeds/text_forms", "assign", bytes([1]) + assign)
    write("seeds/text_forms", "fields", bytes([2]) + fields)
    write("seeds/text_forms", "value", bytes([3]) + b"4\\5\\hello\\")
    write("seeds/text_forms", "currency", bytes([4]) + b"5\\12.50\\3\\USD\\1000\\0\\")
    write("seeds/text_forms", "qualifier_codec", bytes([5]) + qualifier)
    write("seeds/text_forms", "assign_codec", bytes([6]) + assign)

    diary = b"10\x04Demo\x04text\x0320\x04\x04\x03"
    history = b"10\x04Demo\x03\x0330\x04Boss\x03"
    rest = b"2\\5\\6\\7\\4\\a\\b\\\\1\\t\\1\\s\\1\\f\\2\\id\\7\\1.2.3.4\\"
    alert = str(len(rest) + 3).encode() + b"\\" + rest
    write("seeds/histories_alerts", "diary", bytes([0]) + diary)
    write("seeds/histories_alerts", "history", bytes([1]) + history)
    write("seeds/histories_alerts", "alert", bytes([2]) + alert)

    def rec(t, v, sep=b"\n"):
        return str(t).encode() + b"\\" + str(len(v)).encode() + b"\\" + v + sep
    serialized = (b"1\n1\n3\n1\n7\n8\n000000000000001\n" + rec(2, b"42") + rec(4, b"hello"))
    multi = b"1\n1\n2\n7\\f\n8\\g\n" + rec(2, b"42") + rec(4, b"hello")
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = raw.compress(serialized) + raw.flush()
    block = (b"\x1f\x8c\x02\x00" + struct.pack("<I", len(serialized)) + body +
             struct.pack("<I", zlib.crc32(serialized)))
    write("seeds/compressed_lists", "block", bytes([0]) + block)
    write("seeds/compressed_lists", "expanded_list", bytes([1]) + block)
    write("seeds/compressed_lists", "expanded_list_converted", bytes([5 | 8]) + block)
    write("seeds/compressed_lists", "serialized", bytes([2]) + serialized)
    write("seeds/compressed_lists", "serialized_converted", bytes([6 | 8]) + serialized)
    write("seeds/compressed_lists", "multi_form", bytes([3]) + multi)

    # Records for the converters: a choice byte, a mode byte, then a
    # version-12 control record (or zeros, which decode as an empty
    # record of any version) followed by zeros.
    for pick in range(0, 256, 16):
        for mode in range(4):
            body = control12() + b"\0" * 256 if mode % 2 else b"\0" * 512
            write("seeds/record_converters", "record_%03d_%d" % (pick, mode), bytes([pick, mode]) + body)

    # The XML writer's golden documents, parsed whole, for a requested
    # object, and with the first application block named.
    golden = os.path.join(ROOT, "tests/xml/golden")
    for name in sorted(os.listdir(golden)):
        with open(os.path.join(golden, name), "rb") as f:
            text = f.read()
        write("seeds/xml_readers", name[:-4], bytes([0]) + text)
    with open(os.path.join(golden, "filter.xml"), "rb") as f:
        text = f.read()
    write("seeds/xml_readers", "filter_requested", bytes([1]) + text)
    write("seeds/xml_readers", "filter_in_application", bytes([4]) + text)
    write("seeds/xml_readers", "filter_listed", bytes([8]) + text)
    # The version attribute's name ending the 1023 bytes the parser peeks
    # at: its value was once read past the peek.
    write("crashes/xml_readers", "version_name_at_peek_end",
          bytes([0]) + b"<root>" + b" " * 1004 + b"<qzDocVersion" + text[:200])

    # Qualification texts (even selector: bits 1-2 the locale, 3-5 the mode)
    # and assignment texts (odd selector: bits 3-6 the target among the
    # fields) of the Java bridge's parsers.
    for name, selector, text in JNI_PARSER_SEEDS:
        write("seeds/jni_parsers", name, bytes([selector]) + text)
    # NOTs without an operand printed in parentheses that did not read back.
    write("crashes/jni_parsers", "nots_without_operand", JNI_PARSER_CRASH)
    # A value cleared through its union's first member, then freed (clang).
    write("crashes/jni_parsers", "value_cleared_in_part", bytes([1 | 10 << 3]) + b" '")
    # An integer inside arithmetic printed as an enumeration's alias.
    write("crashes/jni_parsers", "integer_in_arithmetic_of_an_enumeration",
          bytes([0]) + b"'Status' = \"ed' LIKE\" -0 OR NOT")


JNI_PARSER_SEEDS = [
    ("qualification", 0, b"'Status' = \"Fixed\" AND ('a' + 2 * 'b' > -5 OR NOT 'Short Description' LIKE \"%x%\")"),
    ("qualification_de", 2, b"'Amount' = 1.234,5 OR 'Cost' = \"12,50 EUR\" OR 'Ratio' < 0,5"),
    ("qualification_fr", 4, b"'Cost.VALUE' >= 12,3 AND 'Status-History.Fixed.TIME' > \"1/5/24, 10:30 PM\""),
    ("qualification_dates", 0, b"'Due' = \"12/31/2024\" AND 'Alarm' < \"10:30:00 AM\" AND 'Create Date' > $TIMESTAMP$"),
    ("qualification_external", 8, b"EXTERNAL($Query Field$) OR 'Status-History' LIKE \"\"\"\"\"x\""),
    ("assignment_sum", 1 | 5 << 3, b"$a$ + 2 * (3 - $b$) / -4 % 5"),
    ("assignment_function", 1 | 2 << 1 | 10 << 3, b"MAX($Amount$, 1.5, 2, 3) + LEFT($Short Description$, 3)"),
    ("assignment_decimal", 1 | 10 << 3, b" '"),
    ("assignment_date", 1 | 7 << 3, b"\"12/31/2024\""),
]

JNI_PARSER_CRASH = bytes([0x14]) + b"!" * 41 + b" \x00\x0f''!"


if __name__ == "__main__":
    main()
