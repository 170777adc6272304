#!/usr/bin/env bash
# check-layers.sh [TREE]: checks that includes run one way in TREE (default: this repository).
# A file of src/ may include its own layer and the layers below it (the table), Qt only in the
# Qt layers; a public header (include/tavrel/) only public headers, the standard library and Qt;
# an example (examples/) only public headers, Qt and files beside it. Prints every include that
# breaks the rule as FILE:LINE: what is wrong, and exits 1 when there is any.
set -euo pipefail
tree=${1:-$(dirname "$0")/..}
cd "$tree"

# What each layer sees besides itself, bottom up. "Qt" is Qt's headers; "public" the public
# headers, which sit in the layer the table public_layer gives them.
basics="platform/basics"
drawing="$basics platform/drawing"
host="$drawing platform/host"
declare -A sees=(
    [platform/basics]=""
    [platform/drawing]="$basics"
    [platform/host]="$drawing"
    [platform/qt]="$host Qt"
    [items]="$host"
    [menus]="$host items"
    [about]="$host items menus"
    [control]="$host items menus about"
    [pages]="$host items menus about control"
    [widget]="$host platform/qt items menus about control pages Qt"
    [designer]="$host platform/qt items menus about control pages widget Qt"
)

# The layer whose face a public header is.
public_layer() {
    case $1 in
        tavrel/ErrorOr.h) echo platform/basics ;;
        *) echo widget ;;
    esac
}

layer_of() {  # layer_of PATH: the layer of a file, or nothing for a file outside the layers
    case $1 in
        src/platform/*/*) echo "$1" | cut -d/ -f2-3 ;;
        src/*/*) echo "$1" | cut -d/ -f2 ;;
        include/*) public_layer "${1#include/}" ;;
    esac
}

allows() {  # allows LAYER TARGET
    [ "$1" = "$2" ] && return 0
    case " ${sees[$1]} " in *" $2 "*) return 0 ;; esac
    return 1
}

is_qt() {
    case $1 in Q* | qpa/* | q*.h) return 0 ;; esac
    return 1
}

broken=0
report() {
    echo "$1: $2"
    broken=1
}

while IFS= read -r file; do
    layer=$(layer_of "$file")
    case $file in
        src/*)
            if [ -z "$layer" ] || [ -z "${sees[$layer]+known}" ]; then
                report "$file" "a folder the layer table of scripts/check-layers.sh does not know"
                continue
            fi
            kind=internal ;;
        include/*) kind=public ;;
        examples/*) kind=example ;;
    esac
    while IFS= read -r hit; do
        line=${hit%%:*}
        include=$(echo "${hit#*:}" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//')
        name=${include:1:${#include}-2}
        where="$file:$line"
        if [ "${include:0:1}" = '"' ]; then
            if [ "$kind" = public ]; then
                report "$where" "a public header includes the internal \"$name\""
            elif [ "$kind" = example ]; then
                [[ $name == */* ]] && report "$where" "an example includes the internal \"$name\""
            elif [[ $name == */* ]]; then
                case $name in
                    platform/*/*) target=$(echo "$name" | cut -d/ -f1-2) ;;
                    *) target=${name%%/*} ;;
                esac
                allows "$layer" "$target" || report "$where" "$layer includes $target (\"$name\")"
            fi
        elif [[ $name == tavrel/* ]]; then
            target=$(public_layer "$name")
            [ "$kind" = example ] || allows "$layer" "$target" ||
                report "$where" "$layer includes the public face of $target (<$name>)"
        elif is_qt "$name"; then
            if [ "$kind" != example ] && ! allows "$layer" Qt; then
                report "$where" "$layer includes Qt (<$name>)"
            fi
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
done < <(find src include examples -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

exit $broken
