#!/usr/bin/env bash
# Fetches and unpacks one of Debian's source packages once, through a private list of deb-src lines
# (the system's apt configuration stays as it is), and prints the unpacked folder. A later run finds
# it and only prints it.   tools/deps/debian_source.sh PACKAGE ROOT
set -euo pipefail
pkg="$1"
mkdir -p "$2"
root="$(cd "$2" && pwd)"
dir="$(find "$root/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1 || true)"
if [ -n "$dir" ]; then
  echo "$dir"
  exit 0
fi
mkdir -p "$root/apt/lists/partial" "$root/src"
cat > "$root/apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt_private=(-o "Dir::Etc::SourceList=$root/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
             -o "Dir::State::Lists=$root/apt/lists" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
# One update at a time when several fetches start together.
(
  flock 9
  if [ ! -f "$root/apt/.updated" ]; then
    apt-get "${apt_private[@]}" update -qq
    touch "$root/apt/.updated"
  fi
) 9>"$root/apt/.lock"
# Unpacked in a scratch folder and moved in whole, so a broken fetch leaves nothing half there.
scratch="$(mktemp -d "$root/src/.$pkg.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && apt-get "${apt_private[@]}" source -qq --download-only "$pkg" >/dev/null &&
   dpkg-source --no-check -x ./*.dsc >/dev/null)
unpacked="$(find "$scratch" -mindepth 1 -maxdepth 1 -type d | head -1)"
[ -n "$unpacked" ] || { echo "debian_source: $pkg did not unpack" >&2; exit 1; }
mkdir -p "$root/src/$pkg"
mv "$unpacked" "$root/src/$pkg/"
find "$root/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1
