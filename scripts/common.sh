# What the scripts share: installing tools, building, and running a web server. To be sourced.
# shellcheck shell=bash

set -euo pipefail

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
PATH=$PATH:/usr/sbin:/sbin

fail() {
    echo "$0: $*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        fail "needs root, and there is no sudo, to run: $*"
    fi
}

is_installed() {
    [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

# Debian starts the service of a new package unless this policy file forbids it. A policy of the machine's own stays.
install_without_starting_services() (
    policy=/usr/sbin/policy-rc.d
    if [[ ! -e $policy ]]; then
        trap 'as_root rm -f "$policy"' EXIT
        printf '#!/bin/sh\nexit 101\n' | as_root install -m 755 /dev/stdin "$policy"
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "$@"
)

# require PACKAGE...: installs those of the Debian packages, and of the build tools, that are missing.
require() {
    local wanted=(g++ cmake make "$@") missing=() package nginx_service_is_new=true
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian, so nothing is installed. Needed, by their Debian names: ${wanted[*]}" >&2
        return
    fi

    for package in "${wanted[@]}"; do
        is_installed "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing ${missing[*]}"
    is_installed nginx-common && nginx_service_is_new=false
    as_root apt-get update
    install_without_starting_services "${missing[@]}"
    if $nginx_service_is_new && is_installed nginx-common; then
        as_root update-rc.d nginx disable
    fi
} >&2

# build NAME TARGET [CMAKE_OPTION...]: builds the target in build/NAME, for a page on localhost.
build() {
    local directory=$root/build/$1 target=$2
    shift 2
    cmake -S "$root" -B "$directory" --log-level=WARNING -DCMAKE_RULE_MESSAGES=OFF -DCMAKE_TARGET_MESSAGES=OFF \
        -DQUINDLE_PAGE_HOST=localhost -DQUINDLE_WARNINGS_AS_ERRORS="${CI:+ON}" "$@"
    # shellcheck disable=SC2086 # one word for each target
    cmake --build "$directory" --parallel "$(nproc)" --target $target
} >&2

is_listening() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# start_server PORT: serves whatever the file $site/page holds, until the calling script ends.
start_server() {
    site=$(mktemp -d)
    "$root/scripts/serve" "$site" "$1" &
    server=$!
    trap 'kill "$server" 2>/dev/null && wait "$server"; rm -r "$site"' EXIT

    for _ in {1..200}; do
        is_listening "$1" && return
        sleep 0.05
    done
    fail "nginx did not start"
}
