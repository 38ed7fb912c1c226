#!/usr/bin/env bash
# Builds the Debian packages in ${BUILD_DIR:-build} and checks them: the panel's and the
# gateway's, the files each holds, their dependencies (the gateway's name no desktop
# library), the desktop entry, the unit, the manual pages, and the programs unpacked from them
# (every library found, --version answered). Unless QUICK=1, it then installs the gateway's
# package alone with apt into a fresh chroot of this Debian release, checks that it brought
# no desktop library along, then the panel's beside it, and starts the panel there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

failures=0
fail() {
  echo "package check: $*" >&2
  failures=$((failures + 1))
}

cmake --build "$build" --target package
debs=("$build"/drive-panel_*.deb)
[ ${#debs[@]} -eq 1 ] || { fail "expected one panel package, found: ${debs[*]}"; exit 1; }
deb="${debs[0]}"
gateway_debs=("$build"/drive-panel-gateway_*.deb)
[ ${#gateway_debs[@]} -eq 1 ] ||
  { fail "expected one gateway package, found: ${gateway_debs[*]}"; exit 1; }
gateway_deb="${gateway_debs[0]}"
work="$(mktemp -d)"
trap 'rm -rf --one-file-system "$work"' EXIT

# The desktop's libraries, which nothing of the gateway may need.
desktop_libraries="libqt6gui6 libqt6widgets6 libx11-6"

package_files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort; }

# The files, and nothing else.
expected="./usr/bin/drive-panel
./usr/bin/drive-sim
./usr/share/applications/drive-panel.desktop
./usr/share/icons/hicolor/32x32/apps/drive-panel.png
./usr/share/icons/hicolor/scalable/apps/drive-panel.svg
./usr/share/locale/hu/LC_MESSAGES/drive-sim.mo
./usr/share/man/hu/man1/drive-panel.1.gz
./usr/share/man/hu/man1/drive-sim.1.gz
./usr/share/man/man1/drive-panel.1.gz
./usr/share/man/man1/drive-sim.1.gz"
files="$(package_files "$deb")"
[ "$files" = "$expected" ] || fail "files differ from the expected:$(diff <(echo "$expected") <(echo "$files") | sed 's/^/\n  /')"
gateway_expected="./etc/default/drive-panel-gateway
./lib/systemd/system/drive-panel-gateway.service
./usr/bin/drive-panel-gateway
./usr/share/man/man1/drive-panel-gateway.1.gz"
files="$(package_files "$gateway_deb")"
[ "$files" = "$gateway_expected" ] || fail "the gateway's files differ from the expected:$(diff <(echo "$gateway_expected") <(echo "$files") | sed 's/^/\n  /')"

# The dependencies: the toolkit's libraries found by dpkg-shlibdeps, the fonts and the
# toolkit's Hungarian texts.
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqcustomplot2.1-qt6 libmosquitto1 \
  libstdc++6 libc6 fonts-liberation qt6-translations-l10n; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done
has_dependency() { [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]; }
gateway_depends="$(dpkg-deb -f "$gateway_deb" Depends)"
for package in libqt6core6 libmosquitto1 libstdc++6 libc6; do
  has_dependency "$gateway_depends" "$package" || fail "the gateway's Depends lacks $package: $gateway_depends"
done
for package in $desktop_libraries libqcustomplot2.1-qt6 fonts-liberation qt6-translations-l10n; do
  ! has_dependency "$gateway_depends" "$package" ||
    fail "the gateway's Depends names $package: $gateway_depends"
done

dpkg-deb -x "$deb" "$work/tree"
dpkg-deb -x "$gateway_deb" "$work/tree"
tree="$work/tree"

# The gateway's unit: installed, enabled by nothing (no maintainer script, no link into a
# target), its settings a conffile that only root reads, its program and options ours.
dpkg-deb -e "$gateway_deb" "$work/control"
[ "$(cat "$work/control/conffiles" 2>/dev/null)" = "/etc/default/drive-panel-gateway" ] ||
  fail "conffiles is not /etc/default/drive-panel-gateway alone"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script, which could enable the unit"
done
dpkg-deb -e "$deb" "$work/panel-control"
[ ! -e "$work/panel-control/conffiles" ] || fail "the panel's package has conffiles"
[ -z "$(find "$tree" -path '*.wants/*')" ] || fail "the package links the unit into a target"
unit="$tree/lib/systemd/system/drive-panel-gateway.service"
[ "$(stat -c %a "$tree/etc/default/drive-panel-gateway")" = 600 ] ||
  fail "/etc/default/drive-panel-gateway is readable by others than root"
grep -q '^EnvironmentFile=/etc/default/drive-panel-gateway$' "$unit" ||
  fail "the unit does not read /etc/default/drive-panel-gateway"
exec_start="$(sed -n 's/^ExecStart=//p' "$unit")"
[[ "$exec_start" == "/usr/bin/drive-panel-gateway --port "* ]] || fail "the unit starts $exec_start"
# Checked as systemd reads it; the program and its manual page are not installed here, and
# are checked above and below.
if command -v systemd-analyze >/dev/null; then
  verified="$(systemd-analyze verify --man=no "$unit" 2>&1 |
    grep -v -e '^drive-panel-gateway.service: Command /usr/bin/drive-panel-gateway is not executable' || true)"
  [ -z "$verified" ] || fail "systemd-analyze verify: $verified"
fi

# The desktop entry: valid, its program and its icon in the package.
desktop="$tree/usr/share/applications/drive-panel.desktop"
validation="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop entry refused: $validation"
[ -z "$validation" ] || fail "desktop entry: $validation"
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
icon_name="$(sed -n 's/^Icon=//p' "$desktop")"
[ -x "$tree/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not a program of the package"
[ -f "$tree/usr/share/icons/hicolor/32x32/apps/$icon_name.png" ] || fail "no 32x32 icon $icon_name"
grep -q '^Name\[hu\]=' "$desktop" || fail "desktop entry without a Hungarian name"
grep -q '^Comment\[hu\]=' "$desktop" || fail "desktop entry without a Hungarian comment"
file "$tree/usr/share/icons/hicolor/32x32/apps/drive-panel.png" | grep -q 'PNG image data, 32 x 32' ||
  fail "the 32x32 icon is no 32 x 32 PNG"

# Every library of the programs is found, and none of Qt 5: the plotting library's
# development package brings Qt 5 along, its Qt 6 build is the one to link.
for program in drive-panel drive-sim drive-panel-gateway; do
  libraries="$(ldd "$tree/usr/bin/$program")"
  missing="$(grep 'not found' <<<"$libraries" || true)"
  [ -z "$missing" ] || fail "$program: $missing"
  qt5="$(grep -E 'libQt5|libQCustomPlot\.so' <<<"$libraries" || true)"
  [ -z "$qt5" ] || fail "$program loads Qt 5: $qt5"
done
# The gateway loads no desktop library, not even through another one.
desktop="$(ldd "$tree/usr/bin/drive-panel-gateway" | grep -E 'libQt6(Gui|Widgets)|libX11|libxcb|libGL' || true)"
[ -z "$desktop" ] || fail "drive-panel-gateway loads desktop libraries: $desktop"

# The programs answer; each manual page renders cleanly and names every option of --help.
version="$(QT_QPA_PLATFORM=offscreen "$tree/usr/bin/drive-panel" --version)" ||
  fail "drive-panel --version failed"
[ "$version" = "drive-panel $(dpkg-deb -f "$deb" Version) (form 070326)" ] ||
  fail "drive-panel --version gives '$version' in package version $(dpkg-deb -f "$deb" Version)"
gateway_version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$tree/usr/bin/drive-panel-gateway" --version)" || fail "drive-panel-gateway --version failed"
[ "$gateway_version" = "$version" ] ||
  fail "drive-panel-gateway --version gives '$gateway_version', the panel '$version'"
for program in drive-panel drive-sim; do
  page="$tree/usr/share/man/man1/$program.1.gz"
  warnings="$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "$program.1: $warnings"
  text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)"
  help="$("$tree/usr/bin/$program" --help)" || fail "$program --help failed"
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$program.1 does not name $option"
  done
  # Each option's paragraph begins below its own tag line: a short tag whose text runs on
  # beside it reads as part of the paragraph before.
  while read -r tag; do
    [[ "$tag" =~ ^(-[a-zA-Z],\ )?--[a-z-]+(\[[^ ]*\])?(\ [A-Z_:]+)?$ ]] ||
      fail "$program.1: the paragraph of ${tag%% *} runs on beside its tag: $tag"
  done < <(awk '/^[A-Z]/ { options = ($0 == "OPTIONS") } options' <<<"$text" |
    grep -E '^ {7}(-[a-zA-Z], )?--[a-z]' | sed 's/^ *//')
done

# The gateway's page: clean, and naming what its unit needs.
page="$tree/usr/share/man/man1/drive-panel-gateway.1.gz"
warnings="$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)"
[ -z "$warnings" ] || fail "drive-panel-gateway.1: $warnings"
grep -q '^Documentation=man:drive-panel-gateway(1)$' "$unit" ||
  fail "the unit's documentation is not the gateway's own page"
text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)"
for option in --port --watch --mqtt --log; do
  grep -q -- "$option" <<<"$text" || fail "drive-panel-gateway.1 does not name $option"
done

# The Hungarian pages: clean, and naming every option of the program's Hungarian --help,
# which the program finds in its catalogue as installed. drive-sim's texts follow the C
# library's locale, which is built here as a Hungarian desktop has it installed.
mkdir -p "$work/locale"
localedef -i hu_HU -f UTF-8 "$work/locale/hu_HU.UTF-8" || fail "no Hungarian locale could be built"
for program in drive-panel drive-sim; do
  page="$tree/usr/share/man/hu/man1/$program.1.gz"
  warnings="$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "hu/$program.1: $warnings"
  text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)"
  help="$(LOCPATH="$work/locale" LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8 "$tree/usr/bin/$program" --help)" ||
    fail "$program --help in Hungarian failed"
  grep -q '^Használat:' <<<"$help" || fail "$program --help is not Hungarian under hu_HU"
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "hu/$program.1 does not name $option"
  done
done

finish() {
  if [ $failures -eq 0 ]; then
    echo "package check: $(basename "$deb") and $(basename "$gateway_deb") are sound$1"
  else
    echo "package check: $failures problem(s) with $(basename "$deb") and $(basename "$gateway_deb")" >&2
    exit 1
  fi
}
if [ "${QUICK:-0}" = 1 ]; then
  finish " (installation not tried, QUICK=1)"
  exit 0
fi

# Installation as on a fresh machine: a minimal chroot of this release, `apt install` of
# the gateway's package file alone, as on a cabinet computer without a display, then of the
# panel's beside it, and the panel started there. One chroot serves both.
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
chroot_dir="$work/chroot"
if ! debootstrap --variant=minbase "$codename" "$chroot_dir" >"$work/debootstrap.log" 2>&1; then
  tail -5 "$work/debootstrap.log" >&2
  echo "package check: no chroot could be made here; the unpacked tree above stands for it" >&2
  installed=", not installed (no chroot)"
else
  installed=", and installed in a fresh chroot they start, the gateway without the desktop"
  cp "$deb" "$gateway_deb" "$chroot_dir/tmp/"
  in_chroot() { chroot "$chroot_dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
  if ! in_chroot sh -c "apt-get update -qq && apt-get install -y -qq /tmp/$(basename "$gateway_deb")" \
    >"$work/install.log" 2>&1; then
    tail -20 "$work/install.log" >&2
    fail "apt install of the gateway's package alone failed in the chroot"
  else
    for package in $desktop_libraries; do
      ! in_chroot dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null |
        grep -qx installed || fail "installing the gateway alone pulled in $package"
    done
    in_chroot drive-panel-gateway --version >/dev/null ||
      fail "installed drive-panel-gateway --version failed"
    [ -f "$chroot_dir/lib/systemd/system/drive-panel-gateway.service" ] ||
      fail "the gateway's unit is not installed"
    [ -z "$(find "$chroot_dir/etc/systemd" -name 'drive-panel-gateway*' 2>/dev/null)" ] ||
      fail "the gateway's unit is enabled after installation"
  fi
  if ! in_chroot apt-get install -y -qq "/tmp/$(basename "$deb")" >>"$work/install.log" 2>&1; then
    tail -20 "$work/install.log" >&2
    fail "apt install of the panel's package failed in the chroot"
  else
    in_chroot drive-panel --version >/dev/null || fail "installed drive-panel --version failed"
    in_chroot drive-sim --help >/dev/null || fail "installed drive-sim --help failed"
    for face in "Liberation Sans Narrow" "Liberation Mono:bold"; do
      found="$(in_chroot fc-match -f '%{family}' "$face")"
      [[ "$found" == "${face%%:*}"* ]] || fail "font $face not installed (fc-match gives $found)"
    done
    # Started as the desktop entry starts it; the window stays up until it is ended.
    # /dev/null as the port: the open fails at the first tick and the window shows why.
    set +e
    mkdir -m 0700 "$chroot_dir/tmp/runtime"
    in_chroot XDG_RUNTIME_DIR=/tmp/runtime QT_QPA_PLATFORM=offscreen \
      timeout 5 "$exec_name" --port /dev/null >"$work/start.log" 2>&1
    status=$?
    set -e
    [ $status -eq 124 ] || fail "the installed panel ended with $status: $(cat "$work/start.log")"
    # The offscreen platform has no window manager to pass the fixed size to; the failed
    # open is also told on standard error, naming the device.
    said="$(grep -v -e '^This plugin does not support propagateSizeHints()$' \
      -e '^drive-panel: /dev/null: ' "$work/start.log" || true)"
    [ -z "$said" ] || fail "the installed panel said: $said"
  fi
fi
finish "$installed"
