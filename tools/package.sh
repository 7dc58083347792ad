#!/usr/bin/env bash
# Builds the Debian package of Pelk in build-package/ and checks it: lintian (no error and no
# warning), its file list and dependencies, its desktop entry and AppStream metainfo
# (desktop-file-validate, appstreamcli), its manual pages (mandoc -Tlint, man), and that the
# programs in it run. Then apt works out whether it installs here with what it depends on; with
# --install it installs it for real, runs the installed pelk and pelk-site and removes the
# package again.
set -euo pipefail
cd "$(dirname "$0")/.."
really_install=no
[ "${1:-}" = "--install" ] && really_install=yes
tools/install-deps.sh dpkg-dev file desktop-file-utils appstream man-db lintian mandoc systemd

# A build of its own, of what goes into the package alone (the install does not build the
# tests first), with the distribution's hardening flags: fortify, stack protector, relro and
# bind-now (PIE is the compiler's default).
dir=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -DPELK_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target pelk pelk-site man_pages package_docs
(cd "$dir" && cpack -G DEB >/dev/null)
version=$("$dir"/pelk/pelk --version | cut -d' ' -f2)
deb=$dir/pelk_${version}_$(dpkg --print-architecture).deb
echo "package: $deb"

fail() {
  echo "package check failed: $*" >&2
  exit 1
}

lintian --pedantic --fail-on error,warning,pedantic --display-info "$deb" || fail "lintian"
echo "lintian --pedantic: no error, warning or pedantic tag"

expected_files="./usr/bin/pelk
./usr/bin/pelk-site
./usr/lib/systemd/user/pelk-watch.service
./usr/lib/systemd/user/pelk-watch.timer
./usr/share/applications/org.pelk.Pelk.desktop
./usr/share/doc/pelk/changelog.gz
./usr/share/doc/pelk/copyright
./usr/share/icons/hicolor/128x128/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/16x16/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/24x24/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/256x256/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/32x32/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/48x48/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/64x64/apps/org.pelk.Pelk.png
./usr/share/icons/hicolor/scalable/apps/org.pelk.Pelk.svg
./usr/share/man/man1/pelk-site.1.gz
./usr/share/man/man1/pelk.1.gz
./usr/share/metainfo/org.pelk.Pelk.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
diff <(echo "$expected_files") <(echo "$files") || fail "the file list differs (- expected, + packaged)"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libc6 libcurl4 libqt6widgets6 libqt6svg6 libqt6charts6 libsqlite3-0 qt6-qpa-plugins qt6-translations-l10n; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
    fail "Depends lacks $needed: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
for page in "$dir"/man/*.1; do
  warnings=$(mandoc -Tlint "$page" 2>&1) || true
  [ -z "$warnings" ] || fail "mandoc -Tlint $(basename "$page"): $warnings"
done
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $(basename "$page"): $warnings"
done
# The user units, with their program where the package puts it.
units=$(mktemp -d)
for unit in "$root"/usr/lib/systemd/user/pelk-watch.*; do
  sed "s|/usr/bin/pelk|$root/usr/bin/pelk|" "$unit" > "$units/$(basename "$unit")"
done
# A user manager of its own to load them in; their manual page is checked above.
XDG_RUNTIME_DIR="$units" systemd-analyze --user --man=no verify \
  "$units"/pelk-watch.service "$units"/pelk-watch.timer || fail "systemd-analyze verify of the user units"
rm -rf "$units"
"$root/usr/bin/pelk" --version
"$root/usr/bin/pelk-site" --version

if [ "$really_install" = no ]; then
  apt-get install --simulate --no-install-recommends "./$deb" | grep -q '^Inst pelk ' ||
    fail "apt would not install $deb"
  echo "apt can install $deb (checked without installing it)"
  exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y "./$deb"
[ "$(command -v pelk)" = /usr/bin/pelk ] || fail "pelk is not /usr/bin/pelk after installing"
pelk --version
pelk-site --version
$sudo apt-get purge -y pelk
echo "installed, ran and removed $deb"
