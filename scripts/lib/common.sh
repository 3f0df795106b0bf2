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
outermost() { [ "$VANTIX_RUN" = $$ ]; }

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

# Prints, for the given processes and all that descend from them, "tell PID" for each that the stop
# signals and "watch PID" for each that it waits for. A group that one of them leads is told as a
# whole. What another script of the run started is left to that script, which ends it in its own
# order: Wine's server before the X server that its programs draw on. A subshell of a script has the
# script's arguments, and no stop of its own.
process_tree() {
    ps -eo pid=,ppid=,pgid=,args= | awk -v ids="$*" -v scripts="$root/scripts/" '
        BEGIN { n = split(ids, id, " "); for (i = 1; i <= n; i++) found[id[i]] = 1 }
        {
            parent[$1] = $2; group[$1] = $3
            args[$1] = $0
            sub(/^ *[0-9]+ +[0-9]+ +[0-9]+ +/, "", args[$1])
            if ($4 ~ /(^|\/)bash$/ && index($5, scripts) == 1)
                script[$1] = 1
        }
        END {
            for (pid in script)
                if (args[parent[pid]] == args[pid])
                    delete script[pid]
            do {
                grew = 0
                for (pid in parent)
                    if (!(pid in found) && (parent[pid] in found))
                        found[pid] = grew = 1
            } while (grew)
            for (pid in found) {
                print "watch", pid
                left = 0
                for (up = parent[pid]; up in found; up = parent[up])
                    if (up in script)
                        left = 1
                if (!left && (group[pid] == pid || !(group[pid] in found)))
                    print "tell", pid
            }
        }'
}

# Prints those of the given processes, and of the groups and sessions that they lead, that still run.
still_running() {
    ps -eo pid=,pgid=,sid=,stat= | awk -v ids=" $* " '
        $4 !~ /^Z/ && (index(ids, " " $1 " ") || index(ids, " " $2 " ") || index(ids, " " $3 " ")) { print $1 }'
}

# A signal that comes while the run stops is only noted: a stop is never cut short, nor started twice.
# A later SIGINT or SIGTERM ends the wait for the package manager; a closed terminal may send SIGHUP
# more than once, and no one is there to have asked.
stopping=false again=false
trap 'if $stopping; then again=true; else stop_run INT; fi' INT
trap 'if $stopping; then again=true; else stop_run TERM; fi' TERM
trap '$stopping || stop_run HUP' HUP

stop_run() {
    stopping=true
    # Nothing may end the stop early: under set -e a failed message, as to a terminal that has closed,
    # would leave everything running.
    set +e
    trap '' PIPE
    local status=$((128 + $(kill -l "$1"))) tree tell watch pid left
    if outermost; then
        # ninja's status line ends in no newline.
        [ ! -t 2 ] || printf '\n' >&2
        say "Interrupted by SIG$1: stopping what the run started"
    fi
    # Each process is told once: a second signal would cut short how it stops.
    tree=$(process_tree $(jobs -pr))
    tell=$(sed -n 's/^tell //p' <<<"$tree")
    watch=$(sed -n 's/^watch //p' <<<"$tree")
    for pid in $tell; do
        kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
    done
    for ((tenths = 0; tenths < 300; ++tenths)); do
        left=$(still_running $watch)
        [ -n "$left" ] || break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        printf 'error: %s\n' "These did not stop within 30 s, and were killed:" \
            "$(ps -o pid=,args= -p "$(paste -sd, <<<"$left")")" >&2
        kill -KILL $left 2>/dev/null
    fi
    if outermost; then
        wait_for_packages
        say "The run was interrupted."
    fi
    exit "$status"
}

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Refuses the arguments, giving the reason and the script's usage line.
refuse() {
    printf 'error: %s\n' "$1" >&2
    sed -n '2s/^# Usage/usage/p' "$0" >&2
    exit 2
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

# The package manager runs apart from the run: as root, in a session of its own that no signal of the
# terminal reaches, with its output in build/apt.log, so that a terminal that closes cannot cut it
# short either. A stop waits for it (wait_for_packages), since dpkg ended half-way leaves the system's
# packages broken. build/apt/ holds the root shell's process id and, once it has ended, its status.
apt_state=$build/apt
log_from=0

packages_launched() { [ -e "$apt_state/launched" ] && [ ! -e "$apt_state/status" ]; }

# Usage: manage_packages LABEL COMMAND...
# Returns the command's status. LABEL says what runs, on a line every few seconds.
manage_packages() {
    local label=$1 pid
    shift
    mkdir -p "$apt_state"
    rm -f "$apt_state"/*
    log_from=$(stat -c %s "$build/apt.log" 2>/dev/null || echo 0)
    touch "$apt_state/launched"
    # The root shell keeps nothing of the terminal open.
    as_root setsid -f sh -c 'exec </dev/null >>"$0/../apt.log" 2>&1 && echo $$ >"$0/pid" && "$@"
        echo $? >"$0/status.new" && mv "$0/status.new" "$0/status"' "$apt_state" "$@" ||
        { rm -f "$apt_state/launched"; return 1; }
    for ((tenths = 0; tenths < 100; ++tenths)); do
        read -r pid 2>/dev/null <"$apt_state/pid" && break
        sleep 0.1
    done
    [ -n "$pid" ] || die "The package manager did not start. See build/apt.log."
    run follow_packages "$label" "$pid"
    [ -e "$apt_state/status" ] || die "$label ended without a status. See build/apt.log."
    return "$(<"$apt_state/status")"
}

# Shows what the package manager writes to the log from here on until it ends, and a tick each second.
# The root shell has ended once its status is there, even while no one has reaped it, as in a
# container whose first process reaps nothing. tail reads what is left once the ticks have ended. Not
# through a pipe: when a stop ends it, the shell would say "Terminated".
follow_packages() {
    show_apt_progress "$1" < <(
        ticker=$BASHPID
        tail -c "+$((log_from + 1))" -f --pid="$ticker" "$build/apt.log" &
        start=$SECONDS
        while packages_launched && [ -d "/proc/$2" ]; do
            echo "vantix-tick $((SECONDS - start))"
            sleep 1
        done
    )
}

# Quiet, apt prints nothing for minutes. Its status lines become a line at each tenth of the way, and
# the rest of what it says stays in build/apt.log, but for its errors. Between them, a line every five
# seconds says what still runs. In the shell, which reads a pipe a line at a time where awk would wait
# for a whole block.
show_apt_progress() {
    local label=$1 line phase name percent rest elapsed=0 said=0 downloaded=0 installed=0
    while IFS= read -r line; do
        case $line in
        vantix-tick\ *)
            elapsed=${line#* }
            if ((elapsed - said >= 5)); then
                say "$label is still running, $elapsed s so far"
                said=$elapsed
            fi
            ;;
        dlstatus:* | pmstatus:*)
            IFS=: read -r phase name percent rest <<<"$line"
            percent=${percent%%.*}
            # Each tenth on the way, also when apt moves on by more than one at once. The downloads
            # are over once the installation begins, which is whole only once apt has ended well.
            if [ "$phase" = dlstatus ]; then
                while ((downloaded < percent / 10)); do
                    say "Downloaded $((++downloaded * 10))%"
                done
            else
                while ((downloaded > 0 && downloaded < 10)); do
                    say "Downloaded $((++downloaded * 10))%"
                done
                while ((installed < percent / 10 && installed < 9)); do
                    say "Installed $((++installed * 10))%"
                done
            fi
            said=$elapsed
            ;;
        E:\ *)
            printf '%s\n' "$line" >&2
            said=$elapsed
            ;;
        esac
    done
}

# Called by the outermost script's stop.
wait_for_packages() {
    local pid tenths
    packages_launched || return 0
    # The root shell writes its process id a moment after it is launched.
    for ((tenths = 0; tenths < 50; ++tenths)); do
        read -r pid 2>/dev/null <"$apt_state/pid" && break
        sleep 0.1
    done
    [ -n "$pid" ] || return 0
    again=false
    say "Waiting for the package manager to finish: stopping it half-way would break the system's" \
        "packages. Press Ctrl-C again to stop it all the same, at your own risk."
    local start=$SECONDS said=$SECONDS
    while [ -d "/proc/$pid" ] && packages_launched; do
        if $again; then
            again=false
            say "Stopping the package manager, as asked. The next run mends what it leaves half-way."
            if [ "$(id -u)" = 0 ]; then
                kill -TERM -- "-$pid"
            else
                sudo -n kill -TERM -- "-$pid"
            fi
        fi
        if ((SECONDS - said >= 5)); then
            say "Still waiting for the package manager, $((SECONDS - start)) s so far"
            said=$SECONDS
        fi
        sleep 0.2
    done
}

# Prints the first error of the package manager's last command and what to do about it.
packages_failed() {
    local cause hint
    cause=$(tail -c "+$((log_from + 1))" "$build/apt.log" 2>/dev/null | grep -m1 -E '^(E|dpkg): ' |
        sed 's/^E: //; s/[^.]$/&./') || true
    case $cause in
    *'Unable to locate'* | *'no installation candidate'* | *'fetch'* | *'Release file'*)
        hint="Check the apt sources and the network, then try again." ;;
    *lock*) hint="Another program is changing the packages. Let it finish, then try again." ;;
    *'dpkg was interrupted'*) hint="Type this, then try again: $(root_prefix)dpkg --configure -a" ;;
    *) hint="Mend that, then try again." ;;
    esac
    printf '%s %s\n' "${cause:-"The package manager gave no reason."}" "$hint"
}

root_prefix() { [ "$(id -u)" = 0 ] || printf 'sudo '; }

apt_install() {
    mend_dpkg
    say "Refreshing the package lists"
    manage_packages "apt-get update" apt-get update -qq || say "Some package lists could not be refreshed"
    say "Downloading and installing, which takes a few minutes"
    manage_packages "apt-get install" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o APT::Status-Fd=1 "$@" ||
        die "Could not install $*: $(packages_failed) All that apt said is in build/apt.log."
    say "Installed 100%"
}

# An install that was cut short leaves dpkg half-way, and apt then installs nothing until it is mended.
dpkg_half_way() {
    [ -n "$(dpkg --audit 2>/dev/null)" ] || [ -n "$(ls -A /var/lib/dpkg/updates 2>/dev/null)" ]
}

# While dpkg works it holds its lock, and its journal is no sign of an install cut short.
dpkg_busy() {
    local lock inode
    for lock in /var/lib/dpkg/lock /var/lib/dpkg/lock-frontend; do
        inode=$(stat -c %i "$lock" 2>/dev/null) || continue
        awk -v inode="$inode" '$2 == "POSIX" && $6 ~ ":" inode "$" { found = 1 } END { exit !found }' \
            /proc/locks && return 0
    done
    return 1
}

mend_dpkg() {
    ! dpkg_busy && dpkg_half_way || return 0
    local broken
    say "An earlier install was cut short and left dpkg half-way. Mending it: dpkg --configure -a"
    manage_packages "dpkg --configure -a" env DEBIAN_FRONTEND=noninteractive dpkg --configure -a ||
        say "dpkg --configure -a did not mend all: $(packages_failed)"
    # A package cut short while it was unpacked must be installed again from its archive.
    broken=$(dpkg-query -W -f '${db:Status-Abbrev} ${binary:Package}\n' 2>/dev/null | awk '$1 ~ /^.(H|.R)/ { print $2 }')
    if [ -n "$broken" ]; then
        say "Installing again what was left half-unpacked: $(paste -sd ' ' <<<"$broken")"
        manage_packages "apt-get install --reinstall" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends --reinstall -o APT::Status-Fd=1 $broken ||
            say "That failed: $(packages_failed)"
    fi
    dpkg_half_way &&
        die "dpkg is still half-way. Type this, then run again:" \
            "$(root_prefix)dpkg --configure -a && $(root_prefix)apt-get install -f"
    say "dpkg is whole again"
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
        rm -f "$build/apt.log"
        manage_packages "dpkg --add-architecture" dpkg --add-architecture i386 ||
            die "Could not add the i386 architecture to dpkg: $(packages_failed)"
        apt_install "${missing[@]}"
    fi
    kernel_runs_32_bit || has_fast_emulator || install_emulator
}

# Prints the C++ files of the tree, one a line, relative to its root.
cpp_files() {
    (cd "$root" && find . -name build -prune -o \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort)
}
