#!/usr/bin/env bash
# Builds the Debian package and checks it the way the distribution does: the desktop entry, the
# AppStream metadata, lintian and the file list; then, where it is safe, installs it, uses it and
# purges it again. QMAKER_SKIP_INSTALL_TEST=1 leaves the installation out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages lintian desktop-file-utils appstream xdg-utils shared-mime-info

deb="$(realpath "$(./package | tail -n 1)")"
version="$(dpkg-deb -f "$deb" Version)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-package: $*" >&2
    exit 1
}

echo "== package contents =="
dpkg-deb -x "$deb" "$work/root"
dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
icons=()
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
    icons+=("/usr/share/icons/hicolor/$size/apps/qmaker.png"
            "/usr/share/icons/hicolor/$size/mimetypes/application-x-quolet.kun.png")
done
for path in /usr/bin/qmaker /usr/libexec/qmaker/qmaker /usr/libexec/qmaker/man.html \
    /usr/share/applications/qmaker.desktop /usr/share/mime/packages/qmaker.xml \
    /usr/share/metainfo/org.example.qmaker.metainfo.xml /usr/share/man/man1/qmaker.1.gz \
    /usr/share/man/ja/man1/qmaker.1.gz /usr/share/doc/qmaker/copyright \
    /usr/share/doc/qmaker/changelog.gz /usr/share/lintian/overrides/qmaker \
    /usr/share/icons/hicolor/scalable/apps/qmaker.svg \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-quolet.kun.svg "${icons[@]}"; do
    grep -qxF "$path" "$work/files" || fail "the package lacks $path"
done
echo "all expected files are in $(basename "$deb")"
# Installed-Size as dpkg-gencontrol counts it: each file and link in whole KiB, 1 for each folder.
size="$(cd "$work/root" && find . -printf '%y %s\n' |
    awk '$1 == "f" || $1 == "l" { s += int(($2 + 1023) / 1024); next } { s += 1 } END { print s }')"
[ "$(dpkg-deb -f "$deb" Installed-Size)" = "$size" ] ||
    fail "Installed-Size is $(dpkg-deb -f "$deb" Installed-Size), the files take $size KiB"
echo "Installed-Size: $size KiB, as dpkg counts it"

echo "== reproducible =="
# Made again with every file of the build newer, the package must be the same bytes: no time
# stamp of the build may reach it.
first="$(sha256sum <"$deb")"
find "$(dirname "$deb")" -type f -exec touch -d "@$(($(date +%s) + 2))" {} +
sleep 2
[ "$(realpath "$(./package | tail -n 1)")" = "$deb" ] || fail "./package made another file"
[ "$(sha256sum <"$deb")" = "$first" ] || fail "the package made again differs from the first"
echo "made twice, the same bytes: ${first%% *}"

echo "== desktop entry =="
out="$(desktop-file-validate "$work/root/usr/share/applications/qmaker.desktop" 2>&1)" ||
    fail "desktop-file-validate failed: $out"
[ -z "$out" ] || fail "desktop-file-validate reports: $out"
echo "desktop-file-validate: no error, no warning"

echo "== AppStream metadata =="
# --no-net: the screenshots' addresses are not fetched.
appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/org.example.qmaker.metainfo.xml"

echo "== lintian =="
lintian --display-info --pedantic "$deb" >"$work/lintian" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian" || true
if grep -q '^E: ' "$work/lintian"; then
    fail "lintian reports errors"
fi
echo "lintian: no error"

echo "== install, use and purge =="
if [ "${QMAKER_SKIP_INSTALL_TEST:-}" = 1 ]; then
    echo "skipped (QMAKER_SKIP_INSTALL_TEST=1)"
    exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "skipped: installing needs root or sudo without a password"
        exit 0
    fi
    sudo="sudo"
fi
if dpkg-query -W -f='${Status}' qmaker 2>/dev/null | grep -q "install ok installed"; then
    echo "skipped: a qmaker package is installed already and is left as it is"
    exit 0
fi
trap '$sudo apt-get purge -y -q qmaker >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install failed"; }

[ "$(command -v qmaker)" = /usr/bin/qmaker ] || fail "qmaker is not /usr/bin/qmaker"
[ "$(qmaker --version)" = "qmaker $version" ] || fail "qmaker --version says $(qmaker --version)"
qmaker --export "$work/sample.html" examples/sample.qmk
grep -q '<html>' "$work/sample.html" || fail "qmaker --export wrote no estimate page"
# The file-type triggers have registered the type and its program.
[ -f /usr/share/mime/application/x-quolet.kun.xml ] || fail "the MIME database lacks the .qmk type"
default="$(env -i PATH="$PATH" HOME="$work/home" XDG_DATA_DIRS=/usr/local/share:/usr/share \
    xdg-mime query default application/x-quolet.kun)"
[ "$default" = qmaker.desktop ] || fail "xdg-mime names '$default' for .qmk files"
# Started, the installed copy leaves the desktop to the system's entry, while the same program
# run from the build tree writes the user's own copies in the same time.
for copy in installed build; do
    program=/usr/bin/qmaker
    [ "$copy" = build ] && program="$(dirname "$deb")/src/app/qmaker"
    mkdir -p "$work/$copy"
    env -i PATH="$PATH" HOME="$work/$copy" QT_QPA_PLATFORM=offscreen \
        timeout 5 "$program" >/dev/null 2>&1 || true
done
[ ! -e "$work/installed/.local/share/applications" ] ||
    fail "the installed program wrote a desktop entry of the user's"
[ -f "$work/build/.local/share/applications/qmaker.desktop" ] ||
    fail "the program from the build tree wrote no desktop entry within 5 seconds"
echo "installed: --version, --export, the .qmk type's program and the start-up are right"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q qmaker >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get purge failed"; }
# Every file and link of the package must be gone, and its own folders (those named after it);
# folders it shares with other packages stay where they have other contents.
left=()
while read -r path; do
    path="${path%/}"
    if [ -L "$path" ] || [ -f "$path" ]; then
        left+=("$path")
    elif [ -d "$path" ] && [[ "$path" == *qmaker* || "$path" == *quolet* ]]; then
        left+=("$path")
    fi
done <"$work/files"
[ -f /usr/share/mime/application/x-quolet.kun.xml ] && left+=(/usr/share/mime/application/x-quolet.kun.xml)
[ ${#left[@]} -eq 0 ] || fail "apt-get purge left behind: ${left[*]}"
echo "purged: no file of the package is left"
