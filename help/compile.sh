#!/bin/bash
# Compiles the program's help, korvex.chm, from the project in this folder.
# Usage: compile.sh SOURCE_FOLDER OUTPUT_FILE [CHMCMD]
#
# The sources are UTF-8; the help is Russian (language 0x419), whose viewer reads the contents,
# the titles and the pages in code page 1251, so each file is converted on its way to the
# compiler. chmcmd 3.2.2 writes each topic of the context map with the project folder's full
# path in front ("/home/.../settings.htm" instead of "/settings.htm"), which no viewer finds:
# the compiler runs with the project folder as its root directory (a mount namespace of its
# own), where that path is the topic's own.
set -euo pipefail
source_dir=$1
output=$(realpath -m "$2")
compiler=$(readlink -f "${3:-$(command -v chmcmd)}")

stage=$(dirname "$output")/help-stage
rm -rf "$stage"
mkdir -p "$stage/usr"
for file in "$source_dir"/korvex.hhp "$source_dir"/*.hhc "$source_dir"/*.htm "$source_dir"/*.css; do
  iconv -f UTF-8 -t WINDOWS-1251 "$file" >"$stage/$(basename "$file")"
done
for dir in bin lib lib32 lib64; do
  [ -e "/$dir" ] && ln -s "usr/$dir" "$stage/$dir"
done
if ! (
  cd "$stage"
  unshare --map-root-user --mount sh -c \
    "mount --rbind /usr usr && exec chroot . '$compiler' --verbosity 1 /korvex.hhp"
); then
  echo "compile.sh: chmcmd could not run in a mount namespace of its own (unshare needs user" \
    "namespaces, or root); a help compiled without it has a context map no viewer can use" >&2
  exit 1
fi
mv "$stage/korvex.chm" "$output"
rm -rf "$stage"
