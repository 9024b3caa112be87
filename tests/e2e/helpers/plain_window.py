#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A plain window of another program.

  plain_window.py BACKEND TITLE
      Shows a 400x300 window titled TITLE, as a client of BACKEND ("wayland":
      the display WAYLAND_DISPLAY names; "x11": the X server DISPLAY names),
      and keeps it until killed.
"""

import os
import sys

os.environ["GDK_BACKEND"] = sys.argv[1]

import gi  # noqa: E402

gi.require_version("Gtk", "4.0")
from gi.repository import Gtk  # noqa: E402


def main():
    title = sys.argv[2]
    app = Gtk.Application()

    def activate(application):
        window = Gtk.ApplicationWindow(application=application, title=title)
        window.set_default_size(400, 300)
        window.present()

    app.connect("activate", activate)
    return app.run([sys.argv[0]])


if __name__ == "__main__":
    sys.exit(main())
