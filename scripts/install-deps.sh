#!/usr/bin/env bash
# Installs every Debian package that building, running and testing FB24 need.
# Idempotent and quiet when everything is already there. Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev
  libsdl2-mixer-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont
  open-jtalk open-jtalk-mecab-naist-jdic hts-voice-nitech-jp-atr503-m001
  libespeak-ng-dev espeak-ng-data libmecab-dev mecab-ipadic-utf8 kanjidic
  libzint-dev libicu-dev libzip-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dseg
  xfonts-shinonome xfonts-jisx0213 libfreetype-dev zlib1g-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick sox lame evilwm openbox x11-utils x11-xkb-utils
  zbar-tools dmtx-utils poppler-utils
  desktop-file-utils libqt6svg6
  clang libclang-rt-14-dev clang-format libfontconfig-dev
)
# The one package of Debian's contrib area: the Japanese HTS voice for Open JTalk.
contrib_packages=(hts-voice-nitech-jp-atr503-m001)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null

# Enable contrib on the system's own Debian source entries when the voice is not found;
# never write an archive address of our own.
needs_contrib=0
for p in "${contrib_packages[@]}"; do
  if [[ " ${missing[*]} " == *" $p "* ]] && [ -z "$(apt-cache policy "$p" 2>/dev/null | grep Candidate | grep -v '(none)')" ]; then
    needs_contrib=1
  fi
done
if [ "$needs_contrib" -eq 1 ]; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    if grep -q '^Components:' "$f" && grep -qE '^URIs:.*debian' "$f"; then
      "${sudo[@]}" sed -i -E '/^Components:/{/contrib/!s/$/ contrib/}' "$f"
    fi
  done
  if [ -f /etc/apt/sources.list ]; then
    "${sudo[@]}" sed -i -E '/^deb(-src)? .*debian/{/ contrib/!s/ main( |$)/ main contrib\1/}' /etc/apt/sources.list
  fi
  "${sudo[@]}" apt-get update -qq >/dev/null
fi

"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
