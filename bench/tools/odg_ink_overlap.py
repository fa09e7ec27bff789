#!/usr/bin/env python3
"""Scores how much of a drawing's ink the program puts where LibreOffice puts it.

For each document, LibreOffice's own PDF (the one in pdf/ beside it, else made with soffice
--convert-to pdf and kept in the cache folder) and the program's PDF (odg_to_pdf) are rasterised at 72 dpi in grey with
pdftoppm. A pixel is ink when it is darker than the threshold. The overlap of one page is

    (ink of ours within 2 px of theirs + ink of theirs within 2 px of ours) / (all ink of both)

so 1.0 is the same picture and 0.0 nothing in common; a page that both leave blank scores 1.0.
A document's score is the overlap of all its pages' ink together (pages that one side lacks
count as blank there).

  odg_ink_overlap.py [--odg-to-pdf BIN] [--cache DIR] [--work DIR] DOCUMENT...

Prints one line per document (name, pages, score) and the mean. Needs soffice, pdftoppm.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

INK_BELOW = 224   # grey levels darker than this are ink
TOLERANCE = 2     # pixels either way


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    # P5 header: magic, width, height, maxval, each separated by white space
    fields = []
    i = 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            while data[i:i + 1] not in (b"\n", b""):
                i += 1
            continue
        start = i
        while not data[i:i + 1].isspace():
            i += 1
        fields.append(data[start:i])
    width, height = int(fields[1]), int(fields[2])
    pixels = data[i + 1:i + 1 + width * height]
    return width, height, pixels


def ink_rows(width, height, pixels):
    """Each row's ink as a bit mask (bit x set when pixel x is ink)."""
    table = bytes(0x31 if v < INK_BELOW else 0x30 for v in range(256))
    return [int(pixels[y * width:(y + 1) * width].translate(table)[::-1], 2) if width else 0
            for y in range(height)]


def grown(rows, width):
    mask = (1 << width) - 1
    wide = []
    for m in rows:
        g = m
        for d in range(1, TOLERANCE + 1):
            g |= (m << d) | (m >> d)
        wide.append(g & mask)
    out = []
    for y in range(len(wide)):
        g = 0
        for k in range(max(0, y - TOLERANCE), min(len(wide), y + TOLERANCE + 1)):
            g |= wide[k]
        out.append(g)
    return out


def page_counts(ours, theirs, width):
    """(matched ink, all ink) of one page."""
    height = max(len(ours), len(theirs))
    ours = ours + [0] * (height - len(ours))
    theirs = theirs + [0] * (height - len(theirs))
    ours_grown = grown(ours, width)
    theirs_grown = grown(theirs, width)
    matched = 0
    total = 0
    for y in range(height):
        matched += bin(ours[y] & theirs_grown[y]).count("1")
        matched += bin(theirs[y] & ours_grown[y]).count("1")
        total += bin(ours[y]).count("1") + bin(theirs[y]).count("1")
    return matched, total


def rasterise(pdf, folder, prefix):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["pdftoppm", "-r", "72", "-gray", pdf, os.path.join(folder, prefix)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pages = sorted(f for f in os.listdir(folder) if f.startswith(prefix + "-") and f.endswith(".pgm"))
    result = []
    for name in pages:
        w, h, px = read_pgm(os.path.join(folder, name))
        result.append((w, ink_rows(w, h, px)))
    return result


def libreoffice_pdf(document, cache):
    # A fixture's PDF made by LibreOffice when it was written lies beside it in pdf/.
    kept = os.path.join(os.path.dirname(document), "pdf",
                        os.path.splitext(os.path.basename(document))[0] + ".pdf")
    if os.path.exists(kept):
        return kept
    with open(document, "rb") as f:
        digest = hashlib.sha1(f.read()).hexdigest()[:16]
    pdf = os.path.join(cache, f"{os.path.basename(document)}.{digest}.pdf")
    if os.path.exists(pdf):
        return pdf
    os.makedirs(cache, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                        "--convert-to", "pdf", "--outdir", work, document],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        made = [f for f in os.listdir(work) if f.endswith(".pdf")]
        if not made:
            raise RuntimeError(f"LibreOffice made no PDF of {document}")
        shutil.move(os.path.join(work, made[0]), pdf)
    return pdf


def score(document, odg_to_pdf, cache, work):
    theirs_pdf = libreoffice_pdf(document, cache)
    name = os.path.basename(document)
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    ours_pdf = os.path.join(folder, "tivaro.pdf")
    made = subprocess.run([odg_to_pdf, document, ours_pdf], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0
    theirs = rasterise(theirs_pdf, folder, "libreoffice")
    ours = rasterise(ours_pdf, folder, "tivaro") if made else []
    matched = 0
    total = 0
    for k in range(max(len(ours), len(theirs))):
        width = max(ours[k][0] if k < len(ours) else 0, theirs[k][0] if k < len(theirs) else 0)
        m, t = page_counts(ours[k][1] if k < len(ours) else [],
                           theirs[k][1] if k < len(theirs) else [], width)
        matched += m
        total += t
    return len(theirs), (matched / total if total else 1.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--odg-to-pdf", default=os.path.join(here, "../../build/bin/odg_to_pdf"))
    parser.add_argument("--cache", default=os.path.join(tempfile.gettempdir(), "tivaro-lo-pdf"))
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "tivaro-ink-overlap"))
    parser.add_argument("documents", nargs="+")
    args = parser.parse_args()
    scores = []
    for document in args.documents:
        pages, value = score(document, args.odg_to_pdf, args.cache, args.work)
        scores.append(value)
        print(f"{os.path.basename(document):40s} {pages:3d} {value:.3f}", flush=True)
    print(f"{'mean':40s} {'':3s} {sum(scores) / len(scores):.3f}")


if __name__ == "__main__":
    sys.exit(main())
