#!/usr/bin/env bash
# Builds the browser build (the web preset) into build/web/site and serves that folder on this machine:
# open the address it prints. PORT=8000 and ADDRESS=127.0.0.1 by default; ADDRESS=0.0.0.0 lets a phone on
# the same network play. `./web.sh --build-only` builds and does not serve.
set -euo pipefail
cd "$(dirname "$0")"

serve=1
case ${1:-} in
    --build-only) serve=0 ;;
    "") ;;
    *) echo "web.sh: unknown option '$1' (--build-only builds without serving)" >&2; exit 2 ;;
esac
port=${PORT:-8000}
address=${ADDRESS:-127.0.0.1}
[[ $port =~ ^[0-9]+$ ]] || { echo "web.sh: PORT must be a number, not '$port'" >&2; exit 2; }
[[ $address =~ ^[0-9.]+$|^localhost$ ]] || { echo "web.sh: ADDRESS must be an IPv4 address, not '$address'" >&2; exit 2; }

tools/web/build.sh >&2
((serve)) || exit 0

# Only the page's own files: the site folder, never the build folder around it.
echo "web.sh: serving build/web/site; press Ctrl+C to stop" >&2
if [[ $address == 0.0.0.0 ]]; then
    for ip in $(hostname -I 2>/dev/null); do
        [[ $ip == *.* ]] && echo "web.sh: on a phone on the same network: http://$ip:$port/" >&2
    done
fi
exec /usr/bin/python3 tools/web/serve.py build/web/site "$port" "$address"
