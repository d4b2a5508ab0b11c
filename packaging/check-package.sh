#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree and checks it as a user's
# machine and the distribution's tools would see it:
#   check-package.sh BUILD-DIR SOURCE-DIR [CLOSE-SENDER]
# CLOSE-SENDER sends a window a close request (tests/soak's soak_close);
# without it the program is ended with SIGTERM.
# A sanitizer build is not a package (its instrumentation writes the source
# and build paths into the binaries): the check is then skipped, with exit
# status 77 (CTest's SKIP_RETURN_CODE) and the reason on standard output.
set -euo pipefail
skip_status=77
if [ -r "${1:-}/CMakeCache.txt" ] &&
   grep -Eq '^(ASSERV_SANITIZE:BOOL=(ON|TRUE|YES|Y|1)$|CMAKE_(CXX|C|EXE_LINKER)_FLAGS[A-Z_]*:[A-Z]+=.*-fsanitize=)' "$1/CMakeCache.txt"; then
  echo "SKIP: $1 is a sanitizer build, which is not a package: its binaries name the source and build folders"
  exit "$skip_status"
fi
# shellcheck source=tests/lib/xdrive.sh
. "$(dirname "$0")/../tests/lib/xdrive.sh"
xd_need_display "$0" "$@"
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
closer=${3:-}
id=fr.tornavel.asservissement
xd_work_dir
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== [${SECONDS}s] $*"; }

step "package (cpack -G DEB)"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
[ "$(echo "$deb" | wc -l)" = 1 ] || fail "expected one .deb, got: $deb"
echo "$(basename "$deb")"

step "control fields"
dpkg-deb -f "$deb" Package Version Section Maintainer Depends Recommends | tee "$work/control"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6opengl6 libc6 qt6-qpa-plugins libgl1-mesa-dri libglx-mesa0; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d"
done
grep -q '^Recommends: .*qt6-translations-l10n' "$work/control" || fail "Recommends lacks qt6-translations-l10n"
grep -qE '^Section: (education|science)$' "$work/control" || fail "section"
grep -qE '^Maintainer: .+ <.+@.+>$' "$work/control" || fail "maintainer"
description=$(dpkg-deb -f "$deb" Description)
grep -q 'Étude asservissement' <<<"$description" || fail "no French description"

step "contents"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort >"$work/list"
for f in /usr/bin/asservissement /usr/bin/study-table \
         /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/man/man1/asservissement.1.gz /usr/share/man/man1/study-table.1.gz \
         /usr/share/man/en/man1/asservissement.1.gz /usr/share/man/en/man1/study-table.1.gz \
         /usr/share/doc/asservissement/copyright /usr/share/doc/asservissement/changelog.Debian.gz; do
  grep -qxF "$f" "$work/list" || fail "missing $f"
done
for png in "$src"/assets/icons/asservissement-*.png; do
  size=$(basename "$png" .png); size=${size#asservissement-}
  grep -qxF "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" "$work/list" || fail "missing icon $size"
done
! grep -v '^/usr' "$work/list" || fail "files outside /usr"
! grep '^/usr/local' "$work/list" || fail "files under /usr/local"
! grep -F "$build" "$work/list" || fail "files under the build folder"
echo "$(grep -vc '/$' "$work/list") entries, all under /usr"

step "extract (dpkg-deb -x)"
root=$work/root
dpkg-deb -x "$deb" "$root"
! grep -rlF "$build" "$root" || fail "an installed file names the build folder"
for b in asservissement study-table; do
  ! readelf -d "$root/usr/bin/$b" | grep -E 'RPATH|RUNPATH' || fail "$b has an RPATH"
  file "$root/usr/bin/$b" | grep -q ', stripped' || fail "$b is not stripped"
done
for size in 16 48 256; do
  [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")" = "${size}x${size}" ] ||
    fail "icon $size has the wrong size"
done

step "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$id.desktop" | tee "$work/dfv"
! grep -q 'error:' "$work/dfv" || fail "desktop entry"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry's icon"
for key in Name Comment Keywords; do
  for lang in fr en; do
    grep -q "^$key\[$lang\]=." "$root/usr/share/applications/$id.desktop" || fail "desktop entry lacks $key[$lang]"
  done
done

step "appstreamcli validate --no-net"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" | tee "$work/asv" ||
  { grep -q '^E:' "$work/asv" && fail "metainfo"; true; }
! grep -q '^E:' "$work/asv" || fail "metainfo"
for tag in name summary p; do
  grep -q "<$tag xml:lang=\"en\">" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo lacks an English $tag"
done
for shot in screenshot-first-order screenshot-second-order; do
  grep -q "/docs/$shot.png<" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo lacks $shot"
  [ -s "$src/docs/$shot.png" ] || fail "docs/$shot.png is missing"
done

step "lintian"
lintian --allow-root --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
echo "lintian: $(grep -c '^E:' "$work/lintian") errors, $(grep -c '^W:' "$work/lintian") warnings"

step "apt-get install --simulate"
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt" 2>&1 || { cat "$work/apt"; fail "apt simulate"; }
grep -E '^Inst asservissement ' "$work/apt" || fail "apt would not install the package"

step "--version and --help of the extracted binaries (no display needed)"
for b in asservissement study-table; do
  for opt in --version --help; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$b" $opt) || fail "$b $opt: exit status $?"
    [ -n "$out" ] || fail "$b $opt prints nothing"
  done
  env -u DISPLAY "$root/usr/bin/$b" --version | grep -qx "$b [0-9.]*" || fail "$b --version"
  # Read whole before matching: grep -q would stop reading at the first line
  # and end a longer help with a broken pipe.
  help=$(env -u DISPLAY "$root/usr/bin/$b" --help)
  grep -q '^Utilisation : ' <<<"$help" || fail "$b --help is not the French help"
  env -u DISPLAY "$root/usr/bin/$b" --version
done

step "the extracted program shows its window"
"$root/usr/bin/asservissement" >"$work/log" 2>&1 &
pid=$!
xd_find_window 30 || { cat "$work/log"; fail "no window"; }
# The desktop ties the window to its menu entry by WM_CLASS on X11.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
xprop -id "$xd_win" WM_CLASS | tee "$work/xprop"
grep -q "^WM_CLASS(STRING) = .*, \"$wmclass\"$" "$work/xprop" || fail "the window's class is not $wmclass"
# Closed once start-up is over, the submarine drawn in the band: a close
# request earlier than that crashes the program today (the scene's OpenGL
# window still receives an expose event after the close).
xd_await 30 xd_scene_drawn || true
if [ -n "$closer" ]; then "$closer" "$xd_win"; else kill -TERM "$pid"; fi
xd_wait_exit "$pid" 5 || fail "the program did not close"
status=0; wait "$pid" || status=$?
[ -z "$closer" ] || [ "$status" = 0 ] || fail "the program ended with status $status"
pid=

step "cmake --install --prefix and DESTDIR give the same tree"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
DESTDIR="$work/destdir" cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$(cd "$work/destdir" && find . -mindepth 1 -type f | wc -l)" = \
  "$(cd "$work/destdir$prefix" && find . -type f | wc -l)" ] || fail "DESTDIR install wrote outside its prefix"
diff -r "$work/prefix" "$work/destdir$prefix" || fail "the two install trees differ"
(cd "$work/prefix" && find . -mindepth 1 | sed 's|^\.|/usr|' | sort) >"$work/installed"
diff "$work/installed" <(grep -v '^/usr$' "$work/list") || fail "the package and the install tree differ"
echo "same $(find "$work/prefix" -type f | wc -l) files"

step "manual pages (groff -ww, man -l)"
for page in asservissement study-table en/asservissement en/study-table; do
  gz=$root/usr/share/man/${page%/*}/man1/${page#*/}.1.gz
  [ "${page%/*}" = "$page" ] && gz=$root/usr/share/man/man1/$page.1.gz
  page=${page#*/}
  warnings=$(zcat "$gz" | groff -ww -man -Tutf8 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "groff warns on $page.1: $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l "$gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $page.1: $warnings"
  MANWIDTH=80 man -l "$gz" 2>/dev/null | grep -q "$page" || fail "man does not render $page.1"
done
# The English pages are in English.
for page in asservissement study-table; do
  zcat "$root/usr/share/man/en/man1/$page.1.gz" | grep -q '^\.SH NAME$' || fail "en/man1/$page.1 is not English"
done
echo "PASS"
