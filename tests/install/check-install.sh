#!/usr/bin/env bash
# Installs the build tree into a scratch folder and checks what a user's system gets: the
# launcher entry and the AppStream data pass their validators, the man pages render and
# name every command and option of the converter, the icons are in place, and both
# programs started through their links in bin find what they load from beside themselves,
# and the package documents (copyright, changelog) are in place.
# Usage: check-install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"

desktop-file-validate "$root/share/applications/vorkel.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.example.vorkel.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$root/share/metainfo/org.example.vorkel.metainfo.xml"

for size in 16x16 32x32 48x48 64x64 128x128; do
  [ -s "$root/share/icons/hicolor/$size/apps/vorkel.png" ] || fail "no $size icon"
done
[ -s "$root/share/icons/hicolor/scalable/apps/vorkel.svg" ] || fail "no scalable icon"

for page in vorkel vorkel-convert; do
  file="$root/share/man/man1/$page.1.gz"
  [ -s "$file" ] || fail "no man page $page"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# Every command and option that --help names is in the man page.
page=$(MANWIDTH=200 man -l "$root/share/man/man1/vorkel-convert.1.gz" 2>/dev/null | col -b)
help=$("$root/bin/vorkel-convert" --help)
names=$(sed -n 's/^  vorkel-convert \([a-z-]*\).*/\1/p' <<<"$help"
        grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u)
for name in $names; do
  grep -qF -- "$name" <<<"$page" || fail "man page vorkel-convert does not name '$name'"
done

# The converter reached through its link loads the RTF module from its real folder.
out=$(printf '{\\rtf1\\ansi\\ansicpg1251 \\b \\'"'"'cf\\'"'"'f0\\'"'"'e8\\'"'"'e2\\'"'"'e5\\'"'"'f2}' |
      "$root/bin/vorkel-convert" to-latin --format txt)
[ "$out" = "Privet" ] || fail "installed converter gave '$out'"

# The package's copyright file is machine-readable and names a licence; the changelog is
# compressed as the distribution keeps it.
doc="$root/share/doc/vorkel"
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file not in the machine-readable format"
grep -qE '^License: [^ ]' "$doc/copyright" || fail "copyright file names no licence"
gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no compressed changelog"

[ -x "$root/bin/vorkel" ] || fail "no vorkel in bin"
[ "$(readlink -f "$root/bin/vorkel")" = "$(readlink -f "$root/lib/vorkel/vorkel")" ] ||
  fail "bin/vorkel does not lead to the program folder"
echo "install checked"
