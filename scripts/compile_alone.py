#!/usr/bin/env python3
"""Compiles every C++ file of ours alone, syntax only, from a build's compile_commands.json.

scripts/compile_alone.sh calls this on a build configured without unity units. The unity build of
the tests compiles a target's files as one unit, where a file that lacks an #include of its own
borrows it from the files before it; compiled alone, it fails. Only the front end runs
(-fsyntax-only), several files at a time, so the pass costs a fraction of a build.
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
from pathlib import Path

OUR_FOLDERS = ("core/", "render/", "canvas/", "app/", "export/", "io/", "platform/", "tests/", "bench/",
               "fuzz/")


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-p", dest="build", default="build-alone", help="the build folder")
    parser.add_argument("--jobs", type=int, default=3)
    return parser.parse_args()


def syntax_only(command):
    """The compile command with its object output and launcher dropped, checking syntax only."""
    arguments = command["arguments"] if "arguments" in command else shlex.split(command["command"])
    kept = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-c", "-MD", "-MMD"):
            continue
        kept.append(argument)
    if Path(kept[0]).name == "ccache":
        kept = kept[1:]
    return kept + ["-fsyntax-only"]


def check(command, root):
    source = Path(command["file"])
    relative = source.resolve().relative_to(root) if source.resolve().is_relative_to(root) else source
    result = subprocess.run(syntax_only(command), cwd=command["directory"], capture_output=True, text=True)
    return str(relative), result.returncode, result.stdout + result.stderr


def main():
    args = parse_args()
    root = Path.cwd().resolve()
    commands = json.loads((Path(args.build) / "compile_commands.json").read_text())
    ours = []
    for command in commands:
        source = Path(command["file"]).resolve()
        if source.is_relative_to(root) and str(source.relative_to(root)).startswith(OUR_FOLDERS):
            ours.append(command)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for path, code, output in pool.map(lambda c: check(c, root), ours):
            if code != 0:
                failed += 1
                print(f"{path} does not compile alone:\n{output}", file=sys.stderr)
    print(f"{len(ours)} files compiled alone, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
