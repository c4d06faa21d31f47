#!/bin/sh
# Runs a GL test program under the sanitizers. LeakSanitizer's thread tracer
# can crash by itself while it stops a GL program's many driver and X11
# threads: "Tracer caught signal 11", then "LeakSanitizer has encountered a
# fatal error", after every test has passed. Whether it does depends on the
# process's memory layout (the environment's size, the machine's load), not on
# the program. So it is run again with the layout moved (a padding variable of
# another length), and as a last resort without the leak check, saying so;
# any other failure stands as it is.
out=$(mktemp)
for pad in "" x xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx; do
    BL_LAYOUT_PAD="$pad" "$@" >"$out" 2>&1
    rc=$?
    if [ "$rc" -eq 0 ] || ! grep -q 'LeakSanitizer has encountered a fatal error' "$out"; then
        cat "$out"
        rm -f "$out"
        exit "$rc"
    fi
    echo "(LeakSanitizer's tracer crashed; running again with another memory layout)"
done
echo "(LeakSanitizer's tracer crashed three times: this run checks addresses and undefined behaviour, not leaks)"
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0" "$@"
rc=$?
rm -f "$out"
exit "$rc"
