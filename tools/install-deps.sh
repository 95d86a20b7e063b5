#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Idempotent: asks dpkg what is
# missing, runs apt-get update once only when something is, then installs just that.
#   tools/install-deps.sh        what `make test` and `make run` need
#   tools/install-deps.sh fuzz   that, plus the fuzzing toolchain (`make fuzz`)
#   tools/install-deps.sh web    that, plus emscripten and Chromium (`make web`, `make test-web`)
#   tools/install-deps.sh bench  that, plus valgrind and gnuplot (`make bench`)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libglm-dev libstb-dev
  clang-format
  libgles-dev libegl-dev libglfw3-dev libx11-dev libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core
  # the sound: OpenAL Soft (its wave backend lets the tests hear the game); sox to look at it
  libopenal-dev sox
  # the window smoke test: a virtual X display, and python3-xlib to press and drag there (XTEST)
  xvfb xauth python3-xlib
)

# clang 14 with its runtime libraries: libclang-rt-14-dev holds libFuzzer and the sanitizer
# runtimes that -fsanitize=fuzzer,address,undefined links (only recommended by clang, so named
# here); llvm-14 brings llvm-symbolizer for readable reports.
fuzz_packages=(clang-14 libclang-rt-14-dev llvm-14)

# The browser build and its tests: emscripten (brings its node tools), Chromium to play the page
# headless. npm comes with nodesource's nodejs; Debian's own npm only where no npm is there.
web_packages=(emscripten chromium nodejs)

# The benchmark report: callgrind's instruction counts and the scaling plots.
bench_packages=(valgrind gnuplot-nox)

for extra in "$@"; do
  case "$extra" in
    fuzz) packages+=("${fuzz_packages[@]}") ;;
    web) packages+=("${web_packages[@]}"); command -v npm > /dev/null || packages+=(npm) ;;
    bench) packages+=("${bench_packages[@]}") ;;
    *) echo "install-deps: unknown argument \"$extra\" (known: fuzz, web, bench)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
