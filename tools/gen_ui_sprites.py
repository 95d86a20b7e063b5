#!/usr/bin/env python3
# Draws the UI sprites into content/Atlas/UI/<name>.png.
# Run from anywhere: python3 tools/gen_ui_sprites.py [name ...]   (no names: every sprite)
#
# Standard library only. Shapes are signed distance fields in "design units"; each pixel takes
# its analytic coverage (distance to the edge in pixels, clamped), so edges are anti-aliased
# without supersampling. Output is deterministic: same script, same bytes.
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
OUT_DIR = os.path.join(ROOT, 'content', 'Atlas', 'UI')
MATERIALS = os.path.join(ROOT, 'content', 'Materials')


# ---------------------------------------------------------------------------------------------
# Colours

def hex_rgb(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def rgba(rgb, a=1.0):
    return (rgb[0], rgb[1], rgb[2], a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(len(c0)))


def shade(rgb, f):
    # f < 1 darkens towards black, f > 1 lightens towards white.
    if f <= 1.0:
        return tuple(c * f for c in rgb)
    return tuple(c + (255 - c) * (f - 1.0) for c in rgb)


def saturate(rgb, f):
    grey = (rgb[0] + rgb[1] + rgb[2]) / 3.0
    return tuple(max(0.0, min(255.0, grey + (c - grey) * f)) for c in rgb)


def level_colour(level):
    # The segment materials are the source of truth; the fallback keeps the tool usable alone.
    fallback = ['#1B407B', '#6B32AE', '#18788B', '#E13642', '#31A0D7',
                '#FB7C86', '#4EE042', '#FCC0C8', '#FFE875'][level - 1]
    try:
        with open(os.path.join(MATERIALS, 'LV %d.json' % level)) as f:
            text = f.read()
        at = text.index('"color"')
        start = text.index('#', at)
        return hex_rgb(text[start:start + 7])
    except (OSError, ValueError):
        return hex_rgb(fallback)


WHITE = (255, 255, 255)
LIGHT = (222, 229, 238)  # shading on the white card icons
MID = (150, 160, 176)
INK = (22, 24, 34)  # outlines of digits and small icons
GOLD = hex_rgb('#F5B700')
GOLD_DARK = hex_rgb('#A86F00')
GOLD_LIGHT = hex_rgb('#FFE27A')
HAT = {name: hex_rgb(code) for name, code in {
    'red': '#D7263D', 'black': '#1E1E24', 'gold': '#F5B700', 'pink': '#FF5FA2',
    'brown': '#8B5A2B', 'steel': '#9AA5B1', 'ivory': '#F3EBD3', 'blue': '#2E4CC7',
    'white': '#FAFAFA', 'teal': '#00A6A6', 'yellow': '#FFD23F'}.items()}


# ---------------------------------------------------------------------------------------------
# Shapes: a signed distance (negative inside) and a conservative bounding box.

class Shape:
    def __init__(self, dist, box):
        self.dist = dist
        self.box = box  # (x0, y0, x1, y1)

    def __or__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: min(a(x, y), b(x, y)), union_box(self.box, other.box))

    def __and__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: max(a(x, y), b(x, y)), meet_box(self.box, other.box))

    def __sub__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def grow(self, w):
        a = self.dist
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: a(x, y) - w, (x0 - w, y0 - w, x1 + w, y1 + w))

    def shift(self, dx, dy):
        a = self.dist
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: a(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))

    def rotate(self, cx, cy, degrees):
        # Turns the shape about (cx, cy); positive is clockwise on screen (y points down).
        a = self.dist
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        x0, y0, x1, y1 = self.box
        corners = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
        moved = [(cx + (px - cx) * c - (py - cy) * s, cy + (px - cx) * s + (py - cy) * c)
                 for px, py in corners]
        box = (min(p[0] for p in moved), min(p[1] for p in moved),
               max(p[0] for p in moved), max(p[1] for p in moved))
        return Shape(lambda x, y: a(cx + (x - cx) * c + (y - cy) * s,
                                    cy - (x - cx) * s + (y - cy) * c), box)


def union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def meet_box(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def union(*shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def smooth_union(a, b, k):
    # Union with the crease between a and b filled in over about k units.
    da, db = a.dist, b.dist

    def dist(x, y):
        d0, d1 = da(x, y), db(x, y)
        h = max(k - abs(d0 - d1), 0.0) / k
        return min(d0, d1) - h * h * k * 0.25
    return Shape(dist, union_box(a.box, b.box))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    def dist(x, y):
        px, py = (x - cx) / rx, (y - cy) / ry
        k0 = math.hypot(px, py)
        k1 = math.hypot(px / rx, py / ry)
        if k1 == 0.0:
            return -min(rx, ry)
        return k0 * (k0 - 1.0) / k1
    return Shape(dist, (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r

    def dist(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(dist, (x0, y0, x1, y1))


def capsule(x0, y0, x1, y1, r):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def dist(x, y):
        px, py = x - x0, y - y0
        t = max(0.0, min(1.0, (px * dx + py * dy) / length2))
        return math.hypot(px - dx * t, py - dy * t) - r
    return Shape(dist, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))


def ring(cx, cy, r, half_width):
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width,
                 (cx - r - half_width, cy - r - half_width, cx + r + half_width, cy + r + half_width))


def arc(cx, cy, r, start, sweep, half_width):
    # A stroke along a circle from angle start (degrees, 0 = right, 90 = down) turning by sweep.
    ex0 = (cx + r * math.cos(math.radians(start)), cy + r * math.sin(math.radians(start)))
    ex1 = (cx + r * math.cos(math.radians(start + sweep)), cy + r * math.sin(math.radians(start + sweep)))
    span = abs(sweep)

    def dist(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx))
        rel = (angle - start) % 360.0 if sweep > 0 else (start - angle) % 360.0
        if rel <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - half_width
        return min(math.hypot(x - ex0[0], y - ex0[1]), math.hypot(x - ex1[0], y - ex1[1])) - half_width
    w = r + half_width
    return Shape(dist, (cx - w, cy - w, cx + w, cy + w))


def polygon(points):
    pts = list(points)
    n = len(pts)

    def dist(x, y):
        best = float('inf')
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = (wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9)
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            d = (wx - ex * t) ** 2 + (wy - ey * t) ** 2
            if d < best:
                best = d
            if (yi > y) != (yj > y) and x < xi + (y - yi) * ex / ey:
                inside = not inside
            j = i
        d = math.sqrt(best)
        return -d if inside else d
    return Shape(dist, (min(p[0] for p in pts), min(p[1] for p in pts),
                        max(p[0] for p in pts), max(p[1] for p in pts)))


def half_plane_below(y_line):
    # Everything under the line y = y_line.
    return Shape(lambda x, y: y_line - y, (-1e4, y_line, 1e4, 1e4))


def half_plane_above(y_line):
    return Shape(lambda x, y: y - y_line, (-1e4, -1e4, 1e4, y_line))


def star_points(cx, cy, r_out, r_in, points=5, turn=-90.0):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def plus(cx, cy, arm, half_width):
    return (capsule(cx - arm, cy, cx + arm, cy, half_width) |
            capsule(cx, cy - arm, cx, cy + arm, half_width))


def tapered(path, widths):
    # A filled outline around a polyline whose half width goes from widths[0] to widths[-1].
    n = len(path)
    left, right = [], []
    for i, (x, y) in enumerate(path):
        ax, ay = path[max(i - 1, 0)]
        bx, by = path[min(i + 1, n - 1)]
        tx, ty = bx - ax, by - ay
        length = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / length, tx / length
        w = widths[0] + (widths[-1] - widths[0]) * i / (n - 1)
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return polygon(left + right[::-1])


# ---------------------------------------------------------------------------------------------
# Digits: strokes in a box one unit tall and 0.62 wide (y down), drawn as distance fields so
# they scale smoothly and take an outline of any width.

DIGIT_WIDTH = 0.62
_T, _B, _L, _R, _M = 0.08, 0.92, 0.08, 0.54, 0.31
DIGIT_STROKES = {
    1: [('seg', 0.35, _T, 0.35, _B), ('seg', 0.35, _T, 0.13, 0.25), ('seg', 0.12, _B, 0.56, _B)],
    2: [('arc', _M, 0.3, 0.22, 180, 220), ('seg', 0.479, 0.441, _L, _B), ('seg', _L, _B, 0.56, _B)],
    3: [('arc', _M, 0.28, 0.2, 200, 250), ('arc', _M, 0.69, 0.23, 270, 250)],
    4: [('seg', 0.43, _T, 0.43, _B), ('seg', 0.43, _T, 0.06, 0.66), ('seg', 0.06, 0.66, 0.58, 0.66)],
    5: [('seg', _R, _T, 0.13, _T), ('seg', 0.13, _T, 0.116, 0.476), ('arc', 0.3, 0.66, 0.26, 225, 285)],
    6: [('ring', _M, 0.67, 0.25), ('arc', 0.66, 0.67, 0.6, 180, 70)],
    7: [('seg', _L, _T, _R, _T), ('seg', _R, _T, 0.22, _B)],
    8: [('ring', _M, 0.29, 0.2), ('ring', _M, 0.695, 0.225)],
}
# A 9 is a 6 turned half a turn.
DIGIT_STROKES[9] = [('ring', DIGIT_WIDTH - _M, 1.0 - 0.67, 0.25),
                    ('arc', DIGIT_WIDTH - 0.66, 1.0 - 0.67, 0.6, 0.0, 70)]


def digit_shape(digit, cx, cy, height, half_width):
    # The digit's strokes centred on (cx, cy), height tall, each stroke half_width thick (both
    # in design units).
    ox, oy = cx - DIGIT_WIDTH * 0.5 * height, cy - 0.5 * height
    parts = []
    for stroke in DIGIT_STROKES[digit]:
        kind = stroke[0]
        if kind == 'seg':
            _, x0, y0, x1, y1 = stroke
            parts.append(capsule(ox + x0 * height, oy + y0 * height, ox + x1 * height, oy + y1 * height,
                                 half_width))
        elif kind == 'arc':
            _, x, y, r, start, sweep = stroke
            parts.append(arc(ox + x * height, oy + y * height, r * height, start, sweep, half_width))
        else:
            _, x, y, r = stroke
            parts.append(ring(ox + x * height, oy + y * height, r * height, half_width))
    return union(*parts)


# ---------------------------------------------------------------------------------------------
# Layers: premultiplied RGBA floats (colour 0..255, alpha 0..1), drawn in design units.

class Layer:
    def __init__(self, width, height, design_width=None):
        self.w, self.h = width, height
        self.scale = width / float(design_width or width)  # pixels per design unit
        n = width * height
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def pixel_range(self, box, pad):
        s = self.scale
        x0 = max(0, int(math.floor(box[0] * s - pad)))
        y0 = max(0, int(math.floor(box[1] * s - pad)))
        x1 = min(self.w, int(math.ceil(box[2] * s + pad)))
        y1 = min(self.h, int(math.ceil(box[3] * s + pad)))
        return x0, y0, x1, y1

    def coverage(self, shape, soft=0.0):
        # Yields (index, design x, design y, coverage) over the shape's pixels. soft widens the
        # edge ramp (in pixels) for blurred shapes; 0 is a one-pixel anti-aliased edge.
        s = self.scale
        ramp = 1.0 + soft
        x0, y0, x1, y1 = self.pixel_range(shape.box, ramp + 1)
        dist = shape.dist
        for py in range(y0, y1):
            y = (py + 0.5) / s
            row = py * self.w
            for px in range(x0, x1):
                x = (px + 0.5) / s
                d = dist(x, y) * s
                cover = 0.5 - d / ramp
                if cover <= 0.0:
                    continue
                yield row + px, x, y, (1.0 if cover >= 1.0 else cover)

    def fill(self, shape, paint, soft=0.0):
        # paint: (r, g, b, a) or a function (x, y) -> (r, g, b, a) in design units.
        r, g, b, a = self.r, self.g, self.b, self.a
        fixed = None if callable(paint) else paint
        for i, x, y, cover in self.coverage(shape, soft):
            cr, cg, cb, ca = fixed or paint(x, y)
            k = ca * cover
            if k <= 0.0:
                continue
            keep = 1.0 - k
            r[i] = cr * k + r[i] * keep
            g[i] = cg * k + g[i] * keep
            b[i] = cb * k + b[i] * keep
            a[i] = k + a[i] * keep

    def erase(self, shape):
        # Clears what lies under shape (gaps that keep overlapping white shapes apart).
        r, g, b, a = self.r, self.g, self.b, self.a
        for i, _, _, cover in self.coverage(shape):
            keep = 1.0 - cover
            r[i] *= keep
            g[i] *= keep
            b[i] *= keep
            a[i] *= keep

    def over(self, top):
        # Composites top (same size) over this layer.
        for i in range(self.w * self.h):
            k = top.a[i]
            if k <= 0.0:
                continue
            keep = 1.0 - k
            self.r[i] = top.r[i] + self.r[i] * keep
            self.g[i] = top.g[i] + self.g[i] * keep
            self.b[i] = top.b[i] + self.b[i] * keep
            self.a[i] = k + self.a[i] * keep

    def with_shadow(self, dx=0.0, dy=6.0, blur=7.0, opacity=0.38, colour=(10, 16, 32)):
        # A new layer: this one over a blurred, offset copy of its alpha (offsets in design units).
        s = self.scale
        shadow = Layer(self.w, self.h)
        mask = box_blur(shifted(self.a, self.w, self.h, int(round(dx * s)), int(round(dy * s))),
                        self.w, self.h, max(1, int(round(blur * s))))
        for i, m in enumerate(mask):
            k = m * opacity
            shadow.r[i], shadow.g[i], shadow.b[i], shadow.a[i] = colour[0] * k, colour[1] * k, colour[2] * k, k
        shadow.over(self)
        return shadow


def shifted(values, w, h, dx, dy):
    out = [0.0] * (w * h)
    for y in range(h):
        sy = y - dy
        if not 0 <= sy < h:
            continue
        for x in range(w):
            sx = x - dx
            if 0 <= sx < w:
                out[y * w + x] = values[sy * w + sx]
    return out


def box_blur(values, w, h, radius):
    # Three box passes each way: close to a gaussian of sigma ~ radius.
    out = list(values)
    r = max(1, radius // 2)
    for _ in range(3):
        out = blur_pass(out, w, h, r, 1, w)
        out = blur_pass(out, w, h, r, w, 1)
    return out


def blur_pass(values, w, h, r, step, line):
    # Running mean along one axis: step is the stride along the run, line between runs.
    n = w if step == 1 else h
    lines = h if step == 1 else w
    out = [0.0] * (w * h)
    span = 2 * r + 1
    for l in range(lines):
        base = l * line
        run = [values[base + i * step] for i in range(n)]
        total = sum(run[0:min(r, n)])
        for i in range(n):
            if i + r < n:
                total += run[i + r]
            if i - r - 1 >= 0:
                total -= run[i - r - 1]
            out[base + i * step] = total / span
    return out


# ---------------------------------------------------------------------------------------------
# PNG output

def to_png(layer):
    w, h = layer.w, layer.h
    pixels = bytearray(w * h * 4)
    known = [False] * (w * h)
    for i in range(w * h):
        a = layer.a[i]
        alpha = int(round(min(1.0, a) * 255))
        if alpha == 0:
            continue
        inv = 1.0 / a
        pixels[4 * i] = clamp_byte(layer.r[i] * inv)
        pixels[4 * i + 1] = clamp_byte(layer.g[i] * inv)
        pixels[4 * i + 2] = clamp_byte(layer.b[i] * inv)
        pixels[4 * i + 3] = alpha
        known[i] = True
    bleed_colour(pixels, known, w, h)
    raw = bytearray()
    previous = bytes(w * 4)
    for y in range(h):
        row = bytes(pixels[y * w * 4:(y + 1) * w * 4])
        raw += best_filtered(row, previous)
        previous = row
    chunks = [(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)),
              (b'IDAT', zlib.compress(bytes(raw), 9)),
              (b'IEND', b'')]
    out = bytearray(b'\x89PNG\r\n\x1a\n')
    for tag, data in chunks:
        out += struct.pack('>I', len(data)) + tag + data
        out += struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
    return bytes(out)


def clamp_byte(v):
    v = int(round(v))
    return 0 if v < 0 else 255 if v > 255 else v


def bleed_colour(pixels, known, w, h):
    # Fully transparent pixels take their neighbours' colour (two rings deep), so filtering
    # at shape edges never pulls in black; the rest take the sprite's mean colour.
    for _ in range(2):
        fresh = []
        for y in range(h):
            for x in range(w):
                i = y * w + x
                if known[i]:
                    continue
                tr = tg = tb = count = 0
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < w and 0 <= ny < h and known[ny * w + nx]:
                        j = 4 * (ny * w + nx)
                        tr += pixels[j]
                        tg += pixels[j + 1]
                        tb += pixels[j + 2]
                        count += 1
                if count:
                    fresh.append((i, tr // count, tg // count, tb // count))
        for i, cr, cg, cb in fresh:
            pixels[4 * i:4 * i + 3] = bytes((cr, cg, cb))
            known[i] = True
    seen = [i for i in range(w * h) if known[i]]
    if not seen:
        return
    mean = [sum(pixels[4 * i + c] for i in seen) // len(seen) for c in range(3)]
    for i in range(w * h):
        if not known[i]:
            pixels[4 * i:4 * i + 3] = bytes(mean)


def best_filtered(row, prev):
    # The PNG row filter (none, sub, up, average, paeth) with the smallest sum of magnitudes.
    n = len(row)
    candidates = []
    sub = bytearray(n)
    up = bytearray(n)
    avg = bytearray(n)
    paeth = bytearray(n)
    for i in range(n):
        left = row[i - 4] if i >= 4 else 0
        above = prev[i]
        corner = prev[i - 4] if i >= 4 else 0
        sub[i] = (row[i] - left) & 0xFF
        up[i] = (row[i] - above) & 0xFF
        avg[i] = (row[i] - ((left + above) >> 1)) & 0xFF
        p = left + above - corner
        pa, pb, pc = abs(p - left), abs(p - above), abs(p - corner)
        pred = left if pa <= pb and pa <= pc else above if pb <= pc else corner
        paeth[i] = (row[i] - pred) & 0xFF
    for kind, data in ((0, row), (1, sub), (2, up), (3, avg), (4, paeth)):
        cost = sum(v if v < 128 else 256 - v for v in data)
        candidates.append((cost, kind, data))
    cost, kind, data = min(candidates, key=lambda c: (c[0], c[1]))
    return bytes([kind]) + bytes(data)


# ---------------------------------------------------------------------------------------------
# Paints

def vertical(y0, c0, y1, c1):
    def paint(x, y):
        t = (y - y0) / (y1 - y0)
        return mix(c0, c1, 0.0 if t < 0 else 1.0 if t > 1 else t)
    return paint


def radial(cx, cy, r, c0, c1):
    def paint(x, y):
        t = math.hypot(x - cx, y - cy) / r
        return mix(c0, c1, 1.0 if t > 1 else t)
    return paint


# ---------------------------------------------------------------------------------------------
# Reusable pieces

def draw_number(layer, digit, cx, cy, height, outline=None):
    # A white digit with a dark outline (and a faint drop), readable on any level colour.
    half = 0.085 * height
    rim = outline if outline is not None else 0.055 * height
    body = digit_shape(digit, cx, cy, height, half)
    layer.fill(body.grow(rim).shift(0, 0.03 * height), rgba(INK, 0.35), soft=0.03 * height * layer.scale)
    layer.fill(body.grow(rim), rgba(INK, 0.92))
    layer.fill(body, rgba(WHITE))


def draw_segment(layer, cx, cy, r, colour, number=None):
    # A snake segment seen from above: a disc of the level colour, a darker rim, a soft gloss.
    rim = saturate(shade(colour, 0.62), 1.35)
    layer.fill(circle(cx, cy, r), rgba(rim))
    inner = r * 0.88
    layer.fill(circle(cx, cy, inner),
               radial(cx - inner * 0.35, cy - inner * 0.4, inner * 1.5,
                      rgba(shade(colour, 1.2)), rgba(shade(colour, 0.93))))
    gloss = ellipse(cx - inner * 0.32, cy - inner * 0.52, inner * 0.42, inner * 0.2).rotate(
        cx - inner * 0.32, cy - inner * 0.52, -28)
    layer.fill(gloss, rgba(WHITE, 0.38), soft=1.5)
    if number is not None:
        draw_number(layer, number, cx, cy + r * 0.02, r * 1.16)


def draw_coin(layer, cx, cy, r):
    layer.fill(circle(cx, cy, r), rgba(GOLD_DARK))
    layer.fill(circle(cx, cy, r * 0.9), radial(cx - r * 0.3, cy - r * 0.35, r * 1.3,
                                               rgba(GOLD_LIGHT), rgba(GOLD)))
    layer.fill(ring(cx, cy, r * 0.68, r * 0.045), rgba(shade(GOLD, 0.74)))
    layer.fill(circle(cx, cy, r * 0.63), radial(cx + r * 0.2, cy + r * 0.25, r * 0.9,
                                                rgba(shade(GOLD, 1.08)), rgba(shade(GOLD, 0.9))))
    # An embossed star in the middle.
    star = polygon(star_points(cx, cy + r * 0.03, r * 0.4, r * 0.17))
    layer.fill(star.shift(0, r * 0.04), rgba(GOLD_DARK, 0.7))
    layer.fill(star, rgba(GOLD_LIGHT))
    # The shine: a crescent at the upper left and a glint.
    shine = ring(cx, cy, r * 0.79, r * 0.05) & polygon(
        [(cx - r, cy - r * 0.1), (cx - r, cy - r), (cx + r * 0.1, cy - r)])
    layer.fill(shine, rgba(WHITE, 0.8))
    glint = polygon(star_points(cx + r * 0.5, cy - r * 0.55, r * 0.22, r * 0.05, 4, -90))
    layer.fill(glint, rgba(WHITE, 0.95))


def carve_plus(layer, cx, cy, arm, half, gap, colour=WHITE, outline=None):
    # A plus sign standing off whatever it overlaps by a transparent gap.
    shape = plus(cx, cy, arm, half)
    layer.erase(shape.grow(gap))
    if outline is not None:
        layer.fill(shape.grow(outline[1]), rgba(outline[0]))
    layer.fill(shape, rgba(colour))


def finish_icon(layer):
    return layer.with_shadow(dx=0, dy=7, blur=9, opacity=0.4)


# ---------------------------------------------------------------------------------------------
# Buttons and coin

def button(face_top, face_bottom, edge):
    layer = Layer(256, 128)
    layer.fill(rect(3, 6, 253, 125, 40), rgba(shade(edge, 0.8), 0.5), soft=3)  # contact shadow
    layer.fill(rect(3, 3, 253, 122, 40), rgba(edge))
    layer.fill(rect(3, 3, 253, 110, 40), vertical(3, rgba(face_top), 110, rgba(face_bottom)))
    band = rect(20, 10, 236, 52, 22)
    layer.fill(band, vertical(10, rgba(WHITE, 0.55), 52, rgba(WHITE, 0.12)))
    layer.fill(rect(3, 3, 253, 110, 40) - rect(6, 6, 250, 107, 37), rgba(WHITE, 0.18))
    return layer


def sprite_button_0():
    return button((196, 201, 208), (146, 152, 161), (96, 101, 110))


def sprite_button_2():
    return button((222, 240, 78), (84, 190, 48), (44, 122, 34))


def sprite_coin_02():
    layer = Layer(96, 96)
    draw_coin(layer, 48, 47, 44)
    return layer


def sprite_icon_5(level):
    def make():
        layer = Layer(128, 128)
        draw_segment(layer, 64, 64, 61, level_colour(level), level)
        return layer
    return make


# ---------------------------------------------------------------------------------------------
# Card icons (256 x 256, light shapes with a soft shadow)

def sprite_card_heal_head():
    layer = Layer(256, 256)
    cx = 110
    neck = tapered([(cx + 4, 150), (cx - 6, 200), (cx - 26, 250)], [34, 26])
    layer.fill(neck, vertical(150, rgba(LIGHT), 250, rgba(shade(LIGHT, 0.94))))
    # Seen from above, pointing up: a broad jaw, a round snout, eyes bulging at the sides.
    eyes = [(cx + side * 50, 98) for side in (-1, 1)]
    head = smooth_union(ellipse(cx, 128, 62, 52), ellipse(cx, 78, 38, 46), 30)
    head = smooth_union(head, circle(eyes[0][0], eyes[0][1], 17) | circle(eyes[1][0], eyes[1][1], 17), 16)
    layer.erase(head.grow(6))
    layer.fill(head, vertical(32, rgba(WHITE), 180, rgba(LIGHT)))
    for side, (ex, ey) in zip((-1, 1), eyes):
        layer.fill(circle(ex, ey, 13), rgba(MID))
        layer.fill(ellipse(ex, ey, 4, 11), rgba(INK, 0.8))
        layer.fill(circle(ex - 4 * side, ey - 5, 3.2), rgba(WHITE))
        layer.fill(ellipse(cx + side * 12, 46, 3, 4.5), rgba(MID))  # nostrils
    tongue = union(capsule(cx, 32, cx, 18, 5),
                   capsule(cx, 18, cx - 10, 5, 4.5),
                   capsule(cx, 18, cx + 10, 5, 4.5))
    layer.fill(tongue, rgba(WHITE))
    carve_plus(layer, 196, 190, 36, 13, 9)
    return finish_icon(layer)


def sprite_card_heal_body():
    layer = Layer(256, 256)
    chain = [(62, 196, 40), (108, 140, 46), (168, 92, 52)]
    for x, y, r in chain:
        disc = circle(x, y, r)
        layer.erase(disc.grow(6))
        layer.fill(disc, rgba(WHITE))
        layer.fill(ring(x, y, r * 0.72, 3.5), rgba(LIGHT))
    carve_plus(layer, 188, 188, 36, 13, 9)
    return finish_icon(layer)


def sprite_card_income():
    layer = Layer(256, 256)

    def stack(cx, base, count, rx, ry, thick):
        for i in range(count):
            y = base - i * thick
            coin = ellipse(cx, y, rx, ry) | rect(cx - rx, y - thick, cx + rx, y) | ellipse(cx, y - thick, rx, ry)
            layer.erase(coin.grow(3))
            layer.fill(coin, rgba(LIGHT))
            layer.fill(ellipse(cx, y - thick, rx, ry), rgba(WHITE))
        top = base - count * thick
        layer.fill(ellipse(cx, top, rx * 0.62, ry * 0.62) - ellipse(cx, top, rx * 0.5, ry * 0.5), rgba(LIGHT))

    stack(92, 214, 5, 58, 22, 24)
    stack(170, 222, 3, 52, 20, 22)
    # A front coin standing up.
    cx, cy, r = 176, 100, 46
    layer.erase(circle(cx, cy, r + 6))
    layer.fill(circle(cx, cy, r), rgba(WHITE))
    layer.fill(ring(cx, cy, r * 0.74, 3.5), rgba(LIGHT))
    layer.fill(polygon(star_points(cx, cy + 2, r * 0.44, r * 0.19)), rgba(LIGHT))
    return finish_icon(layer)


def sprite_card_devoured():
    layer = Layer(256, 256)
    cx, cy = 128, 130
    outer = ellipse(cx, cy, 110, 86)
    inner = ellipse(cx, cy + 4, 86, 60)
    layer.fill(outer - inner, rgba(WHITE))
    layer.fill(inner, rgba(INK, 0.42))
    # Tongue inside the mouth.
    upper_y = cy + 4 - 60
    lower_y = cy + 4 + 60

    def fang(x, top, length, half):
        tip = (x, top + length)
        return polygon([(x - half, top - 4), (x + half, top - 4),
                        (x + half * 0.55, top + length * 0.6), tip, (x - half * 0.55, top + length * 0.6)])

    teeth = union(fang(cx - 48, upper_y + 10, 62, 17), fang(cx + 48, upper_y + 10, 62, 17),
                  fang(cx - 15, upper_y + 6, 22, 11), fang(cx + 15, upper_y + 6, 22, 11))
    lower = []
    for x in (cx - 52, cx - 20, cx + 20, cx + 52):
        lower.append(polygon([(x - 12, lower_y + 2), (x + 12, lower_y + 2), (x, lower_y - 24)]))
    teeth = teeth | union(*lower)
    layer.fill(teeth & inner.grow(6), rgba(WHITE))
    # A gleam on each big fang.
    for side in (-1, 1):
        layer.fill(capsule(cx + side * 48 - 6, upper_y + 12, cx + side * 48 - 3, upper_y + 40, 2.5),
                   rgba(LIGHT))
    return finish_icon(layer)


def sprite_card_add_body(level):
    def make():
        layer = Layer(256, 256)
        if level is None:
            x, y, r = 70, 190, 42
            layer.fill(circle(x, y, r), rgba(WHITE))
            layer.fill(ring(x, y, r * 0.72, 3.5), rgba(LIGHT))
            disc = circle(120, 122, 84)
            layer.erase(disc.grow(6))
            layer.fill(disc, rgba(WHITE))
            layer.fill(ring(120, 122, 84 * 0.74, 4.5), rgba(LIGHT))
            carve_plus(layer, 196, 196, 38, 14, 9)
        else:
            draw_segment(layer, 112, 140, 92, level_colour(level), level)
            carve_plus(layer, 200, 62, 31, 12, 7, WHITE, (INK, 5))
        return finish_icon(layer)
    return make


def sprite_card_add_speed():
    layer = Layer(256, 256)

    def chevron(x, y, size, half):
        return capsule(x - size, y - size, x, y, half) | capsule(x, y, x - size, y + size, half)

    for x in (118, 170, 222):
        shape = chevron(x, 128, 42, 13)
        layer.erase(shape.grow(5))
        layer.fill(shape, rgba(WHITE))
    for y, x0, x1 in ((92, 30, 60), (128, 14, 66), (164, 30, 60)):
        layer.fill(capsule(x0, y, x1, y, 7), rgba(WHITE, 0.85))
    return finish_icon(layer)


# ---------------------------------------------------------------------------------------------
# Hats, in card order: the head wears hat N for hat card N.

def hat_cap(layer):
    red, dark = HAT['red'], shade(HAT['red'], 0.72)
    dome = circle(110, 160, 80) & half_plane_above(160)
    peak = ellipse(176, 170, 64, 18) - half_plane_above(150) - rect(0, 0, 118, 256)
    layer.fill(peak, vertical(154, rgba(shade(red, 0.9)), 188, rgba(shade(red, 0.6))))
    layer.fill(dome, radial(80, 100, 120, rgba(shade(red, 1.25)), rgba(red)))
    for lean in (-1, 1):
        seam = capsule(110, 82, 110 + lean * 46, 156, 1.8)
        layer.fill(seam & dome, rgba(dark, 0.8))
    layer.fill(capsule(110, 82, 110, 156, 1.8), rgba(dark, 0.8))
    layer.fill(rect(30, 150, 192, 172, 8), rgba(dark))
    layer.fill(ellipse(110, 79, 14, 8), rgba(HAT['white']))


def hat_top(layer):
    black, red = HAT['black'], HAT['red']
    layer.fill(ellipse(128, 190, 106, 25), rgba(shade(black, 1.35)))
    layer.fill(ellipse(128, 186, 101, 20), rgba(black))
    crown = polygon([(74, 58), (182, 58), (176, 186), (80, 186)])
    layer.fill(ellipse(128, 186, 48, 12) | crown, vertical(58, rgba(shade(black, 1.3)), 186, rgba(black)))
    layer.fill(ellipse(128, 58, 54, 14), rgba(shade(black, 1.55)))
    layer.fill(ellipse(128, 58, 54, 14) - ellipse(128, 62, 50, 11), rgba(shade(black, 1.9)))
    layer.fill(polygon([(79, 146), (177, 146), (176, 172), (80, 172)]), rgba(red))
    layer.fill(capsule(98, 74, 98, 136, 5), rgba(WHITE, 0.22))


def hat_crown(layer):
    gold, dark = HAT['gold'], shade(HAT['gold'], 0.7)
    pts = [(40, 186), (40, 84), (78, 132), (104, 66), (128, 120), (152, 66), (178, 132), (216, 84), (216, 186)]
    body = polygon(pts)
    layer.fill(body.grow(5), rgba(dark))
    layer.fill(body, vertical(60, rgba(shade(gold, 1.35)), 186, rgba(gold)))
    for x, y in ((40, 80), (104, 60), (152, 60), (216, 80)):
        layer.fill(circle(x, y, 12), rgba(dark))
        layer.fill(circle(x, y, 9), rgba(shade(gold, 1.4)))
    layer.fill(rect(34, 160, 222, 196, 6), vertical(160, rgba(shade(gold, 1.1)), 196, rgba(dark)))
    for x, c in ((78, HAT['blue']), (128, HAT['red']), (178, HAT['blue'])):
        gem = polygon([(x, 166), (x + 11, 178), (x, 190), (x - 11, 178)])
        layer.fill(gem, rgba(c))
        layer.fill(circle(x - 3, 174, 2.5), rgba(WHITE, 0.8))


def hat_party(layer):
    pink, yellow = HAT['pink'], HAT['yellow']
    cone = polygon([(128, 40), (196, 200), (60, 200)])
    layer.fill(cone, rgba(pink))
    for i, y in enumerate((84, 124, 164)):
        stripe = cone & rect(0, y, 256, y + 16)
        layer.fill(stripe, rgba(yellow if i % 2 == 0 else HAT['teal']))
    layer.fill(capsule(60, 202, 196, 202, 10), rgba(yellow))
    for i in range(9):
        a = i * 40.0
        layer.fill(capsule(128, 36, 128 + 20 * math.cos(math.radians(a)), 36 + 20 * math.sin(math.radians(a)), 7),
                   rgba(yellow))
    layer.fill(circle(128, 36, 15), rgba(shade(yellow, 1.2)))


def hat_cowboy(layer):
    brown, dark = HAT['brown'], shade(HAT['brown'], 0.7)
    # The brim sweeps up at both sides: its edges are curves across the width.
    top, bottom = [], []
    for i in range(33):
        u = -1.0 + i / 16.0
        x = 128 + 118 * u
        top.append((x, 160 - 34 * u ** 4))
        bottom.append((x, 186 - 30 * abs(u) ** 3 - 4 * u ** 2))
    brim = polygon(top + bottom[::-1])
    layer.fill(ellipse(128, 160, 100, 14), rgba(dark))
    crown = polygon([(84, 164), (80, 100), (98, 72), (128, 90), (158, 72), (176, 100), (172, 164)]).grow(8)
    layer.fill(crown, vertical(64, rgba(shade(brown, 1.3)), 170, rgba(brown)))
    layer.fill(capsule(128, 94, 128, 128, 4), rgba(dark, 0.7))
    layer.fill(crown & rect(0, 140, 256, 164), rgba(HAT['black']))
    layer.fill(brim, vertical(130, rgba(shade(brown, 1.2)), 192, rgba(dark)))
    layer.fill(brim - brim.shift(0, -5), rgba(shade(brown, 0.55)))


def hat_viking(layer):
    steel, ivory, gold = HAT['steel'], HAT['ivory'], HAT['gold']
    for side in (-1, 1):
        path = []
        for i in range(13):
            t = i / 12.0
            path.append((128 + side * (60 + 40 * t) + side * 6 * math.sin(t * math.pi),
                         140 - 90 * t + 16 * t * t))
        horn = tapered(path, [22, 3])
        layer.fill(horn.grow(4), rgba(shade(ivory, 0.7)))
        layer.fill(horn, rgba(ivory))
    dome = circle(128, 164, 82) & half_plane_above(164)
    layer.fill(dome.grow(4), rgba(shade(steel, 0.6)))
    layer.fill(dome, radial(100, 110, 110, rgba(shade(steel, 1.45)), rgba(steel)))
    layer.fill(rect(44, 150, 212, 180, 8), vertical(150, rgba(shade(gold, 1.2)), 180, rgba(shade(gold, 0.8))))
    layer.fill(rect(120, 84, 136, 150, 3), rgba(shade(gold, 0.95)))
    layer.fill(polygon([(116, 176), (140, 176), (134, 222), (122, 222)]), rgba(shade(steel, 0.85)))
    for x in (64, 96, 160, 192):
        layer.fill(circle(x, 165, 5), rgba(shade(gold, 0.6)))


def hat_wizard(layer):
    blue, yellow = HAT['blue'], HAT['yellow']
    layer.fill(ellipse(128, 196, 112, 26), rgba(shade(blue, 0.75)))
    cone = polygon([(68, 192), (188, 192), (150, 110), (138, 66), (176, 38), (124, 50), (110, 100)])
    layer.fill(cone, vertical(40, rgba(shade(blue, 1.25)), 192, rgba(blue)))
    layer.fill(polygon([(70, 170), (186, 170), (190, 192), (66, 192)]), rgba(yellow))
    layer.fill(polygon(star_points(120, 132, 16, 7)), rgba(yellow))
    layer.fill(polygon(star_points(150, 90, 9, 4)), rgba(yellow))
    moon = circle(94, 104, 11) - circle(100, 100, 10)
    layer.fill(moon, rgba(yellow))
    layer.fill(circle(176, 38, 7), rgba(yellow))


def hat_chef(layer):
    white, ivory = HAT['white'], HAT['ivory']
    edge = shade(ivory, 0.8)
    puff = union(circle(82, 100, 46), circle(128, 76, 54), circle(174, 100, 46), rect(62, 100, 194, 150))
    band = rect(70, 140, 186, 206, 10)
    layer.fill(puff.grow(4), rgba(edge))
    layer.fill(band.grow(4), rgba(edge))
    layer.fill(puff, radial(110, 60, 140, rgba(white), rgba(ivory)))
    layer.fill(band, vertical(140, rgba(white), 206, rgba(ivory)))
    for x in (98, 128, 158):
        layer.fill(capsule(x, 150, x, 196, 2.5), rgba(edge))
    layer.fill(arc(128, 76, 36, 200, 60, 3), rgba(edge, 0.7))


def hat_propeller(layer):
    teal, yellow, red = HAT['teal'], HAT['yellow'], HAT['red']
    dome = circle(128, 178, 86) & half_plane_above(178)
    layer.fill(dome.grow(4), rgba(shade(teal, 0.6)))
    layer.fill(dome, radial(104, 120, 110, rgba(shade(teal, 1.35)), rgba(teal)))
    wedge = dome & polygon([(128, 178), (76, 40), (180, 40)])
    layer.fill(wedge, rgba(red))
    layer.fill(rect(40, 166, 216, 194, 10), rgba(yellow))
    layer.fill(rect(123, 62, 133, 96, 3), rgba(HAT['black']))
    layer.fill(ellipse(90, 60, 40, 11).rotate(90, 60, -8), rgba(red))
    layer.fill(ellipse(166, 60, 40, 11).rotate(166, 60, -8), rgba(yellow))
    layer.fill(circle(128, 62, 9), rgba(HAT['black']))


HATS = [hat_cap, hat_top, hat_crown, hat_party, hat_cowboy, hat_viking, hat_wizard, hat_chef, hat_propeller]


def sprite_card_hat(number):
    def make():
        layer = Layer(256, 256)
        HATS[number - 1](layer)
        return finish_icon(layer)
    return make


# ---------------------------------------------------------------------------------------------
# Small icons (64 x 64, coloured with a dark outline so they read on any panel)

def heart_points(cx, cy, size, count=72):
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 17.0, cy - y * size / 17.0))
    return pts


def sprite_icon_heart():
    layer = Layer(64, 64, 256)
    heart = polygon(heart_points(128, 122, 108))
    layer.fill(heart.grow(12), rgba(INK, 0.9))
    layer.fill(heart, radial(92, 80, 170, rgba(hex_rgb('#FF6B7A')), rgba(hex_rgb('#D7263D'))))
    layer.fill(ellipse(82, 84, 26, 16).rotate(82, 84, -35), rgba(WHITE, 0.7))
    return layer


def sprite_icon_coin():
    layer = Layer(64, 64)
    layer.fill(circle(32, 32, 31), rgba(INK, 0.85))
    draw_coin(layer, 32, 32, 28.5)
    return layer


def sprite_icon_fang():
    layer = Layer(64, 64, 256)
    path = [(134 + 10 * math.sin(t * 1.6) - 44 * t * t, 58 + 172 * t) for t in [i / 16.0 for i in range(17)]]
    fang = tapered(path, [66, 3])
    gum = rect(34, 18, 222, 72, 27)
    layer.fill((fang | gum).grow(14), rgba(INK, 0.9))
    layer.fill(fang, vertical(56, rgba(WHITE), 228, rgba(hex_rgb('#CDD4DE'))))
    layer.fill(tapered(path[2:11], [9, 4]).shift(-28, 0), rgba(WHITE))
    layer.fill(gum, vertical(18, rgba(hex_rgb('#FF6B7A')), 70, rgba(hex_rgb('#C0223A'))))
    return layer


def sprite_icon_segment():
    layer = Layer(64, 64)
    layer.fill(circle(32, 32, 31), rgba(INK, 0.85))
    draw_segment(layer, 32, 32, 28.5, level_colour(7))
    return layer


def sprite_icon_speed():
    layer = Layer(64, 64, 256)
    bolt = polygon([(150, 16), (52, 140), (118, 140), (96, 240), (204, 104), (136, 104), (170, 16)])
    layer.fill(bolt.grow(14), rgba(INK, 0.9))
    layer.fill(bolt, vertical(16, rgba(hex_rgb('#FFE875')), 240, rgba(hex_rgb('#FF9A1F'))))
    return layer


def sprite_icon_star():
    layer = Layer(64, 64, 256)
    star = polygon(star_points(128, 136, 118, 52))
    layer.fill(star.grow(12), rgba(INK, 0.9))
    layer.fill(star, radial(110, 90, 150, rgba(hex_rgb('#FFF1A0')), rgba(GOLD)))
    return layer


def sprite_icon_arrow():
    # An archer's arrow flying down-left: shaft, head and fletching, outlined.
    layer = Layer(64, 64, 256)
    shaft = capsule(200, 56, 70, 186, 9)
    head = polygon([(40, 216), (62, 140), (116, 194)])
    fletch = union(polygon([(200, 56), (236, 30), (228, 70), (206, 78)]),
                   polygon([(200, 56), (226, 20), (186, 28), (178, 50)]))
    layer.fill((shaft | head | fletch).grow(12), rgba(INK, 0.9))
    layer.fill(shaft, vertical(56, rgba(hex_rgb('#E7B77A')), 186, rgba(hex_rgb('#A8702F'))))
    layer.fill(fletch, rgba(hex_rgb('#FFB23F')))
    layer.fill(head, vertical(140, rgba(hex_rgb('#E9EEF4')), 216, rgba(hex_rgb('#8C97A6'))))
    return layer


def sprite_icon_laser():
    # A laser shooter's bolt: a glowing red capsule with a white core, slanted.
    layer = Layer(64, 64, 256)
    bolt = capsule(196, 60, 60, 196, 30)
    layer.fill(bolt.grow(22), rgba(hex_rgb('#FF3B5C'), 0.35), soft=10)
    layer.fill(bolt.grow(10), rgba(INK, 0.9))
    layer.fill(bolt, rgba(hex_rgb('#FF3B5C')))
    layer.fill(capsule(186, 70, 70, 186, 12), rgba(hex_rgb('#FFE0E6')))
    return layer


def sprite_icon_missile():
    # A missile falling nose down: body, fins and a red band.
    layer = Layer(64, 64, 256)
    body = smooth_union(capsule(128, 40, 128, 190, 46), ellipse(128, 200, 40, 42), 20)
    fins = union(polygon([(84, 40), (40, 20), (60, 96), (90, 96)]),
                 polygon([(172, 40), (216, 20), (196, 96), (166, 96)]))
    layer.fill((body | fins).grow(12), rgba(INK, 0.9))
    layer.fill(fins, rgba(hex_rgb('#D7263D')))
    layer.fill(body, radial(104, 90, 170, rgba(hex_rgb('#E4E8EE')), rgba(hex_rgb('#7D8796'))))
    layer.fill(body & rect(60, 150, 196, 176), rgba(hex_rgb('#D7263D')))
    return layer


def sprite_icon_head():
    # The snake's head seen from above, facing up.
    layer = Layer(64, 64, 256)
    green = level_colour(7)
    eyes = [(128 + side * 58, 110) for side in (-1, 1)]
    head = smooth_union(ellipse(128, 142, 70, 64), ellipse(128, 84, 44, 52), 34)
    head = smooth_union(head, circle(eyes[0][0], eyes[0][1], 20) | circle(eyes[1][0], eyes[1][1], 20), 18)
    layer.fill(head.grow(12), rgba(INK, 0.9))
    layer.fill(head, radial(110, 90, 190, rgba(shade(green, 1.25)), rgba(shade(green, 0.8))))
    for side, (ex, ey) in zip((-1, 1), eyes):
        layer.fill(circle(ex, ey, 15), rgba(WHITE))
        layer.fill(ellipse(ex, ey, 5, 12), rgba(INK))
    return layer


def sprite_pointer(step):
    # A white arrowhead tinted by the image colour; pointer_0 points up, each next 22.5 degrees
    # clockwise (the UI does not rotate images, so every direction is a sprite of its own).
    def make():
        layer = Layer(64, 64, 256)
        head = polygon([(128, 26), (218, 200), (128, 158), (38, 200)]).rotate(128, 128, step * 22.5)
        layer.fill(head.grow(10), rgba(INK, 0.55))
        layer.fill(head, rgba(WHITE))
        return layer
    return make


# ---------------------------------------------------------------------------------------------
# Generic white shapes, tinted by the image colour

def sprite_white():
    layer = Layer(8, 8)
    layer.fill(rect(-1, -1, 9, 9), rgba(WHITE))
    return layer


def sprite_panel():
    layer = Layer(128, 128)
    layer.fill(rect(0, 0, 128, 128, 24), rgba(WHITE))
    return layer


def sprite_round():
    layer = Layer(128, 128)
    layer.fill(circle(64, 64, 63.5), rgba(WHITE))
    return layer


def sprite_ring():
    layer = Layer(256, 256)
    layer.fill(ring(128, 128, 127.5 - 9, 9), rgba(WHITE))
    return layer


def sprite_bar():
    layer = Layer(128, 32)
    layer.fill(rect(0, 0, 128, 32, 16), rgba(WHITE))
    return layer


def sprite_play():
    layer = Layer(64, 64)
    layer.fill(polygon([(23, 16), (50, 32), (23, 48)]).grow(4), rgba(WHITE))
    return layer


def sprite_close():
    layer = Layer(64, 64)
    layer.fill(capsule(14, 14, 50, 50, 6) | capsule(50, 14, 14, 50, 6), rgba(WHITE))
    return layer


def sprite_gear():
    # eight teeth on a wheel with a hole: the settings button's icon
    layer = Layer(128, 128)
    wheel = circle(64, 64, 40)
    for k in range(8):
        wheel = wheel | rect(56, 8, 72, 40, 4).rotate(64, 64, k * 45.0)
    layer.fill(wheel - circle(64, 64, 17), rgba(WHITE))
    return layer


def sprite_vignette():
    layer = Layer(256, 256)
    red = (224, 18, 24)
    for py in range(256):
        v = (py + 0.5) / 128.0 - 1.0
        for px in range(256):
            u = (px + 0.5) / 128.0 - 1.0
            t = (math.hypot(u, v) - 0.42) / 0.68
            t = 0.0 if t < 0 else 1.0 if t > 1 else t
            k = t * t * (3 - 2 * t)
            i = py * 256 + px
            layer.r[i], layer.g[i], layer.b[i], layer.a[i] = red[0] * k, red[1] * k, red[2] * k, k
    return layer


def sprite_card_frame():
    layer = Layer(256, 360)
    outer = rect(0.5, 0.5, 255.5, 359.5, 28)
    layer.fill(outer - outer.grow(-10), rgba(WHITE))
    return layer


# ---------------------------------------------------------------------------------------------

def sprites():
    table = {
        'Button_0': sprite_button_0,
        'Button_2': sprite_button_2,
        'coin_02': sprite_coin_02,
    }
    for n in range(1, 10):
        table['Icon_5_%d' % n] = sprite_icon_5(n)
    table.update({
        'card_heal_head': sprite_card_heal_head,
        'card_heal_body': sprite_card_heal_body,
        'card_income': sprite_card_income,
        'card_devoured': sprite_card_devoured,
        'card_add_body': sprite_card_add_body(None),
        'card_add_speed': sprite_card_add_speed,
    })
    for n in range(1, 10):
        table['card_add_body_%d' % n] = sprite_card_add_body(n)
        table['card_hat_%d' % n] = sprite_card_hat(n)
    table.update({
        'icon_heart': sprite_icon_heart,
        'icon_coin': sprite_icon_coin,
        'icon_fang': sprite_icon_fang,
        'icon_segment': sprite_icon_segment,
        'icon_speed': sprite_icon_speed,
        'icon_star': sprite_icon_star,
        'icon_arrow': sprite_icon_arrow,
        'icon_laser': sprite_icon_laser,
        'icon_missile': sprite_icon_missile,
        'icon_head': sprite_icon_head,
        'white': sprite_white,
        'panel': sprite_panel,
        'round': sprite_round,
        'ring': sprite_ring,
        'bar': sprite_bar,
        'play': sprite_play,
        'close': sprite_close,
        'gear': sprite_gear,
        'vignette': sprite_vignette,
        'card_frame': sprite_card_frame,
    })
    for n in range(16):
        table['pointer_%d' % n] = sprite_pointer(n)
    return table


def main(names):
    table = sprites()
    unknown = [n for n in names if n not in table]
    if unknown:
        sys.stderr.write('unknown sprite(s): %s\n' % ', '.join(unknown))
        return 1
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    for name in names or sorted(table):
        data = to_png(table[name]())
        with open(os.path.join(OUT_DIR, name + '.png'), 'wb') as f:
            f.write(data)
        total += len(data)
        print('%-20s %6d bytes' % (name, len(data)))
    print('total %d bytes' % total)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
