# Shared by the scripts one folder up: paths, failure reports and package set-up.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build

packages=(
    cmake ninja-build g++-mingw-w64-i686-posix googletest clang-format clang-tidy
    librsvg2-bin icoutils fonts-noto-core fonts-noto-extra fonts-mplus python3-fonttools
    wine wine32:i386 wine64 fonts-wine xvfb xauth imagemagick procps
)

say() { printf '== %s\n' "$*" >&2; }

# A signal ends the run. Each script ends all that it started, waits until that has ended and exits as
# a shell killed by the signal would: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP. The outermost
# script of the run says so.
export VANTIX_RUN=${VANTIX_RUN:-$$}

# Runs a command in the background and waits for it, so that a signal reaches this script at once and
# not when the command has ended. Without job control a background command ignores the terminal's
# SIGINT: it is ended by this script instead.
run() {
    "$@" <&0 &
    wait "$!"
}

# The same in a session of its own, which is ended whole, for a command that starts processes all the
# time and would leave the last of them behind: CTest. It must need no terminal.
run_apart() {
    setsid "$@" <&0 &
    wait "$!"
}

# Prints the given processes and those that descend from them, but for the members of a group that
# one of them leads: that is ended as a whole.
descendants() {
    ps -eo pid=,ppid=,pgid= | awk -v ids="$*" '
        BEGIN { n = split(ids, id, " "); for (i = 1; i <= n; i++) found[id[i]] = 1 }
        { parent[$1] = $2; group[$1] = $3 }
        END {
            do {
                grew = 0
                for (pid in parent)
                    if (!(pid in found) && (parent[pid] in found))
                        found[pid] = grew = 1
            } while (grew)
            for (pid in found)
                if (group[pid] == pid || !(group[pid] in found))
                    print pid
        }'
}

# Prints those of the given processes, and of the groups and sessions that they lead, that still run.
still_running() {
    ps -eo pid=,pgid=,sid=,stat= | awk -v ids=" $* " '
        $4 !~ /^Z/ && (index(ids, " " $1 " ") || index(ids, " " $2 " ") || index(ids, " " $3 " ")) { print $1 }'
}

stopping=false
stop_run() {
    # A second Ctrl-C does not cut the stopping short, nor a reader of the output that has gone.
    $stopping && return
    stopping=true
    trap '' PIPE
    local status=$((128 + $(kill -l "$1"))) jobs started pid left
    [ "$VANTIX_RUN" != $$ ] || say "Interrupted by SIG$1: stopping what the run started"
    # Each process is told once: a second signal would cut short how it stops.
    jobs=$(jobs -pr)
    started=$(descendants $jobs)
    for pid in $started; do
        kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    done
    for ((tenths = 0; tenths < 300; ++tenths)); do
        left=$(still_running $started)
        [ -n "$left" ] || break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        printf 'error: %s\n' "These did not stop within 30 s, and were killed:" \
            "$(ps -o pid=,args= -p "$(paste -sd, <<<"$left")")" >&2
        kill -KILL $left 2>/dev/null || true
    fi
    [ "$VANTIX_RUN" != $$ ] || say "The run was interrupted."
    exit "$status"
}
trap 'stop_run INT' INT
trap 'stop_run TERM' TERM
trap 'stop_run HUP' HUP

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
        return
    fi
    command -v sudo >/dev/null || die "sudo is missing. Run this as root, then try again: $*"
    # sudo asks for the password on the terminal.
    sudo -n true 2>/dev/null || { : </dev/tty; } 2>/dev/null ||
        die "sudo needs a password, and there is no terminal to ask for it on." \
            "Run this once from a terminal, or as root, then try again."
    sudo "$@"
}

# Quiet, apt prints nothing for minutes. Its status lines become a line at each tenth of the way, and
# the rest of what it says goes to build/apt.log, but for its errors.
show_apt_progress() {
    awk -v logfile="$build/apt.log" '
        # Each tenth on the way, also when apt moves on by more than one at once.
        function show(phase, tenth) {
            while (shown[phase] < tenth) {
                shown[phase]++
                printf("== %s %d%%\n", phase == "dlstatus" ? "Downloaded" : "Installed",
                    10 * shown[phase]) > "/dev/stderr"
            }
            fflush("/dev/stderr")
        }
        /^(dl|pm)status:/ {
            split($0, field, ":")
            # The downloads are over once the installation begins.
            if (field[1] == "pmstatus" && ("dlstatus" in shown))
                show("dlstatus", 10)
            # The installation is whole only once apt has ended well.
            tenth = int(field[3] / 10)
            show(field[1], field[1] == "dlstatus" || tenth < 10 ? tenth : 9)
        }
        /^E: / {
            print > "/dev/stderr"
            fflush("/dev/stderr")
        }
        { print > logfile }'
}

apt_install() {
    say "Refreshing the package lists"
    as_root apt-get update -qq || say "Some package lists could not be refreshed"
    say "Downloading and installing, which takes a few minutes"
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o APT::Status-Fd=1 "$@" 2>&1 |
        show_apt_progress ||
        die "Could not install $*. See build/apt.log, check the apt sources and try again."
    say "Installed 100%"
}

kernel_runs_32_bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

# Debian 12's own QEMU 7 needs most of a minute to start each Wine process.
has_fast_emulator() {
    local major
    major=$(qemu-i386 --version 2>/dev/null | sed -n '1s/.*version \([0-9]*\).*/\1/p') || true
    [ "${major:-0}" -ge 10 ]
}

install_emulator() {
    say "This kernel cannot run 32-bit programs: installing qemu-user from bookworm-backports"
    local targets mirror
    targets=$(apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)')
    if ! grep -q '^bookworm-backports ' <<<"$targets"; then
        mirror=$(awk '$1 == "bookworm" && !found++ { print $2 }' <<<"$targets")
        [ -n "$mirror" ] || die "Add bookworm-backports to the apt sources and try again."
        echo "deb $mirror bookworm-backports main" |
            as_root tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
    fi
    apt_install -t bookworm-backports qemu-user
}

install_packages() {
    command -v apt-get >/dev/null || die "These scripts need Debian 12. Run them in a container."
    mkdir -p "$build"
    local package missing=()
    for package in "${packages[@]}"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        say "Installing ${missing[*]}"
        as_root dpkg --add-architecture i386 || die "Could not add the i386 architecture to dpkg."
        apt_install "${missing[@]}"
    fi
    kernel_runs_32_bit || has_fast_emulator || install_emulator
}

# Prints the C++ files of the tree, one a line, relative to its root.
cpp_files() {
    (cd "$root" && find . -name build -prune -o \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort)
}
