# Runs apt-get with its arguments, waiting for the package manager's locks instead of failing
# while another install holds them (a fresh machine often runs one at start-up). apt waits for
# the dpkg lock itself; the lock of the package lists it does not wait for, so a failure is tried
# again for up to ten minutes while some other apt or dpkg process runs.
apt_get_waiting() {
    local deadline=$((SECONDS + 600))
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    until DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"; do
        if [ "$SECONDS" -ge "$deadline" ] || ! pgrep -x 'apt|apt-get|dpkg|unattended-upgr' >/dev/null; then
            return 1
        fi
        echo "Waiting for the package manager, which another process is using..."
        sleep 5
    done
}

# Installs the Debian packages named in the arguments that are not installed yet; sourced by
# ./run, ./test and ./package. Runs "apt-get update" once, and only when something is missing.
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
        apt_get_waiting update -q
        apt_get_waiting install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# What building qmaker needs; rsvg-convert renders the icons and the toolbar's pictures, and
# esbuild makes the modern page's script small.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev libx11-dev
                librsvg2-bin esbuild fonts-ipafont-gothic fonts-noto-cjk qt6-translations-l10n)
