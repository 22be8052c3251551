#!/usr/bin/env bash
# Times `vorkel-convert recode win-koi` on a 2-million-character Windows-1251 text as a
# whole process beside `iconv -f WINDOWS-1251 -t KOI8-R` on the same bytes (the same
# direction: every Russian letter to its KOI8-R byte), interleaved, and reports the median
# of several runs of each.
#
#   bench/recode-vs-iconv.sh [path/to/vorkel-convert]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-${VORKEL_CONVERT:-$here/../build/vorkel-convert}}"
chars=2000000
runs=7
export LC_ALL=C.UTF-8

[ -x "$bin" ] || { echo "no converter at $bin (build it first or pass its path)" >&2; exit 1; }
command -v iconv >/dev/null || { echo "iconv is missing (package libc-bin)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
text="$work/russian.txt"

# Ordinary Russian prose (without Ё, which iconv and the converter both map, and without
# the dash, which KOI8-R lacks), repeated up to the wanted length, in Windows-1251.
python3 - "$text" "$chars" <<'PY'
import sys
p = ("Щука плывет по широкой реке, а еж съел весь хлеб. Эхо юности звучит в ЧАЩЕ, вьюга! "
     "Жизнь цветет и шумит; объем работ 1998 года был огромен. Йод, Ъ и Ь встречаются редко.\n")
n = int(sys.argv[2])
open(sys.argv[1], "wb").write((p * (n // len(p) + 1))[:n].encode("cp1251"))
PY
echo "input: $(wc -c < "$text") bytes"

vorkel() { "$bin" recode win-koi --encoding cp1251 "$text" > "$work/out-vorkel.txt"; }
iconv_run() { iconv -f WINDOWS-1251 -t KOI8-R "$text" > "$work/out-iconv.txt"; }

vorkel; iconv_run # warm-up
cmp -s "$work/out-vorkel.txt" "$work/out-iconv.txt" || { echo "FAIL: outputs differ" >&2; exit 1; }

now() { date +%s%N; }
vt=() it=()
for ((r = 0; r < runs; r++)); do
    a=$(now); vorkel; b=$(now); iconv_run; c=$(now)
    vt+=($(( (b - a) / 1000 ))) it+=($(( (c - b) / 1000 )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
vm=$(median "${vt[@]}") im=$(median "${it[@]}")
printf 'recode win-koi, %d bytes, median of %d interleaved runs: vorkel-convert %.1f ms, iconv %.1f ms (ratio %.2f)\n' \
    "$chars" "$runs" "$(awk -v x="$vm" 'BEGIN { print x / 1000 }')" \
    "$(awk -v x="$im" 'BEGIN { print x / 1000 }')" "$(awk -v v="$vm" -v i="$im" 'BEGIN { print v / i }')"
