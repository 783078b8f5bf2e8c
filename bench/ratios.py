#!/usr/bin/env python3
"""Runs the benchmarks that hold the kit's speed aims in one run and prints
each ratio beside its reference and its aim, with the machine's load before
and after (uptime).

    bench/ratios.py [--build build/release] [--repetitions 5] [--cpu N]

Wall-clock ratios come from the Google benchmarks (the median of the
repetitions of each side); instruction ratios from callgrind (valgrind),
counting a fixed-iteration program twice and dividing the difference, so
that the set-up drops out. A side that cannot run (a program not built,
valgrind missing) is reported as such and the run goes on.

Each ratio is one row of RATIOS below: its name, its aim (the ratio it must
not pass, or None for a figure that is only shown), and how its two sides
are measured.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile


def uptime():
    try:
        return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
    except OSError:
        return "(uptime unavailable)"


class Runner:
    def __init__(self, build, repetitions, cpu):
        self.build = build
        self.repetitions = repetitions
        self.cpu = cpu
        self.cache = {}

    def prefix(self):
        if self.cpu is not None and shutil.which("taskset"):
            return ["taskset", "-c", str(self.cpu)]
        return []

    def benchmarks(self, program, pattern):
        """Median rows of the benchmarks of `program` matching `pattern`,
        by name; run once per (program, pattern)."""
        key = (program, pattern)
        if key in self.cache:
            return self.cache[key]
        path = os.path.join(self.build, program)
        rows = {}
        if os.access(path, os.X_OK):
            out = subprocess.run(
                self.prefix() + [path, "--benchmark_filter=" + pattern, "--benchmark_format=json",
                                 "--benchmark_repetitions=%d" % self.repetitions,
                                 "--benchmark_report_aggregates_only=true"],
                capture_output=True, text=True)
            try:
                data = json.loads(out.stdout)
            except ValueError:
                data = {"benchmarks": []}
            for b in data.get("benchmarks", []):
                name = b.get("run_name", b["name"])
                if b.get("aggregate_name") in (None, "median") or self.repetitions == 1:
                    rows[name] = b
        self.cache[key] = rows
        return rows

    def instructions(self, program, args, low=2, high=6, toggled=False):
        """Instructions of one iteration of `program args... <iterations>`;
        `toggled`: the program turns collection on around its timed loop
        itself (valgrind is started with collection off)."""
        path = os.path.join(self.build, program)
        if not shutil.which("valgrind") or not os.access(path, os.X_OK):
            return None
        counts = []
        with tempfile.TemporaryDirectory() as tmp:
            for n in (low, high):
                out = os.path.join(tmp, "cg.%d" % n)
                flags = ["--collect-atstart=no"] if toggled else []
                run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + flags +
                                     [path] + list(args) + [str(n)], capture_output=True, text=True)
                if run.returncode != 0:
                    return None
                total = None
                with open(out) as f:
                    for line in f:
                        if line.startswith(("summary:", "totals:")):
                            total = int(line.split()[1])
                            break
                if total is None:
                    return None
                counts.append(total)
        return (counts[1] - counts[0]) / (high - low)


def wall(program, pattern, kit, reference, field="real_time"):
    """A wall-clock ratio: benchmark `kit` over benchmark `reference`."""
    def pick(rows, name):
        # A benchmark of fixed iterations is named with them ("/iterations:N").
        if name in rows:
            return rows[name]
        return next((row for key, row in rows.items() if key.startswith(name + "/iterations:")), None)

    def measure(r):
        rows = r.benchmarks(program, pattern)
        k, ref = pick(rows, kit), pick(rows, reference)
        if k is None or ref is None:
            return None
        if k.get("error_occurred") or ref.get("error_occurred"):
            return None
        unit = k.get("time_unit", "") if field in ("real_time", "cpu_time") else "s"
        return float(k[field]), float(ref[field]), unit
    return measure


def counted(program, kit_args, reference_args, **how):
    """An instruction ratio: callgrind counts of one iteration each (`how`:
    Runner.instructions's low, high and toggled)."""
    def measure(r):
        k = r.instructions(program, kit_args, **how)
        ref = r.instructions(program, reference_args, **how)
        if k is None or ref is None or ref == 0:
            return None
        return k, ref, "instructions"
    return measure


STATUS = "bench/runtime/bench_status_entries"
SUB = "bench/wire_sub/bench_wire_sub"
SUB_COUNT = "bench/wire_sub/count_wire_sub"
CONTACT = "bench/contact/bench_contact"

RATIOS = []

# An entry added to a status list, beside a floor doing only the list's
# moves (its place found by halving), per entry; aim 1.2.
for entries in (1000, 10000, 100000):
    for mixed in (1, 0):
        args = "entries:%d/mixed:%d" % (entries, mixed)
        RATIOS.append(("status entry, %s" % args, 1.2,
                       wall(STATUS, "BM_StatusEntries(MovesOnly)?/", "BM_StatusEntries/" + args,
                            "BM_StatusEntriesMovesOnly/" + args, field="per_entry")))

# Nested records against rpcgen's code for the same records: instructions
# (aim 1.1) and wall clock (shown).
for record, kit, peer in (("qualifier", "Qualifier", "Qualifier"), ("activelink", "ActiveLink", "ActiveLink")):
    for step, bench in (("encode", "Encode"), ("decode", "DecodeFree")):
        RATIOS.append(("%s %s, instructions" % (record, step), 1.1,
                       counted(SUB_COUNT, [record, step, "kit"], [record, step, "rpcgen"])))
        RATIOS.append(("%s %s, wall clock" % (record, step), None,
                       wall(SUB, "BM_", "BM_%s%s" % (kit, bench), "BM_%s%sRpcgen" % (peer, bench))))

# The XML readers beside a raw Xerces SAX2 parse of the same text, in CPU
# time (aim 1.3; the form read again and again 1.5, and within 1.05 of the
# same read with other work between reads).
FIELDS = "bench/xml/bench_xml_field_reader"
FILTERS = "bench/xml/bench_xml_filter_reader"
FORM_RUN = "^(BM_ParseAndGetFormWith2000Fields|BM_ParseAndGetFormBetweenOtherWork|BM_RawXercesSAX2_FormWith2000Fields)(/|$)"
RATIOS.append(("XML form of 2,000 fields again, CPU", 1.5,
               wall(FIELDS, FORM_RUN, "BM_ParseAndGetFormWith2000Fields",
                    "BM_RawXercesSAX2_FormWith2000Fields", field="cpu_time")))
RATIOS.append(("XML form between other work, CPU", 1.5,
               wall(FIELDS, FORM_RUN, "BM_ParseAndGetFormBetweenOtherWork",
                    "BM_RawXercesSAX2_FormWith2000Fields", field="cpu_time")))
RATIOS.append(("XML form again / between other work", 1.05,
               wall(FIELDS, FORM_RUN, "BM_ParseAndGetFormWith2000Fields",
                    "BM_ParseAndGetFormBetweenOtherWork", field="cpu_time")))
for name, program, kit, raw in (
        ("XML 2,000 field objects, CPU", FIELDS, "BM_ParseAndGetFields_2000", "BM_RawXercesSAX2_2000Fields"),
        ("XML 10,000 filters, CPU", FILTERS, "BM_ParseAndGetFilters_10000", "BM_RawXercesSAX2_10000Filters")):
    RATIOS.append((name, 1.3, wall(program, "^(%s|%s)(/|$)" % (kit, raw), kit, raw, field="cpu_time")))

# The Java bridge's conversions beside plain JNI doing the same element
# reads and writes (aim 2), and a call through eval beside the same call
# from C (aim 1.2), in wall clock.
VARIANT = "bench/jni/bench_jni_variant"
EVAL = "bench/jni_eval/bench_jni_eval"
RATIOS.append(("Java toVariant beside plain JNI", 2.0,
               wall(VARIANT, "BM_", "BM_FieldValuesToVariant", "BM_PlainJniLoop")))
RATIOS.append(("Java fromVariant beside plain JNI", 2.0,
               wall(VARIANT, "BM_", "BM_FieldValuesFromVariant", "BM_PlainJniReadLoop")))
RATIOS.append(("Java eval beside the call from C", 1.2,
               wall(EVAL, "BM_ServerInfo", "BM_ServerInfoThroughEval", "BM_ServerInfoFromC")))

# The warm call (bench/contact, one thread, against the same stand-in
# program): a clear QZGetServerInfo beside libtirpc's null call (aim 1.3);
# the same call inside the encrypted envelope (aim 2.0 for the kit's share:
# this figure also holds libcrypto's DES and MD5 of both sides, so it is an
# upper bound of that share); QZGetEntry of 20 fields beside the clear call
# (aim 2.0, both clear). Instructions of the client's side are shown beside.
WARM = "WarmServerInfo/real_time/threads:1"
WARM_COUNT = "bench/contact/count_warm_calls"
WARM_RUN = "WarmServerInfo/real_time/threads:1$|WarmServerInfoEnveloped|WarmGetEntry|TirpcNullCall/real_time/threads:1$"
RATIOS.append(("warm call clear / null, wall", 1.3,
               wall(CONTACT, WARM_RUN, WARM,
                    "TirpcNullCall/real_time/threads:1")))
RATIOS.append(("warm call enveloped / null, wall", 2.0,
               wall(CONTACT, WARM_RUN, "WarmServerInfoEnveloped/real_time",
                    "TirpcNullCall/real_time/threads:1")))
RATIOS.append(("get entry 20 fields / clear call, wall", 2.0,
               wall(CONTACT, WARM_RUN, "WarmGetEntry20Fields/real_time", WARM)))
WARM_HOW = {"low": 100, "high": 300, "toggled": True}
RATIOS.append(("warm call clear / null, instructions", None,
               counted(WARM_COUNT, ["clear"], ["null"], **WARM_HOW)))
RATIOS.append(("warm call enveloped / null, instructions", None,
               counted(WARM_COUNT, ["enveloped"], ["null"], **WARM_HOW)))
RATIOS.append(("get entry 20 fields / clear, instructions", None,
               counted(WARM_COUNT, ["entry"], ["clear"], **WARM_HOW)))


def cold_calls(r):
    """ColdServerInfo: how many repetitions answered (none may fail)."""
    rows = {}
    path = os.path.join(r.build, CONTACT)
    if not os.access(path, os.X_OK):
        return "not built"
    out = subprocess.run(r.prefix() + [path, "--benchmark_filter=ColdServerInfo", "--benchmark_format=json",
                                       "--benchmark_repetitions=%d" % max(r.repetitions, 10)],
                         capture_output=True, text=True)
    try:
        data = json.loads(out.stdout)
    except ValueError:
        return "no output"
    lines = []
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"]
        done, failed = rows.get(name, (0, 0))
        rows[name] = (done + 1, failed + (1 if b.get("error_occurred") else 0))
    for name, (done, failed) in sorted(rows.items()):
        lines.append("%s: %d of %d repetitions answered" % (name, done - failed, done))
    return "; ".join(lines) if lines else "no repetitions"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=None, help="pin the benchmarks to this processor")
    parser.add_argument("--only", default="", help="run only the ratios whose name contains this")
    a = parser.parse_args()
    r = Runner(a.build, a.repetitions, a.cpu)
    print("load before: " + uptime())
    over = 0
    print("%-40s %8s %6s  %s" % ("ratio", "figure", "aim", "kit / reference"))
    for name, aim, measure in RATIOS:
        if a.only not in name:
            continue
        got = measure(r)
        if got is None:
            print("%-40s %8s %6s  (a side did not run)" % (name, "-", aim or ""))
            continue
        kit, ref, unit = got
        ratio = kit / ref
        mark = ""
        if aim is not None and ratio > aim:
            mark = "  OVER THE AIM"
            over += 1
        print("%-40s %8.3f %6s  %.6g / %.6g %s%s" % (name, ratio, aim or "", kit, ref, unit, mark))
    if "cold" in a.only or not a.only:
        print("cold server information: " + cold_calls(r))
    print("load after: " + uptime())
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
