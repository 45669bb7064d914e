#!/usr/bin/env bash
# Screenshots of every screen in each language asked for (default: en de ja ko th hi), one
# folder per language under OUT (default build/screens), and a contact sheet of each language
# (OUT/sheet_<lang>.png) and of them all (OUT/sheet_all.png). Needs a built tree (build/ or
# BUILD_DIR); runs the program headless, so no window opens.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${BUILD_DIR:-build}")
app="$build/app/tessaroo"
sheet="$build/tools/screens/contact_sheet"
out=$(realpath -m "${OUT:-$build/screens}")
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en de ja ko th hi)
e2e=tests/e2e/scripts

# run LANG DATA COUNTRY SCRIPT [OPTIONS...]: one headless run in the language's folder.
run() {
    local lang=$1 data=$2 country=$3 script=$4
    shift 4
    (cd "$out/$lang" && "$app" --headless --data-dir "$data" --lang "$lang" --country "$country" \
        --seed 1700000000 --script "$script" "$@" > /dev/null)
}

shoot() {
    local lang=$1 dir="$out/$1"
    rm -rf "$dir" && mkdir -p "$dir"
    local data="$dir/data" scripts="$dir/scripts"
    mkdir -p "$scripts"
    printf 'wait 1\nscreenshot 01_consent.png\n' > "$scripts/consent.txt"
    run "$lang" "$dir/data_eu" DE "$scripts/consent.txt"
    # The first launch: intro, the first lesson, its drop; then the map with the day's reward.
    # Korean players first agree to the terms and the privacy notice (both boxes), in the same
    # launch, which then goes on to the intro.
    : > "$scripts/first.txt"
    if [ "$lang" = ko ]; then
        printf 'wait 1\nscreenshot 00_terms.png\ntap 280 692\nwait 0.5\ntap 280 50\n' > "$scripts/first.txt"
    fi
    sed 's/screenshot first_intro.png/screenshot 02_intro.png/; s/screenshot first_stage.png/screenshot 03_lesson_1.png/; s/screenshot first_after.png/screenshot 04_lesson_1_done.png/' \
        "$e2e/first_launch.txt" >> "$scripts/first.txt"
    run "$lang" "$data" US "$scripts/first.txt"
    printf 'wait 4\nscreenshot 05_attendance.png\ntap 360 385\nwait 1\nscreenshot 06_map.png\n' > "$scripts/map.txt"
    run "$lang" "$data" US "$scripts/map.txt"
    printf 'wait 4\ntap 670 1080\nwait 1\nscreenshot 07_settings.png\n' > "$scripts/settings.txt"
    run "$lang" "$data" US "$scripts/settings.txt"
    printf 'wait 4\ntap 150 985\nwait 1\nscreenshot 08_shop.png\n' > "$scripts/shop.txt"
    run "$lang" "$data" US "$scripts/shop.txt"
    printf 'wait 4\nkey back\nwait 1\nscreenshot 09_quit.png\n' > "$scripts/quit.txt"
    run "$lang" "$data" US "$scripts/quit.txt"
    printf 'wait 1.5\nscreenshot 10_stage.png\ntap 660 1085\nwait 1\nscreenshot 11_pause.png\n' > "$scripts/stage.txt"
    run "$lang" "$data" US "$scripts/stage.txt" --stage 2
    printf 'wait 1.5\nscreenshot 12_lesson_13.png\n' > "$scripts/lesson.txt"
    run "$lang" "$data" US "$scripts/lesson.txt" --stage 13
    printf 'wait 1.5\nscreenshot 12_tiles.png\n' > "$scripts/tiles.txt"
    run "$lang" "$data" US "$scripts/tiles.txt" --stage 12
    printf 'wait 1.5\nscreenshot 13_classic.png\n' > "$scripts/classic.txt"
    run "$lang" "$data" US "$scripts/classic.txt" --classic
    printf 'wait 4\ntap 570 60\nwait 0.6\nscreenshot 14_versus_search.png\nwait 8\nscreenshot 15_versus.png\n' \
        > "$scripts/versus.txt"
    run "$lang" "$data" US "$scripts/versus.txt"
    printf 'wait 1\nscreenshot 16_editor.png\n' > "$scripts/editor.txt"
    run "$lang" "$data" US "$scripts/editor.txt" --dev
    "$sheet" "$out/sheet_$lang.png" 8 0.25 "$dir"/[0-9]*.png
}

for lang in "${langs[@]}"; do
    shoot "$lang"
    echo "$out/sheet_$lang.png"
done
sheets=()
for lang in "${langs[@]}"; do sheets+=("$out/sheet_$lang.png"); done
"$sheet" "$out/sheet_all.png" 1 1 "${sheets[@]}"
echo "$out/sheet_all.png"
