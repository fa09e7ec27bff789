#!/bin/sh
# For each Word document: the antiword runs of one import and the characters in Courier of the
# PDF the program exports (doc_to_pdf), beside those of LibreOffice's PDF of the same document.
#
#   word_faces_table.sh DOC_TO_PDF OUT_DIR DOCUMENT.doc...
#
# OUT_DIR keeps the PDFs. Needs antiword, soffice and poppler's pdftohtml.
set -eu
doc_to_pdf=$(realpath "$1")
out=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")
mkdir -p "$out/libreoffice"
counter="$out/counted-antiword"
printf '#!/bin/sh\necho run >> "%s/runs"\nexec antiword "$@"\n' "$out" > "$counter"
chmod +x "$counter"
printf '| document | antiword runs | characters in Courier (program) | characters in Courier (LibreOffice) |\n'
printf '|---|---|---|---|\n'
for doc in "$@"; do
    name=$(basename "$doc" .doc)
    rm -f "$out/runs"
    if XDG_CACHE_HOME="$out/cache" "$doc_to_pdf" "$doc" "$out/$name.pdf" "$counter" 2>"$out/$name.err"; then
        ours=$(python3 "$here/pdf_faces.py" "$out/$name.pdf" | sed -n 1p | sed 's/.*: \(.*\) characters.*/\1/')
    else
        ours="refused: $(head -c 80 "$out/$name.err" | tr '\n' ' ')"
    fi
    runs=$(wc -l < "$out/runs" 2>/dev/null || echo 0)
    soffice --headless "-env:UserInstallation=file://$out/profile" --convert-to pdf \
        --outdir "$out/libreoffice" "$doc" >/dev/null 2>&1 || true
    theirs=$(python3 "$here/pdf_faces.py" "$out/libreoffice/$name.pdf" 2>/dev/null | sed -n 1p |
             sed 's/.*: \(.*\) characters.*/\1/')
    printf '| %s | %s | %s | %s |\n' "$name" "$runs" "$ours" "${theirs:-none}"
done
