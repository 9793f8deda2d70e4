# Installs what the build and the tests need, once; quick when all is there.
# Sourced by scripts/run, scripts/test, scripts/bench and scripts/package.

korvex_packages=(
  cmake make g++ pkg-config git
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  nasm dpkg-dev
  googletest
  wine wine32 xvfb xauth x11-utils xdotool
  # Wine's own Windows fonts ("MS Sans Serif" with its Cyrillic set): without them the
  # windows fall back to a wider font and the screenshots show captions cut short.
  fonts-wine
  imagemagick python3-pil libjpeg-turbo-progs
  # The native tests read JPEG data through the same libjpeg-turbo; the fuzz harnesses are
  # built with clang's libFuzzer.
  libjpeg62-turbo-dev clang-14 libclang-rt-14-dev
  # The formatter of the code's layout (.clang-format), which scripts/test checks.
  clang-format-14
  locales
  # makensis, which builds the setup program; chmcmd and chmls, which compile the help and
  # read it back in its tests.
  nsis fp-utils
)

korvex_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

korvex_missing_packages() {
  local pkg missing=()
  for pkg in "${korvex_packages[@]}"; do
    case "$pkg" in
      wine32) pkg="wine32:i386" ;;
    esac
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  echo "${missing[@]}"
}

korvex_setup() {
  local changed=0
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    korvex_as_root dpkg --add-architecture i386
    changed=1
  fi
  # libjpeg-turbo comes from Debian's source package, so apt needs deb-src lines.
  local src_list=/etc/apt/sources.list.d/korvex-deb-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
     ! grep -qs '^deb-src' /etc/apt/sources.list; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        korvex_as_root tee "$src_list" >/dev/null
    else
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        korvex_as_root tee /etc/apt/sources.list.d/korvex-deb-src.list >/dev/null
    fi
    changed=1
  fi
  local missing
  missing=$(korvex_missing_packages)
  if [ -n "$missing" ] || [ "$changed" -eq 1 ]; then
    korvex_as_root apt-get update -qq
    missing=$(korvex_missing_packages)
  fi
  if [ -n "$missing" ]; then
    # shellcheck disable=SC2086
    korvex_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
  fi
  if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    korvex_as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
  fi
}
