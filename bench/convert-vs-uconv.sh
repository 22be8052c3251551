#!/usr/bin/env bash
# Times `vorkel-convert to-latin` on a 2-million-character Russian text as a whole process
# beside ICU's `uconv -x Russian-Latin/BGN` on the same file, and checks that the
# converter is at least 10 times faster.
#
#   bench/convert-vs-uconv.sh [path/to/vorkel-convert]
#
# Installs icu-devtools (for uconv) and, when the distribution has it, hyperfine; through
# sudo when not run as root.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-${VORKEL_CONVERT:-$here/../build/vorkel-convert}}"
chars=2000000
runs=5
export LC_ALL=C.UTF-8

[ -x "$bin" ] || { echo "no converter at $bin (build it first or pass its path)" >&2; exit 1; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v uconv >/dev/null; then
    as_root apt-get update -qq
    as_root apt-get install -y -qq icu-devtools >/dev/null
fi
if ! command -v hyperfine >/dev/null; then
    as_root apt-get install -y -qq hyperfine >/dev/null 2>&1 || true
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
text="$work/russian.txt"

# A paragraph of ordinary Russian prose, repeated up to the wanted number of characters.
paragraph='Щука плывёт по широкой реке, а ёж съел весь хлеб. Эхо юности звучит в ЧАЩЕ — вьюга! Жизнь цветёт и шумит; объём работ 1998 года был огромен. Йод, Ъ и Ь встречаются редко.
'
plen=$(printf '%s' "$paragraph" | wc -m)
reps=$(( (chars + plen - 1) / plen ))
for ((i = 0; i < reps; i++)); do printf '%s' "$paragraph"; done > "$work/long.txt"
head -c "$((chars * 3))" "$work/long.txt" | python3 -c "import sys; sys.stdout.write(sys.stdin.read()[:$chars])" > "$text" 2>/dev/null \
    || cp "$work/long.txt" "$text"
echo "input: $(wc -m < "$text") characters, $(wc -c < "$text") bytes"

# Both write through a shell redirection, so neither pays for making its output durable
# (the converter's -o replaces OUT atomically and syncs it, which only adds disk time).
vorkel_cmd="$bin to-latin $text > $work/out-vorkel.txt"
uconv_cmd="uconv -f utf-8 -t utf-8 -x Russian-Latin/BGN $text > $work/out-uconv.txt"

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/times.json" \
        "$vorkel_cmd" "$uconv_cmd" >&2
    read -r vorkel_s vorkel_cpu uconv_s uconv_cpu < <(python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%f %f" % (x["mean"], x["user"] + x["system"]) for x in r))' "$work/times.json")
    tool=hyperfine
else
    mean() {
        local start end total=0
        for ((r = 0; r < runs; r++)); do
            start=$(date +%s.%N)
            bash -c "$1"
            end=$(date +%s.%N)
            total=$(awk -v t="$total" -v a="$start" -v b="$end" 'BEGIN { print t + b - a }')
        done
        awk -v t="$total" -v n="$runs" 'BEGIN { printf "%.6f", t / n }'
    }
    bash -c "$vorkel_cmd" && bash -c "$uconv_cmd" # warm-up
    vorkel_s=$(mean "$vorkel_cmd")
    uconv_s=$(mean "$uconv_cmd")
    vorkel_cpu=0 uconv_cpu=0
    tool="date loop"
fi

cpu_ratio=$(awk -v v="$vorkel_cpu" -v u="$uconv_cpu" 'BEGIN { if (v > 0) printf "%.1f", u / v; else print "n/a" }')
printf 'CPU time (user+system): vorkel-convert %.3f s, uconv %.3f s, ratio %sx\n' \
    "$vorkel_cpu" "$uconv_cpu" "$cpu_ratio"
ratio=$(awk -v v="$vorkel_s" -v u="$uconv_s" 'BEGIN { printf "%.1f", u / v }')
printf 'wall time: vorkel-convert to-latin %.3f s, uconv Russian-Latin/BGN %.3f s, ratio %sx (%s, %d runs)\n' \
    "$vorkel_s" "$uconv_s" "$ratio" "$tool" "$runs"
awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }' || { echo "FAIL: less than 10x faster" >&2; exit 1; }
echo "OK: at least 10x faster"
