#!/usr/bin/env bash
# Times `vorkel-convert to-latin` (and `copy`, `to-cyrillic` and the text tools' commands)
# on a 2-million-character Russian text as whole processes beside ICU's
# `uconv -x Russian-Latin/BGN` and `iconv -f utf-8 -t utf-16le` (decoding alone) on the
# same file in the same run, prints the ratios against both, and checks the goals:
# to-latin and copy within 1.3 times iconv's time, every other command within 1.6 times.
#
#   bench/convert-vs-uconv.sh [path/to/vorkel-convert]
#
# Installs icu-devtools (for uconv); through sudo when not run as root.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-${VORKEL_CONVERT:-$here/../build/vorkel-convert}}"
chars=2000000
runs=${RUNS:-11}
export LC_ALL=C.UTF-8

[ -x "$bin" ] || { echo "no converter at $bin (build it first or pass its path)" >&2; exit 1; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v uconv >/dev/null; then
    as_root apt-get update -qq
    as_root apt-get install -y -qq icu-devtools >/dev/null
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

# Every command writes through a shell redirection, so none pays for making its output
# durable (the converter's -o replaces OUT atomically and syncs it, which only adds disk
# time). Each run is timed by the CPU time (user + system) the process used, which a busy
# machine disturbs far less than wall time; the commands take turns, and each figure is
# the median of the runs.
read -r -d '' timer <<'PY' || true
import os, statistics, subprocess, sys
runs, cmds = int(sys.argv[1]), sys.argv[2:]
def cpu(c):
    p = subprocess.Popen(c, shell=True)
    _, status, usage = os.wait4(p.pid, 0)
    if status:
        sys.exit("failed: " + c)
    return usage.ru_utime + usage.ru_stime
for c in cmds:
    cpu(c)  # warm-up
times = [[] for _ in cmds]
for _ in range(runs):
    for i, c in enumerate(cmds):
        times[i].append(cpu(c))
print(" ".join("%f" % statistics.median(t) for t in times))
PY
# name:goal, then the converter's arguments after the name
commands=(
  "to-latin:1.3" "copy:1.3" "to-cyrillic:1.6" "upper:1.6" "lower:1.6" "recode win-dos:1.6"
  "count:1.6" "detect:1.6"
)
cmds=("iconv -f utf-8 -t utf-16le $text > $work/out-iconv.txt"
      "uconv -f utf-8 -t utf-8 -x Russian-Latin/BGN $text > $work/out-uconv.txt")
for c in "${commands[@]}"; do
    cmds+=("$bin ${c%%:*} $text > $work/out-${c%%[ :]*}.txt")
done
read -r -a times < <(python3 -c "$timer" "$runs" "${cmds[@]}")
iconv_s=${times[0]} uconv_s=${times[1]}

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "CPU time (user+system), median of $runs runs each, taking turns:"
printf '  %-42s %s\n' "iconv -f utf-8 -t utf-16le" "$(ms "$iconv_s")" \
    "uconv -x Russian-Latin/BGN" "$(ms "$uconv_s")"
failed=0
for i in "${!commands[@]}"; do
    c=${commands[$i]} t=${times[$((i + 2))]}
    name=${c%%:*} goal=${c##*:} ratio=$(of "$t" "$iconv_s")
    verdict=ok
    awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }' || { verdict="OVER ${goal}x"; failed=1; }
    printf '  %-42s %s  = %sx iconv (%s), uconv / it %sx\n' "vorkel-convert $name" "$(ms "$t")" \
        "$ratio" "$verdict" "$(of "$uconv_s" "$t")"
done
[ "$failed" -eq 0 ] || { echo "FAIL: a command is over its goal" >&2; exit 1; }
echo "OK: every command within its goal"