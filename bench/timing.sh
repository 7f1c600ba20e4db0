# Sourced by the peer benchmarks.
# measure LOG: "seconds max-RSS-KiB" from the output of /usr/bin/time -v.
measure() {
    awk -F': ' '
        /Elapsed \(wall clock\) time/ {
            n = split($2, p, ":"); s = 0
            for (i = 1; i <= n; i++) s = s * 60 + p[i]
        }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%.2f %d\n", s, rss }' "$1"
}
