#!/usr/bin/env python3
"""Serves the browser build's site folder (tools/web/publish.py makes it), and nothing outside it.

serve.py SITE PORT ADDRESS

Answers GET and HEAD only, for files inside SITE (no folder listings, no dot files); sends the brotli
or gzip form beside a file when the browser takes it (Content-Encoding, Vary: Accept-Encoding); lets
browsers keep files whose names carry a content hash for a year and asks them to check everything
else each time. Prints the address once it listens (port 0 picks a free one).
"""
import http.server
import os
import pathlib
import re
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.pack': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
}
HASHED = re.compile(r'\.[0-9a-f]{12}\.[a-z.]+$')


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = 'tapland'
    protocol_version = 'HTTP/1.1'
    sys_version = ''

    def log_message(self, format, *args):
        if os.environ.get('TAPLAND_SERVE_LOG'):
            super().log_message(format, *args)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def find(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        parts = [p for p in path.split('/') if p]
        if not parts or any(p.startswith('.') or '\\' in p or '\0' in p for p in parts):
            return None
        file = self.server.root.joinpath(*parts)
        try:
            file = file.resolve(strict=True)
        except (OSError, RuntimeError):
            return None
        if self.server.root not in file.parents or not file.is_file():
            return None
        return file

    def answer(self, body):
        file = self.find()
        if file is None or file.suffix in ('.gz', '.br'):
            self.send_error(404)
            return
        accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
        encoding, sent = None, file
        for name, ext in (('br', '.br'), ('gzip', '.gz')):
            candidate = file.with_name(file.name + ext)
            if name in accepted and candidate.is_file():
                encoding, sent = name, candidate
                break
        data = sent.read_bytes()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(file.suffix, 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data)))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        if HASHED.search(file.name):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.end_headers()
        if body:
            self.wfile.write(data)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: serve.py SITE PORT ADDRESS')
    root = pathlib.Path(sys.argv[1]).resolve()
    if not (root / 'index.html').is_file():
        sys.exit(f'serve: no site in {root}; build it with ./web.sh')
    server = http.server.ThreadingHTTPServer((sys.argv[3], int(sys.argv[2])), Handler)
    server.root = root
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"http://{'localhost' if host == '0.0.0.0' else host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
