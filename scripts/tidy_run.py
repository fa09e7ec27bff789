#!/usr/bin/env python3
"""Runs clang-tidy over the C++ files of ours that a build's compile_commands.json compiles.

scripts/tidy.sh calls this; see there for the options. Two things keep a run short:

- Several files are checked as one translation unit. Most of clang-tidy's time on one file goes
  into parsing and walking the standard library's and the toolkit's headers, the same for every
  file of a target; checked together, a target's files walk them once. A unity build's combined
  units are checked as they are; the files of a build without them are checked a few at a time,
  as a unit that includes them. A unit with any finding (or one whose files do not compile
  together) is checked again file by file, and only the findings of those single runs count:
  what is reported is always what clang-tidy says of the file alone.
- A cache of units already checked. A unit that passed is remembered under a key made of
  everything its findings depend on: clang-tidy's version, the checks' configuration, the compile
  command and the contents of every file the unit includes (the build's dependency log names
  them; for a file the build has not compiled the compiler is asked). A later run checks only the
  units whose key changed. Units with findings are never remembered.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

OUR_FOLDERS = ("core/", "render/", "canvas/", "app/", "export/", "io/", "platform/", "tests/", "bench/")
# Lines of clang-tidy's own that say nothing about our code: its counts of the warnings it kept
# quiet (those in system headers).
NOISE = re.compile(r"^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$")
DIAGNOSTIC = re.compile(r"^(?P<path>[^\s:][^:]*):\d+:\d+: (?P<level>warning|error|note): .*"
                        r"\[(?P<check>[^\],]+)")
UNITY_SOURCE = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "(?P<path>[^"]+)"', re.MULTILINE)
# Bumped when the way files are checked changes, so that old verdicts are not trusted.
CACHE_FORMAT = "2"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-p", dest="build", default="build", help="the build folder")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--batch", type=int, default=8,
                        help="files checked together at most where the build has no unity units")
    parser.add_argument("--no-cache", action="store_true", help="check every file again")
    parser.add_argument("--clang-tidy", default="clang-tidy")
    parser.add_argument("patterns", nargs="*", help="check only files whose path matches one, "
                                                    "each alone")
    return parser.parse_args()


@dataclass
class Unit:
    """What one clang-tidy run checks: a file of ours, or several checked as one unit."""
    directory: str
    words: list  # the compile command without its output and source
    members: list  # our files in it
    source: str = ""  # the build's combined unit; empty for a single file or a batch of ours
    objects: list = field(default_factory=list)  # what the build made of it, for its dependencies


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return Path(base) / "tivaro" / "tidy"


def command_words(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def without_output_and_source(words, source):
    """The compile command's words without the object file it writes and the file it compiles."""
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
            continue
        if word == "-o":
            skip = True
            continue
        if word in ("-c", source):
            continue
        kept.append(word)
    return kept


def object_of(words):
    return words[words.index("-o") + 1] if "-o" in words else ""


def units_of(database, root):
    """The build's units that hold files of ours, and each of our files as a unit of its own."""
    combined, singles = [], []
    seen = set()
    for entry in json.loads(database.read_text()):
        name = entry["file"]
        words = command_words(entry)
        rest = without_output_and_source(words, name)
        if UNITY_SOURCE.search(name):
            members = [m.group("path") for m in UNITY_MEMBER.finditer(Path(name).read_text())]
            members = [m for m in members if os.path.relpath(m, root).startswith(OUR_FOLDERS)]
            if members:
                combined.append(Unit(entry["directory"], rest, members, name, [object_of(words)]))
        elif os.path.relpath(name, root).startswith(OUR_FOLDERS) and name not in seen:
            seen.add(name)
            singles.append(Unit(entry["directory"], rest, [name], "", [object_of(words)]))
    return combined, singles


def dependency_log(build):
    """The files each object was made from, from ninja's log: object -> [paths], valid ones only."""
    try:
        out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    log = {}
    current = None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            name, _, rest = line.partition(": ")
            current = [] if "(VALID)" in rest else None
            if current is not None:
                log[name] = current
        elif current is not None:
            current.append(line.strip())
    return log


def compiler_dependencies(unit):
    """The files a unit includes, as the compiler finds them (for a file the build did not make)."""
    words = unit.words[1:] if unit.words[0].endswith("ccache") else unit.words
    names = []
    for member in [unit.source] if unit.source else unit.members:
        try:
            out = subprocess.run(words + ["-M", "-MG", member], cwd=unit.directory,
                                 capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            return None
        names += out.replace("\\\n", " ").split(":", 1)[-1].split()
    return names


class Hasher:
    """Hashes of file contents, each file read once a run."""

    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                self.known[path] = hashlib.sha256(Path(path).read_bytes()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def unit_key(unit, log, hasher, common):
    """The unit's cache key, or None when what it includes cannot be told."""
    deps = []
    for obj in unit.objects:
        if obj not in log:
            deps = None
            break
        deps += log[obj]
    if deps is None:
        deps = compiler_dependencies(unit)
        if deps is None:
            return None
    digest = hashlib.sha256(common.encode())
    digest.update("\0".join(unit.words + [unit.directory, unit.source] + unit.members).encode())
    for dep in sorted(set(deps + unit.members)):
        path = os.path.normpath(os.path.join(unit.directory, dep))
        digest.update(f"\0{path}\0{hasher.of(path)}".encode())
    return digest.hexdigest()


class Checker:
    """Runs clang-tidy on units, each with a compile database of its own in a scratch folder."""

    def __init__(self, tidy, scratch, header_filter):
        self.tidy = tidy
        self.scratch = Path(scratch)
        self.header_filter = header_filter

    def run(self, unit, source, header_filter=None):
        folder = Path(tempfile.mkdtemp(prefix="unit-", dir=self.scratch))
        (folder / "compile_commands.json").write_text(json.dumps([{
            "directory": unit.directory, "file": source, "arguments": unit.words + ["-c", source]}]))
        cmd = [self.tidy, "-p", str(folder), "--quiet", "--extra-arg=-Wno-unknown-warning-option"]
        if header_filter:
            cmd.append(f"--header-filter={header_filter}")
        proc = subprocess.run(cmd + [source], capture_output=True, text=True)
        text = "\n".join(line for line in (proc.stdout + proc.stderr).splitlines()
                         if not NOISE.match(line))
        return proc.returncode, text

    def alone(self, unit, member):
        code, text = self.run(unit, member)
        return [(member, code == 0, text)]

    def together(self, unit):
        """Checks the unit's files as one; falls back to halves, then to one file at a time.
        Returns (file, passed, findings) for each file."""
        if len(unit.members) == 1 and not unit.source:
            return self.alone(unit, unit.members[0])
        source = unit.source
        if not source:
            source = str(Path(tempfile.mkdtemp(prefix="batch-", dir=self.scratch)) / "batch.cpp")
            Path(source).write_text("".join(f'#include "{m}"\n' for m in unit.members))
        members = "|".join(re.escape(m) for m in unit.members)
        code, text = self.run(unit, source, f"({self.header_filter})|({members})")
        if code == 0 and not text.strip() or only_about_the_unit(text, source):
            return [(m, True, "") for m in unit.members]
        if "[clang-diagnostic-error" in text and not unit.source and len(unit.members) > 1:
            # Two files that each compile alone clash as one unit (an internal name defined in
            # both): the halves may not.
            half = len(unit.members) // 2
            return (self.together(Unit(unit.directory, unit.words, unit.members[:half]))
                    + self.together(Unit(unit.directory, unit.words, unit.members[half:])))
        results = []
        for member in unit.members:
            results += self.alone(unit, member)
        return results


def only_about_the_unit(text, source):
    """Whether the only findings are that a unit of several files includes .cpp files."""
    findings = [m for m in map(DIAGNOSTIC.match, text.splitlines())
                if m and m.group("level") != "note"]
    return (bool(findings) and "Error while processing" not in text
            and all(m.group("path") == source and m.group("check") == "bugprone-suspicious-include"
                    for m in findings))


def header_filter_of(config):
    match = re.search(r"^HeaderFilterRegex:\s*'(.*)'\s*$", config, re.MULTILINE)
    return match.group(1) if match else ".*"


def batches_of(singles, size):
    """Files of one compile command, a few at a time."""
    groups = {}
    for unit in singles:
        groups.setdefault((unit.directory, tuple(unit.words)), []).append(unit)
    batches = []
    for members in groups.values():
        for i in range(0, len(members), max(1, size)):
            part = members[i:i + max(1, size)]
            batches.append(Unit(part[0].directory, part[0].words, [u.members[0] for u in part],
                                "", [u.objects[0] for u in part]))
    return batches


def main():
    args = parse_args()
    root = Path(__file__).resolve().parent.parent
    build = args.build if os.path.isabs(args.build) else str((root / args.build).resolve())
    database = Path(build) / "compile_commands.json"
    if not database.is_file():
        print(f"tidy: {database} is missing: build first", file=sys.stderr)
        return 1
    combined, singles = units_of(database, root)
    if args.patterns:
        # Files asked for by name are checked alone, with their unit's compile command.
        pattern = re.compile("|".join(args.patterns))
        units = [Unit(u.directory, u.words, [m]) for u in combined + singles for m in u.members
                 if pattern.search(m)]
    else:
        units = combined + batches_of(singles, args.batch)
    files = sum(len(u.members) for u in units)
    if not files:
        print("tidy: no file to check", file=sys.stderr)
        return 1

    config = (root / ".clang-tidy").read_text()
    version = subprocess.run([args.clang_tidy, "--version"], capture_output=True, text=True,
                             check=True).stdout
    common = "\0".join([CACHE_FORMAT, version, config])
    log = dependency_log(build)
    hasher = Hasher()
    cache = cache_folder()
    keys = {}
    to_check = []
    for unit in units:
        key = None if args.no_cache else unit_key(unit, log, hasher, common)
        if key and (cache / key).exists():
            continue
        keys[id(unit)] = key
        to_check.append(unit)
    checked = sum(len(u.members) for u in to_check)
    print(f"clang-tidy: {files} files, {files - checked} unchanged since checked, {checked} to "
          f"check in {len(to_check)} units", flush=True)
    # The largest units first, so that the last ones to finish are short.
    to_check.sort(key=lambda u: len(u.members), reverse=True)

    failed = 0
    cache.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tidy-", dir=build) as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        checker = Checker(args.clang_tidy, scratch, header_filter_of(config))
        futures = {pool.submit(checker.together, unit): unit for unit in to_check}
        for future in concurrent.futures.as_completed(futures):
            results = future.result()
            for _, passed, text in results:
                if text.strip():
                    print(text, flush=True)
                failed += 0 if passed else 1
            key = keys[id(futures[future])]
            if key and all(passed for _, passed, _ in results):
                (cache / key).touch()
    if failed:
        print(f"clang-tidy: findings above in {failed} files", file=sys.stderr)
        return 1
    print("clang-tidy: no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
