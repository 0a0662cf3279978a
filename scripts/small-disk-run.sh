#!/usr/bin/env bash
# Plays the game on a 2 MB data folder (a tmpfs) that fills up and frees again while it runs,
# and checks what a player would see:
#   1. played on an almost full disk, freed, played on, quit: exit 0, the log says saving failed and
#      worked again, and the next start finds exactly what the run had at quit;
#   2. played, the disk filled, quit while still full: exit 7, and after freeing, the next start
#      finds the progress of that run's last good save (no earlier than where it started, no
#      later than where it ended);
#   3. played on an almost full disk to the end: exit 7, the last frame shows the "Can't save"
#      band, and the next start again finds the last good save.
#   scripts/small-disk-run.sh [BINARY] [OUT_DIR]
# Needs Xvfb (the window run keeps its own pace, so the disk fills and frees mid-game; SIGTERM
# quits it normally), sqlite3, python3, a `convert` that turns a PNG into PPM, and root or user
# namespaces to mount the tmpfs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/release/app/ringshot}")
out=$(realpath -m "${2:-$root/build/small-disk}")

if [[ $(id -u) -ne 0 && -z "${RINGSHOT_IN_NAMESPACE:-}" ]]; then
    # A user and mount namespace of our own: root there may mount a tmpfs, nowhere else.
    RINGSHOT_IN_NAMESPACE=1 exec unshare -rm -- "$0" "$binary" "$out"
fi

mkdir -p "$out"
data=$(mktemp -d "${TMPDIR:-/tmp}/ringshot-small-disk.XXXXXX")
mount -t tmpfs -o size=2m tmpfs "$data"
display=""
xvfb_pid=""
game_pid=""
filler_pid=""
cleanup() {
    [[ -n "$filler_pid" ]] && kill "$filler_pid" 2>/dev/null || true
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    umount "$data" 2>/dev/null || true
    rmdir "$data" 2>/dev/null || true
}
trap cleanup EXIT

for n in $(seq 140 199); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        display=":$n"
        break
    fi
done
[[ -n "$display" ]] || { echo "small disk: no display could be started" >&2; exit 1; }

failures=0
check() {  # check WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what" >&2; failures=$((failures + 1)); fi
}
# fill [KB]: takes the free space but KB of it (all of it by default), and goes on taking what
# is freed (the game shrinks its own log now and then), as another program filling the disk would.
fill() {
    local keep=${1:-0}
    dd if=/dev/zero of="$data/filler" bs=1k count=$(($(space) - keep)) 2>/dev/null || true
    (
        while sleep 0.1; do
            free_kb=$(space)
            ((free_kb > keep)) && dd if=/dev/zero bs=1k count=$((free_kb - keep)) >>"$data/filler" 2>/dev/null
        done
    ) &
    filler_pid=$!
}
free_disk() {
    if [[ -n "$filler_pid" ]]; then
        kill "$filler_pid" 2>/dev/null || true
        wait "$filler_pid" 2>/dev/null || true
    fi
    filler_pid=""
    rm -f "$data/filler"
}
space() { df -k --output=avail "$data" | tail -n 1 | tr -d ' '; }

# play NAME FILL_AT FREE_AT QUIT_AT [KEEP_KB]: a window run with autoplay, quit by SIGTERM;
# seconds from the start, 0 to fill before it, "-" for never.
play() {
    local name=$1 fill_at=$2 free_at=$3 quit_at=$4 keep=${5:-0} t=0
    [[ $fill_at == 0 ]] && fill "$keep" && echo "  $name: disk filled before the start ($(space) KB free)"
    DISPLAY=$display "$binary" --autoplay --data-dir "$data" --log "$out/$name.log" \
        --dump-state "$out/$name.json" --screenshot "$out/$name.png" >"$out/$name.out" 2>&1 &
    game_pid=$!
    while kill -0 "$game_pid" 2>/dev/null && ((t < quit_at)); do
        sleep 1
        t=$((t + 1))
        [[ $t == "$fill_at" ]] && fill "$keep" && echo "  $name: disk filled at ${t} s (${data}: $(space) KB free)"
        [[ $t == "$free_at" ]] && free_disk && echo "  $name: disk freed at ${t} s ($(space) KB free)"
    done
    kill -TERM "$game_pid" 2>/dev/null || true
    local rc=0
    wait "$game_pid" || rc=$?
    game_pid=""
    echo "$rc" >"$out/$name.rc"
    echo "  $name: exit status $rc"
}

# A start that plays one frame and reports what it found.
look() {
    "$binary" --headless --frames 1 --data-dir "$data" --dump-state "$out/$1.json" >"$out/$1.out" 2>&1
}

prefs_equal() { python3 - "$1" "$2" <<'EOF'
import json, sys
a, b = (json.load(open(p))["prefs"] for p in sys.argv[1:3])
sys.exit(0 if a == b else 1)
EOF
}
# The band across the top of the screen is a dark red; the sky behind it is blue.
# notice_shown PNG
notice_shown() { convert "$1" ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:  # P6 width height maxval, then one whitespace byte
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
width = int(fields[1]); at += 1
row = 12
reds = [data[at + 3 * (row * width + x):at + 3 * (row * width + x) + 3] for x in range(0, width, 10)]
red = sum(1 for r, g, b in reds if r > g + 40 and r > b + 20)  # the letters are white
sys.exit(0 if red >= 0.8 * len(reds) else 1)
'
}
level_between() { python3 - "$1" "$2" "$3" <<'EOF'
import json, sys
lo, x, hi = (json.load(open(p))["prefs"].get("CurrentLevelIndex", 0) for p in sys.argv[1:4])
print(f"  levels: started {lo}, found {x}, ended {hi}")
sys.exit(0 if lo <= x <= hi else 1)
EOF
}

echo "small disk: ${data} (2 MB tmpfs), display $display, results in $out"
echo "1. played on an almost full disk, freed, played on"
# 48 KB left: enough to open the database, not for its log to grow to its cap.
play run1 0 15 25 48
check "exit status 0 after the disk was freed" test "$(cat "$out/run1.rc")" = 0
check "the log says saving failed" grep -q "Saving to .* failed" "$out/run1.log"
check "the log says saving works again" grep -q "Saving to .* works again" "$out/run1.log"
look after1
check "the next start finds what the run had at quit" prefs_equal "$out/run1.json" "$out/after1.json"

echo "2. the disk filled mid-play, quit while full"
play run2 6 - 14
check "exit status 7 when the final save failed" test "$(cat "$out/run2.rc")" = 7
check "the log says a save failed for lack of space" grep -q "No space left on device\|Saving to .* failed" "$out/run2.log"
free_disk
look after2
check "no progress lost beyond the failed frames" level_between "$out/after1.json" "$out/after2.json" "$out/run2.json"

echo "3. played on an almost full disk to the end"
# 36 KB: the database opens (its shared-memory index takes 32) and its log cannot grow.
play run3 0 - 10 36
check "exit status 7 when the final save failed" test "$(cat "$out/run3.rc")" = 7
check "the last frame shows the \"Can't save\" band" notice_shown "$out/run3.png"
free_disk
look after3
check "no progress lost beyond the failed frames" level_between "$out/after2.json" "$out/after3.json" "$out/run3.json"
check "the database is whole" test "$(sqlite3 "$data/ringshot.db" 'PRAGMA integrity_check')" = ok
echo "  the notice: $out/run3.png"

if ((failures > 0)); then
    echo "small disk: $failures checks failed" >&2
    exit 1
fi
echo "small disk: every check held"
