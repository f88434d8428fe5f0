#!/usr/bin/env python3
"""Cuts a font down to the letters the game's texts use, for the page's first download.

subset_font.py FONT OUT CONTENT_DIR

Every string in the JSON files under CONTENT_DIR counts (the texts of all nine languages, the scenes'
labels), plus printable ASCII for numbers and names the program writes itself. The layout tables stay
for the letters kept, so Arabic joining and Devanagari conjuncts still shape.
"""
import json
import pathlib
import sys

from fontTools import subset


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main():
    font, out, content = sys.argv[1:4]
    letters = {chr(c) for c in range(0x20, 0x7F)}
    # The ellipsis, dashes and quotes that text layout may put in.
    letters.update('\u2026\u2013\u2014\u2018\u2019\u201c\u201d\u00a0')
    for path in sorted(pathlib.Path(content).rglob('*.json')):
        try:
            data = json.loads(path.read_text(encoding='utf-8'))
        except (OSError, ValueError) as e:
            print(f'subset_font: skipping {path}: {e}', file=sys.stderr)
            continue
        for text in strings(data):
            letters.update(text)
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = False
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=''.join(sorted(letters)))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == '__main__':
    main()
