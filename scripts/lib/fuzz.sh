# The libFuzzer harnesses of fuzz/: building them, and running them over their corpus.
# Sourced by scripts/fuzz and scripts/test, after korvex_setup.

korvex_fuzz_build() {
  local root=$1 jobs=$2
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build/fuzz" -DKORVEX_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build/fuzz" -j "$jobs"
}

# The names of the harnesses: fuzz/<name>.cpp.
korvex_fuzz_names() {
  local root=$1 file
  for file in "$root"/fuzz/*.cpp; do basename "$file" .cpp; done
}

# Runs every harness once over each input of its corpus; fails when any input fails one.
korvex_fuzz_corpus_check() {
  local root=$1 name status=0
  for name in $(korvex_fuzz_names "$root"); do
    if ! "$root/build/fuzz/fuzz/fuzz_$name" -runs=0 -timeout=1 -rss_limit_mb=2048 \
        "$root/fuzz/corpus/$name" >"$root/build/fuzz/corpus-$name.log" 2>&1; then
      echo "fuzz harness $name fails on its corpus:" >&2
      tail -n 40 "$root/build/fuzz/corpus-$name.log" >&2
      status=1
    else
      echo "fuzz harness $name: corpus passes"
    fi
  done
  return $status
}
