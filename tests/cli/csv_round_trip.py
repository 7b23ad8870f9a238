#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Usage: csv_round_trip.py QUORVANTA_CALC PROJECT...
# The CSV of `quorvanta-calc --table-of PROJECT --csv`, read by Python's csv module, gives back
# field for field the table the tab-separated output prints, and every value reads as a float.
import csv
import io
import subprocess
import sys


def run(args):
    done = subprocess.run(args, stdout=subprocess.PIPE, check=False)
    if done.returncode not in (0, 1):
        sys.exit(f"{' '.join(args)} ended with status {done.returncode}")
    return done.stdout.decode("utf-8")


def main():
    calc, projects = sys.argv[1], sys.argv[2:]
    failures = 0
    for project in projects:
        for extra in ([], ["--from", "-pi", "--step", "pi/7", "--rows", "40"]):
            command = [calc, "--table-of", project, *extra]
            text = run(command + ["--csv"])
            rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
            expected = [line.split("\t") for line in run(command).splitlines()]
            if rows != expected:
                print(f"FAIL: {command}: csv module read {rows[:3]}..., tabs gave {expected[:3]}...")
                failures += 1
            if not text.endswith("\r\n") or text.count("\r\n") != len(expected):
                print(f"FAIL: {command}: records do not all end in CR LF")
                failures += 1
            for row in rows[1:]:
                for field in row:
                    if field in ("undefined", "syntax error"):
                        continue
                    try:
                        float(field)
                    except ValueError:
                        print(f"FAIL: {command}: {field!r} is not a number")
                        failures += 1
    sys.exit(1 if failures else 0)


main()
