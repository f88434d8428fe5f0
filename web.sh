#!/usr/bin/env bash
# Builds the browser build (the web preset) and serves it on this machine: open the address it prints.
# PORT=8000 and ADDRESS=127.0.0.1 by default; ADDRESS=0.0.0.0 lets a phone on the same network play.
set -euo pipefail
cd "$(dirname "$0")"

port=${PORT:-8000}
address=${ADDRESS:-127.0.0.1}
[[ $port =~ ^[0-9]+$ ]] || { echo "web.sh: PORT must be a number, not '$port'" >&2; exit 2; }
[[ $address =~ ^[0-9.]+$|^localhost$ ]] || { echo "web.sh: ADDRESS must be an IPv4 address, not '$address'" >&2; exit 2; }

tools/web/build.sh >&2

echo "web.sh: serving build/web; press Ctrl+C to stop" >&2
if [[ $address == 0.0.0.0 ]]; then
    for ip in $(hostname -I 2>/dev/null); do
        [[ $ip == *.* ]] && echo "web.sh: on a phone on the same network: http://$ip:$port/" >&2
    done
fi
echo "http://${address/0.0.0.0/localhost}:$port/"
exec python3 -m http.server "$port" --bind "$address" --directory build/web
