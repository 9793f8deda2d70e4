#!/bin/sh
# A small file system for a test that needs a full disk: a tmpfs of a given size mounted over a
# folder of the test's Wine prefix, and taken away again. Needs root (tests run as root).
#   small-disk.sh mount FOLDER BYTES DONE   the folder's own entries stay reachable, as links
#                                           to the folder beneath; new files go to the tmpfs
#   small-disk.sh unmount FOLDER DONE
#   small-disk.sh unmount-all PREFIX        every mount below the prefix (a test that crashed)
# DONE is written last, with "ok" or what failed: a Windows test waits for it.
set -u

beneath_of() { printf '%s/.%s.beneath' "$(dirname "$1")" "$(basename "$1")"; }

finish() {
  printf '%s\n' "$1" > "$done.part" && mv "$done.part" "$done"
  [ "$1" = ok ]
}

case "$1" in
mount)
  folder=$2 bytes=$3 done=$4
  beneath=$(beneath_of "$folder")
  mkdir -p "$folder" "$beneath" || { finish "cannot make $beneath"; exit; }
  mount --bind "$folder" "$beneath" || { finish "cannot bind $folder"; exit; }
  if ! mount -t tmpfs -o "size=$bytes" tmpfs "$folder"; then
    umount "$beneath"
    finish "cannot mount a tmpfs over $folder"
    exit
  fi
  for entry in "$beneath"/* "$beneath"/.[!.]*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    ln -s "$entry" "$folder/" || { finish "cannot link $entry"; exit; }
  done
  finish ok
  ;;
unmount)
  folder=$2 done=$3
  beneath=$(beneath_of "$folder")
  # A lazy unmount as the last resort: the mount never outlives the test.
  umount "$folder" 2>/dev/null || umount -l "$folder" || { finish "cannot unmount $folder"; exit; }
  umount "$beneath" 2>/dev/null || umount -l "$beneath" || { finish "cannot unmount $beneath"; exit; }
  rmdir "$beneath"
  finish ok
  ;;
unmount-all)
  prefix=$(realpath -m "$2")
  awk '{print $2}' /proc/self/mounts | while read -r target; do
    target=$(printf '%b' "$target")  # the table writes a space as \040
    case "$target" in "$prefix"/*) printf '%s\n' "$target" ;; esac
  done | sort -r | while read -r target; do umount -l "$target"; done
  ;;
esac
