#!/usr/bin/env python3
"""run-ctest.py DIR [CTEST_ARGUMENTS...]: runs ctest on the build in DIR, then prints
"skipped: test NAME (DIR): WHY" for every test, or GoogleTest case, that it skipped, and exits
with ctest's status.

ctest says only that a test did not run; the reason is in the test's output, which it shows for
failures alone. So the output comes from the report that ctest writes with --output-junit,
whole: a cross-built test program is one ctest test, whose skipped cases are in the output of a
test that passed, and ctest keeps only the first kilobyte of that unless told otherwise."""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# GoogleTest writes "FILE:LINE: Skipped", the message, then "[  SKIPPED ] Suite.Case (N ms)".
SKIP_START = re.compile(r": Skipped$")
SKIP_END = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)$")


def skipped_cases(output):
    reason = None
    for line in output.splitlines():
        line = line.rstrip("\r")
        if SKIP_START.search(line):
            reason = []
        elif (end := SKIP_END.match(line)) and reason is not None:
            yield end.group(1), " ".join(part for part in reason if part) or "no reason given"
            reason = None
        elif reason is not None:
            reason.append(line.strip())


def skipped_tests(junit, label):
    for test in ElementTree.parse(junit).getroot().iter("testcase"):
        output = test.findtext("system-out") or ""
        found = False
        for name, reason in skipped_cases(output):
            found = True
            print(f"skipped: test {name} ({label}): {reason}")
        if not found and test.find("skipped") is not None:
            said = [line for line in output.splitlines() if line.startswith("skipped: ")]
            reason = said[0][len("skipped: "):] if said else "no reason given"
            print(f"skipped: test {test.get('name')} ({label}): {reason}")


def main(build, *ctest_arguments):
    with tempfile.TemporaryDirectory() as work:
        junit = os.path.join(work, "tests.xml")
        status = subprocess.run(["ctest", "--test-dir", build, "--output-junit", junit,
                                 "--test-output-size-passed", "100000000", *ctest_arguments]).returncode
        if os.path.exists(junit):
            sys.stdout.flush()
            skipped_tests(junit, os.path.relpath(build, os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
