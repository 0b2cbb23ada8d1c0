#!/usr/bin/env bash
# A render farm for real: a one-node Slurm cluster (slurmctld, slurmd and munged in this test's
# folder) takes the shipped job templates: a job array of four frame ranges, then a join that
# waits for them. The joined movie must be the single-process render's, byte for byte.
# Args: build folder, source folder.
set -euo pipefail
build="$1"
src="$2"
zendra="$build/app/zendra"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for tool in slurmctld slurmd munged sbatch ffprobe; do
  command -v "$tool" >/dev/null || { echo "slurm_farm: $tool is not installed (scripts/install-deps)"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "slurm_farm: slurmd starts jobs only as root"; exit 77; }
fail() { echo "slurm_farm: $*"; exit 1; }
work=$(mktemp -d)
# shellcheck source=../support/slurm_cluster.sh
. "$src/tests/support/slurm_cluster.sh"
trap 'slurm_cluster_stop "$work/cluster"; rm -rf "$work"' EXIT

# The reference: the whole movie in one process (it also lays out the data folder).
data="$work/data" storage="$work/storage"
one=$("$zendra" --data "$data" --storage "$storage" render --size 320x240 --progress none) || fail "single render failed"
mv "$one" "$work/single.avi"

slurm_cluster_start "$work/cluster" || fail "the cluster did not start"
export ZENDRA="$zendra" ZENDRA_DATA="$data" ZENDRA_STORAGE="$storage" RENDER_ARGS="--size 320x240"
# One CPU a task, so the four ranges run side by side on a machine of any size.
export SBATCH_ARGS="--output=$work/%x-%A_%a.log --time=5 --cpus-per-task=1"
join=$(bash "$src/docs/farm/slurm-submit.sh" Scene_00 4) || fail "submission failed"

state=""
for _ in $(seq 1 600); do  # 60 s
  state=$(scontrol -o show job "$join" 2>/dev/null | grep -o 'JobState=[A-Z_]*' | cut -d= -f2)
  case "$state" in COMPLETED | FAILED | CANCELLED | TIMEOUT | NODE_FAIL | OUT_OF_MEMORY) break ;; esac
  sleep 0.1
done
logs() { tail -n 5 "$work"/*.log 2>/dev/null; }
[ "$state" = COMPLETED ] || fail "the join job ended $state; queue: $(squeue -h -o '%i %T %r' 2>&1); logs: $(logs)"

movie="$storage/ZendraShots/Scene_00.avi"
[ -f "$movie" ] || fail "no joined movie at $movie"
chunks=$(ls "$storage/ZendraShots" | grep -c '^Scene_00\.[0-9]*-[0-9]*\.avi$' || true)
[ "$chunks" = 4 ] || fail "expected 4 chunks, found $chunks"
grep -q '^progress: ' "$work"/zendra-render-*_1.log || fail "a task printed no progress lines: $(logs)"
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$movie")
[ "$frames" = 14 ] || fail "the joined movie has $frames frames (expected 14)"
cmp -s "$work/single.avi" "$movie" || fail "the joined movie differs from the single render"
echo "slurm_farm: ok"
