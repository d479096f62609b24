#!/bin/sh
# The balancing simulator's throughput against its worker processes: one study played with 1, 2, 4
# and 8 jobs, in one run, the plays per second of each and the speed-up over one job side by side.
#   bench/balance_jobs.sh [QUILLON] [PLAYERS]      (default: build/release/app/quillon, 40 players)
set -eu
quillon=${1:-build/release/app/quillon}
players=${2:-40}
first=""
echo "jobs  plays  seconds  plays/s  speed-up"
for jobs in 1 2 4 8; do
  line=$("$quillon" balance --players "$players" --levels all --jobs "$jobs" --stats 2>&1 >/dev/null | grep 'plays per second')
  plays=$(echo "$line" | sed 's/balance: \([0-9]*\) plays in \([0-9.]*\) s.*: \([0-9.]*\) plays per second/\1/')
  seconds=$(echo "$line" | sed 's/balance: \([0-9]*\) plays in \([0-9.]*\) s.*: \([0-9.]*\) plays per second/\2/')
  rate=$(echo "$line" | sed 's/balance: \([0-9]*\) plays in \([0-9.]*\) s.*: \([0-9.]*\) plays per second/\3/')
  [ -n "$first" ] || first=$rate
  awk -v j="$jobs" -v p="$plays" -v s="$seconds" -v r="$rate" -v f="$first" 'BEGIN { printf "%4s  %5s  %7s  %7s  x%.2f\n", j, p, s, r, r / f }'
done
