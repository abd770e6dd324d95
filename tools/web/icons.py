"""Draws Toybox's icons into a folder (the browser build's site): three toy blocks on the game's
dark blue, as PNG at the sizes phones and browsers ask for, and as SVG for the favicon.

    python3 tools/web/icons.py FOLDER

The PNGs fill their square (home screens cut their own shape: the blocks keep inside the middle
four fifths); the SVG has rounded corners. Standard library only."""

import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (0x1D, 0x27, 0x33)
# Blocks as (left, top, right, bottom, corner radius) in units of the icon's side, and their colour.
BLOCKS = [
    ((0.20, 0.52, 0.48, 0.80, 0.04), (0x3B, 0xB3, 0xA8)),
    ((0.52, 0.52, 0.80, 0.80, 0.04), (0xE4, 0x57, 0x4C)),
    ((0.36, 0.22, 0.64, 0.50, 0.04), (0xF2, 0xB1, 0x34)),
]
SIZES = {"icon-512.png": 512, "icon-192.png": 192, "icon-180.png": 180, "favicon-32.png": 32}
SAMPLES = 3  # per axis, for smooth edges


def inside(x, y, box):
    left, top, right, bottom, radius = box
    if x < left or x > right or y < top or y > bottom:
        return False
    dx = max(left + radius - x, 0, x - (right - radius))
    dy = max(top + radius - y, 0, y - (bottom - radius))
    return dx * dx + dy * dy <= radius * radius


def draw(size):
    pixels = [list(BACKGROUND) for _ in range(size * size)]
    for box, colour in BLOCKS:
        left, top, right, bottom, _ = box
        for py in range(int(top * size), min(size, int(bottom * size) + 1)):
            for px in range(int(left * size), min(size, int(right * size) + 1)):
                hits = sum(inside((px + (i + 0.5) / SAMPLES) / size, (py + (j + 0.5) / SAMPLES) / size, box)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                if hits:
                    cover = hits / (SAMPLES * SAMPLES)
                    pixel = pixels[py * size + px]
                    for c in range(3):
                        pixel[c] = round(pixel[c] * (1 - cover) + colour[c] * cover)
    return pixels


def png(size, pixels):
    rows = b"".join(b"\0" + bytes(v for p in pixels[y * size:(y + 1) * size] for v in p) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def svg():
    def hex_colour(rgb):
        return "#%02x%02x%02x" % rgb

    shapes = [f'<rect width="100" height="100" rx="18" fill="{hex_colour(BACKGROUND)}"/>']
    for (left, top, right, bottom, radius), colour in BLOCKS:
        shapes.append(f'<rect x="{left * 100:g}" y="{top * 100:g}" width="{(right - left) * 100:g}" '
                      f'height="{(bottom - top) * 100:g}" rx="{radius * 100:g}" fill="{hex_colour(colour)}"/>')
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">' + "".join(shapes) + "</svg>\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, size in SIZES.items():
        (folder / name).write_bytes(png(size, draw(size)))
    (folder / "icon.svg").write_text(svg())
    return 0


if __name__ == "__main__":
    sys.exit(main())
