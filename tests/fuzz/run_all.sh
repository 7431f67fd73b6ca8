#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build briefly, each from its seed
# corpus (tests/fuzz/corpus/<target>/ when there is one).
set -euo pipefail
build=$1
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
status=0
# Crashes and slow inputs are kept in the build tree, never in the checkout.
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
# The video path frees many large frame buffers a second; the sanitizer's
# quarantine would hold gigabytes of them and trip the fuzzer's memory
# limit although little is live. A small quarantine keeps the use-after-free
# checks for what the harness touches next.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64:malloc_context_size=10}
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  seeds="$here/corpus/${name#fuzz_}"
  args=("$work")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "fuzz: $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=0 -artifact_prefix="$artifacts/$name-" "${args[@]}" >"$work.log" 2>&1; then
    echo "fuzz: $name FAILED (inputs kept in $artifacts)"; tail -40 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
