#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 and its image, mixer and font libraries,
# FreeType, libpng, zlib, Ogg, Vorbis, SQLite, pugixml) for WebAssembly with Emscripten, from
# Debian's source packages, once: the result lands in a folder keyed by the packages' versions
# under ${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web} and later runs reuse it.
#
# The sources come through `apt-get source` with a private APT configuration whose deb-src lines
# are those of the system's Debian entries: the system's APT configuration is left as it is, and
# APT checks the sources' signatures and hashes as it does for any package. Emscripten's own ports
# fetch from elsewhere and are not used.
#
# Prints the installed prefix on its last line.
set -euo pipefail
cache=${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web}
jobs=${VELMORA_WEB_JOBS:-$(nproc)}
sources=(zlib libpng1.6 freetype libogg libvorbis sqlite3 pugixml
    libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

for tool in emcc em-config emconfigure apt-get dpkg-source tclsh; do
    if ! command -v "$tool" >/dev/null; then
        echo "web-deps.sh: $tool is missing (bash scripts/bootstrap.sh --web installs it)" >&2
        exit 1
    fi
done

# --- A private APT configuration with the system's Debian entries as deb-src ----------------
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
. /etc/os-release
codename=${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}
# deb822 stanzas of the system's Debian suites (the codename and its -updates, -security...).
awk -v codename="$codename" '
    BEGIN { RS = ""; ORS = "\n\n" }
    {
        keep = 0
        n = split($0, lines, "\n")
        for (i = 1; i <= n; ++i) {
            if (lines[i] ~ /^Suites:/) {
                m = split(lines[i], words, /[ \t]+/)
                for (j = 2; j <= m; ++j) {
                    if (words[j] == codename || index(words[j], codename "-") == 1) keep = 1
                }
            }
            if (lines[i] ~ /^Enabled:[ \t]*no/) keep = 0
        }
        if (!keep) next
        out = ""
        for (i = 1; i <= n; ++i) {
            if (lines[i] ~ /^#/) continue
            if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
            out = out lines[i] "\n"
        }
        print out
    }' /etc/apt/sources.list.d/*.sources 2>/dev/null >"$apt_dir/sources.list.d/debian.sources" || true
# One-line entries of the same suites.
{
    cat /etc/apt/sources.list 2>/dev/null || true
    cat /etc/apt/sources.list.d/*.list 2>/dev/null || true
} | awk -v codename="$codename" '
    $1 == "deb" {
        suite = ($2 ~ /^\[/) ? "" : $3
        for (i = 2; i <= NF; ++i) if ($i ~ /\]$/) { suite = $(i + 2); break }
        if (suite == codename || index(suite, codename "-") == 1) { $1 = "deb-src"; print }
    }' >"$apt_dir/sources.list"
if ! grep -q . "$apt_dir/sources.list" "$apt_dir/sources.list.d/debian.sources"; then
    echo "web-deps.sh: the system's APT configuration names no $codename suite to get sources from" >&2
    exit 1
fi
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State "$apt_dir/state";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$apt_dir/apt.conf"
# The source lists are fetched again when older than a day.
if [ -z "$(find "$apt_dir/state/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
    apt-get update -q -o Debug::NoLocking=1 >&2
fi

# --- The sources, kept between runs -----------------------------------------------------------
# Each package's newest version that its archive serves: a suite's index may name a version its
# mirror does not hold, and the next one down is taken then.
downloads="$cache/sources"
mkdir -p "$downloads"
versions=()
for source in "${sources[@]}"; do
    chosen=""
    for version in $(apt-cache showsrc --only-source "$source" |
        awk '/^Version:/ { print $2 }' | sort -Vr | uniq); do
        dsc="${source}_${version#*:}.dsc"
        if [ -f "$downloads/$dsc" ] ||
            (cd "$downloads" && apt-get source -q --download-only -o Debug::NoLocking=1 \
                "$source=$version" >>"$downloads/fetch.log" 2>&1); then
            chosen=$version
            break
        fi
    done
    if [ -z "$chosen" ]; then
        echo "web-deps.sh: no version of the source package $source could be fetched" \
            "(see $downloads/fetch.log)" >&2
        exit 1
    fi
    versions+=("$source=$chosen")
done

# --- The folder of this set of versions --------------------------------------------------------
key=$({
    printf '%s\n' "${versions[@]}"
    emcc --version | head -1
    # The recipes are part of what was built.
    sed -n '/^# --- The recipes/,/^# --- End of the recipes/p' "$0"
} | sha256sum | cut -c1-16)
prefix="$cache/deps-$key"

# pkg-config files for the SDL libraries, whose CMake builds install none: the game finds
# every library through pkg-config, the static ones with what they link in turn.
write_pkg_config() {
    local name=$1 version=$2 libs=$3
    [ -f "$prefix/lib/pkgconfig/$name.pc" ] && return
    printf 'prefix=%s\nName: %s\nDescription: %s for the web build\nVersion: %s\nRequires: sdl2\nLibs: -L${prefix}/lib %s\nCflags: -I${prefix}/include/SDL2\n' \
        "$prefix" "$name" "$name" "$version" "$libs" >"$prefix/lib/pkgconfig/$name.pc"
}
write_sdl_pkg_configs() {
    local pair version
    for pair in "${versions[@]}"; do
        version=${pair#*=}
        version=${version#*:}
        version=${version%%+*}
        case "${pair%%=*}" in
            libsdl2-image) write_pkg_config SDL2_image "$version" "-lSDL2_image -lpng16 -lz" ;;
            libsdl2-mixer)
                write_pkg_config SDL2_mixer "$version" "-lSDL2_mixer -lvorbisfile -lvorbis -logg"
                ;;
            libsdl2-ttf) write_pkg_config SDL2_ttf "$version" "-lSDL2_ttf -lfreetype -lpng16 -lz" ;;
        esac
    done
}
if [ -f "$prefix/.complete" ]; then
    write_sdl_pkg_configs
    echo "$prefix"
    exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log="$work/build.log"
echo "web-deps.sh: building the web libraries into $prefix (log: $log)" >&2
start=$(date +%s)

cd "$work"
for pair in "${versions[@]}"; do
    source=${pair%%=*}
    version=${pair#*=}
    # dpkg-source checks the files against the .dsc, whose hashes APT checked against the
    # signed index when it fetched them.
    if ! dpkg-source -x "$downloads/${source}_${version#*:}.dsc" >>"$log" 2>&1; then
        echo "web-deps.sh: unpacking $pair failed; the log's end:" >&2
        tail -20 "$log" >&2
        exit 1
    fi
done
# The unpacked tree of a source package: <name>-<upstream version>.
tree() {
    local pair
    for pair in "${versions[@]}"; do
        if [ "${pair%%=*}" = "$1" ]; then
            local version=${pair#*=}
            version=${version#*:}
            echo "$work/$1-${version%-*}"
            return
        fi
    done
}

# Debian's Emscripten takes its JavaScript parser from Debian's Node modules, which a Node not
# from Debian does not look for by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
cflags="-O2"
# Configure checks run test programs under node. emcmake would start node with a flag today's
# node refuses, and this Emscripten's programs load their code through fetch where node has it,
# which fails for a file: CMake gets the toolchain file and a node without fetch directly.
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
cmake_common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
    -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags")

step() {
    echo "web-deps.sh: $1" >&2
    echo "=== $1" >>"$log"
}
cmake_build() {
    local src=$1
    shift
    local dir="$work/build-$(basename "$src")"
    cmake -S "$src" -B "$dir" "${cmake_common[@]}" "$@" >>"$log" 2>&1
    cmake --build "$dir" -j "$jobs" >>"$log" 2>&1
    cmake --install "$dir" >>"$log" 2>&1
}
configure_build() {
    local src=$1
    shift
    (cd "$src" && CFLAGS="$cflags" emconfigure ./configure --prefix="$prefix" \
        --host=wasm32-unknown-emscripten --disable-shared --enable-static "$@" &&
        emmake make -j "$jobs" && emmake make install) >>"$log" 2>&1
}
fail() {
    echo "web-deps.sh: building $1 failed; the log's end:" >&2
    tail -30 "$log" >&2
    exit 1
}

# --- The recipes -----------------------------------------------------------------------------
step zlib
src=$(tree zlib)
(cd "$src" && CFLAGS="$cflags" emconfigure ./configure --prefix="$prefix" --static &&
    emmake make -j "$jobs" libz.a && emmake make install) >>"$log" 2>&1 || fail zlib

step libpng
cmake_build "$(tree libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DM_LIBRARY="" || fail libpng

step FreeType
cmake_build "$(tree freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON || fail FreeType

step Ogg
cmake_build "$(tree libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF || fail Ogg

step Vorbis
cmake_build "$(tree libvorbis)" -DOGG_ROOT="$prefix" || fail Vorbis

step SQLite
# Debian's tree is SQLite's own: its single-file form is made by the host, then compiled here.
src=$(tree sqlite3)
(mkdir -p "$work/sqlite-host" && cd "$work/sqlite-host" &&
    "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c &&
    emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o && mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" &&
    cp libsqlite3.a "$prefix/lib/" && cp sqlite3.h sqlite3ext.h "$prefix/include/" &&
    printf 'prefix=%s\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
        "$prefix" "$(cat "$src/VERSION")" >"$prefix/lib/pkgconfig/sqlite3.pc") \
    >>"$log" 2>&1 || fail SQLite

step pugixml
cmake_build "$(tree pugixml)" -DPUGIXML_BUILD_TESTS=OFF || fail pugixml

step SDL2
# No threads: the page runs the game on the browser's one thread.
cmake_build "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF || fail SDL2

step SDL2_image
cmake_build "$(tree libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_PNG_SHARED=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" || fail SDL2_image

step SDL2_mixer
cmake_build "$(tree libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
    -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" ||
    fail SDL2_mixer

step SDL2_ttf
cmake_build "$(tree libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" || fail SDL2_ttf

# --- End of the recipes ------------------------------------------------------------------------
write_sdl_pkg_configs
printf '%s\n' "${versions[@]}" >"$prefix/versions"
echo "$(($(date +%s) - start))" >"$prefix/build-seconds"
touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps.sh: built in $(cat "$prefix/build-seconds") s" >&2
echo "$prefix"
