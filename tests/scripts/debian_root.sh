# SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the steps that try the tree on a Debian system of its own (a
# fresh machine, a distribution's build root): makes one with mmdebstrap and
# runs commands in it. The caller runs in a mount namespace of its own
# (enter_namespace), so that every mount made here ends with it and the root
# can be deleted afterwards without reaching through a mount.
#
#   debian_root_skip          why no root can be made here, or nothing
#   enter_namespace ARGS...   re-runs the calling script with ARGS in a mount
#                             and process namespace of its own
#   run_inside STEP PREFIX ARGS...
#                             the calling script's outside: skips the step
#                             (status 0) where no root can be made, saying
#                             why; else re-runs the script as
#                             `--inside WORK ARGS...` in a namespace of its
#                             own and sets `status` to its exit status, WORK
#                             a new directory under /var/tmp named PREFIX.*
#                             (`work`), removed when the script exits
#   make_debian_root ROOT RELEASE VARIANT [PACKAGE...]
#                             Debian RELEASE (bookworm, trixie) of that
#                             mmdebstrap variant with the packages, from the
#                             mirrors Debian installs by default
#   mount_into_root ROOT      the root as a mount of its own (so that a
#                             command in it may make a mount namespace and
#                             mount its own /proc, as Orca's runs do), the
#                             kernel's file systems and the X servers'
#                             sockets, for the commands run in it
#   as_user ROOT USER COMMAND runs COMMAND in a login shell of USER in ROOT,
#                             with the session a login gives (su's PAM
#                             stack: on Debian 13 pam_umask's 0002)

debian_root_skip() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "making a Debian root needs root (mmdebstrap's root mode and chroot)"
    elif ! command -v mmdebstrap > /dev/null; then
        echo "mmdebstrap is not installed"
    elif ! unshare --mount --pid --fork true 2> /dev/null; then
        echo "no mount and process namespace can be made here"
    fi
}

enter_namespace() {
    exec unshare --mount --propagation private --pid --fork --kill-child --mount-proc \
        bash "$0" "$@"
}

run_inside() {  # STEP PREFIX ARGS...
    local step=$1 prefix=$2 reason
    shift 2
    reason=$(debian_root_skip)
    if [ -n "$reason" ]; then
        echo "$step: skipped: $reason"
        exit 0
    fi
    # Not under /tmp: its X sockets are mounted into the root.
    work=$(mktemp -d "/var/tmp/$prefix.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    trap 'exit 1' INT TERM
    status=0
    # Every mount and process of the root ends with the namespace.
    (enter_namespace --inside "$work" "$@") || status=$?
}

make_debian_root() {  # ROOT RELEASE VARIANT [PACKAGE...]
    local root=$1 release=$2 variant=$3
    shift 3
    local include=()
    [ $# -eq 0 ] || include=("--include=$(IFS=,; echo "$*")")
    mmdebstrap --quiet --variant="$variant" "${include[@]}" "$release" "$root" < /dev/null
}

mount_into_root() {  # ROOT
    local root=$1
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sysfs "$root/sys"
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
}

as_user() {  # ROOT USER COMMAND
    # Not runuser: its PAM stack leaves out common-session, and so the umask
    # that a user who logs in gets.
    chroot "$1" su --login "$2" --command "$3"
}
