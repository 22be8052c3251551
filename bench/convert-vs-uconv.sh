#!/usr/bin/env bash
# Times every text run of `vorkel-convert` (each command, and the options and inputs that
# take other paths: -o, --table user, UTF-16 output, Windows-1251 input, a pipe, recode
# auto, damaged input) on a 2-million-character Russian text as whole processes, each beside
# its peer in the same run: `iconv -f utf-8 -t utf-16le` (decoding alone) on the same file,
# `cat f | iconv ...` for the pipe, `iconv ... -c` on the same damaged bytes. Prints every
# row with its ratio to its peer and marks the rows past their goal (1.3 times the peer);
# ICU's `uconv -x Russian-Latin/BGN` is shown for scale.
#
#   bench/convert-vs-uconv.sh [path/to/vorkel-convert]
#
# RUNS (default 11) runs per row; DAMAGED_BYTES (default 4000000) the size of the damaged
# input. Installs icu-devtools (for uconv); through sudo when not run as root.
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
# Windows-1251 input: the same text in the Russian code page.
iconv -f utf-8 -t cp1251 "$text" > "$work/cp1251.txt"
# Damaged input: a UTF-8 mark over continuation bytes with no lead byte (a binary file or a
# broken text given by mistake).
damaged="$work/damaged.txt"
{ printf '\xef\xbb\xbf'; head -c "${DAMAGED_BYTES:-4000000}" /dev/zero | tr '\0' '\200'; } > "$damaged"
# A user table folder: rt_u.dat holding the built-in Cyrillic -> Latin entries, as the
# program writes it (UTF-16LE with a mark, CR LF after each entry).
tables="$work/tables"
mkdir -p "$tables"
python3 - "$tables/rt_u.dat" <<'PY'
import sys
rt = ("A a 6 6 B B r r D D E e E e }|{ }|{ 3 3 u u ~u ~u K k JI JI M M H H O o n n P p C c "
      "T T y y O|O o|o X x LL LL 4 4 LLI LLI LLL LLL ~b ~b bI bI b b -) -) I-O I-o 9I 9I").split()
open(sys.argv[1], "wb").write(b"\xff\xfe" + "".join(e + "\r\n" for e in rt).encode("utf-16-le"))
PY

# Peers: index, command.
peers=("iconv -f utf-8 -t utf-16le $text > $work/out-iconv.txt"
       "cat $text | iconv -f utf-8 -t utf-16le > $work/out-iconv-pipe.txt"
       "iconv -f utf-8 -t utf-16le -c $damaged > $work/out-iconv-damaged.txt 2>/dev/null || true"
       "uconv -f utf-8 -t utf-8 -x Russian-Latin/BGN $text > $work/out-uconv.txt")
peer_names=("iconv -f utf-8 -t utf-16le" "cat | iconv -f utf-8 -t utf-16le"
            "iconv -f utf-8 -t utf-16le -c (damaged)" "uconv -x Russian-Latin/BGN")
# Rows: label | peer index | goal | the converter's arguments (and a pipe before it).
rows=(
  "to-latin;0;1.3;to-latin $text"
  "copy;0;1.3;copy $text"
  "to-cyrillic;0;1.3;to-cyrillic $text"
  "upper;0;1.3;upper $text"
  "lower;0;1.3;lower $text"
  "recode win-dos;0;1.3;recode win-dos $text"
  "count;0;1.3;count $text"
  "detect;0;1.3;detect $text"
  "recode auto;0;1.3;recode auto $text"
  "to-latin -o OUT;0;1.3;to-latin $text -o $work/out-o.txt"
  "to-latin --table user --tables DIR;0;1.3;to-latin --table user --tables $tables $text"
  "to-latin --encoding utf-16le;0;1.3;to-latin --encoding utf-16le $text"
  "to-latin (Windows-1251 input);0;1.3;to-latin $work/cp1251.txt"
  "cat f | to-latin (pipe);1;1.3;PIPE to-latin"
  "copy (damaged input);2;1.3;copy $damaged"
)
cmds=("${peers[@]}")
for r in "${rows[@]}"; do
    IFS=';' read -r label peer goal args <<< "$r"
    if [[ $args == PIPE* ]]; then
        cmds+=("cat $text | $bin ${args#PIPE } > $work/out-row.txt")
    else
        cmds+=("$bin $args > $work/out-row.txt 2>/dev/null")
    fi
done
read -r -a times < <(python3 -c "$timer" "$runs" "${cmds[@]}")

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "CPU time (user+system), median of $runs runs each, taking turns:"
for i in "${!peers[@]}"; do
    printf '  %-44s %s\n' "${peer_names[$i]}" "$(ms "${times[$i]}")"
done
failed=0
for i in "${!rows[@]}"; do
    IFS=';' read -r label peer goal args <<< "${rows[$i]}"
    t=${times[$((i + ${#peers[@]}))]}
    ratio=$(of "$t" "${times[$peer]}")
    verdict=ok
    awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }' || { verdict="PAST GOAL ${goal}x"; failed=1; }
    printf '  %-44s %s  = %sx %s (%s)\n' "vorkel-convert $label" "$(ms "$t")" "$ratio" \
        "${peer_names[$peer]}" "$verdict"
done
[ "$failed" -eq 0 ] || { echo "FAIL: a row is past its goal" >&2; exit 1; }
echo "OK: every row within its goal"
