#!/usr/bin/python3
"""Plays a person at the hexsnake window on an X display (XTEST): waits for the window to show
the game, presses the left button low in the middle, drags up (the snake turns north), holds,
releases (unless told to keep the button down), then closes the window the way a window manager
does: a WM_DELETE_WINDOW client message, which the window must list in its WM_PROTOCOLS.

With --saver-timeout S the X screen saver is set to start after S idle seconds and the window is
given the input focus first; the JSON line then says whether the saver came on while the finger
was held ("saverCameOn").

Prints one JSON line: the window's place and size and the points pressed, in window pixels
(origin top-left). Exits 1 with the reason on standard error when the window never shows."""
import argparse
import json
import sys
import time

from Xlib import X, display
from Xlib.ext import screensaver  # noqa: F401 (adds screensaver_query_info to windows)
from Xlib.ext import xtest
from Xlib.protocol import event


def find_window(d, title):
    pending = [d.screen().root]
    while pending:
        window = pending.pop()
        try:
            if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
                return window
            pending.extend(window.query_tree().children)
        except Exception:  # a window may vanish while we walk the tree
            continue
    return None


def wait_for_window(d, title, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        window = find_window(d, title)
        if window is not None:
            return window
        time.sleep(0.1)
    return None


def wait_for_drawing(window, seconds):
    """Until the middle of the window shows something other than black: the game draws frames."""
    geometry = window.get_geometry()
    x, y = geometry.width // 2 - 4, geometry.height // 2 - 4
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if any(window.get_image(x, y, 8, 8, X.ZPixmap, 0xFFFFFFFF).data):
                return True
        except Exception:  # not mapped yet
            pass
        time.sleep(0.1)
    return False


def move(d, x, y):
    xtest.fake_input(d, X.MotionNotify, x=x, y=y)
    d.sync()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", default="hexsnake")
    parser.add_argument("--wait", type=float, default=60.0, help="seconds to wait for the window")
    parser.add_argument("--settle", type=float, default=0.5, help="seconds between the first frame shown and the press")
    parser.add_argument("--hold", type=float, default=2.0, help="seconds the finger stays at the end of the drag")
    parser.add_argument("--keep-down", action="store_true", help="close with the button still pressed")
    parser.add_argument("--saver-timeout", type=int, default=0, help="idle seconds before the X screen saver starts")
    args = parser.parse_args()

    d = display.Display()
    window = wait_for_window(d, args.title, args.wait)
    if window is None:
        print(f"drive_window: no viewable window named {args.title!r} within {args.wait} s", file=sys.stderr)
        return 1
    if not wait_for_drawing(window, args.wait):
        print(f"drive_window: the window showed nothing within {args.wait} s", file=sys.stderr)
        return 1
    geometry = window.get_geometry()
    origin = window.translate_coords(d.screen().root, 0, 0)
    left, top = -origin.x, -origin.y
    width, height = geometry.width, geometry.height
    time.sleep(args.settle)
    root = d.screen().root
    if args.saver_timeout > 0:
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        d.set_screen_saver(args.saver_timeout, 0, X.DontPreferBlanking, X.AllowExposures)
        d.sync()

    press = (width // 2, height * 3 // 4)
    end = (press[0], press[1] - height // 4)
    move(d, left + press[0], top + press[1])
    xtest.fake_input(d, X.ButtonPress, 1)
    d.sync()
    steps = 10
    for i in range(1, steps + 1):
        time.sleep(0.05)
        move(d, left + press[0], top + press[1] + (end[1] - press[1]) * i // steps)
    saver_came_on = False
    held_until = time.monotonic() + args.hold
    while time.monotonic() < held_until:
        time.sleep(0.1)
        if args.saver_timeout > 0:
            saver_came_on = saver_came_on or root.screensaver_query_info().state == screensaver.StateOn
    if not args.keep_down:
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()
        time.sleep(0.3)

    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    listed = window.get_full_property(protocols, X.AnyPropertyType)
    if listed is None or delete not in listed.value:
        print("drive_window: the window does not take WM_DELETE_WINDOW", file=sys.stderr)
        return 1
    message = event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    d.sync()
    if args.keep_down:
        xtest.fake_input(d, X.ButtonRelease, 1)  # leave the display as it was
        d.sync()
    result = {"window": [left, top, width, height], "press": press, "end": end}
    if args.saver_timeout > 0:
        result["saverCameOn"] = saver_came_on
    print(json.dumps(result))
    return 0


if __name__ == "__main__":
    sys.exit(main())
