#!/usr/bin/env bash
# tavrel-designer driven by scripts: the property sheet's pages end to end, and the designer's
# rules for its settings file.
set -u
designer=$1
data=$(cd "$(dirname "$0")/data" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() { "$designer" "$@" 2>"$dir/err"; }

# The three pages, as the designer shows them on a new control.
cat > "$dir/pages.tavrel" <<SCRIPT
sheet
changed
show txtMenusMax
show VScroll2
spin VScroll2 down
show txtMenusMax
spin VScroll2 up
spin VScroll2 up
show txtMenusMax
type txtMenusMax 37
show txtMenusMax
apply
changed
get MenusMax
type txtMenuCur 3
ok
get MenuCur
set MenuItemIcon none
sheet
page MenuObjects
show txtMenuCaption
type txtMenuCaption Tools and more
spin VScroll2 up
spin VScroll2 up
show txtMenuItemsMax
spin VScroll1 up
spin VScroll1 up
spin VScroll1 up
show VScroll1
page MenuItemObjects
changed
browse cancel
show imgPicture
browse $dir/missing.ico
show imgPicture
browse $data/cross.ico
show imgPicture
get MenuItemIcon
ok
get MenuCaption
get MenuItemsMax
get MenuItemIcon
SCRIPT
cat > "$dir/expected" <<EXPECTED
changed=True
txtMenusMax=1
VScroll2=-1 min=-6 max=-1
txtMenusMax=1
txtMenusMax=3
txtMenusMax=3
changed=False
MenusMax=3
MenuCur=3
txtMenuCaption=Menu3
txtMenuItemsMax=3
VScroll1=-3 min=-3 max=-1
changed=True
imgPicture=none
imgPicture=none
imgPicture=picture 32x32 shown 32x32
MenuItemIcon=none
MenuCaption=Tools and more
MenuItemsMax=3
MenuItemIcon=picture 32x32
EXPECTED
run --script "$dir/pages.tavrel" >"$dir/out" || fail "the pages script runs: $(cat "$dir/err")"
diff -u "$dir/expected" "$dir/out" || fail "the pages script printed what is above"

# Each script below against what it must print.
check() {  # NAME: the script on fd 3, the expected output on fd 4
    cat <&3 >"$dir/$1.tavrel"
    cat <&4 >"$dir/$1.expected"
    run --script "$dir/$1.tavrel" >"$dir/$1.out" || fail "$1 runs: $(cat "$dir/err")"
    diff -u "$dir/$1.expected" "$dir/$1.out" || fail "$1 printed what is above"
}

# The menu page shown first, then a new current menu applied on the general page: the menu page's
# values stay with the menu it showed, and after the Apply it shows the new current menu.
check menu-page-keeps-its-menu 3<<'SCRIPT' 4<<'EXPECTED'
set MenusMax 3
set MenuCaption Files
set MenuItemsMax 4
sheet
page MenuObjects
show txtMenuCaption
page Menus
type txtMenuCur 2
apply
get MenuCur
page MenuObjects
show txtMenuCaption
show txtMenuItemsMax
changed
set MenuCur 1
get MenuCaption
get MenuItemsMax
SCRIPT
txtMenuCaption=Files
MenuCur=2
txtMenuCaption=Menu2
txtMenuItemsMax=1
changed=False
MenuCaption=Files
MenuItemsMax=4
EXPECTED

# An edited item caption lands on the item the page showed: first with only the general page's
# first load to apply besides it, then with another current item applied on the menu page.
check item-page-keeps-its-item 3<<'SCRIPT' 4<<'EXPECTED'
set MenuItemsMax 4
set MenuItemCur 3
sheet
page MenuItemObjects
show txtMenuItemCaption
type txtMenuItemCaption Edited
apply
get MenuItemCur
show txtMenuItemCaption
page MenuObjects
type txtMenuItemCur 1
page MenuItemObjects
type txtMenuItemCaption Again
apply
show txtMenuItemCaption
ok
get MenuItemCur
get MenuItemCaption
set MenuItemCur 3
get MenuItemCaption
SCRIPT
txtMenuItemCaption=Item3
MenuItemCur=3
txtMenuItemCaption=Edited
txtMenuItemCaption=Item
MenuItemCur=1
MenuItemCaption=Item
MenuItemCaption=Again
EXPECTED

# A loaded value longer than a box types is shown whole and survives an Apply; typing is still
# limited. A 48 x 48 icon shows at its own size.
check long-values-and-large-icons 3<<SCRIPT 4<<'EXPECTED'
set MenuStartup 12
sheet
show txtMenuStartup
apply
get MenuStartup
type txtMenuStartup 34
show txtMenuStartup
page MenuItemObjects
browse $data/quarter48.ico
show imgPicture
SCRIPT
txtMenuStartup=12
MenuStartup=12
txtMenuStartup=3
imgPicture=picture 48x48 shown 48x48
EXPECTED

# "7" is the control's to refuse, with its beep and message; the current menu is still written.
printf 'sheet\ntype txtMenusMax 7\ntype txtMenuCur 1\nok\nget MenusMax\nget MenuCur\n' >"$dir/refused.tavrel"
run --script "$dir/refused.tavrel" >"$dir/out" || fail "the refusal script runs"
printf 'Beep\nMessageBox "MenusMax must be between 0 and 6"\nMenusMax=1\nMenuCur=1\n' >"$dir/expected"
diff -u "$dir/expected" "$dir/out" || fail "a refused count leaves the rest applied"

# Script errors name the line.
printf 'show txtMenusMax\n' >"$dir/nosheet.tavrel"
run --script "$dir/nosheet.tavrel" >/dev/null; [ $? -eq 2 ] || fail "a sheet command without a sheet exits 2"
grep -q "nosheet.tavrel:1: no property sheet is open" "$dir/err" || fail "and says why: $(cat "$dir/err")"
printf 'sheet\nspin txtMenusMax up\n' >"$dir/notspinner.tavrel"
run --script "$dir/notspinner.tavrel" >/dev/null; [ $? -eq 2 ] || fail "spinning a text box exits 2"
grep -q "'txtMenusMax' is not a spinner on the page Menus" "$dir/err" || fail "and says why: $(cat "$dir/err")"

# A file that cannot be loaded is reported and never saved over, unless Save As names it.
printf '{"format": "tavrel-settings", "version": 1, "values": {' >"$dir/damaged.json"
cp "$dir/damaged.json" "$dir/damaged.orig"
printf 'save\n' >"$dir/save.tavrel"
run "$dir/damaged.json" --script "$dir/save.tavrel" >/dev/null; [ $? -eq 2 ] || fail "Save without a file exits 2"
grep -q "^tavrel-designer: .*damaged.json" "$dir/err" || fail "the damaged file is reported: $(cat "$dir/err")"
cmp -s "$dir/damaged.json" "$dir/damaged.orig" || fail "the damaged file was saved over"
printf 'save %s\nsave\n' "$dir/new.json" >"$dir/saveas.tavrel"
run "$dir/damaged.json" --script "$dir/saveas.tavrel" >/dev/null || fail "Save As then Save: $(cat "$dir/err")"
cmp -s "$dir/damaged.json" "$dir/damaged.orig" || fail "Save As another file leaves the damaged one"
grep -q '"tavrel-settings"' "$dir/new.json" || fail "Save As wrote the new file"
printf 'save %s\n' "$dir/damaged.json" >"$dir/over.tavrel"
run "$dir/damaged.json" --script "$dir/over.tavrel" >/dev/null || fail "Save As may name the damaged file"
grep -q '"tavrel-settings"' "$dir/damaged.json" || fail "Save As over the damaged file wrote it"

# Loaded files are saved back to themselves; icons go as pictures or, refused the Parent, as
# picture locations.
printf 'sheet\npage MenuItemObjects\nbrowse %s\nok\nsave\n' "$data/cross.ico" >"$dir/icon.tavrel"
cp "$dir/new.json" "$dir/pictures.json"
run "$dir/pictures.json" --script "$dir/icon.tavrel" >/dev/null || fail "saving pictures: $(cat "$dir/err")"
grep -q '"key": "MenuItemIcon11"' "$dir/pictures.json" || fail "icons are saved as pictures"
cp "$dir/new.json" "$dir/locations.json"
run "$dir/locations.json" --icons-as-locations --script "$dir/icon.tavrel" >/dev/null || fail "saving locations: $(cat "$dir/err")"
grep -q '"key": "MenuItemPictureURL11"' "$dir/locations.json" || fail "icons are saved as locations"
grep -q '"key": "MenuItemIcon11"' "$dir/locations.json" && fail "no pictures with --icons-as-locations"

"$designer" --bogus >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown option exits 2"
echo "designer scripts: 1 passed, 0 failed"
