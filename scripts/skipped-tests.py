#!/usr/bin/env python3
"""Lists every test of a ctest run that did not run to its end, each with its reason, for the
summary of scripts/test.sh:

  skipped-tests.py <build folder> <console log of the ctest run>

Two kinds are found: test programs that ctest did not run or counted as skipped (the console
log's "The following tests did not run:" list), and GoogleTest cases that skipped themselves
(GTEST_SKIP) inside a program that passed (ctest's Testing/Temporary/LastTest.log holds every
program's output). Prints one line a test, nothing when none was skipped.
"""
import os
import re
import sys

CTEST_BLOCK = re.compile(r"^\d+/\d+ Test: (.+)$")
RUN = re.compile(r"^\[ RUN      \] (\S+)")
SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+) \(")
# GoogleTest's "file(line): Skipped" (Windows) or "file:line: Skipped" before the message.
SKIP_MARK = re.compile(r"[:)]:? Skipped$")
DID_NOT_RUN = re.compile(r"^\s*\d+ - (\S+) \((.+)\)$")


def skipped_cases(last_test_log):
    """(program, case, reason) of every GoogleTest case that skipped itself."""
    found = []
    program = case = None
    reason_lines = None
    with open(last_test_log, encoding="utf-8", errors="replace") as log:
        for raw in log:
            line = raw.rstrip("\r\n")
            block = CTEST_BLOCK.match(line)
            if block:
                program, case, reason_lines = block.group(1), None, None
                continue
            run = RUN.match(line)
            if run:
                case, reason_lines = run.group(1), None
                continue
            skipped = SKIPPED.match(line)
            if skipped and program:
                reason = " ".join(l.strip() for l in (reason_lines or []) if l.strip())
                found.append((program, skipped.group(1), reason or "no reason given"))
                case, reason_lines = None, None
                continue
            if case is None:
                continue
            if SKIP_MARK.search(line):
                reason_lines = []
            elif reason_lines is not None:
                reason_lines.append(line)
    return found


def programs_not_run(console_log):
    """(program, ctest's reason) of every test program that ctest did not run."""
    found = []
    listing = False
    with open(console_log, encoding="utf-8", errors="replace") as log:
        for raw in log:
            line = raw.rstrip("\r\n")
            if line.startswith("The following tests did not run:"):
                listing = True
                continue
            if listing:
                entry = DID_NOT_RUN.match(line)
                if not entry:
                    listing = False
                    continue
                found.append(entry.groups())
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: skipped-tests.py <build folder> <console log of the ctest run>")
    build, console_log = sys.argv[1], sys.argv[2]
    for program, reason in programs_not_run(console_log):
        print(f"  skipped {program}: ctest did not run it ({reason})")
    last_test_log = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    if os.path.exists(last_test_log):
        for program, case, reason in skipped_cases(last_test_log):
            print(f"  skipped {program} {case}: {reason}")


if __name__ == "__main__":
    main()
