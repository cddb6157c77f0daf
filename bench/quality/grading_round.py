#!/usr/bin/env python3
"""Blind grading rounds over the top lines of several builds.

  grading_round.py batch ROUND_DIR NAME=TOP_LINES_FILE ...
      writes ROUND_DIR/batch.tsv (id, subject, line: each distinct pair once,
      shuffled, opaque ids), ROUND_DIR/key.tsv (id -> builds) and, last,
      ROUND_DIR/READY holding the row count.
  grading_round.py score ROUND_DIR [--key KEY] [--lines NAME=FILE ...]
      reads grades_A.tsv and grades_B.tsv and prints, per build, the share of
      each grade per reader and combined (a line counts once for every build
      that showed it), the readers' agreement and their confused pairs.
      Combined takes the lower grade where the readers differ.
  grading_round.py prior ROUND_DIR ... --lines NAME=TOP_LINES_FILE ...
      estimates builds from rounds already graded: the combined grade earlier
      rounds gave each of a build's lines (the latest round's where several
      did), the share of lines they cover, and the grades by number of words.
      Give it development rounds only: a test half read this way is tuned on.
"""

import argparse
import collections
import os
import re
import secrets
import sys

GRADES = ("enjoyable", "readable", "salad", "junk")


def read_top_lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            subject, _, text = line.rstrip("\n").split("\t", 2)
            yield subject, text


def make_batch(round_dir, builds):
    os.makedirs(round_dir, exist_ok=True)
    shown = collections.defaultdict(list)
    for name, path in builds:
        for pair in read_top_lines(path):
            if name not in shown[pair]:
                shown[pair].append(name)
    rows = list(shown.items())
    rng = secrets.SystemRandom()
    rng.shuffle(rows)
    ids = set()
    with open(os.path.join(round_dir, "batch.tsv"), "w", encoding="utf-8") as batch, \
            open(os.path.join(round_dir, "key.tsv"), "w", encoding="utf-8") as key:
        batch.write("id\tsubject\tline\n")
        key.write("id\tbuilds\n")
        for (subject, text), names in rows:
            row_id = secrets.token_hex(3)
            while row_id in ids:
                row_id = secrets.token_hex(3)
            ids.add(row_id)
            batch.write(f"{row_id}\t{subject}\t{text}\n")
            key.write(f"{row_id}\t{','.join(names)}\n")
    with open(os.path.join(round_dir, "READY"), "w") as ready:
        ready.write(f"{len(rows)}\n")
    print(f"{len(rows)} rows in {round_dir}")


def read_grades(path):
    grades = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 2 or fields[0] == "id":
                continue
            grade = fields[1].strip().lower()
            if grade in GRADES:
                grades[fields[0].strip()] = grade
    return grades


def lower(a, b):
    return a if GRADES.index(a) > GRADES.index(b) else b


def shares(ids, grades, key):
    counts = collections.defaultdict(collections.Counter)
    for row_id in ids:
        if row_id in grades:
            for build in key[row_id]:
                counts[build][grades[row_id]] += 1
    return counts


def score(round_dir, key_path):
    key = read_key(key_path or os.path.join(round_dir, "key.tsv"))
    a = read_grades(os.path.join(round_dir, "grades_A.tsv"))
    b = read_grades(os.path.join(round_dir, "grades_B.tsv"))
    both = {i: lower(a[i], b[i]) for i in key if i in a and i in b}
    builds = sorted({n for names in key.values() for n in names}, key=lambda n: (n != "baseline", n))
    print(f"rows {len(key)}, graded by A {len(a)}, by B {len(b)}, by both {len(both)}")
    for label, grades in (("A", a), ("B", b), ("combined (lower grade)", both)):
        counts = shares(key, grades, key)
        print(f"\n{label}")
        print(f"{'build':<16}{'lines':>6}  {'read+':>7}{'enjoy':>7}{'read':>7}{'salad':>7}{'junk':>7}")
        for build in builds:
            c = counts[build]
            n = sum(c.values()) or 1
            pct = {g: 100.0 * c[g] / n for g in GRADES}
            print(f"{build:<16}{sum(c.values()):>6}  {pct['enjoyable'] + pct['readable']:>6.1f}%"
                  + "".join(f"{pct[g]:>6.1f}%" for g in GRADES))
    common = [i for i in key if i in a and i in b]
    agree = sum(1 for i in common if a[i] == b[i])
    print(f"\nagreement {agree}/{len(common)} = {100.0 * agree / max(1, len(common)):.1f}%")
    pairs = collections.Counter(tuple(sorted((a[i], b[i]), key=GRADES.index))
                                for i in common if a[i] != b[i])
    for (x, y), n in pairs.most_common():
        print(f"  {x} / {y}: {n}")
    return a, b, both


def read_key(path):
    key = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            row_id, builds = line.rstrip("\n").split("\t")
            if row_id != "id":
                key[row_id] = builds.split(",")
    return key


def prior_grades(round_dirs):
    """(subject, line) -> combined grade, later rounds over earlier ones."""
    known = {}
    for round_dir in round_dirs:
        a = read_grades(os.path.join(round_dir, "grades_A.tsv"))
        b = read_grades(os.path.join(round_dir, "grades_B.tsv"))
        with open(os.path.join(round_dir, "batch.tsv"), encoding="utf-8") as f:
            for line in f:
                row_id, subject, text = line.rstrip("\n").split("\t", 2)
                if row_id in a and row_id in b:
                    known[(subject, text)] = lower(a[row_id], b[row_id])
    return known


def prior(round_dirs, builds):
    known = prior_grades(round_dirs)
    print(f"{len(known)} graded lines in {len(round_dirs)} rounds")
    print(f"{'build':<16}{'lines':>6}{'known':>7}  {'read+':>7}{'salad':>7}{'junk':>7}  by words")
    for name, path in builds:
        pairs = list(read_top_lines(path))
        graded = [(known[p], len(re.findall(r"[A-Za-z'-]+", p[1]))) for p in pairs if p in known]
        n = max(1, len(graded))
        count = collections.Counter(g for g, _ in graded)
        by_words = collections.defaultdict(collections.Counter)
        for grade, words in graded:
            by_words[min(words, 4)][grade] += 1
        words_text = " ".join(
            f"{w}{'+' if w == 4 else ''}:{sum(c.values())} "
            f"{100.0 * (c['enjoyable'] + c['readable']) / sum(c.values()):.0f}%"
            for w, c in sorted(by_words.items()))
        print(f"{name:<16}{len(pairs):>6}{len(graded):>7}  "
              f"{100.0 * (count['enjoyable'] + count['readable']) / n:>6.1f}%"
              f"{100.0 * count['salad'] / n:>6.1f}%{100.0 * count['junk'] / n:>6.1f}%  {words_text}")


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    batch = sub.add_parser("batch")
    batch.add_argument("round_dir")
    batch.add_argument("builds", nargs="+", help="NAME=TOP_LINES_FILE")
    scoring = sub.add_parser("score")
    scoring.add_argument("round_dir")
    scoring.add_argument("--key")
    scoring.add_argument("--best", type=int, default=0,
                         help="also list this many lines both readers found enjoyable or readable")
    estimate = sub.add_parser("prior")
    estimate.add_argument("round_dirs", nargs="+")
    estimate.add_argument("--lines", action="append", required=True, help="NAME=TOP_LINES_FILE")
    args = parser.parse_args()
    if args.command == "prior":
        prior(args.round_dirs, [tuple(b.split("=", 1)) for b in args.lines])
        return
    if args.command == "batch":
        builds = [tuple(b.split("=", 1)) for b in args.builds]
        if any(len(b) != 2 for b in builds):
            sys.exit("builds are NAME=FILE")
        make_batch(args.round_dir, builds)
    else:
        a, b, _ = score(args.round_dir, args.key)
        if args.best:
            rows = {}
            with open(os.path.join(args.round_dir, "batch.tsv"), encoding="utf-8") as f:
                for line in f:
                    row_id, subject, text = line.rstrip("\n").split("\t", 2)
                    rows[row_id] = (subject, text)
            good = [i for i in rows if a.get(i) in GRADES[:2] and b.get(i) in GRADES[:2]]
            good.sort(key=lambda i: (a[i] != "enjoyable") + (b[i] != "enjoyable"))
            print("\nbest lines")
            for i in good[:args.best]:
                print(f"  {rows[i][0]}: {rows[i][1]}  ({a[i]}/{b[i]})")


if __name__ == "__main__":
    main()
