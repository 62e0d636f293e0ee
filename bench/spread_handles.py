#!/usr/bin/env python3
"""Writes a drawing and its session with every handle spread evenly up to the largest a
file may hold (2,147,483,647), in the same order, for timing a program on large handles
beside the same run on small ones (see docs/drawing-format.md, "Large handles").

Usage: spread_handles.py DRAWING.json SESSION OUT_FOLDER
"""
import json
import os
import re
import sys

LARGEST = 2147483647


def handles(entities, out):
    for e in entities:
        out.append(e['handle'])
        handles(e.get('members', []), out)


def moved(entities, step, highest):
    for e in entities:
        h = e['handle']
        e['handle'] = 1 + (h - 1) * step + (step - 1 if h == highest else 0)
        moved(e.get('members', []), step, highest)


def main():
    drawing_path, session_path, out = sys.argv[1:4]
    with open(drawing_path, encoding='utf-8') as f:
        drawing = json.load(f)
    all_handles = []
    handles(drawing['entities'], all_handles)
    highest = max(all_handles)
    step = (LARGEST - 1) // highest
    moved(drawing['entities'], step, highest)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'drawing.json'), 'w', encoding='utf-8') as f:
        json.dump(drawing, f, ensure_ascii=False, indent=1)

    def spread(match):
        h = int(match.group(2))
        return match.group(1) + '#' + str(1 + (h - 1) * step + (step - 1 if h == highest else 0))

    with open(session_path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    with open(os.path.join(out, 'session.txt'), 'w', encoding='utf-8') as f:
        for line in lines:
            f.write((line if line.startswith('#') else re.sub(r'(^|\s)#(\d+)\b', spread, line)) + '\n')


if __name__ == '__main__':
    main()
