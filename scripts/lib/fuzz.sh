# The libFuzzer harnesses of fuzz/: building them, and running them over their corpus.
# Sourced by scripts/fuzz and scripts/test, after korvex_setup.

korvex_fuzz_build() {
  local root=$1 jobs=$2
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build/fuzz" -DKORVEX_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build/fuzz" -j "$jobs"
}

# The limits every run of a harness keeps, over its corpus or fuzzing: a second per input, and
# no block larger than 16 MB (the JPEG harness decodes pictures of at most 1 M pixels, whose
# largest block, the coefficients of one component, is 2 MB), so an input saved for breaking
# one of them breaks it again in the corpus check.
export KORVEX_FUZZ_LIMITS="-timeout=1 -malloc_limit_mb=16 -rss_limit_mb=2048"

# The names of the harnesses: fuzz/<name>.cpp.
korvex_fuzz_names() {
  local root=$1 file
  for file in "$root"/fuzz/*.cpp; do basename "$file" .cpp; done
}

# Runs every harness once over each input of its corpus; fails when any input fails one.
korvex_fuzz_corpus_check() {
  local root=$1 name status=0
  for name in $(korvex_fuzz_names "$root"); do
    if ! "$root/build/fuzz/fuzz/fuzz_$name" -runs=0 $KORVEX_FUZZ_LIMITS \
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
