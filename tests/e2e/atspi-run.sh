#!/usr/bin/env bash
# Runs a command where a screen reader would find it: in a private D-Bus session with the desktop
# accessibility bus (AT-SPI) and its registry running, and Qt told to speak to them. Run it on an
# X server of its own (xvfb-run.sh); ctest runs tests side by side, and each gets its own buses.
# usage: atspi-run.sh COMMAND [ARGUMENTS...]
set -u
fail() { echo "FAIL: $*"; exit 1; }
if [ -z "${TAVREL_IN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || fail "dbus-run-session is not installed (dbus)"
    export TAVREL_IN_DBUS_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "$launcher is missing (at-spi2-core)"
[ -n "${DISPLAY:-}" ] || fail "no X server: run it through xvfb-run.sh"
"$launcher" --launch-immediately --a11y=1 2>/dev/null &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null' EXIT
# Qt looks for the accessibility bus once, when the application starts.
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 200); do
    owned && break
    kill -0 "$bus" 2>/dev/null || fail "the accessibility bus launcher stopped"
    sleep 0.05
done
owned || fail "no accessibility bus on the session bus"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
