# SPDX-License-Identifier: LicenseRef-proprietary
"""The contact sheet, docs/artwork.png: every picture on one page."""

from PIL import Image, ImageDraw, ImageFont

from pixels import FACE_GREY

LABEL = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'


def sheet(scale1, scale2):
    """Every picture at its own size and enlarged (nearest neighbour) on the
    button face: the pictures for scale 1 four times, then those for scale 2
    (named @2x) and the icon's 256 pixel image twice, the wide banners first.
    Wide pictures show the enlarged copy under the other. scale1, scale2:
    (label, picture) pairs."""
    font = ImageFont.truetype(LABEL, 13)
    margin, gap, W = 16, 16, 1640

    def zoom(label, img):
        return 2 if '@2x' in label or min(img.size) >= 256 else 4

    def is_stacked(label, img):
        return (zoom(label, img) + 1) * img.size[0] + 12 > W - 2 * margin

    items = scale1 + sorted(scale2, key=lambda item: not is_stacked(*item))
    x, y, row_h = margin, margin, 0
    places = []
    for label, img in items:
        w1, h1 = img.size
        z = zoom(label, img)
        stacked = is_stacked(label, img)
        bw = z * w1 if stacked else w1 + 12 + z * w1
        bh = 18 + (h1 + 8 + z * h1 if stacked else z * h1)
        starts_row = label in ('lunaro.ico 16', 'main-banner@2x.jpg')
        if x + bw > W - margin or starts_row:
            x, y = margin, y + row_h + gap
            row_h = 0
        places.append((label, img, x, y, stacked, z))
        x += bw + 32
        row_h = max(row_h, bh)
    H = y + row_h + margin
    out = Image.new('RGB', (W, H), FACE_GREY)
    d = ImageDraw.Draw(out)
    for label, img, x, y, stacked, z in places:
        d.text((x, y), label, font=font, fill=(0, 0, 0))
        w1, h1 = img.size
        out.paste(img, (x, y + 18), img)
        big = img.resize((z * w1, z * h1), Image.Resampling.NEAREST)
        at = (x, y + 18 + h1 + 8) if stacked else (x + w1 + 12, y + 18)
        out.paste(big, at, big)
    return out
