#!/bin/sh
# For each Word document: its lines of text in the PDF the program exports (doc_to_pdf) beside
# those of LibreOffice's PDF of the same document, as pdftotext -layout reads them (blanks
# collapsed, empty lines left out): how many lines each has, and how many of the program's lines
# LibreOffice's PDF does not have (a line broken elsewhere counts, a line set elsewhere on the
# page does not).
#
#   word_lines_table.sh DOC_TO_PDF OUT_DIR DOCUMENT.doc...
#
# OUT_DIR keeps the PDFs and their lines. Needs antiword, soffice and poppler's pdftotext.
set -eu
doc_to_pdf=$(realpath "$1")
out=$(realpath "$2")
shift 2
mkdir -p "$out/libreoffice"
lines() {
    pdftotext -layout "$1" - | tr -d '\f' | sed 's/^ *//; s/  */ /g; s/ *$//' | grep -v '^$' || true
}
printf '| document | lines (LibreOffice) | lines (program) | program lines not in LibreOffice |\n'
printf '|---|---|---|---|\n'
for doc in "$@"; do
    name=$(basename "$doc" .doc)
    if ! XDG_CACHE_HOME="$out/cache" "$doc_to_pdf" "$doc" "$out/$name.pdf" 2>"$out/$name.err"; then
        printf '| %s | | refused: %s | |\n' "$name" "$(head -c 80 "$out/$name.err" | tr '\n' ' ')"
        continue
    fi
    soffice --headless "-env:UserInstallation=file://$out/profile" --convert-to pdf \
        --outdir "$out/libreoffice" "$doc" >/dev/null 2>&1 || true
    lines "$out/$name.pdf" > "$out/$name.txt"
    lines "$out/libreoffice/$name.pdf" > "$out/libreoffice/$name.txt" 2>/dev/null || true
    ours=$(wc -l < "$out/$name.txt")
    theirs=$(wc -l < "$out/libreoffice/$name.txt")
    differ=$(diff "$out/libreoffice/$name.txt" "$out/$name.txt" | grep -c '^>' || true)
    printf '| %s | %s | %s | %s |\n' "$name" "$theirs" "$ours" "$differ"
done
