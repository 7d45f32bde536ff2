#!/usr/bin/env bash
# Two machines of a network game in two network namespaces of their own, joined by a link
# that delays every packet and loses some (vde_switch on a tap in each namespace, wirefilter
# between the two switches). Usage: delayed-link.sh PEER FOLDER TURNS DELAY_MS LOSS_PERCENT;
# each machine's output goes to FOLDER/delay-N.out. Everything it made is taken down again.
set -u
peer=$1 folder=$2 turns=$3 delay=$4 loss=$5
vde=$folder/vde.$$
a=tvlockA$$ b=tvlockB$$
mkdir -p "$vde"
cleanup() {
    for f in "$vde"/a.pid "$vde"/b.pid "$vde"/w.pid; do
        [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null
    done
    ip netns del "$a" 2>/dev/null
    ip netns del "$b" 2>/dev/null
    rm -rf "$vde"
}
trap cleanup EXIT
ip netns add "$a" && ip netns add "$b" || exit 3
ip netns exec "$a" vde_switch --daemon --hub --tap tA --sock "$vde/a" -p "$vde/a.pid" </dev/null >"$vde/a.log" 2>&1 || exit 3
ip netns exec "$b" vde_switch --daemon --hub --tap tB --sock "$vde/b" -p "$vde/b.pid" </dev/null >"$vde/b.log" 2>&1 || exit 3
sleep 0.5
wirefilter --daemon --pidfile "$vde/w.pid" -v "$vde/a:$vde/b" -d "$delay" -l "$loss" </dev/null >"$vde/w.log" 2>&1 || exit 3
ip netns exec "$a" sh -c 'ip link set lo up && ip addr add 10.77.0.1/24 dev tA && ip link set tA up' || exit 3
ip netns exec "$b" sh -c 'ip link set lo up && ip addr add 10.77.0.2/24 dev tB && ip link set tB up' || exit 3
sleep 1
ip netns exec "$a" env TARNVALE_NET_PORT=29600 "$peer" host 29600 P1 2 "$turns" >"$folder/delay-1.out" 2>"$folder/delay-1.out.err" &
host=$!
sleep 0.3
ip netns exec "$b" env TARNVALE_LOCKSTEP_HOST=10.77.0.1 "$peer" join 29600 P2 2 "$turns" >"$folder/delay-2.out" 2>"$folder/delay-2.out.err" &
joiner=$!
status=0
wait "$host" || status=1
wait "$joiner" || status=1
exit $status
