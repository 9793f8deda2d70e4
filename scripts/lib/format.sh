# The code's layout (.clang-format): every C++ source and header that git keeps, through the
# formatter that scripts/lib/setup.sh installs. Sourced by scripts/format and scripts/test.

korvex_clang_format=clang-format-14

korvex_format_sources() {
  local root=$1
  git -C "$root" ls-files -z -- '*.cpp' '*.h' | (cd "$root" && xargs -0 "$korvex_clang_format" "${@:2}")
}

# Formats every source in place.
korvex_format() {
  korvex_format_sources "$1" -i
}

# Fails, naming each line, when a source is not laid out as the formatter lays it out.
korvex_format_check() {
  local root=$1
  if ! korvex_format_sources "$root" --dry-run -Werror; then
    echo "sources not formatted: run scripts/format" >&2
    return 1
  fi
  echo "sources formatted"
}
