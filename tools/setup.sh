# shellcheck shell=bash
# The set-up that ./play and ./check share. They source it, having set $root to the checkout.
# Progress goes to the standard error stream, which leaves the output to the program that runs afterwards.

say() {
    echo "== $*" >&2
}

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

missing_packages() {
    comm -23 <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$root/packages.txt" | sort -u) \
             <(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
}

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        say "This is not Debian, so the equivalents of packages.txt are yours to install"
        return
    fi
    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]} > 0)) || return 0

    say "Installing ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "there is no sudo; install those packages as root, then run this again"
        as_root=(sudo)
    fi
    # One unreachable source makes the update fail, though it may not be one that matters here.
    "${as_root[@]}" apt-get update >&2 || say "Some package lists could not be updated"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}" >&2 ||
        fail "the packages could not be installed"
}

# As many as there are processors, but no more than the memory can hold compilers for.
job_count() {
    local processors gibibytes
    processors=$(nproc)
    gibibytes=$(awk '/^MemTotal/ { print int($2 / 1048576) + 1 }' /proc/meminfo)
    echo "${JOBS:-$((processors < gibibytes ? processors : gibibytes))}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1 folder=$root/build/$1
    shift
    # A build folder that was made somewhere else still points there.
    if [[ ! -f $folder/build.ninja ]] || ! grep -qsxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$folder/CMakeCache.txt"; then
        say "Configuring build/$preset"
        cmake -S "$root" --preset "$preset" --fresh --log-level=WARNING >&2 || fail "the build could not be configured"
    fi
    say "Building in build/$preset (the first time takes some minutes)"
    ninja -C "$folder" -j "$(job_count)" "$@" >&2 || fail "the build failed"
}
