#!/usr/bin/env bash
# Builds the libraries of the web build as static WebAssembly libraries from Debian's source packages:
# SDL2, Box2D, FreeType, HarfBuzz, FriBidi, SDL2_ttf, SDL2_image and SDL2_mixer, into build/web-deps/prefix.
# Sources and finished libraries are cached: a second run builds nothing and needs no network, and a
# library is rebuilt only when its Debian version or its recipe below changes.
# Emscripten's own ports download from the internet; this script never uses them.
set -euo pipefail
cd "$(dirname "$0")/../.."

root=$PWD/build/web-deps
src=$root/src
prefix=$root/prefix
stamps=$root/stamps
jobs=${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}

say() { echo "web-deps: $*" >&2; }
fail() {
    say "$*"
    exit 1
}

as_root() {
    if ((EUID == 0)); then
        env DEBIAN_FRONTEND=noninteractive "$@"
    elif command -v sudo >/dev/null; then
        sudo env DEBIAN_FRONTEND=noninteractive "$@"
    else
        fail "needs root to run: $*"
    fi
}

# The toolchain and the tools that unpack source packages, from Debian.
need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v dpkg-source >/dev/null || need+=(dpkg-dev)
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
# The page packs its sounds as Ogg Vorbis, cuts its fonts down and sends its files compressed.
command -v oggenc >/dev/null || need+=(vorbis-tools)
/usr/bin/python3 -c 'import fontTools.subset' 2>/dev/null || need+=(python3-fonttools)
/usr/bin/python3 -c 'import brotli' 2>/dev/null || need+=(python3-brotli)
if ((${#need[@]} > 0)); then
    say "installing ${need[*]}"
    as_root apt-get -q -o DPkg::Lock::Timeout=600 update
    as_root apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${need[@]}"
fi
# Emscripten's JavaScript tools load Debian's node modules (acorn) from here.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

# `apt-get source` needs deb-src entries; a machine with only binary entries gets bookworm's sources.
sources_file=/etc/apt/sources.list.d/tapland-deb-src.sources
ensure_deb_src() {
    if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
    if [[ ! -f $sources_file ]]; then
        say "adding Debian bookworm source entries in $sources_file"
        as_root tee "$sources_file" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    fi
    as_root apt-get -q -o DPkg::Lock::Timeout=600 update
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' || fail "no Debian source packages to be had"
}

# The candidate version of a source package; empty when apt knows none.
source_version() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

# Unpacks source package $1 at version $2 under $src once; prints the folder.
fetch() {
    local package=$1 version=$2
    local dir=$src/$package-$version
    if [[ ! -f $dir/.unpacked ]]; then
        say "fetching the $package $version sources"
        rm -rf "$dir" "$dir.tmp"
        mkdir -p "$dir.tmp"
        (cd "$dir.tmp" && apt-get source -q "$package=$version" >&2)
        local unpacked
        unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
        [[ -n $unpacked ]] || fail "apt-get source $package unpacked nothing"
        mv "$unpacked" "$dir"
        rm -rf "$dir.tmp"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

common_cmake=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_C_FLAGS=-O2
    -DCMAKE_CXX_FLAGS=-O2
)

# Builds package $1 with CMake options $3... from the folder $2 inside its source (. for the top).
cmake_package() {
    local package=$1 subdir=$2
    shift 2
    local version
    version=$(source_version "$package")
    [[ -n $version ]] || fail "apt knows no source package $package"
    local recipe="$version ${common_cmake[*]} $*"
    local stamp=$stamps/$package
    if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then
        say "$package $version is built"
        return
    fi
    local dir
    dir=$(fetch "$package" "$version")
    say "building $package $version"
    local build=$root/build/$package
    rm -rf "$build"
    emcmake cmake -S "$dir/$subdir" -B "$build" "${common_cmake[@]}" "$@" >"$root/$package.log" 2>&1 ||
        fail "configuring $package failed; see $root/$package.log"
    cmake --build "$build" -j "$jobs" >>"$root/$package.log" 2>&1 || fail "building $package failed; see $root/$package.log"
    cmake --install "$build" >>"$root/$package.log" 2>&1 || fail "installing $package failed; see $root/$package.log"
    mkdir -p "$stamps"
    echo "$recipe" >"$stamp"
}

# FriBidi's source package has no CMake build; its configure script works under emconfigure.
fribidi_package() {
    local version
    version=$(source_version fribidi)
    [[ -n $version ]] || fail "apt knows no source package fribidi"
    local recipe="$version configure wasm32-unknown-linux-gnu --disable-shared --enable-static --disable-docs"
    local stamp=$stamps/fribidi
    if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then
        say "fribidi $version is built"
        return
    fi
    local dir
    dir=$(fetch fribidi "$version")
    say "building fribidi $version"
    local build=$root/build/fribidi
    rm -rf "$build"
    mkdir -p "$build"
    (
        cd "$build" &&
            # Its config.sub predates emscripten's name; the host triple only has to say 32-bit Unix.
            emconfigure "$dir/configure" --host=wasm32-unknown-linux-gnu --prefix="$prefix" \
                --disable-shared --enable-static --disable-docs CFLAGS=-O2 &&
            emmake make -j "$jobs" -C lib &&
            emmake make -C lib install &&
            emmake make install-pkgconfigDATA
    ) >"$root/fribidi.log" 2>&1 || fail "building fribidi failed; see $root/fribidi.log"
    mkdir -p "$stamps"
    echo "$recipe" >"$stamp"
}

ensure_deb_src
mkdir -p "$src" "$prefix"

# No threads: the page runs on the browser's main thread, without shared memory.
cmake_package libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
# Header-only, but the toolchain must not look into the build machine's /usr/include for it.
cmake_package nlohmann-json3 . -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_package box2d . -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_package freetype . -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_package harfbuzz . -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
fribidi_package
cmake_package libsdl2-ttf . -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
# Pictures: PNG through the bundled stb loader and SVG through nanosvg; the other formats stay out.
cmake_package libsdl2-image . -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
# Sounds are WAV files; OGG through the bundled stb_vorbis, nothing that needs another library.
cmake_package libsdl2-mixer . -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

# The companions' CMake builds install no pkg-config files for emscripten; the game's build finds them
# that way, as on the desktop.
write_pc() {
    local name=$1 package=$2
    local file=$prefix/lib/pkgconfig/$name.pc
    local version
    version=$(source_version "$package" | sed 's/[+~-].*//')
    cat >"$file.tmp" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name for WebAssembly, built from Debian's $package source package
Version: $version
Requires: sdl2
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
EOF
    mv "$file.tmp" "$file"
}
write_pc SDL2_ttf libsdl2-ttf
write_pc SDL2_image libsdl2-image
write_pc SDL2_mixer libsdl2-mixer

say "libraries ready in $prefix"
