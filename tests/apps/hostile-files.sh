#!/usr/bin/env bash
# The programs meet hostile files and special paths as a user's shell hands them over: pipes,
# devices, links, private files, a file size limit, names that are not UTF-8, damaged values,
# lines of odd blanks. Nothing may hang (every run has a deadline), crash or lose a file.
set -u
view=$1
designer=$2
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
# Runs a program with a deadline; its status is in $status, its error output in $dir/err.
run() { timeout 60 "$@" >"$dir/out" 2>"$dir/err"; status=$?; [ $status -ne 124 ] || fail "hangs: $*"; }
mkfifo pipe.json
printf 'echo ok\n' >ok.tavrel

# A line of blanks other than spaces and tabs: skipped, in both programs.
printf '\v\n\f\n \r \n\vecho after\n' >blanks.tavrel
for program in "$view" "$designer"; do
    run "$program" --script blanks.tavrel
    [ $status -eq 0 ] || fail "$(basename "$program") on a line of blanks: status $status: $(cat err)"
    [ "$(cat out)" = "after" ] || fail "the script goes on after the blanks: $(cat out)"
done

# Special files as the settings file: refused at once, with the reason.
for special in pipe.json /dev/zero /dev/urandom; do
    run "$view" "$special" --script ok.tavrel
    [ $status -eq 2 ] || fail "tavrel-view $special exits 2, got $status"
    grep -q "not a regular file" err || fail "tavrel-view $special says why: $(cat err)"
    run "$designer" "$special" --script ok.tavrel
    [ $status -eq 0 ] && grep -q "^tavrel-designer: .*not a regular file" err ||
        fail "tavrel-designer $special is reported and goes on: $status $(cat err)"
    printf 'load %s\n' "$special" >load.tavrel
    run "$view" --script load.tavrel
    [ $status -eq 2 ] && grep -q "not a regular file" err || fail "load $special: $status $(cat err)"
done

# Pictures that are pipes: as an icon file, as a picture location, and in a settings file's
# picture locations loaded by the designer that saves icons as locations.
printf 'set MenuItemIcon %s\n' "$dir/pipe.json" >icon.tavrel
run "$view" --script icon.tavrel
[ $status -eq 2 ] && grep -q "a named pipe" err || fail "an icon file that is a pipe: $status $(cat err)"
printf 'set MenuItemPictureURL %s\nwait\necho done\n' "$dir/pipe.json" >location.tavrel
run "$view" --script location.tavrel
[ $status -eq 0 ] && [ "$(cat out)" = "done" ] || fail "a picture location that is a pipe: $status"
grep -q "download of $dir/pipe.json failed: .*a named pipe" err || fail "and it is warned of: $(cat err)"
cat >locations.json <<JSON
{"format": "tavrel-settings", "version": 1, "values": [
 {"key": "MenusMax", "type": "int32", "value": 1},
 {"key": "MenuItemPictureURL11", "type": "text", "value": "$dir/pipe.json"}]}
JSON
printf 'wait\necho done\n' >wait.tavrel
run "$designer" locations.json --icons-as-locations --script wait.tavrel
[ $status -eq 0 ] && grep -q "a named pipe" err || fail "locations that are pipes: $status $(cat err)"

# Saving: through a link, keeping permissions, never over a pipe or a device, under a file
# size limit, under a name that is not UTF-8.
printf '{}' >target.json
ln -s target.json link.json
printf 'save %s\n' link.json >save-link.tavrel
run "$view" --script save-link.tavrel
[ $status -eq 0 ] && [ -L link.json ] && grep -q tavrel-settings target.json ||
    fail "a save through a link writes its target: $status $(cat err)"
printf '{}' >private.json; chmod 600 private.json
printf 'save private.json\n' >save-private.tavrel
run "$view" --script save-private.tavrel
[ "$(stat -c %a private.json)" = 600 ] || fail "a private file stays private: $(stat -c %a private.json)"
printf 'save pipe.json\n' >save-pipe.tavrel
run "$view" --script save-pipe.tavrel
[ $status -eq 2 ] && [ -p pipe.json ] && grep -q "cannot save over a named pipe" err ||
    fail "a save over a pipe is refused: $status $(cat err)"
printf 'set MenusMax 6\nset MenuItemsMax 10\nset MenuCaption %s\nsave private.json\n' \
    "$(head -c 20000 /dev/zero | tr '\0' x)" >save-large.tavrel
cp private.json private.orig
(ulimit -f 8; exec timeout 60 "$view" --script save-large.tavrel) >/dev/null 2>err; status=$?
[ $status -eq 2 ] || fail "a save past the file size limit fails as a script error, got $status"
grep -q "cannot write: File too large" err || fail "and says so: $(cat err)"
cmp -s private.json private.orig || fail "the old file stays whole"
ls | grep -q '\.tmp-' && fail "a temporary file was left: $(ls)"
printf 'set MenusMax 2\nsave caf\xe9.json\n' >latin1.tavrel
run "$view" --script latin1.tavrel
[ $status -eq 0 ] && [ -f "$(printf 'caf\xe9.json')" ] || fail "a Latin-1 name is kept: $(ls)"

# Damaged values: told with their keys; Save does not write over them, Save As does.
cat >damaged.json <<JSON
{"format": "tavrel-settings", "version": 1, "values": [
 {"key": "MenusMax", "type": "int32", "value": 2},
 {"key": "MenuCaption2", "type": "text", "value": 5},
 {"key": "MenuItemsMax2", "type": "int32", "value": "3"}]}
JSON
cp damaged.json damaged.orig
run "$view" damaged.json --script ok.tavrel
[ $status -eq 0 ] && grep -q "damaged.json: could not read MenuCaption2: not a text" err &&
    grep -q "could not read MenuItemsMax2: not a number" err || fail "the viewer tells: $(cat err)"
printf 'save\n' >save.tavrel
run "$designer" damaged.json --script save.tavrel
[ $status -eq 2 ] || fail "Save over unread values is refused, got $status"
grep -q "MenuCaption2: not a text" err && grep -q "Save As writes it anyway" err ||
    fail "the designer names the values and the way out: $(cat err)"
cmp -s damaged.json damaged.orig || fail "the damaged file was saved over"
printf 'save %s\n' "$dir/damaged.json" >saveas.tavrel
run "$designer" damaged.json --script saveas.tavrel
[ $status -eq 0 ] && grep -q '"Menu2"' damaged.json || fail "Save As naming it writes it: $(cat err)"

# Smaller ones: a size the bar cannot take, a version from far ahead, escaped errors.
printf 'size 10000 10000\n' >size.tavrel
run "$view" --script size.tavrel
[ $status -eq 2 ] && grep -q "at most 67108864 pixels in all" err || fail "size 10000 10000: $(cat err)"
printf '{"format": "tavrel-settings", "version": 1e10, "values": []}' >future.json
run "$view" future.json
grep -q "version 10000000000 is newer" err || fail "the version as written: $(cat err)"
printf 'fly\x1b[2J\xff\n' >escape.tavrel
run "$view" --script escape.tavrel
grep -q $'\x1b' err && fail "raw escape bytes reached the terminal"
grep -qF "unknown command 'fly\\x1B[2J\\xFF'" err || fail "they are shown escaped: $(cat err)"
echo "hostile files: 1 passed, 0 failed"
