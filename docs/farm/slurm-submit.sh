#!/usr/bin/env bash
# Renders a Zendra scene on a Slurm cluster: a job array of TASKS frame ranges, then a join job
# that runs once every range is done and writes the movie where a single render would.
# Usage: slurm-submit.sh SCENE [TASKS]   (environment as in slurm-render.sbatch; SBATCH_ARGS are
# added to both submissions, e.g. "--partition=render")
# Prints the join job's id; `squeue -j ID` or `sacct -j ID` follow it.
set -euo pipefail
scene=${1:?usage: slurm-submit.sh SCENE [TASKS]}
tasks=${2:-4}
here=$(cd "$(dirname "$0")" && pwd)
zendra=${ZENDRA:-zendra}
: "${ZENDRA_DATA:?a data folder every node sees}" "${ZENDRA_STORAGE:?a storage folder every node sees}"
frames=$("$zendra" --data "$ZENDRA_DATA" --storage "$ZENDRA_STORAGE" render --scene "$scene" --frame-count)
(( tasks > frames )) && tasks=$frames  # no task without a frame
size=$(( (frames + tasks - 1) / tasks ))
export SCENE="$scene" FRAMES="$frames" CHUNK="$size" ZENDRA="$zendra" ZENDRA_DATA ZENDRA_STORAGE
# The chunks the tasks will write: task i renders frames (i-1)*CHUNK+1 to i*CHUNK.
chunks=()
for (( i = 1; i <= tasks; i++ )); do
  first=$(( (i - 1) * size + 1 )); last=$(( i * size < frames ? i * size : frames ))
  (( first <= frames )) || break
  chunks+=("$(printf '%s/ZendraShots/%s.%04d-%04d.avi' "$ZENDRA_STORAGE" "$scene" "$first" "$last")")
done
# shellcheck disable=SC2086  # SBATCH_ARGS is a list of options
array=$(sbatch --parsable --export=ALL --array="1-${#chunks[@]}" ${SBATCH_ARGS:-} "$here/slurm-render.sbatch")
array=${array%%;*}
# shellcheck disable=SC2086
sbatch --parsable --export=ALL --dependency="afterok:$array" --kill-on-invalid-dep=yes ${SBATCH_ARGS:-} \
  "$here/slurm-join.sbatch" "${chunks[@]}"
