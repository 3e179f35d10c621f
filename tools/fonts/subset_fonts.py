#!/usr/bin/python3
"""Subsets the game's fonts to the characters its texts use.

The characters are gathered from everything a text can come from: every string in the assets' JSON
files (scenes, templates, stages, settings), every string literal in the game's and the sprite
baker's C++ sources (labels, the ad screen's words, mission texts), and printable ASCII (digits and
the punctuation of log lines and numbers). Each face keeps its hinting and its `kern` table.
Writes OUT/<face file> for each face and OUT/characters.txt; does nothing when the characters and
the faces are unchanged.

usage: subset_fonts.py --repo DIR --out DIR [--list]
"""
import argparse
import json
import pathlib
import re
import sys

FACES = [
    # (file written, source, index in a collection)
    ("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0),
    ("DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0),
    # Noto Sans CJK JP is the collection's first face.
    ("NotoSansCJKjp-Regular.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0),
    ("NotoSansCJKjp-Bold.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0),
]

# A C++ string literal (plain or u8), escapes left as written.
LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def characters(repo):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted((repo / "assets").rglob("*.json")):
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, UnicodeDecodeError, ValueError) as error:
            print(f"subset_fonts: skipping {path}: {error}", file=sys.stderr)
            continue
        for text in json_strings(data):
            chars.update(text)
    for folder in ("src", "tools/sprites"):
        for path in sorted((repo / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "tests" in path.parts:
                continue
            for literal in LITERAL.findall(path.read_text(encoding="utf-8", errors="replace")):
                chars.update(literal)
    return "".join(sorted(c for c in chars if c.isprintable() and c != "\ufffd"))


def subset(source, index, out, text):
    from fontTools import subset as ft

    options = ft.Options()
    options.font_number = index
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.legacy_kern = True  # Font.cpp reads `kern`, not GPOS
    options.drop_tables += ["FFTM"]
    font = ft.load_font(source, options)
    subsetter = ft.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_suffix(out.suffix + ".part")
    ft.save_font(font, str(partial), options)
    partial.replace(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repo", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path)
    parser.add_argument("--list", action="store_true", help="print the characters and stop")
    args = parser.parse_args()
    text = characters(args.repo)
    if args.list:
        print(text)
        return 0
    if args.out is None:
        parser.error("--out is needed unless --list")
    record = args.out / "characters.txt"
    key = text + "\n" + "\n".join(f"{name} {pathlib.Path(src).stat().st_mtime_ns}" for name, src, _ in FACES)
    if record.exists() and record.read_text(encoding="utf-8") == key and all((args.out / n).exists() for n, _, _ in FACES):
        return 0
    for name, source, index in FACES:
        subset(source, index, args.out / name, text)
    record.write_text(key, encoding="utf-8")
    print(f"subset_fonts: {len(text)} characters into {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
