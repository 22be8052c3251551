#!/usr/bin/env python3
"""Russian samples for judging the recoding guess, from a kind of text unlike the fortunes
the letter statistics come from: the Russian manual pages of Debian (manpages-ru),
technical prose and option lists.

    bench/detect-set.py OUT [MANDIR]

Writes OUT as JSON lines {"size": "paragraph"|"line", "text": ...}: paragraphs of 40
Cyrillic letters or more, and single lines (list items, headings, option descriptions)
of 12 to 30 Cyrillic letters, each kept once, in a fixed order.
"""
import glob
import gzip
import json
import os
import re
import sys

ESCAPES = [
    (r"\(em", "—"), (r"\(en", "–"), (r"\(Fo", "«"), (r"\(Fc", "»"), (r"\(aq", "'"),
    (r"\(dq", '"'), (r"\(lq", "“"), (r"\(rq", "”"), (r"\(co", "©"), (r"\(bu", "•"),
    (r"\(hy", "-"), (r"\-", "-"), (r"\&", ""), (r"\e", "\\"), (r"\ ", " "), (r"\~", " "),
    (r"\:", ""), (r"\%", ""), (r"\|", ""), (r"\^", ""), (r"\c", ""), (r"\0", " "),
]
FONT = re.compile(r"\\f(\[[^\]]*\]|\(..|.)")
OTHER = re.compile(r"\\(\*\(..|\*\[[^\]]*\]|\*.|[sn][+-]?\d|w'[^']*'|[hv]'[^']*'|\(..|\[[^\]]*\])")
TEXT_MACROS = {"B", "I", "BR", "RB", "IR", "RI", "BI", "IB", "SM", "SB", "SH", "SS"}
BREAK_MACROS = {"PP", "P", "LP", "SH", "SS", "TP", "IP", "HP", "sp", "br", "RS", "RE",
                "TH", "nf", "fi", "EX", "EE", "TS", "TE", "in", "ti"}
CYR = re.compile(r"[А-Яа-яЁё]")


def clean(line):
    line = FONT.sub("", line)
    for a, b in ESCAPES:
        line = line.replace(a, b)
    line = OTHER.sub("", line)
    return line.replace("\\", "").strip()


def pages(mandir):
    for path in sorted(glob.glob(os.path.join(mandir, "man*", "*"))):
        opener = gzip.open if path.endswith(".gz") else open
        try:
            with opener(path, "rt", encoding="utf-8") as f:
                yield f.read()
        except (UnicodeDecodeError, OSError):
            continue


def samples(text):
    """Paragraphs and lines of one page."""
    para, lines = [], []
    for raw in text.splitlines():
        if raw.startswith(".\\\"") or raw.startswith("'\\\""):
            continue
        if raw.startswith(".") or raw.startswith("'"):
            parts = raw[1:].split(None, 1)
            macro = parts[0] if parts else ""
            if macro in BREAK_MACROS and para:
                yield "paragraph", " ".join(para)
                para = []
            if macro in TEXT_MACROS and len(parts) > 1:
                t = clean(parts[1].replace('"', ""))
                if macro in ("SH", "SS"):
                    yield "line", t
                else:
                    para.append(t)
            continue
        t = clean(raw)
        if not t:
            if para:
                yield "paragraph", " ".join(para)
                para = []
            continue
        para.append(t)
        yield "line", t
    if para:
        yield "paragraph", " ".join(para)


def main():
    out = sys.argv[1]
    mandir = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/man/ru"
    seen = set()
    kept = {"paragraph": [], "line": []}
    for page in pages(mandir):
        for size, t in samples(page):
            letters = len(CYR.findall(t))
            ok = letters >= 40 if size == "paragraph" else 12 <= letters <= 30
            if ok and t not in seen:
                seen.add(t)
                kept[size].append(t)
    with open(out, "w", encoding="utf-8") as f:
        for size, texts in kept.items():
            for t in texts:
                f.write(json.dumps({"size": size, "text": t}, ensure_ascii=False) + "\n")
    print("%s: %d paragraphs, %d lines" % (out, len(kept["paragraph"]), len(kept["line"])),
          file=sys.stderr)


if __name__ == "__main__":
    main()
