#!/usr/bin/env bash
# Installs the Debian packages (and the npm picture package) that Tapland builds, runs and tests with.
# A machine that already has everything runs no package manager at all and needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config git python3
    libbox2d-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfribidi-dev
    espeak-ng fonts-dejavu-core fonts-lohit-deva
    nodejs npm
    clang-format clang-tidy
    # The fuzz preset: clang, its sanitizer and libFuzzer runtimes, and the symbolizer for readable reports.
    clang libclang-rt-dev llvm
)

fail() {
    echo "install-deps: $*" >&2
    exit 1
}

command -v dpkg-query >/dev/null || fail "dpkg-query not found: this script expects Debian 12 (bookworm)."

# NodeSource's nodejs package bundles npm and conflicts with Debian's npm: a working command counts.
declare -A satisfied_by_command=([nodejs]=node [npm]=npm)

missing_packages() {
    local package status command
    for package in "${packages[@]}"; do
        # A removed package can linger as "deinstall ok config-files"; only a full install counts.
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        if [[ $status == "install ok installed" ]]; then
            continue
        fi
        command=${satisfied_by_command[$package]:-}
        if [[ -n $command ]] && command -v "$command" >/dev/null; then
            continue
        fi
        echo "$package"
    done
}

mapfile -t missing < <(missing_packages)

if ((${#missing[@]} > 0)); then
    # Wait for another apt run (unattended upgrades, a second checkout) instead of failing on its lock.
    apt_options=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=600)
    if ((EUID == 0)); then
        as_root=(env DEBIAN_FRONTEND=noninteractive)
    elif command -v sudo >/dev/null; then
        as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
    else
        {
            echo "install-deps: missing packages: ${missing[*]}"
            echo "install-deps: run this as root, then start again:"
            echo "    apt-get update &&"
            echo "    DEBIAN_FRONTEND=noninteractive apt-get install ${apt_options[*]} ${missing[*]}"
        } >&2
        exit 1
    fi
    echo "install-deps: installing ${missing[*]}"
    "${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=600 update
    "${as_root[@]}" apt-get install "${apt_options[@]}" "${missing[@]}"

    mapfile -t still_missing < <(missing_packages)
    if ((${#still_missing[@]} > 0)); then
        fail "still missing after apt-get install: ${still_missing[*]}"
    fi
fi

# The Twemoji pictures come from npm, pinned by package.json and package-lock.json at the top of the tree.
# `npm ls` only reads node_modules, so an up-to-date tree costs no network.
if [[ -f package.json ]] && ! npm ls --depth=0 >/dev/null 2>&1; then
    echo "install-deps: installing npm packages"
    # The packages are pictures: nothing in them needs to run.
    # Without them the game still runs (animals become coloured circles), so a failed download warns.
    if [[ -f package-lock.json ]]; then
        npm ci --ignore-scripts --no-audit --no-fund || echo "install-deps: warning: npm ci failed; pictures will be stand-ins" >&2
    else
        npm install --ignore-scripts --no-audit --no-fund || echo "install-deps: warning: npm install failed; pictures will be stand-ins" >&2
    fi
fi
