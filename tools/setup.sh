# Shared by ./play and ./test: makes sure the Debian packages the build needs are installed,
# then configures a build folder. Sourced, not run.

PIMBO_PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libbox2d-dev nlohmann-json3-dev libpng-dev libgtest-dev libbenchmark-dev fonts-dejavu-core)

# Parallel jobs for building and testing; PIMBO_JOBS overrides.
pimbo_jobs() {
    echo "${PIMBO_JOBS:-$(nproc 2>/dev/null || echo 4)}"
}

pimbo_ensure_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "dpkg-query not found: this set-up expects Debian 12. Install these packages by hand:" >&2
        echo "  ${PIMBO_PACKAGES[*]}" >&2
        return 1
    fi
    local missing=() p
    for p in "${PIMBO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
        return
    fi
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
}

# pimbo_configure <build-dir> <build-type> [cmake options...]
pimbo_configure() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
}
