#!/usr/bin/env python3
"""How English the top of a kept list reads, in three figures.

1. Archive ranks: every record of the archive sources (subject, known good
   anagram) is run through quorlax-cli with the archive off at default
   settings; the rank of the known anagram's word set in the kept list is
   counted at 1, in the top 10, 20 and 1000, and not found; the share at 1
   is given apart for one-word and several-word anagrams, and for one-word
   anagrams also by subject, since of a subject's several published
   one-word anagrams ("Listen": silent, enlist, tinsel, inlets) only one
   can come first.
2. Word order: of the several-word anagrams whose word set is kept, the
   share shown in their published word order (case and punctuation aside),
   and the list of those that are not.
3. Junk fillers: over a fixed list of everyday subjects, the share of the
   top 20 lines that hold a filler a reader takes for salad: a sentence
   broken mid-line by an interjection or a stand-alone word ("I'm. Dry
   root."), a letter plural, an abbreviation or an element symbol; and the
   words per top line, since readers find two-word lines far more often
   readable than three- and four-word ones.

Usage: quality.py --cli build/bin/quorlax-cli --program-dir build/bin
                  [--archive data/archive] [--subjects FILE] [--timeout S]
                  [--jobs N] [--details FILE] [--cli-arg ARG ...]
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Two-letter plurals of letters, and the odd plural of a pronoun or unit
# the word lists carry; "as", "is" and "us" are words.
LETTER_PLURALS = {c + "s" for c in "bcdefghjklmnpqrtvwxyz"} | {"hes", "kw", "ks"}
# Symbols of the elements, and of units, that are not also everyday words.
ELEMENT_SYMBOLS = set(
    "ag al ar au ba bi br ca cd ce cl co cr cs cu dy er eu fe ga gd ge hf hg ho "
    "ir kr la li lr lu md mg mn mo na nb nd ne ni np os pa pb pd pm po pr pt pu "
    "ra rb re rh rn ru sb sc se si sm sn sr ta tb tc te th ti tl tm xe yb zn zr "
    "hz kg km mb ml mm".split())

WORD = re.compile(r"[A-Za-z']+")


def word_set_key(text):
    """The words of a text in lower case, apostrophes dropped, sorted."""
    words = [w.replace("'", "").lower() for w in WORD.findall(text)]
    return "_".join(sorted(w for w in words if w))


def word_sequence(text):
    """The words of a text in order, lower case, punctuation aside."""
    return [w.lower() for w in WORD.findall(text) if w.strip("'")]


def archive_records(folder):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                fields = line.split("\t")
                if len(fields) >= 2:
                    yield fields[0], fields[1], len(fields) > 2 and fields[2] == "vulgar"


def run_cli(args, subject, vulgar, timeout, data_dir):
    command = [args.cli, "--program-dir", args.program_dir, "--data-dir", data_dir,
               "--no-archive", "--no-save"]
    if vulgar:
        command.append("--vulgar")
    command += args.cli_arg + ["--", subject]
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    lines = []
    for line in done.stdout.splitlines():
        _, _, text = line.partition("\t")
        lines.append(text)
    return lines


def junk_reasons(text):
    """Why a display text reads as salad; empty when it does not."""
    reasons = []
    body = text.rstrip(".!? ")
    if re.search(r"[.!?]\s", body):
        reasons.append("break")
    tokens = WORD.findall(text)
    for i, token in enumerate(tokens):
        low = token.lower()
        if low in LETTER_PLURALS:
            reasons.append("letters")
        if len(token) >= 2 and token.isupper() and low not in ("ok",):
            reasons.append("abbreviation")
        if i > 0 and low in ELEMENT_SYMBOLS and token[0].isupper() and token[1:].islower():
            reasons.append("symbol")
    return reasons


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--program-dir", required=True)
    parser.add_argument("--archive", default=os.path.join(ROOT, "data", "archive"))
    parser.add_argument("--subjects", default=os.path.join(HERE, "everyday_subjects.txt"))
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--details", help="write every rank and top-20 line here")
    parser.add_argument("--cli-arg", action="append", default=[],
                        help="passed to every run, e.g. --cli-arg=--sense-scoring")
    args = parser.parse_args()

    records = list(archive_records(args.archive))
    with open(args.subjects, encoding="utf-8") as f:
        everyday = [l.strip() for l in f if l.strip() and not l.startswith("#")]

    # One run per distinct subject serves every record of it.
    subjects = sorted({(s, v) for s, _, v in records} | {(s, False) for s in everyday})
    with tempfile.TemporaryDirectory() as data_dir:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = {key: pool.submit(run_cli, args, key[0], key[1], args.timeout, data_dir)
                       for key in subjects}
            results = {key: f.result() for key, f in futures.items()}

    buckets = {"rank 1": 0, "top 10": 0, "top 20": 0, "top 1000": 0, "not found": 0,
               "timed out": 0}
    details = []
    first_by_kind = {"one-word": [0, 0, 0], "several-word": [0, 0, 0]}  # at 1, records, kept
    order_kept = 0
    order_misses = []
    # A subject with several published one-word anagrams can have only one
    # of them first, so the one-word share also counts by subject.
    one_word_subjects = set()
    one_word_first = set()
    for subject, anagram, vulgar in records:
        kind = "several-word" if len(word_sequence(anagram)) > 1 else "one-word"
        first_by_kind[kind][1] += 1
        if kind == "one-word":
            one_word_subjects.add(subject)
        lines = results[(subject, vulgar)]
        if lines is None:
            buckets["timed out"] += 1
            details.append(f"rank\t-\t{subject}\t{anagram}")
            continue
        key = word_set_key(anagram)
        rank = next((i + 1 for i, t in enumerate(lines) if word_set_key(t) == key), None)
        details.append(f"rank\t{rank or 'none'}\t{subject}\t{anagram}")
        if rank is None:
            buckets["not found"] += 1
            continue
        first_by_kind[kind][2] += 1
        if kind == "several-word":
            shown = lines[rank - 1]
            if word_sequence(shown) == word_sequence(anagram):
                order_kept += 1
            else:
                order_misses.append((subject, anagram, shown))
        if rank == 1:
            buckets["rank 1"] += 1
            first_by_kind[kind][0] += 1
            if kind == "one-word":
                one_word_first.add(subject)
        if rank <= 10:
            buckets["top 10"] += 1
        if rank <= 20:
            buckets["top 20"] += 1
        if rank <= 1000:
            buckets["top 1000"] += 1

    lines_seen = 0
    words_seen = 0
    short_lines = 0
    junk_lines = 0
    by_reason = {}
    timed_out = 0
    for subject in everyday:
        lines = results[(subject, False)]
        if lines is None:
            timed_out += 1
            continue
        for text in lines[:20]:
            lines_seen += 1
            words = len(word_sequence(text))
            words_seen += words
            short_lines += words <= 2
            reasons = junk_reasons(text)
            details.append(f"top20\t{','.join(reasons) or '-'}\t{subject}\t{text}")
            if reasons:
                junk_lines += 1
            for r in set(reasons):
                by_reason[r] = by_reason.get(r, 0) + 1

    print(f"Archive records: {len(records)} ({len(subjects)} subjects run, archive off, "
          f"default settings)")
    print("| rank 1 | top 10 | top 20 | top 1000 | not found | timed out |")
    print("|---|---|---|---|---|---|")
    print("| " + " | ".join(str(buckets[k]) for k in
                            ("rank 1", "top 10", "top 20", "top 1000", "not found",
                             "timed out")) + " |")
    print()
    for kind, (first, total, kept) in first_by_kind.items():
        print(f"{kind} anagrams at rank 1: {first} of {total} "
              f"({100.0 * first / max(1, total):.1f}%; of the {kept} kept: "
              f"{100.0 * first / max(1, kept):.1f}%)")
    print(f"one-word subjects whose first line is one of their published anagrams: "
          f"{len(one_word_first)} of {len(one_word_subjects)} "
          f"({100.0 * len(one_word_first) / max(1, len(one_word_subjects)):.1f}%)")
    kept = order_kept + len(order_misses)
    print(f"several-word anagrams kept in their published word order: {order_kept} of {kept} "
          f"({100.0 * order_kept / max(1, kept):.1f}%); shown otherwise:")
    for subject, anagram, shown in order_misses:
        print(f"  {subject}: {anagram} -> {shown}")
        details.append(f"order\t{subject}\t{anagram}\t{shown}")
    share = 100.0 * junk_lines / lines_seen if lines_seen else 0.0
    print()
    print(f"Everyday subjects: {len(everyday)} ({timed_out} timed out), top-20 lines: "
          f"{lines_seen}, with a junk filler: {junk_lines} ({share:.1f}%)")
    print(f"words per top line: {words_seen / max(1, lines_seen):.2f}; lines of one or two "
          f"words: {short_lines} ({100.0 * short_lines / max(1, lines_seen):.1f}%)")
    print("| reason | lines |")
    print("|---|---|")
    for reason in ("break", "letters", "abbreviation", "symbol"):
        print(f"| {reason} | {by_reason.get(reason, 0)} |")
    if args.details:
        with open(args.details, "w", encoding="utf-8") as f:
            f.write("\n".join(details) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
