# Run-time options of the sanitized build (scripts/test --sanitize sources this file; the
# test processes, the servers they start and the browser's test driver inherit them).
#
# Firebird's embedded engine needs no option of its own: it runs under ASan's defaults
# (handle_segv stays on, so a fault anywhere still gives a report). Leak checking, ASan's
# default on Linux, is named here because it is the one that meets the engine: its client
# library keeps converters for the life of the process, suppressed in leaks.supp and
# nowhere else. An undefined-behaviour report fails the test that caused it.
#
# intercept_tls_get_addr=0: the sanitizer runtime follows the dynamic thread-local blocks of
# dlopen'ed libraries (Firebird's engine and character sets) and takes a block that starts
# 16 bytes into a page for one laid out as a glibc 2.19 header, reading a bogus range from
# it; LeakSanitizer's tracer then crashes at the process's exit ("Tracer caught signal 11")
# after the test has passed, every run of a test whose blocks fall so. Not following those
# blocks costs only leaks reachable from nothing but such a library's thread-local storage.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$here/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
