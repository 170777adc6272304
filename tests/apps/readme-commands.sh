#!/usr/bin/env bash
# readme-commands.sh VIEW DESIGNER README: the README lists the script commands that the programs'
# --help lists from their command tables, line for line.
set -u
view=$1 designer=$2 readme=$3
fail() { echo "FAIL: $*"; exit 1; }

# The command lines of a --help after the line that starts with $2, up to the next other line.
listed() { awk -v from="$2" 'index($0, from) == 1 { inside = 1; next }
                             inside && /^  / { print; next } inside { exit }' <<<"$1"; }
# The README's text block after the line that names "`$1 --help`".
shown() { awk -v name="\`$1 --help\`" 'index($0, name) { named = 1 }
                                        named && /^```text$/ { inside = 1; next }
                                        inside && /^```$/ { exit } inside' "$readme"; }

viewHelp=$("$view" --help) || fail "tavrel-view --help exits 0"
designerHelp=$("$designer" --help) || fail "tavrel-designer --help exits 0"
viewList=$(listed "$viewHelp" "Commands of a script")
ownList=$(listed "$designerHelp" "Commands of a script")
othersList=$(listed "$designerHelp" "and those of tavrel-view")
[ "$(wc -l <<<"$viewList")" -gt 10 ] || fail "tavrel-view --help lists its commands: $viewHelp"
[ -n "$ownList" ] && [ -n "$othersList" ] || fail "tavrel-designer --help: $designerHelp"

for program in tavrel-view tavrel-designer; do
    [ "$program" = tavrel-view ] && list=$viewList || list=$ownList
    if [ "$(shown $program)" != "$list" ]; then
        diff <(shown $program) <(echo "$list")
        fail "the README's list for $program (<) is not what $program --help lists (>)"
    fi
done
# The designer lists the viewer's other commands as the viewer does, and none twice.
while IFS= read -r line; do
    grep -qxF -- "$line" <<<"$viewList" || fail "not the viewer's: '$line'"
done <<<"$othersList"
names=$(printf '%s\n%s\n' "$ownList" "$othersList" | awk '{ print $1 }')
[ "$(sort <<<"$names" | uniq -d)" = "" ] || fail "a command listed twice: $(sort <<<"$names" | uniq -d)"
every=$(printf '%s\n%s\n' "$ownList" "$viewList" | awk '{ print $1 }' | sort -u)
[ "$(sort <<<"$names")" = "$every" ] || fail "the designer lists every command of both"
echo "the README lists the commands of tavrel-view and tavrel-designer"
