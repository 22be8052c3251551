#!/usr/bin/env bash
# How often the recoding guess names the direction that repairs a misread text, per class
# and size, and beside it enca and uchardet on the Windows-1251 bytes of the same texts
# for the three classes byte detectors can answer (a right text, a DOS text, a KOI8-R
# text), then the guess's speed on a 2M-character pane beside applying the repair.
#
#   bench/detect-vs-enca.sh [path/to/bench_detect]
#
# The samples are the Russian manual pages of manpages-ru, and English, German and French
# ones with typographic punctuation that must be left alone (bench/detect-set.py); the
# letter statistics come from fortunes-ru, a different kind of text. Installs
# manpages-ru, -de, -fr, enca and uchardet when missing, through sudo when not run as root.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../build-bench/bench_detect}"
[ -x "$bin" ] || { echo "no bench_detect at $bin (scripts/build bench)" >&2; exit 1; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
need=()
[ -d /usr/share/man/ru ] || need+=(manpages-ru)
[ -d /usr/share/man/de ] || need+=(manpages-de)
[ -d /usr/share/man/fr ] || need+=(manpages-fr)
command -v enca >/dev/null || need+=(enca)
command -v uchardet >/dev/null || need+=(uchardet)
if [ ${#need[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root apt-get install -y -qq "${need[@]}" >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

python3 "$here/detect-set.py" "$work/set.jsonl"
echo "== the guess (right: the answer restores the sample; repairs: how often one was offered)"
"$bin" --set "$work/set.jsonl" --dump "$work/bytes"

cd "$work/bytes"
echo
echo "== byte detectors on the same texts (class.size: right of texts)"
for tool in enca uchardet; do
    if [ "$tool" = enca ]; then
        find . -name '*.txt' -print0 | sort -z | xargs -0 enca -L ru -i 2>/dev/null || true
    else
        find . -name '*.txt' -print0 | sort -z | xargs -0 uchardet || true
    fi | awk -v tool="$tool" -F': ' '
        {   # the detector'"'"'s answer as the direction it stands for
            split(substr($1, 3), p, ".")
            key = p[1] "." p[2]
            cs = toupper($2)
            if (cs == "CP1251" || cs == "WINDOWS-1251") a = "none"
            else if (cs == "IBM866" || cs == "CP866") a = "dos-win"
            else if (cs == "KOI8-R" || cs == "KOI8-U") a = "koi-win"
            else a = "other"
            texts[key]++
            if (a == p[1]) right[key]++
            n++; if (a == p[1]) r++
        }
        END {
            for (k in texts) printf "%-9s %-20s %6d of %6d  %6.2f%%\n", tool, k, right[k], texts[k], 100 * right[k] / texts[k]
            printf "%-9s %-20s %6d of %6d  %6.2f%%\n", tool, "all", r, n, 100 * r / n
        }' | sort
done

echo
echo "== speed (median of 5; the repair of the same pane is the peer)"
"$bin" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'Benchmark|median'
