#!/usr/bin/python3
"""Prints the benchmark table of scripts/bench.

Reads the Google Benchmark results (JSON) of one run of quorlax_bench and,
when a quorlax-cli is given, times whole runs of it and of the two Debian
anagram programs on the same word list. Every figure is a ratio or stands
beside the figure it is compared with, all from this one invocation.
"""

import argparse
import json
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def micro_results(path):
    with open(path) as f:
        data = json.load(f)
    results = {}
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        results[b["name"]] = b
    return data.get("context", {}), results


def ns(b):
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def fmt_time(nanos):
    if nanos < 1e3:
        return f"{nanos:.0f} ns"
    if nanos < 1e6:
        return f"{nanos / 1e3:.1f} us"
    if nanos < 1e9:
        return f"{nanos / 1e6:.2f} ms"
    return f"{nanos / 1e9:.2f} s"


def table(title, header, rows):
    print()
    print(title)
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    line = "  ".join(h.ljust(w) if i == 0 else h.rjust(w) for i, (h, w) in enumerate(zip(header, widths)))
    print("  " + line)
    print("  " + "-" * len(line))
    for r in rows:
        print("  " + "  ".join(str(c).ljust(w) if i == 0 else str(c).rjust(w)
                               for i, (c, w) in enumerate(zip(r, widths))))


def word_stage_table(results):
    read = results.get("BM_LexiconReadImage")
    if not read:
        return
    floor = ns(read)
    size = read.get("bytes", 0)
    rows = [["read the image once (the floor)", fmt_time(floor), "1x", ""]]
    decode = results.get("BM_LexiconDecodeAll")
    if decode:
        rows.append(["decode every entry", fmt_time(ns(decode)), f"{ns(decode) / floor:,.0f}x",
                     f"{decode['entries']:,.0f} entries"])
    for letters in (5, 15, 30, 60):
        b = results.get(f"BM_WordStage/{letters}")
        if b:
            rows.append([f"Word stage, {letters}-letter subject", fmt_time(ns(b)),
                         f"{ns(b) / floor:,.0f}x",
                         f"{b['subwords']:,.0f} subwords, {b['steps']:.0f} steps"])
    for letters in (5, 15, 30, 60):
        b = results.get(f"BM_LexiconSkipScan/{letters}")
        if b:
            rows.append([f"decode and fit only, {letters} letters", fmt_time(ns(b)),
                         f"{ns(b) / floor:,.0f}x",
                         f"{b['decoded']:,.0f} decoded, {b['fitting']:,.0f} fit"])
    dictionary = results.get("BM_DictionaryReadLarge")
    if dictionary:
        rows.append(["read a 10 MB custom dictionary", fmt_time(ns(dictionary)),
                     f"{ns(dictionary) / floor:,.0f}x", f"{dictionary['entries']:,.0f} entries"])
    table(f"Word stage: {read.get('label', '')}, {size:,.0f} bytes",
          ["what", "time", "x floor", ""], rows)


def store_table(results):
    rows = []
    for name, what in [
        ("BM_StoreInsertByKey/30000", "insert by key, 30,000 entries"),
        ("BM_BucketInsertByKey/30000", "bucket store: insert by key, 30,000 entries"),
        ("BM_StoreInsertByText/30000", "insert by text, 30,000 entries"),
        ("BM_StoreBoundedOffers/100", "200,000 offers to capacity 100"),
        ("BM_BucketBoundedOffers/100", "bucket store: 200,000 offers to capacity 100"),
        ("BM_StoreBoundedOffers/10000", "200,000 offers to capacity 10,000"),
        ("BM_BucketBoundedOffers/10000", "bucket store: 200,000 offers to capacity 10,000"),
        ("BM_StoreWalkInOrder/1000000", "walk 1,000,000 in order"),
        ("BM_BucketWalkInOrder/1000000", "bucket store: walk 1,000,000 in order"),
    ]:
        b = results.get(name)
        if b:
            rows.append([what, fmt_time(ns(b)), fmt_time(1e9 / b["items_per_second"])])
    for name, what in [
        ("BM_StoreFind/30000", "Find by text in 30,000"),
        ("BM_StoreAtSequential/30000", "At, rows in sequence (cache hits)"),
        ("BM_BucketAtSequential/30000", "bucket store: At, rows in sequence"),
        ("BM_StoreAtRandom/30000", "At, random rows (cache refills)"),
        ("BM_BucketAtRandom/30000", "bucket store: At, random rows"),
        ("BM_StoreApproximateAt/30000", "ApproximateAt, random rows"),
        ("BM_BucketApproximateAt/30000", "bucket store: ApproximateAt, random rows"),
    ]:
        b = results.get(name)
        if b:
            rows.append([what, "", fmt_time(ns(b))])
    seq, rnd = results.get("BM_StoreAtSequential/30000"), results.get("BM_StoreAtRandom/30000")
    title = "Ordered store"
    if seq and rnd:
        title += f" (a cache refill costs {ns(rnd) / ns(seq):.0f}x a hit)"
    if rows:
        table(title, ["operation", "total", "per entry/call"], rows)


def arrange_table(results):
    rows = []
    base = results.get("BM_ArrangeWords/2")
    for words in (2, 3, 4, 5, 6, 7, 8, 10, 15):
        b = results.get(f"BM_ArrangeWords/{words}")
        if b:
            combos = b.get("combinations", 0)
            rows.append([f"{words} words", fmt_time(ns(b)), f"{ns(b) / ns(base):.1f}x" if base else "",
                         f"{combos:.0f}", f"{ns(b) / combos:.1f} ns" if combos else ""])
    for words in (3, 6):
        b, p = results.get(f"BM_ArrangeSubwords/{words}"), results.get(f"BM_ArrangeWords/{words}")
        if b and p:
            rows.append([f"{words} words from Subwords", fmt_time(ns(b)), f"{ns(b) / ns(p):.2f}x profiles", "", ""])
    if rows:
        table("ArrangeWords", ["call", "time", "x 2 words", "class combos", "per combo"], rows)


# ---------------------------------------------------------------------------
# Whole runs

class Run:
    """One program run: wall time, peak resident memory, exit status, output."""

    def __init__(self, wall, status, out, err):
        self.wall, self.status, self.out, self.err = wall, status, out, err
        self.rss_kb = 0
        self.sets = None


class WordSets:
    """What the digest tool made of an output as it was written: the number of
    distinct word sets (lower case, punctuation dropped, words in any order) and
    an order-free digest of them; and the same over every line with a set,
    duplicates included, which stands in when there were too many sets to tell
    apart in memory. A percent before a text has no letters, so it adds no word."""

    def __init__(self, line):
        sets, digest, lines, lines_digest, state = line.split()
        self.count, self.digest = int(sets), digest
        self.lines, self.lines_digest = int(lines), lines_digest
        self.complete = state == "complete"

    def __len__(self):
        return self.count if self.complete else self.lines


def same_sets(found):
    """Whether the WordSets agree: by their distinct sets when every one could
    count them, else by their lines."""
    if all(x.complete for x in found):
        return len({(x.count, x.digest) for x in found}) == 1
    return len({(x.lines, x.lines_digest) for x in found}) == 1


# The digest tool (bench/digest) that reduces an output read from a pipe.
DIGEST_TOOL = None
# Distinct sets the digest tool tells apart (8 to 16 bytes of memory each).
MOST_SETS = 1 << 24


def run_once(cmd, timeout, stdout=None, output="read"):
    """Runs cmd; status None when it timed out. output: "read" into Run.out (a
    small output); "digest": reduced to Run.sets by the digest tool as it is
    written, so that nothing of it reaches the disk; "discard"."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        digest = None
        target = out
        if output == "digest":
            digest = subprocess.Popen([DIGEST_TOOL, "--most-sets", str(MOST_SETS)],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            target = digest.stdin
        elif output == "discard":
            target = subprocess.DEVNULL
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=stdout or target, stderr=err,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        if digest:
            digest.stdin.close()  # the program holds the pipe's one writing end
        # A blocking wait, with a timer to end an overlong run: waiting with a
        # timeout polls at growing intervals, which would round every time up.
        expired = threading.Event()

        def expire():
            expired.set()
            # The whole group: killing /usr/bin/time alone leaves the program
            # it runs going.
            os.killpg(proc.pid, signal.SIGKILL)

        timer = threading.Timer(timeout, expire)
        timer.start()
        status = proc.wait()
        wall = time.perf_counter() - start
        timer.cancel()
        if expired.is_set():
            status = None
        out.seek(0)
        err.seek(0)
        run = Run(wall, status, out.read().decode("latin-1") if output == "read" else "",
                  err.read().decode("latin-1"))
        if digest:
            said = digest.stdout.read().decode()
            if digest.wait() == 0 and said.strip():
                run.sets = WordSets(said)
        return run


def run_measured(cmd, timeout, output="read"):
    """One run under /usr/bin/time for its peak resident memory: a child forked from
    this (much larger) interpreter would report the interpreter's size instead."""
    with tempfile.NamedTemporaryFile(mode="r") as report:
        r = run_once(["/usr/bin/time", "-f", "%M", "-o", report.name, *cmd], timeout,
                     output=output)
        lines = [l for l in report.read().splitlines() if l.strip().isdigit()]
        r.rss_kb = int(lines[-1]) if lines else 0
        return r


# /usr/bin/time costs about a millisecond; runs longer than this are timed
# under it, shorter ones are timed again without it.
WRAPPER_NEGLIGIBLE_S = 1.0
# Runs longer than this are not repeated.
REPEAT_BELOW_S = 10.0


def run_timed(cmd, repeats, timeout, output="read"):
    """Median wall time of up to `repeats` runs, the output of the first, and its
    peak memory."""
    first = run_measured(cmd, timeout, output)
    if first.status is None or first.wall > REPEAT_BELOW_S:
        return first
    if first.wall > WRAPPER_NEGLIGIBLE_S:
        walls = [first.wall] + [run_measured(cmd, timeout, "discard").wall
                                for _ in range(repeats - 1)]
    else:
        walls = [run_once(cmd, timeout, stdout=subprocess.DEVNULL).wall for _ in range(repeats)]
    first.wall = statistics.median(walls)
    return first


def letters(text):
    return len(re.findall("[A-Za-z]", text))


def quorlax_stats(err):
    for line in reversed(err.splitlines()):
        line = line.strip()
        if line.startswith("{") and '"max_step_ms"' in line:
            return json.loads(line)
    return None


def fmt_seconds(s):
    return f"{s * 1000:.0f} ms" if s < 1 else f"{s:.2f} s"


def fmt_mb(kb):
    return f"{kb / 1024:.1f} MB"


SEARCH_SUBJECTS = [
    "Tom Cruise",
    "Clint Eastwood",
    "William Shakespeare",
    "Wolfgang Amadeus Mozart",
    "The Prime Minister of Great Britain",
    "Clint Eastwood and William Shakespeare",
    "The Duke of Wellington at the Battle of Waterloo",
    "William Shakespeare wrote plays for Queen Elizabeth",
    "Florence Nightingale nursed the wounded of the Crimean War",
    "Margaret Thatcher, then the Prime Minister of Great Britain",
    "Christopher Columbus sailed across the Atlantic to the New World",
    "Neil Armstrong was the first man to walk on the surface of the Moon in July",
]
# Longer subjects are timed against this one.
REFERENCE_LETTERS = 40


def search_row(cli, common, extra, subject, repeats, timeout):
    r = run_timed([*cli, *common, *extra, "--stats", "--format", "tsv", subject], repeats,
                  timeout)
    stats = quorlax_stats(r.err)
    lines = [l for l in r.out.splitlines() if l.strip()]
    percents = [int(l.split("\t")[1]) for l in lines]
    if r.status is None:
        note = f"stopped after {timeout:.0f} s"
    elif r.status != 0:
        said = [l for l in r.err.splitlines() if l.strip() and not l.startswith("{")]
        note = (said or [f"exit {r.status}"])[-1][:60]
    else:
        note = ""
    return r.wall, [fmt_seconds(r.wall),
            f"{stats['search_ms'] / 1000:.2f} s" if stats else "",
            f"{stats['found']:,}" if stats else "", f"{stats['kept']:,}" if stats else "",
            f"{max(percents)}%" if percents else "", f"{min(percents)}%" if percents else "",
            stats["max_step_ms"] if stats else "", fmt_mb(r.rss_kb), note]


def search_table(programs, common, repeats, timeout, subjects=SEARCH_SUBJECTS):
    """programs: (label, cli) pairs, run one after the other on every case."""
    rows = []
    reference = {}  # (program, settings): the wall time at REFERENCE_LETTERS letters
    for subject in subjects:
        for label, extra in (("default", []), ("--time-limit 10", ["--time-limit", "10"])):
            for number, (program, cli) in enumerate(programs):
                first = label == "default" and number == 0
                wall, cells = search_row(cli, common, extra, subject, repeats, timeout)
                if letters(subject) == REFERENCE_LETTERS:
                    reference[program, label] = wall
                known = reference.get((program, label))
                times = f"{wall / known:.1f}" if known and letters(subject) > REFERENCE_LETTERS \
                    else ""
                rows.append([subject if first else "", letters(subject) if first else "",
                             label if number == 0 else "", program, cells[0], times, *cells[1:]])
    table("Search (real lexicon): whole quorlax-cli runs",
          ["subject", "letters", "settings", "program", "time", f"x {REFERENCE_LETTERS} letters",
           "search", "found", "kept", "best", "worst", "max_step_ms", "peak RSS", ""], rows)


PEER_SUBJECTS = [
    "Clint Eastwood",
    "Margaret Thatcher",
    "William Shakespeare",
    "Florence Nightingale",
    "Christopher Columbus",
    "Wolfgang Amadeus Mozart",
]


KEEP_LIMIT = 1_000_000


def quorlax_peer_run(cmd, repeats, timeout):
    """A quorlax run, its output reduced; when its sets exceed the keep limit,
    the streamed run instead. Returns the run, whether it
    found its sets (finding nothing is exit 1, but a count all the same) and
    whether it streamed."""
    q = run_timed(cmd, repeats, timeout, "digest")
    stats = quorlax_stats(q.err)
    streamed = False
    if q.status is None or (stats and stats["kept"] >= KEEP_LIMIT):
        streamed = True
        q = run_timed(cmd[:-1] + ["--stream", cmd[-1]], repeats, timeout, "digest")
        stats = quorlax_stats(q.err)
    ok = q.status == 0 or (q.status == 1 and stats and stats["found"] == 0)
    return q, ok, streamed


def kept_bytes_per_set(cmd, rss_kb, sets, timeout):
    """Peak memory beyond that of the same run streaming, which keeps nothing,
    per set: what the kept anagrams cost, without the word list and search."""
    idle = run_measured(cmd[:-1] + ["--stream", cmd[-1]], timeout, "discard")
    if idle.status != 0 or not sets:
        return ""
    return f"{(rss_kb - idle.rss_kb) * 1024 / len(sets):.0f}"


def peers_table(cli, common, word_list, an, wordplay, repeats, timeout, baseline=None,
                subjects=PEER_SUBJECTS):
    folder = os.path.dirname(word_list)
    name = os.path.splitext(os.path.basename(word_list))[0]
    with open(word_list) as f:
        count = sum(1 for line in f if line.strip())
    rows = []
    disagreements = 0
    for subject in subjects:
        for limit in (3, 4, None):
            # Nothing but the word list: no archive anagrams, no per-subject lists.
            def q_cmd(program):
                cmd = [*program, *common, "--dictionary-dir", folder, "--dict", name,
                       "--custom-only", "--exhaustive", "--no-archive", "--no-weeded",
                       "--no-subword-changes", "--stats", subject]
                if limit:
                    cmd[-1:-1] = ["--max-words", str(limit)]
                return cmd
            a_cmd = [an, "-d", word_list, subject]
            w_cmd = [wordplay, re.sub("[^a-z]", "", subject.lower()), "-s", "-a", "-v", "-i"]
            if limit:
                a_cmd[1:1] = ["-l", str(limit)]
                w_cmd.append(f"-d{limit}")
            w_cmd += ["-f", word_list]
            # Each output is reduced as it is written, from a pipe: none of
            # them ever reaches the disk, however large.
            q, q_ok, streamed = quorlax_peer_run(q_cmd(cli), repeats, timeout)
            q_sets = q.sets if q_ok else None
            a = run_timed(a_cmd, repeats, timeout, "digest")
            a_sets = a.sets if a.status == 0 else None
            w = run_timed(w_cmd, repeats, timeout, "digest")
            w_sets = w.sets if w.status == 0 else None
            # A run that timed out or failed is not compared; those that ended
            # must agree.
            found = [x for x in (q_sets, a_sets, w_sets) if x is not None]
            agree = len(found) >= 2 and same_sets(found)
            if len(found) >= 2 and not agree:
                disagreements += 1
            by_lines = agree and not all(x.complete for x in found)

            def sets(x, run):
                if run.status is None:
                    return "timeout"
                if x is None and run.status in (0, 1) and quorlax_stats(run.err):
                    return f"{quorlax_stats(run.err)['found']:,} found"
                if x is None and run.status == 0:
                    return "not counted"
                if x is None:
                    return f"exit {run.status}"
                return f"{len(x):,}" + ("" if x.complete else " lines")

            best_peer = min(a.wall, w.wall)
            row = [subject if limit == 3 else "", limit or "none",
                   fmt_seconds(q.wall) + (" (stream)" if streamed else ""),
                   fmt_seconds(a.wall), fmt_seconds(w.wall), f"{q.wall / best_peer:.2f}",
                   sets(q_sets, q), sets(a_sets, a), sets(w_sets, w),
                   ("yes" + (" (lines)" if by_lines else "") +
                    ("" if len(found) == 3 else f" ({len(found)} of 3)")) if agree else
                   "NO" if len(found) >= 2 else "not compared",
                   fmt_mb(q.rss_kb),
                   f"{q.rss_kb * 1024 / len(q_sets):.0f}" if q_sets and not streamed else "",
                   kept_bytes_per_set(q_cmd(cli), q.rss_kb, q_sets, timeout)
                   if q_sets and not streamed else "",
                   fmt_mb(a.rss_kb), fmt_mb(w.rss_kb)]
            if baseline:
                b, b_ok, b_streamed = quorlax_peer_run(q_cmd(baseline), repeats, timeout)
                b_sets = b.sets if b_ok else None
                row += [fmt_seconds(b.wall) + (" (stream)" if b_streamed else ""),
                        f"{b.wall / best_peer:.2f}", sets(b_sets, b), fmt_mb(b.rss_kb),
                        f"{b.rss_kb * 1024 / len(b_sets):.0f}"
                        if b_sets and not b_streamed else "",
                        kept_bytes_per_set(q_cmd(baseline), b.rss_kb, b_sets, timeout)
                        if b_sets and not b_streamed else ""]
            rows.append(row)
    header = ["subject", "words", "quorlax", "an", "wordplay", "q/best", "sets q", "sets an",
              "sets wp", "agree", "RSS q", "B/set q", "kept B/set q", "RSS an", "RSS wp"]
    if baseline:
        header += ["baseline", "b/best", "sets b", "RSS b", "B/set b", "kept B/set b"]
    table(f"Peers: every anagram from the same {count:,}-word list (quorlax --exhaustive --custom-only)",
          header, rows)
    return disagreements


def main():
    global DIGEST_TOOL, MOST_SETS
    parser = argparse.ArgumentParser()
    parser.add_argument("--micro", help="quorlax_bench JSON output")
    parser.add_argument("--cli", help="quorlax-cli to time whole runs of")
    parser.add_argument("--baseline", help="another quorlax-cli to time beside it (before/after)")
    parser.add_argument("--program-dir", help="folder holding the lexicon for --cli")
    parser.add_argument("--data-dir", help="empty folder for the runs' per-subject files")
    parser.add_argument("--word-list", help="word list (one word per line, NAME.txt) for the peers")
    parser.add_argument("--an", default="/usr/games/an")
    parser.add_argument("--wordplay", default="/usr/games/wordplay")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("--peer-subject", action="append",
                        help="a subject for the peers table instead of the usual six")
    parser.add_argument("--search-subject", action="append",
                        help="a subject for the search table instead of the usual ones (give "
                        f"a {REFERENCE_LETTERS}-letter one too for the x column)")
    parser.add_argument("--digest", help="the word-set digest tool (bench/digest)")
    parser.add_argument("--most-sets", type=int, default=MOST_SETS,
                        help="distinct word sets the digest tells apart in memory (16 bytes "
                        "each at most); past them outputs are compared line by line")
    parser.add_argument("--skip", action="append", default=[],
                        help="leave out a section: micro, search, peers")
    args = parser.parse_args()
    status = 0
    if args.micro and "micro" not in args.skip:
        context, results = micro_results(args.micro)
        print(f"Quorlax benchmarks on {context.get('num_cpus', '?')} CPUs at "
              f"{context.get('mhz_per_cpu', '?')} MHz, {context.get('date', '')}")
        word_stage_table(results)
        store_table(results)
        arrange_table(results)
    if args.cli:
        common = ["--no-save"]
        if args.program_dir:
            common += ["--program-dir", args.program_dir]
        if args.data_dir:
            common += ["--data-dir", args.data_dir]
        # Commands as lists: the baseline reads this build's lexicon, whose size
        # its own build did not record.
        cli = [args.cli]
        baseline = [args.baseline] if args.baseline else None
        lexicon = os.path.join(args.program_dir or "", "yak.dat")
        if baseline and args.program_dir and os.path.isfile(lexicon):
            baseline += ["--lexicon-size", str(os.path.getsize(lexicon))]
        print(f"\nWhole runs: time is the median of {args.repeats} runs (one when over "
              f"{REPEAT_BELOW_S:.0f} s), peak RSS from /usr/bin/time")
        if "search" not in args.skip:
            programs = [("quorlax", cli)]
            if baseline:
                programs.append(("baseline", baseline))
            search_table(programs, common, args.repeats, args.timeout,
                         args.search_subject or SEARCH_SUBJECTS)
        if args.word_list and "peers" not in args.skip:
            if not args.digest:
                parser.error("the peers table needs --digest")
            DIGEST_TOOL, MOST_SETS = args.digest, args.most_sets
            if peers_table(cli, common, args.word_list, args.an, args.wordplay,
                           args.repeats, args.timeout, baseline,
                           args.peer_subject or PEER_SUBJECTS):
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
