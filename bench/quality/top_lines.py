#!/usr/bin/env python3
"""Writes the top lines of every subject of one half of the grading set for
one build, as subject<TAB>rank<TAB>line, default settings, archive off.

Usage: top_lines.py --cli CLI --program-dir DIR --half dev|test --out FILE
                    [--top 20] [--subjects FILE] [--jobs N] [--cli-arg ARG ...]
"""

import argparse
import concurrent.futures
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def grading_subjects(path, half):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            which, _, subject = line.rstrip("\n").split("\t")
            if half in (which, "all"):
                yield subject


def top_lines(cli, program_dir, data_dir, subject, top, extra):
    command = [cli, "--program-dir", program_dir, "--data-dir", data_dir, "--no-archive",
               "--no-save", *extra, "--", subject]
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    return [line.partition("\t")[2] for line in done.stdout.splitlines()[:top]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--program-dir", required=True)
    parser.add_argument("--half", choices=("dev", "test", "all"), required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--top", type=int, default=20)
    parser.add_argument("--subjects", default=os.path.join(HERE, "grading_subjects.txt"))
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 2))
    parser.add_argument("--cli-arg", action="append", default=[],
                        help="a run option beyond the defaults (repeatable)")
    args = parser.parse_args()

    subjects = list(grading_subjects(args.subjects, args.half))
    with tempfile.TemporaryDirectory() as data_dir:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = pool.map(
                lambda s: top_lines(args.cli, args.program_dir, data_dir, s, args.top,
                                    args.cli_arg), subjects)
            with open(args.out, "w", encoding="utf-8") as out:
                for subject, lines in zip(subjects, results):
                    for rank, line in enumerate(lines, 1):
                        out.write(f"{subject}\t{rank}\t{line}\n")


if __name__ == "__main__":
    main()
