#!/usr/bin/env bash
# Times RTF-to-text as whole processes on the same generated 1-million-character RTF
# document (Cyrillic as \uN with Windows-1251 fallback bytes, a few thousand format
# runs): `vorkel-convert copy --format txt` beside `pandoc -f rtf -t plain`, and checks
# that both found the same words.
#
#   bench/rtf-vs-pandoc.sh [path/to/vorkel-convert]
#
# Installs pandoc and, when the distribution has it, hyperfine; through sudo when not
# run as root.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-${VORKEL_CONVERT:-$here/../build/vorkel-convert}}"
chars=1000000
runs=3
export LC_ALL=C.UTF-8

[ -x "$bin" ] || { echo "no converter at $bin (build it first or pass its path)" >&2; exit 1; }
"$bin" --help 2>&1 | grep -q '^  vorkel-convert copy' ||
    { echo "this converter has no 'copy' command" >&2; exit 1; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v pandoc >/dev/null; then
    as_root apt-get update -qq
    as_root apt-get install -y -qq pandoc >/dev/null
fi
if ! command -v hyperfine >/dev/null; then
    as_root apt-get install -y -qq hyperfine >/dev/null 2>&1 || true
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rtf="$work/document.rtf"

# Russian prose in runs of about 250 characters that cycle through bold, italic, sizes,
# two fonts and three colours, with a paragraph break about every 300 characters.
python3 - "$rtf" "$chars" <<'EOF'
import sys

path, total = sys.argv[1], int(sys.argv[2])
words = ("Щука плывёт по широкой реке, а ёж съел весь хлеб. Эхо юности звучит в ЧАЩЕ — "
         "вьюга! Жизнь цветёт и шумит; объём работ 1998 года был огромен. Йод, Ъ и Ь "
         "встречаются редко.").split(" ")

def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 0x80:
            out.append(ch)
        else:
            try:
                byte = ch.encode("cp1251")[0]
                fallback = "\\'%02x" % byte
            except UnicodeEncodeError:
                fallback = "?"
            out.append("\\u%d%s" % (code if code < 0x8000 else code - 0x10000, fallback))
    return "".join(out)

parts = ["{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n"
         "{\\fonttbl{\\f0\\fswiss\\fcharset204 MS Sans Serif;}"
         "{\\f1\\froman\\fcharset204 Times New Roman;}}\n"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}\n"
         "\\pard\\ql "]
written = line = run = i = 0
while written < total:
    run_text = []
    length = 0
    while length < 250 and written + length < total:
        word = words[i % len(words)]
        i += 1
        run_text.append(word)
        length += len(word) + 1
        line += len(word) + 1
        if line > 300:
            run_text.append("\n")
            line = 0
        else:
            run_text.append(" ")
    text = "".join(run_text)
    props = "\\plain\\f%d\\fs%d%s%s\\cf%d " % (
        run % 7 == 0, 16 + 2 * (run % 5), "\\b" if run % 2 else "", "\\i" if run % 3 == 0 else "",
        run % 4)
    parts.append(props + escape(text).replace("\n", "\\par\n\\pard\\ql "))
    written += len(text)
    run += 1
parts.append("}\n")
with open(path, "w", encoding="ascii") as f:
    f.write("".join(parts))
EOF
echo "input: $(wc -c < "$rtf") bytes of RTF for $chars characters" >&2

vorkel_cmd="$bin copy --format txt --encoding utf-8 $rtf -o $work/out-vorkel.txt"
pandoc_cmd="pandoc -f rtf -t plain --wrap=none $rtf -o $work/out-pandoc.txt"

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs "$runs" --export-csv "$work/times.csv" -N \
        "$vorkel_cmd" "$pandoc_cmd" >&2 || hyperfine --warmup 1 --runs "$runs" \
        --export-csv "$work/times.csv" "$vorkel_cmd" "$pandoc_cmd" >&2
    vorkel_s=$(awk -F, 'NR == 2 { print $2 }' "$work/times.csv")
    pandoc_s=$(awk -F, 'NR == 3 { print $2 }' "$work/times.csv")
    tool=hyperfine
else
    mean() {
        local start end total=0
        for ((r = 0; r < runs; r++)); do
            start=$(date +%s.%N)
            "$@" >/dev/null
            end=$(date +%s.%N)
            total=$(awk -v t="$total" -v a="$start" -v b="$end" 'BEGIN { print t + b - a }')
        done
        awk -v t="$total" -v n="$runs" 'BEGIN { printf "%.6f", t / n }'
    }
    $vorkel_cmd && $pandoc_cmd # warm-up
    vorkel_s=$(mean $vorkel_cmd)
    pandoc_s=$(mean $pandoc_cmd)
    tool="date loop"
fi

# Both must have read the same words; layout (blank lines, wrapping) may differ.
words_of() { tr -s '[:space:]' '\n' < "$1" | grep -v '^$' | md5sum | cut -d' ' -f1; }
if [ "$(words_of "$work/out-vorkel.txt")" = "$(words_of "$work/out-pandoc.txt")" ]; then
    same="same words"
else
    same="DIFFERENT words"
fi

ratio=$(awk -v v="$vorkel_s" -v p="$pandoc_s" 'BEGIN { printf "%.1f", p / v }')
printf 'vorkel-convert copy --format txt: %.3f s\npandoc -f rtf -t plain: %.3f s\nratio: %sx (%s, %d runs); outputs: %s\n' \
    "$vorkel_s" "$pandoc_s" "$ratio" "$tool" "$runs" "$same"
[ "$same" = "same words" ]
