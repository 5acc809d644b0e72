#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. test.sh [DIR [extra cmake arguments]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${1:-build}
shift || true
scripts/build.sh "$dir" "$@"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
