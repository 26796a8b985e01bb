# Sourced by build.sh and test.sh when QUINTARA_SANITIZE=ON: how the sanitizers report.
# Qt WebEngine (Chromium) deletes some objects through a base type of another size; that is its
# own, and the only report switched off. Leaks are reported except for the libraries listed in
# tests/sanitizer/lsan.supp, which keep caches for the life of the process.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-new_delete_type_mismatch=0:abort_on_error=1:detect_stack_use_after_return=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$sanitizer_root/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
