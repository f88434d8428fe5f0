#!/usr/bin/env python3
"""Lays out the site of the browser build: the page's own files and nothing else of the build folder.

publish.py --build BUILD --page WEB_SOURCE --words STAGED_WORDS --out SITE

- The program (tapland.js, tapland.wasm), the content (tapland.data with its loader) and the page's script
  and style are named by their content (tapland.3f2a9c0d1e4b.wasm), so a server may let browsers keep them
  for a year; index.html, the service worker, the manifest and the icons keep their names.
- Each other language's words are one pack, words-<language>.<hash>.pack, fetched when it is chosen:
  "TPLW", a little-endian 32-bit length, a JSON index [{"path", "offset", "size"}], then the files.
- index.html gets the table of these files (name -> address and size) for the loader's progress bar;
  the service worker gets the list it keeps for an offline start.
- Every file that shrinks is written beside itself as .gz and .br, for tools/web/serve.py.
The site is built in a fresh folder and put in place at the end, so a failed run leaves the last one.
"""
import argparse
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import struct
import sys

try:
    import brotli
except ImportError:  # gzip alone still works; ./web.sh installs python3-brotli
    brotli = None

HASHED = ['tapland.js', 'tapland.wasm', 'tapland.data', 'tapland.data.js']
PAGE_HASHED = ['page.js', 'page.css']
PAGE_PLAIN = ['sw.js', 'manifest.webmanifest']
COMPRESSIBLE = {'.html', '.js', '.css', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.pack', '.ico'}


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, dot, ext = name.partition('.')
    return f'{stem}.{digest(data)}.{ext}'


def words_pack(folder):
    files = sorted(p for p in folder.rglob('*') if p.is_file())
    index, blobs, offset = [], [], 0
    for f in files:
        data = f.read_bytes()
        index.append({'path': f.relative_to(folder).as_posix(), 'offset': offset, 'size': len(data)})
        blobs.append(data)
        offset += len(data)
    head = json.dumps(index, separators=(',', ':')).encode()
    return b'TPLW' + struct.pack('<I', len(head)) + head + b''.join(blobs)


def compress(path):
    data = path.read_bytes()
    if path.suffix not in COMPRESSIBLE or len(data) < 512:
        return
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) < 0.95 * len(data):
        path.with_name(path.name + '.gz').write_bytes(packed)
    if brotli is not None:
        packed = brotli.compress(data, quality=11 if len(data) < 8_000_000 else 9)
        if len(packed) < 0.95 * len(data):
            path.with_name(path.name + '.br').write_bytes(packed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True, type=pathlib.Path)
    parser.add_argument('--page', required=True, type=pathlib.Path)
    parser.add_argument('--words', required=True, type=pathlib.Path)
    parser.add_argument('--out', required=True, type=pathlib.Path)
    args = parser.parse_args()

    out = args.out
    work = out.with_name(out.name + '.new')
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)

    files = {}  # the loader's table: name -> {url, size}

    def put(name, data, hashed):
        url = hashed_name(name, data) if hashed else name
        (work / url).parent.mkdir(parents=True, exist_ok=True)
        (work / url).write_bytes(data)
        files[name] = {'url': url, 'size': len(data)}
        return url

    for name in HASHED:
        put(name, (args.build / name).read_bytes(), True)
    for name in PAGE_HASHED:
        put(name, (args.page / name).read_bytes(), True)
    languages = []
    if args.words.is_dir():
        for folder in sorted(p for p in args.words.iterdir() if p.is_dir()):
            put(f'words-{folder.name}.pack', words_pack(folder), True)
            languages.append(folder.name)
    icons = sorted((args.page / 'icons').glob('*'))
    for icon in icons:
        put('icons/' + icon.name, icon.read_bytes(), False)
    put('manifest.webmanifest', (args.page / 'manifest.webmanifest').read_bytes(), False)

    build_id = digest(json.dumps(files, sort_keys=True).encode())
    page = (args.page / 'index.html').read_text(encoding='utf-8')
    table = json.dumps({'build': build_id, 'files': files, 'languages': languages}, separators=(',', ':'))
    page = page.replace('page.css', files['page.css']['url']).replace('page.js', files['page.js']['url'])
    marker = '<!-- the loader\'s file table -->'
    if marker not in page:
        sys.exit('publish: index.html has no place for the file table')
    page = page.replace(marker, f'<script>var taplandFiles = {table};</script>')
    (work / 'index.html').write_text(page, encoding='utf-8')

    # The offline copy: the page and everything the first start downloads; words packs join it when
    # fetched.
    keep = ['index.html', 'manifest.webmanifest'] + [files[n]['url'] for n in HASHED + PAGE_HASHED]
    keep += ['icons/' + i.name for i in icons]
    worker = (args.page / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace("'__BUILD__'", json.dumps(build_id)).replace('[/* files */]', json.dumps(keep))
    if build_id not in worker:
        sys.exit('publish: sw.js has no place for the build name')
    (work / 'sw.js').write_text(worker, encoding='utf-8')

    for path in sorted(p for p in work.rglob('*') if p.is_file()):
        compress(path)

    old = out.with_name(out.name + '.old')
    shutil.rmtree(old, ignore_errors=True)
    if out.exists():
        os.rename(out, old)
    os.rename(work, out)
    shutil.rmtree(old, ignore_errors=True)
    sizes = {n: f['size'] for n, f in files.items()}
    first = sum(sizes[n] for n in HASHED + PAGE_HASHED)
    print(f'publish: {out}: {len(files)} files, first download {first / 1e6:.2f} MB before compression, '
          f'{len(languages)} word packs')


if __name__ == '__main__':
    main()
