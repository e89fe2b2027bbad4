# Installs the Debian packages named in the arguments that are not installed yet; sourced by
# ./run and ./test. Runs "apt-get update" once, and only when something is missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# What building qmaker needs; rsvg-convert renders the icons, and Qt's SVG icon engine draws the
# toolbar.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev libx11-dev
                librsvg2-bin libqt6svg6 fonts-ipafont-gothic fonts-noto-cjk qt6-translations-l10n)
