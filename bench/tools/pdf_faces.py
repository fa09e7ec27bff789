#!/usr/bin/env python3
"""Counts the characters of a PDF's text by the face they are set in, as poppler's pdftohtml reads
them: the way to set the program's PDF of a Word document beside LibreOffice's PDF of the same one.

  pdf_faces.py FILE.pdf...

prints, for each file, the characters (blanks aside) in each face and the share set in a
fixed-width face (Courier, Courier New and the fonts that stand in for them).
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

FIXED_WIDTH = re.compile(r"courier|mono", re.IGNORECASE)


def faces(pdf):
    xml = subprocess.run(["pdftohtml", "-xml", "-i", "-stdout", "-q", pdf], check=True,
                         capture_output=True).stdout
    root = ET.fromstring(xml)
    family = {}
    counts = {}
    for page in root.iter("page"):
        for font in page.iter("fontspec"):
            # "ABCDEF+LiberationSerif-Bold": the subset's tag is no part of the face.
            family[font.get("id")] = font.get("family").split("+", 1)[-1]
        for text in page.iter("text"):
            characters = sum(1 for c in "".join(text.itertext()) if not c.isspace())
            face = family.get(text.get("font"), "?")
            # pdftohtml marks bold and italic runs inside the text rather than in the family.
            face += "".join(style for tag, style in (("b", " bold"), ("i", " italic")) if text.find(tag) is not None)
            counts[face] = counts.get(face, 0) + characters
    return counts


def main():
    for pdf in sys.argv[1:]:
        counts = faces(pdf)
        total = sum(counts.values())
        fixed = sum(n for face, n in counts.items() if FIXED_WIDTH.search(face))
        print("%s: %d of %d characters in a fixed-width face" % (pdf, fixed, total))
        for face, n in sorted(counts.items(), key=lambda item: -item[1]):
            print("  %-32s %6d" % (face, n))


if __name__ == "__main__":
    main()
