#!/usr/bin/env python3
"""Draws the interface's sprites (buttons, switches, icons) into resources/Sprites/ as PNG files.

Every shape is a signed distance: negative inside. Each pixel averages 4 x 4 samples, so edges are
smooth. White parts are tinted by the image's colour in the game; coloured icons keep their colours.
Run it again after changing a shape and commit the PNG files."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "Sprites")


def write_png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(name, width, height, shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 for a point in pixels from the top-left, or None."""
    out = []
    n = 4
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = shade(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    if c is None:
                        continue
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            a = acc[3] / (n * n)
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [1.0, 1.0, 1.0]
            out += [round(v * 255) for v in rgb] + [round(a * 255)]
    write_png(os.path.join(OUT, name + ".png"), width, height, out)


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def grey(v, a=1.0):
    return (v, v, v, a)


def button(x, y):
    # A white face with a darker lip along its bottom: it reads as a key that can be pressed.
    if rounded_box(x, y, 48, 48, 47, 47, 40) > 0:
        return None
    if rounded_box(x, y, 48, 44, 47, 43, 40) > 0:
        return grey(0.72)
    return grey(1.0 - 0.08 * (y / 96.0))


def pill(x, y):
    if rounded_box(x, y, 100, 48, 99, 47, 47) > 0:
        return None
    return grey(1.0)


def knob(x, y):
    if circle(x, y, 48, 48, 40) <= 0:
        return grey(1.0 - 0.06 * max(0.0, (y - 48) / 40.0))
    if circle(x, y, 48, 52, 44) <= 0:
        return (0.0, 0.0, 0.0, 0.25)
    return None


def pause(x, y):
    if rounded_box(x, y, 42, 64, 13, 40, 6) <= 0 or rounded_box(x, y, 86, 64, 13, 40, 6) <= 0:
        return grey(1.0)
    return None


def gear(x, y):
    dx, dy = x - 64, y - 64
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    teeth = 8
    # The distance to the nearest tooth's middle line, as an arc length at the tooth's radius.
    sector = (angle % (2 * math.pi / teeth)) - math.pi / teeth
    tooth = abs(sector) * r < 11 and r < 58
    if (r < 44 or tooth) and r > 18:
        return grey(1.0)
    return None


def grenade(x, y):
    body = circle(x, y, 62, 74, 40)
    if -5 < body <= 0:  # a dark outline keeps it clear on a green button
        return (0.08, 0.14, 0.06, 1.0)
    if body <= 0:
        # Dark olive with a highlight at the upper left and grooves across.
        light = max(0.0, 1.0 - math.hypot(x - 48, y - 58) / 30.0) * 0.30
        groove = abs(((y - 74) % 20) - 10) < 1.5 and abs(x - 62) < 34
        base = 0.16 if groove else 0.26
        return (0.14 + light, base + 0.08 + light, 0.08 + light * 0.5, 1.0)
    if rounded_box(x, y, 62, 30, 14, 9, 3) <= 0:  # the cap
        return (0.55, 0.55, 0.58, 1.0)
    if rounded_box(x, y, 86, 32, 18, 5, 4) <= 0 and x > 72:  # the lever
        return (0.70, 0.70, 0.74, 1.0)
    if abs(circle(x, y, 40, 24, 10)) < 3:  # the ring of the pin
        return (0.85, 0.75, 0.30, 1.0)
    return None


def coin(x, y):
    d = circle(x, y, 64, 64, 58)
    if d > 0:
        return None
    if d > -8:  # the rim
        return (0.80, 0.55, 0.08, 1.0)
    inner = circle(x, y, 64, 64, 40)
    shine = max(0.0, 1.0 - math.hypot(x - 46, y - 44) / 40.0) * 0.25
    if abs(inner) < 3:  # the struck ring
        return (0.85, 0.62, 0.10, 1.0)
    # A star struck in the middle.
    dx, dy = x - 64, y - 66
    r = math.hypot(dx, dy)
    a = math.atan2(dx, -dy)
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    star_r = 26 * (1.0 - 0.55 * (1.0 - abs(2 * k - 1)))
    if r < star_r:
        return (0.92, 0.68, 0.12, 1.0)
    return (min(1.0, 1.0 + shine), min(1.0, 0.80 + shine), 0.20 + shine, 1.0)


def enemy(x, y):
    # The enemies' own look: a red head over a red rounded body, with a darker outline.
    head = circle(x, y, 64, 36, 22)
    body = rounded_box(x, y, 64, 92, 32, 30, 22)
    d = min(head, body)
    if d > 0:
        return None
    if d > -5:
        return (0.55, 0.10, 0.10, 1.0)
    if circle(x, y, 56, 34, 4) <= 0 or circle(x, y, 72, 34, 4) <= 0:
        return (1.0, 1.0, 1.0, 1.0)
    return (0.86, 0.22, 0.20, 1.0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    render("Button", 96, 96, button)
    render("Pill", 200, 96, pill)
    render("Knob", 96, 96, knob)
    render("Pause", 128, 128, pause)
    render("Gear", 128, 128, gear)
    render("Grenade", 128, 128, grenade)
    render("Coin", 128, 128, coin)
    render("Enemy", 128, 128, enemy)
