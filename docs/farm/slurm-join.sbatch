#!/usr/bin/env bash
# Joins the chunks that the tasks of slurm-render.sbatch made (named as arguments) into the
# scene's movie, without encoding again. Environment as in slurm-render.sbatch.
#SBATCH --job-name=zendra-join
#SBATCH --cpus-per-task=1
set -euo pipefail
: "${SCENE:?name the scene}"
exec "${ZENDRA:-zendra}" --data "$ZENDRA_DATA" --storage "$ZENDRA_STORAGE" join --scene "$SCENE" "$@"
