#!/usr/bin/env bash
# Draws the program's icon (icon_main.svg) at the sizes desktops look up before the scalable
# one: icons/pelk-SIZE.png, installed as hicolor/SIZExSIZE/apps. Run again after changing the
# icon (needs rsvg-convert: apt-get install librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "icons/pelk-$size.png" icon_main.svg
done
