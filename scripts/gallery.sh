#!/usr/bin/env bash
# Regenerates the gallery in docs/screenshots/: one PNG per scene and notable state, each taken by the
# game itself, headless, at the end of one of the scripts in docs/screenshots/scripts/. Builds the
# game first when needed. Every shot starts from a fresh data directory in a temporary folder, with a
# fixed seed and virtual time, so the same sources give the same pictures.
#   --out DIR    write the pictures there instead (docs/screenshots/ is left alone)
#   --size WxH   take every shot at this size instead of its own (e.g. 1024x768, to check a layout)
#   --lang L     every shot in this language instead of its own (ru, en)
#   --only NAME  only the shots whose file name contains NAME
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

out=$root/docs/screenshots
size= lang= only=
while (($#)); do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --lang) lang=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "usage: scripts/gallery.sh [--out DIR] [--size WxH] [--lang ru|en] [--only NAME]" >&2; exit 2 ;;
  esac
done

./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target voltrex
game=$root/build/voltrex

# file, script, size, language. The gallery proper is 1280x720 (map.png and battle-early.png are the
# map and the battle at 16:9); the map and the early battle are also taken at 4:3 and at 21:9.
shots=(
  "consent.png            consent       1280x720  en"
  "intro.png              intro         1280x720  en"
  "map.png                map           1280x720  en"
  "map-ru.png             map           1280x720  ru"
  "settings.png           settings      1280x720  en"
  "credits.png            credits       1280x720  en"
  "craft-dialog.png       craft-dialog  1280x720  en"
  "upgrades.png           upgrades      1280x720  en"
  "upgrades-ru.png        upgrades      1280x720  ru"
  "boxes.png              boxes         1280x720  en"
  "boxes-ru.png           boxes         1280x720  ru"
  "boxes-miss.png         boxes-miss    1280x720  en"
  "boxes-summary.png      boxes-summary 1280x720  en"
  "boxes-summary-ru.png   boxes-summary 1280x720  ru"
  "boxes-empty.png        boxes-empty   1280x720  en"
  "battle-early.png       battle-early  1280x720  en"
  "battle-crowded.png     battle-crowded 1280x720 en"
  "boss-1.png             boss-1        1280x720  en"
  "boss-2.png             boss-2        1280x720  en"
  "boss-3.png             boss-3        1280x720  en"
  "boss-4.png             boss-4        1280x720  en"
  "pause.png              pause         1280x720  en"
  "pause-ru.png           pause         1280x720  ru"
  "report.png             report        1280x720  en"
  "report-defeat.png      report-defeat 1280x720  en"
  "last-battle.png        last-battle   1280x720  en"
  "finale.png             finale        1280x720  en"
  "ad.png                 ad            1280x720  en"
  "map-1024x768.png       map           1024x768  en"
  "map-2560x1080.png      map           2560x1080 en"
  "battle-1024x768.png    battle-early  1024x768  en"
  "battle-2560x1080.png   battle-early  2560x1080 en"
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
# One sound cache for all the runs, in the temporary folder: nothing outside it is read or written.
export XDG_CACHE_HOME=$tmp/cache
export SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=0
for line in "${shots[@]}"; do
  read -r file script shotSize shotLang <<<"$line"
  [[ -n $only && $file != *"$only"* ]] && continue
  shotSize=${size:-$shotSize}
  shotLang=${lang:-$shotLang}
  data=$tmp/data-${file%.png}
  # A shot that needs settings of its own (the interstitial, off by default on the desktop) has them
  # beside its script.
  config=()
  settings=$root/docs/screenshots/scripts/$script.settings.json
  [[ -f $settings ]] && config=(--config "$settings")
  if "$game" --headless --seed 1 --data-dir "$data" --size "$shotSize" --lang "$shotLang" "${config[@]}" \
      --script "$root/docs/screenshots/scripts/$script.txt" --screenshot "$out/$file" 2>"$tmp/err"; then
    echo "$file  ($script, $shotSize, $shotLang)"
  else
    echo "FAILED: $file ($script, $shotSize, $shotLang): $(head -c 400 "$tmp/err")" >&2
    failed=1
  fi
done
exit $failed
