#!/usr/bin/env python3
"""Writes background.svg, the main window's background: a pink floral wallpaper with the
painted labels of the controls and the title banner, and split_panel.svg, the labels of "나눠 사기"
that the window paints over it where the plan takes the vendor list's place. Their sizes are the
dialog's, read from res/dialog_template.h. The flowers are scattered by fixed seeds, so running
this again gives the same pictures. Run from anywhere: python3 make_background.py
"""
import math
import os
import re
import random

HERE = os.path.dirname(os.path.abspath(__file__))


def dialog_sizes():
    """The `constexpr int kName = value;` lines of the dialog template's header, each value a
    number or a sum of names above it."""
    sizes = {}
    with open(os.path.join(HERE, "..", "dialog_template.h"), encoding="utf-8") as f:
        for name, value in re.findall(r"^constexpr int (k\w+) = ([^;]+);", f.read(), re.M):
            sizes[name] = sum(int(term) if term.strip().isdigit() else sizes[term.strip()]
                              for term in value.split("+"))
    return sizes


SIZES = dialog_sizes()
W, H = SIZES["kBackgroundWidthPx"], SIZES["kClientHeightPx"]
FONT = "NanumGothicCoding"

# Places of the controls the labels name, in pixels (dialog units mapped as the window does).
TOTAL = (24, 52)          # 1071
INFO = (233, 52)          # 1014
VENDORS = (941, 52)       # 1001
AUTO_VENDOR = (941, 304, 14, 13)   # check box 1074
VENDOR_OPTION = (943, 359, 14, 17) # check box 1073
SORT_COMBO_X = 584        # 1039, the banner stands left of it
BANNER = (20, 552, 548, 70)

# Areas kept free of flowers, so that the painted texts read clearly.
CLEAR = [
    (18, 22, 180, 30), (227, 22, 180, 30), (935, 22, 220, 30),
    (955, 296, 140, 28), (955, 354, 140, 28),
    (BANNER[0] - 6, BANNER[1] - 6, BANNER[2] + 12, BANNER[3] + 12),
]


def clear_of_text(x, y, r):
    for (cx, cy, cw, ch) in CLEAR:
        if cx - r < x < cx + cw + r and cy - r < y < cy + ch + r:
            return False
    return True


def flower(x, y, r, rot, petal, centre, opacity):
    petals = "".join(
        f'<ellipse cx="0" cy="{-r * 0.55:.1f}" rx="{r * 0.36:.1f}" ry="{r * 0.55:.1f}" '
        f'transform="rotate({a})"/>' for a in range(0, 360, 72))
    return (f'<g transform="translate({x:.1f},{y:.1f}) rotate({rot})" opacity="{opacity:.2f}">'
            f'<g fill="{petal}" stroke="#e2819f" stroke-width="0.6">{petals}</g>'
            f'<circle r="{r * 0.22:.1f}" fill="{centre}"/>'
            f'<circle r="{r * 0.1:.1f}" fill="#f2a93b"/></g>')


def leaf(x, y, r, rot, opacity):
    return (f'<path transform="translate({x:.1f},{y:.1f}) rotate({rot})" opacity="{opacity:.2f}" '
            f'd="M0,0 C{r * 0.5:.1f},{-r * 0.5:.1f} {r:.1f},{-r * 0.2:.1f} {r * 1.3:.1f},0 '
            f'C{r:.1f},{r * 0.2:.1f} {r * 0.5:.1f},{r * 0.5:.1f} 0,0 Z" fill="#8fbf6a" '
            f'stroke="#6f9f4c" stroke-width="0.6"/>')


def ribbon(x, y):
    """A small pink bow with two tails, about 18 x 16 pixels, its knot at (x + 9, y + 7)."""
    return (f'<g transform="translate({x},{y})">'
            '<path d="M9,7 L1,1 C-1,4 -1,10 1,13 Z" fill="#f06292" stroke="#c2185b" stroke-width="0.8"/>'
            '<path d="M9,7 L17,1 C19,4 19,10 17,13 Z" fill="#f06292" stroke="#c2185b" stroke-width="0.8"/>'
            '<path d="M8,8 L4,17 L7,15.5 L8.5,18 Z" fill="#ec407a"/>'
            '<path d="M10,8 L14,17 L11,15.5 L9.5,18 Z" fill="#ec407a"/>'
            '<circle cx="9" cy="7" r="2.6" fill="#f8bbd0" stroke="#c2185b" stroke-width="0.8"/></g>')


def label(x, baseline, text, size=14, ribbon_before=False):
    parts = []
    if ribbon_before:
        parts.append(ribbon(x, baseline - 14))
        x += 22
    # A soft white halo under the letters keeps them readable on the flowers.
    style = f'font-family="{FONT}" font-size="{size}" font-weight="bold"'
    parts.append(f'<text x="{x}" y="{baseline}" {style} fill="#ffffff" stroke="#ffffff" '
                 f'stroke-width="3" stroke-linejoin="round">{text}</text>')
    parts.append(f'<text x="{x}" y="{baseline}" {style} fill="#8e1846">{text}</text>')
    return "".join(parts)


def banner():
    x, y, w, h = BANNER
    logo_x, logo_y = x + 14, y + 11
    logo = (f'<g transform="translate({logo_x},{logo_y})">'
            # a monitor with a price tag: the program's logo
            '<rect x="0" y="2" width="46" height="34" rx="4" fill="#ffffff" stroke="#880e4f" stroke-width="2"/>'
            '<rect x="5" y="7" width="36" height="22" rx="2" fill="url(#screen)"/>'
            '<path d="M18,36 L28,36 L31,44 L15,44 Z" fill="#ffffff" stroke="#880e4f" stroke-width="2"/>'
            '<path d="M30,14 L42,14 L48,20 L42,26 L30,26 Z" fill="#ffd54f" stroke="#b26a00" stroke-width="1.5"/>'
            '<circle cx="33.5" cy="20" r="1.8" fill="#b26a00"/>'
            '<path d="M10,22 L16,14 L21,19 L26,11" fill="none" stroke="#ffffff" stroke-width="2.2" '
            'stroke-linecap="round" stroke-linejoin="round"/></g>')
    return (f'<g><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" fill="url(#banner)" '
            f'stroke="#ad1457" stroke-width="2"/>'
            f'<rect x="{x + 4}" y="{y + 4}" width="{w - 8}" height="{h / 2 - 4}" rx="10" '
            f'fill="#ffffff" opacity="0.18"/>{logo}'
            f'<text x="{x + 74}" y="{y + 47}" font-family="{FONT}" font-size="40" font-weight="bold" '
            f'fill="#ffffff" stroke="#880e4f" stroke-width="1.2">Pelk</text>'
            f'<text x="{x + 196}" y="{y + 31}" font-family="{FONT}" font-size="17" font-weight="bold" '
            f'fill="#ffffff">PC 부품 최저가 견적</text>'
            f'<text x="{x + 196}" y="{y + 53}" font-family="{FONT}" font-size="13" '
            f'fill="#fce4ec">부품을 고르면 가장 싼 업체를 찾아 드립니다</text>'
            + flower(x + w - 34, y + 35, 22, 10, "#ffffff", "#ffd54f", 0.95)
            + flower(x + w - 70, y + 20, 12, 40, "#f8bbd0", "#ffd54f", 0.95)
            + '</g>')


PAPER_STOPS = ('<stop offset="0" stop-color="#fdeaf1"/><stop offset="1" stop-color="#f7cddb"/>'
               '</linearGradient>')


def wallpaper(out, rng, width, clear_of):
    """A loose grid of flowers with leaves, jittered, over `width` x H."""
    petals = ["#f8bbd0", "#f48fb1", "#ffffff", "#fce4ec", "#f06292"]
    step = 58
    for row in range(-1, H // step + 2):
        for col in range(-1, width // step + 2):
            x = col * step + (step / 2 if row % 2 else 0) + rng.uniform(-14, 14)
            y = row * step + rng.uniform(-14, 14)
            r = rng.uniform(9, 19)
            if not clear_of(x, y, r + 4):
                continue
            for _ in range(2):
                out.append(leaf(x, y, r * 1.1, rng.uniform(0, 360), 0.55))
            out.append(flower(x, y, r, rng.uniform(0, 72), rng.choice(petals), "#ffe082",
                              rng.uniform(0.55, 0.85)))
            if rng.random() < 0.5:
                bx, by = x + rng.uniform(-26, 26), y + rng.uniform(-26, 26)
                if clear_of(bx, by, 6):
                    out.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="{rng.uniform(1.5, 3):.1f}" '
                               f'fill="#ffffff" opacity="0.8"/>')


# "나눠 사기" in the vendor list's place, painted over the background while its switch is on:
# the header's label, and the labels of the amounts and the check box below the plan's list.
SPLIT_HEADER_COVER = (935, 24, 150, 26)  # over "회사 정보 표시"
SPLIT_BOX = (935, 211, 268, 75)          # a soft panel behind the amounts
FEE = (941, 215, 19)                     # label left of edit 1082, its top and height
FREE = (941, 239, 20)                    # label left of edit 1083
AMOUNT_UNIT_X = 1086                     # right of the two edits
SPLIT_OPTION = (941, 265, 14, 16)        # check box 1084


def split_panel():
    """A picture of the background's size, transparent but for the plan's labels."""
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
           f'width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           # the background's paper gradient, stretched over the whole picture as there
           '<defs><linearGradient id="paper" x1="0" y1="0" x2="0.35" y2="1" '
           f'gradientUnits="userSpaceOnUse" gradientTransform="matrix({W} 0 0 {H} 0 0)">'
           + PAPER_STOPS + '</defs>']
    x, y, w, h = SPLIT_HEADER_COVER
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#paper)"/>')
    out.append(label(VENDORS[0], VENDORS[1] - 8, "나눠 사기", ribbon_before=True))
    x, y, w, h = SPLIT_BOX
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#fdeaf1" '
               'opacity="0.85" stroke="#f48fb1" stroke-width="1.5"/>')
    for (x, y, h), text, unit in ((FEE, "배송비", "원"), (FREE, "무료 배송", "원 이상")):
        out.append(label(x, y + h - 4, text, size=13))
        out.append(label(AMOUNT_UNIT_X, y + h - 4, unit, size=13))
    x, y, w, h = SPLIT_OPTION
    out.append(label(x + w + 4, y + h - 3, "견적서에 나눠 사기 추가", size=13))
    out.append('</svg>')
    return out


def main():
    rng = random.Random(159)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
           f'width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           '<defs>'
           '<linearGradient id="paper" x1="0" y1="0" x2="0.35" y2="1">' + PAPER_STOPS +
           '<linearGradient id="banner" x1="0" y1="0" x2="1" y2="1">'
           '<stop offset="0" stop-color="#ec407a"/><stop offset="1" stop-color="#c2185b"/></linearGradient>'
           '<linearGradient id="screen" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#64b5f6"/><stop offset="1" stop-color="#1565c0"/></linearGradient>'
           '</defs>',
           f'<rect width="{W}" height="{H}" fill="url(#paper)"/>']
    wallpaper(out, rng, W, clear_of_text)
    # Soft panels behind the category rows and the right-hand controls.
    out.append('<rect x="14" y="76" width="922" height="438" rx="12" fill="#ffffff" opacity="0.38" '
               'stroke="#f48fb1" stroke-width="1.5"/>')
    out.append('<rect x="932" y="290" width="278" height="322" rx="12" fill="#ffffff" opacity="0.38" '
               'stroke="#f48fb1" stroke-width="1.5"/>')
    # The painted labels, each at its control.
    out.append(label(TOTAL[0], TOTAL[1] - 8, "합산 가격", ribbon_before=True))
    out.append(label(INFO[0], INFO[1] - 8, "제품 정보", ribbon_before=True))
    out.append(label(VENDORS[0], VENDORS[1] - 8, "회사 정보 표시", ribbon_before=True))
    x, y, w, h = AUTO_VENDOR
    out.append(label(x + w + 6, y + h - 1, "자동으로 업체 출력", size=13))
    x, y, w, h = VENDOR_OPTION
    out.append(label(x + w + 4, y + h - 3, "견적서에 업체 추가", size=13))
    out.append(banner())
    out.append('</svg>')
    for name, lines in (("background.svg", out), ("split_panel.svg", split_panel())):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
