#!/usr/bin/python3
"""Prints the benchmark table of scripts/bench.

Reads the Google Benchmark results (JSON) of one run of quorlax_bench and,
when a quorlax-cli is given, times whole runs of it and of the two Debian
anagram programs on the same word list. Every figure is a ratio or stands
beside the figure it is compared with, all from this one invocation.
"""

import argparse
import json
import sys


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
    size = read["bytes_per_second"] * ns(read) / 1e9 if "bytes_per_second" in read else 0
    label = read.get("label", "")
    rows = [["read the image once (floor)", fmt_time(floor), "1.0x", "", ""]]
    decode = results.get("BM_LexiconDecodeAll")
    if decode:
        rows.append(["decode every entry", fmt_time(ns(decode)), f"{ns(decode) / floor:.0f}x",
                     f"{decode['entries']:.0f}", ""])
    for letters in (5, 15, 30, 60):
        b = results.get(f"BM_WordStage/{letters}")
        if b:
            rows.append([f"Word stage, {letters}-letter subject", fmt_time(ns(b)),
                         f"{ns(b) / floor:.0f}x", f"{b['entries']:.0f}", f"{b['subwords']:.0f}"])
    for letters in (5, 15, 30, 60):
        b = results.get(f"BM_LexiconSkipScan/{letters}")
        if b:
            rows.append([f"decode+fit loop, {letters} letters", fmt_time(ns(b)),
                         f"{ns(b) / floor:.0f}x", f"{b['decoded']:.0f}", f"{b['fitting']:.0f}"])
    table(f"Word stage: {label}, {size:,.0f} bytes",
          ["what", "time", "x floor", "entries", "fitting"], rows)


def store_table(results):
    rows = []
    for name, what in [
        ("BM_StoreInsertByKey/30000", "insert by key, 30,000 entries"),
        ("BM_StoreInsertByText/30000", "insert by text, 30,000 entries"),
        ("BM_StoreBoundedOffers/100", "200,000 offers to capacity 100"),
        ("BM_StoreBoundedOffers/10000", "200,000 offers to capacity 10,000"),
    ]:
        b = results.get(name)
        if b:
            rows.append([what, fmt_time(ns(b)), fmt_time(1e9 / b["items_per_second"])])
    for name, what in [
        ("BM_StoreFind/30000", "Find by text in 30,000"),
        ("BM_StoreAtSequential/30000", "At, rows in sequence (cache hits)"),
        ("BM_StoreAtRandom/30000", "At, random rows (cache refills)"),
        ("BM_StoreApproximateAt/30000", "ApproximateAt, random rows"),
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--micro", required=True, help="quorlax_bench JSON output")
    args = parser.parse_args()
    context, results = micro_results(args.micro)
    print(f"Quorlax benchmarks on {context.get('num_cpus', '?')} CPUs at "
          f"{context.get('mhz_per_cpu', '?')} MHz, {context.get('date', '')}")
    word_stage_table(results)
    store_table(results)
    arrange_table(results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
