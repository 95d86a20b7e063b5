#!/usr/bin/env python3
# Draws the web app's home-screen icons into web/icons/icon-<size>.png with the UI sprite
# tool's shapes and PNG writer: the snake's green head on a dark hexagon, over a full-bleed
# background so the same picture serves as a maskable icon (the head stays inside the middle
# 80 %, the part every launcher's mask keeps).
# Run from anywhere: python3 tools/gen_web_icons.py
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_ui_sprites as ui  # noqa: E402

OUT_DIR = os.path.join(ui.ROOT, 'web', 'icons')
SIZES = (192, 512)
BACKGROUND = ui.hex_rgb('#1B2030')
HEX_FILL = ui.hex_rgb('#2B3347')


def icon(size):
    layer = ui.Layer(size, size, 512)
    layer.fill(ui.rect(-1, -1, 513, 513), ui.rgba(BACKGROUND))
    corners = [(256 + 190 * math.cos(math.radians(60 * k + 30)), 256 + 190 * math.sin(math.radians(60 * k + 30)))
               for k in range(6)]
    hexagon = ui.polygon(corners)
    layer.fill(hexagon, ui.radial(200, 170, 330, ui.rgba(ui.shade(HEX_FILL, 1.3)), ui.rgba(HEX_FILL)))
    green = ui.level_colour(7)
    # Two body segments trailing below the head, then the head looking up.
    for cx, cy, r in ((256, 372, 40), (256, 318, 48)):
        ui.draw_segment(layer, cx, cy, r, green)
    eyes = [(256 + side * 70, 218) for side in (-1, 1)]
    head = ui.smooth_union(ui.ellipse(256, 250, 84, 74), ui.ellipse(256, 184, 52, 62), 40)
    head = ui.smooth_union(head, ui.circle(eyes[0][0], eyes[0][1], 24) | ui.circle(eyes[1][0], eyes[1][1], 24), 20)
    layer.fill(head.grow(10), ui.rgba(ui.INK, 0.9))
    layer.fill(head, ui.radial(232, 190, 200, ui.rgba(ui.shade(green, 1.25)), ui.rgba(ui.shade(green, 0.8))))
    for ex, ey in eyes:
        layer.fill(ui.circle(ex, ey, 18), ui.rgba(ui.WHITE))
        layer.fill(ui.ellipse(ex, ey, 6, 14), ui.rgba(ui.INK))
    return layer


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for size in SIZES:
        data = ui.to_png(icon(size))
        path = os.path.join(OUT_DIR, 'icon-%d.png' % size)
        with open(path, 'wb') as f:
            f.write(data)
        print('%s %d bytes' % (os.path.relpath(path, ui.ROOT), len(data)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
