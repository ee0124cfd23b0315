#!/usr/bin/env python3
"""Draws the sample feed's small pictures (run once; the PNGs are committed beside it).

Each icon is a flat colour with a lighter ring, so the games tell apart at a glance;
the screenshot is a sky over a hill. Only the standard library is used.
"""
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def write_png(path, width, height, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def icon(base):
    def pixel(x, y):
        r = math.hypot(x - 31.5, y - 31.5)
        if 16 <= r <= 24:
            return tuple(min(255, c + 90) for c in base) + (255,)
        return base + (255,)
    return pixel


def screenshot(x, y):
    if y > 50 + 10 * math.sin(x / 20.0):
        return (40, 140, 60, 255)
    return (90, 160 + y, 230, 255)


ICONS = {
    "sky-loop": (200, 60, 40),
    "canyon-cart": (180, 120, 30),
    "velocor": (40, 90, 200),
    "harbour-drop": (30, 140, 150),
    "night-rails": (90, 50, 150),
}

for name, colour in ICONS.items():
    write_png(HERE / "icons" / f"{name}.png", 64, 64, icon(colour))
write_png(HERE / "icons" / "sky-loop-screenshot.png", 128, 72, screenshot)
