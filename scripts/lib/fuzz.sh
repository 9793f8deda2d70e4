# The libFuzzer harnesses of fuzz/: building them, running them over their corpus, and running
# them for a fixed number of executions.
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

# The time limit of each harness's corpus check and fixed run, a few times the few seconds either
# takes: libFuzzer's own limit is per input, so an input that makes a harness slow, not stuck,
# could otherwise hold the test run. A run past it fails, named (timeout gives 124).
korvex_fuzz_run_limit=120

# The names of the harnesses: fuzz/<name>.cpp.
korvex_fuzz_names() {
  local root=$1 file
  for file in "$root"/fuzz/*.cpp; do basename "$file" .cpp; done
}

# Runs every harness once over each input of its corpus; fails when any input fails one.
korvex_fuzz_corpus_check() {
  local root=$1 name status=0
  for name in $(korvex_fuzz_names "$root"); do
    if ! timeout -k 10 "$korvex_fuzz_run_limit" "$root/build/fuzz/fuzz/fuzz_$name" -runs=0 $KORVEX_FUZZ_LIMITS \
        "$root/fuzz/corpus/$name" >"$root/build/fuzz/corpus-$name.log" 2>&1; then
      echo "fuzz harness $name fails on its corpus (or runs past ${korvex_fuzz_run_limit} s):" >&2
      tail -n 40 "$root/build/fuzz/corpus-$name.log" >&2
      status=1
    else
      echo "fuzz harness $name: corpus passes"
    fi
  done
  return $status
}

# Executions of each harness in the fixed run, a few seconds each: as many as the WMF walk took
# to find its fault many times over, fewer for the harnesses whose inputs decode pictures.
korvex_fuzz_fixed_runs() {
  case $1 in
    jpeg) echo 4000 ;;
    list_file) echo 100000 ;;
    *) echo 500000 ;;
  esac
}

# Runs every harness from its corpus for its fixed number of executions, with a fixed seed, under
# the same limits, so that every run makes the same inputs: nothing is reloaded while it runs,
# and addresses are not randomised (libFuzzer learns from the values its harness compares, and
# some are addresses). The inputs it adds go to build/fuzz/fixed/<name>/, emptied first, never to
# the corpus; an input that fails a harness is kept beside them as <name>-crash-*, -timeout-*
# or -oom-*. Fails when any input fails one.
korvex_fuzz_fixed_run() {
  local root=$1 name runs work status=0
  for name in $(korvex_fuzz_names "$root"); do
    runs=$(korvex_fuzz_fixed_runs "$name")
    work=$root/build/fuzz/fixed/$name
    rm -rf "$work" "$root/build/fuzz/fixed/$name"-*
    mkdir -p "$work"
    if ! timeout -k 10 "$korvex_fuzz_run_limit" setarch "$(uname -m)" -R "$root/build/fuzz/fuzz/fuzz_$name" \
        "$work" "$root/fuzz/corpus/$name" \
        -seed=1 -runs="$runs" -reload=0 $KORVEX_FUZZ_LIMITS -artifact_prefix="$root/build/fuzz/fixed/$name-" \
        >"$root/build/fuzz/fixed-$name.log" 2>&1; then
      echo "fuzz harness $name fails in its fixed run of $runs executions, or runs past ${korvex_fuzz_run_limit} s (the input is kept in build/fuzz/fixed/):" >&2
      tail -n 40 "$root/build/fuzz/fixed-$name.log" >&2
      status=1
    else
      echo "fuzz harness $name: $runs fixed executions pass"
    fi
  done
  return $status
}
