# Sourced by the comparison scripts: both sides of a comparison run on the same cores, take turns
# going first, are timed alike as whole processes, and are summed up by their medians.
#   BENCH_CPUS  the cores both sides run on (default 0,1; taskset's list form)
export LC_ALL=C  # a decimal point in every figure, $EPOCHREALTIME's included
bench_cpus=${BENCH_CPUS:-0,1}

# pinned COMMAND...: runs COMMAND on the comparison's cores.
pinned() { taskset -c "$bench_cpus" "$@"; }

# timed TIMES COMMAND...: runs COMMAND pinned and appends its wall time in ms to the array TIMES.
timed() {
    local -n timed_into=$1
    shift
    local start=$EPOCHREALTIME
    pinned "$@"
    timed_into+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
}

# alternate RUNS FIRST SECOND: calls the functions FIRST and SECOND RUNS times each, taking turns
# at going first (FIRST SECOND, SECOND FIRST, ...), so that neither side always meets a machine
# that the other has just warmed or loaded.
alternate() {
    local i
    for ((i = 0; i < $1; i++)); do
        if ((i % 2 == 0)); then "$2"; "$3"; else "$3"; "$2"; fi
    done
}

# median VALUE...: the middle value (the upper one of an even count).
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int(NR / 2) + 1] }'; }

# ratio A B: A / B with three decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# build_if_missing BUILD TARGET: builds one benchmark program when it is not there yet.
build_if_missing() {
    if [[ ! -x $1/bench/$2 ]]; then
        cmake -S "$root" -B "$1" -G Ninja >/dev/null
        cmake --build "$1" --target "$2" >/dev/null
    fi
}

# machine_load: the load averages, printed beside the figures (they move with the load).
machine_load() { echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"; }
