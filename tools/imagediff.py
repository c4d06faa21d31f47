#!/usr/bin/python3
"""Compares two pictures pixel by pixel (screenshots before and after a
renderer change): prints how many pixels differ, by how much at most and
where; with --out writes the differing pixels in red over a grey copy.

  imagediff.py BEFORE.png AFTER.png [--out DIFF.png]

Exit code 0 when they are identical, 1 when they differ, 2 when they cannot
be compared (missing file, different sizes)."""
import argparse
import sys

from PIL import Image, ImageChops


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--out")
    a = ap.parse_args(argv)
    try:
        before = Image.open(a.before).convert("RGBA")
        after = Image.open(a.after).convert("RGBA")
    except OSError as e:
        print(f"imagediff: {e}", file=sys.stderr)
        return 2
    if before.size != after.size:
        print(f"imagediff: sizes differ: {before.size} and {after.size}", file=sys.stderr)
        return 2
    diff = ImageChops.difference(before, after)
    mask = diff.convert("L").point(lambda v: 255 if v else 0)
    count = sum(1 for v in mask.getdata() if v)
    largest = max(max(band) for band in (b.getextrema() for b in diff.split()))
    box = mask.getbbox()
    print(f"{a.after}: {count} of {before.width * before.height} pixels differ"
          + (f", by at most {largest}, within {box}" if count else ""))
    if a.out and count:
        shown = Image.blend(before.convert("L").convert("RGBA"), Image.new("RGBA", before.size, (128, 128, 128, 255)), 0.5)
        shown.paste(Image.new("RGBA", before.size, (255, 0, 0, 255)), mask=mask)
        shown.save(a.out)
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
