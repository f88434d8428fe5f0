#!/usr/bin/env python3
"""Draws the page's icons from the game's own pictures: web/icons/icon.svg (a rounded tile: sky, sun,
hill and the walrus of content/pictures) and icon-maskable.svg (the same, full bleed, with the room a
launcher's mask cuts away). The PNG sizes in web/icons are rendered from these by chromium, once, with
--png (they are kept in the tree so a build needs no renderer).

make-icons.py [--png]
"""
import pathlib
import re
import subprocess
import sys
import tempfile

root = pathlib.Path(__file__).resolve().parents[2]
icons = root / 'web' / 'icons'


def picture(name, x, y, width, height):
    svg = (root / 'content' / 'pictures' / name).read_text(encoding='utf-8')
    svg = re.sub(r'<!--.*?-->', '', svg, flags=re.S)
    svg = re.sub(r'\swidth="[^"]*"\s+height="[^"]*"', '', svg, count=1)
    return svg.replace('<svg ', f'<svg x="{x}" y="{y}" width="{width}" height="{height}" ', 1)


def tile(full_bleed):
    inset = 0 if full_bleed else 16
    radius = 0 if full_bleed else 96
    scale = 0.78 if full_bleed else 1.0  # the maskable icon keeps its drawing inside the safe circle
    offset = 256 * (1 - scale)
    hill = '<path d="M0 352 Q128 268 256 330 T512 318 V512 H0 Z" fill="#8fd46b"/>'
    art = [
        '<circle cx="368" cy="150" r="64" fill="#ffd23f"/>',
        picture('walrus.svg', 70, 180, 330, 275),
    ]
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff6c2"/><stop offset="1" stop-color="#ffc2d6"/>
    </linearGradient>
    <clipPath id="tile"><rect x="{inset}" y="{inset}" width="{512 - 2 * inset}" height="{512 - 2 * inset}" rx="{radius}"/></clipPath>
  </defs>
  <g clip-path="url(#tile)">
    <rect width="512" height="512" fill="url(#sky)"/>
    {hill}
    <g transform="translate({offset} {offset}) scale({scale})">
      {"".join(art)}
    </g>
  </g>
</svg>
'''


def render(svg, png, size):
    with tempfile.TemporaryDirectory() as tmp:
        page = pathlib.Path(tmp) / 'icon.html'
        page.write_text(f'<html><body style="margin:0;background:transparent">'
                        f'<img src="{svg.as_uri()}" width="{size}" height="{size}"></body></html>')
        subprocess.run(['chromium', '--headless=new', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                        '--default-background-color=00000000', f'--window-size={size},{size}',
                        f'--user-data-dir={tmp}/profile', f'--screenshot={png}', page.as_uri()],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    icons.mkdir(parents=True, exist_ok=True)
    (icons / 'icon.svg').write_text(tile(False), encoding='utf-8')
    maskable = pathlib.Path(tempfile.gettempdir()) / f'tapland-icon-maskable-{__import__("os").getpid()}.svg'
    maskable.write_text(tile(True), encoding='utf-8')
    if '--png' in sys.argv:
        for size in (32, 192, 512):
            render(icons / 'icon.svg', icons / f'icon-{size}.png', size)
        render(maskable, icons / 'icon-maskable-512.png', 512)
    maskable.unlink()


if __name__ == '__main__':
    main()
