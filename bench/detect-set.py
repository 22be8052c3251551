#!/usr/bin/env python3
"""Samples for judging the recoding guess, from a kind of text unlike the fortunes the
letter statistics come from: the manual pages of Debian, technical prose and option lists.

    bench/detect-set.py OUT [MANDIR]

Writes OUT as JSON lines {"lang": ..., "size": "paragraph"|"line", "text": ...}.
Russian ("ru", from MANDIR/ru, manpages-ru): paragraphs of 40 Cyrillic letters or more,
and single lines (list items, headings, option descriptions) of 12 to 30 Cyrillic
letters. English, German and French ("en", "de", "fr", from MANDIR, MANDIR/de and
MANDIR/fr): paragraphs of 200 letters or more and lines of 30 to 80 letters, without
Cyrillic, set in each language's typographic quotes, apostrophes, dashes and ellipses,
which read as Russian mojibake to a careless guess; these must be left alone. Each
sample is kept once, in a fixed order, at most LIMIT per language and size.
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
LATIN = re.compile(r"[^\W\d_]")
LIMIT = 2000

# Each language's typography: quotes around a quoted word, the apostrophe, the dash.
QUOTES = {"en": ("“", "”"), "de": ("„", "“"), "fr": ("«\u00a0", "\u00a0»")}
MANDIRS = {"ru": "ru", "en": ".", "de": "de", "fr": "fr"}


def typeset(text, lang):
    """The text as a typesetter would give it: curly quotes and apostrophes, dashes and
    ellipses in place of their ASCII stand-ins."""
    left, right = QUOTES[lang]
    text = re.sub(r'"([^"]+)"', lambda m: left + m.group(1) + right, text)
    text = re.sub(r"(?<=\w)'(?=\w)", "’", text)
    text = re.sub(r"'([^']+)'", lambda m: "‘" + m.group(1) + "’", text)
    text = text.replace(" -- ", " — ").replace(" - ", " – ").replace("...", "…")
    return text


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


def keep(lang, size, t):
    """The typeset sample when it fits its class, else None."""
    if lang == "ru":
        letters = len(CYR.findall(t))
        ok = letters >= 40 if size == "paragraph" else 12 <= letters <= 30
        return t if ok else None
    if CYR.search(t):
        return None
    letters = len(LATIN.findall(t))
    if not (letters >= 200 if size == "paragraph" else 30 <= letters <= 80):
        return None
    t = typeset(t, lang)
    # Only samples that hold typographic punctuation put the guess to the test.
    return t if re.search("[“”„‘’«»—–…]", t) else None


def main():
    out = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/man"
    with open(out, "w", encoding="utf-8") as f:
        for lang, sub in MANDIRS.items():
            seen = set()
            kept = {"paragraph": [], "line": []}
            limit = None if lang == "ru" else LIMIT
            for page in pages(os.path.join(root, sub)):
                if limit and all(len(v) >= limit for v in kept.values()):
                    break
                for size, raw in samples(page):
                    t = keep(lang, size, raw)
                    if t and t not in seen and not (limit and len(kept[size]) >= limit):
                        seen.add(t)
                        kept[size].append(t)
            for size, texts in kept.items():
                for t in texts:
                    f.write(json.dumps({"lang": lang, "size": size, "text": t},
                                       ensure_ascii=False) + "\n")
            print("%s %s: %d paragraphs, %d lines" % (out, lang, len(kept["paragraph"]),
                                                      len(kept["line"])), file=sys.stderr)


if __name__ == "__main__":
    main()
