#!/usr/bin/env bash
# Runs every test of a build made with -DLIRAND_SANITIZE=ON (AddressSanitizer
# and UndefinedBehaviorSanitizer): any report fails the test that made it.
# Qt and the system libraries are not instrumented (their code is not
# checked, but what ours does with them is).
#
# Usage: scripts/test-sanitizers.sh BUILD_FOLDER
set -euo pipefail
build=${1:?build folder}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd "$build"
ctest --output-on-failure -j "$(nproc)"
