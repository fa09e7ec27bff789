#!/usr/bin/env bash
# Installs the Debian 12 packages that Tivaro needs, when they are missing: with --program those
# that building and running the program need, else also those of its tests, benchmarks, fuzzing
# and Debian package.
set -euo pipefail

program_packages=(
  # build
  cmake ninja-build g++ pkg-config libcairo2-dev libgtk-3-dev libfontconfig-dev libfreetype-dev
  libpng-dev zlib1g-dev libarchive-dev libjpeg-dev libssl-dev
  # run time: the external tools and the fonts the program maps its families to
  antiword librsvg2-bin unzip fonts-liberation2 fonts-dejavu-core cups-client
)

developer_packages=(
  # build: the tests and the benchmarks
  libgtest-dev libbenchmark-dev
  # build: the Debian package (cpack -G DEB) finds the libraries it depends on with dpkg-shlibdeps
  dpkg-dev
  # tests: real windows under Xvfb with a window manager, other LHA programs to check our
  # archives against
  xvfb xauth libxtst-dev libxdamage-dev openbox lhasa libarchive-tools zip
  # tests: the desktop's own checks of the installed desktop entry and project file type
  desktop-file-utils
  # tests: locale sources, from which the tests make a German locale (decimal comma)
  locales
  # tests: the tools that read exported PDF, PostScript, EPS, SVG and PNG files back
  qpdf poppler-utils ghostscript libxml2-utils pngcheck
  # tests: the URW fonts and their aliases, through which the system resolves families such as
  # "Nimbus Sans L" that drawings name
  fonts-urw-base35
  # tests: the fuzz targets of fuzz/ (clang with libFuzzer and the sanitizers' runtime), and
  # llvm-symbolizer for readable stack traces of what they find
  clang-14 libclang-rt-14-dev llvm-14
  # checks: clang-tidy (scripts/tidy.sh) and clang-format (scripts/format.sh)
  clang-tidy clang-format
)

packages=("${program_packages[@]}")
if [ "${1:-}" != "--program" ]; then
  packages+=("${developer_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
