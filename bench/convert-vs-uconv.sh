#!/usr/bin/env bash
# Times `vorkel-convert to-latin` on a 2-million-character Russian text as a whole process
# beside ICU's `uconv -x Russian-Latin/BGN` and `iconv -f utf-8 -t utf-16le` (decoding
# alone) on the same file in the same run, prints both ratios, and checks that the
# converter is at least 10 times faster than uconv.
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
iconv_cmd="iconv -f utf-8 -t utf-16le $text > $work/out-iconv.txt"

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/times.json" \
        "$vorkel_cmd" "$uconv_cmd" "$iconv_cmd" >&2
    read -r vorkel_s vorkel_cpu uconv_s uconv_cpu iconv_s iconv_cpu < <(python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%f %f" % (x["median"], x["user"] + x["system"]) for x in r))' "$work/times.json")
    tool=hyperfine
else
    # The three commands take turns, so that a busy machine slows each of them alike.
    read -r vorkel_s uconv_s iconv_s < <(python3 -c '
import statistics, subprocess, sys, time
runs, cmds = int(sys.argv[1]), sys.argv[2:]
for c in cmds:
    subprocess.run(c, shell=True, check=True)  # warm-up
times = [[] for _ in cmds]
for _ in range(runs):
    for i, c in enumerate(cmds):
        t = time.perf_counter()
        subprocess.run(c, shell=True, check=True)
        times[i].append(time.perf_counter() - t)
print(" ".join("%f" % statistics.median(t) for t in times))' "$runs" "$vorkel_cmd" "$uconv_cmd" "$iconv_cmd")
    vorkel_cpu=0 uconv_cpu=0 iconv_cpu=0
    tool="median, turns"
fi

cpu_ratio=$(awk -v v="$vorkel_cpu" -v u="$uconv_cpu" 'BEGIN { if (v > 0) printf "%.1f", u / v; else print "n/a" }')
printf 'CPU time (user+system): vorkel-convert %.3f s, uconv %.3f s, ratio %sx\n' \
    "$vorkel_cpu" "$uconv_cpu" "$cpu_ratio"
ratio=$(awk -v v="$vorkel_s" -v u="$uconv_s" 'BEGIN { printf "%.1f", u / v }')
iconv_ratio=$(awk -v v="$vorkel_s" -v i="$iconv_s" 'BEGIN { printf "%.2f", v / i }')
printf 'wall time: vorkel-convert to-latin %.3f s, uconv Russian-Latin/BGN %.3f s, iconv utf-8 to utf-16le %.3f s (%s, %d runs)\n' \
    "$vorkel_s" "$uconv_s" "$iconv_s" "$tool" "$runs"
printf 'ratios: uconv / vorkel-convert %sx faster; vorkel-convert / iconv %sx the time\n' \
    "$ratio" "$iconv_ratio"
awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }' || { echo "FAIL: less than 10x faster" >&2; exit 1; }
echo "OK: at least 10x faster"
