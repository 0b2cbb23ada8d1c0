#!/usr/bin/env bash
# One task of a Slurm job array renders one frame range of a Zendra scene; `slurm-submit.sh`
# beside this file submits the array and the join that follows it. The tasks split the movie's
# FRAMES frames into equal ranges by their index (1 to the array's size), so every frame is
# rendered once whichever node runs it, and a task that fails can be run again alone.
#
# Environment: SCENE, FRAMES (from `zendra render --scene SCENE --frame-count`), CHUNK (frames
# per task; default the movie split evenly over the array), ZENDRA (the
# program, default zendra), ZENDRA_DATA and ZENDRA_STORAGE (folders every node sees), and
# optionally RENDER_ARGS (e.g. "--size 1920x1080 --quality 95").
#SBATCH --job-name=zendra-render
#SBATCH --cpus-per-task=4
set -euo pipefail
: "${SCENE:?name the scene}" "${FRAMES:?give the frame count of the movie}"
: "${SLURM_ARRAY_TASK_ID:?run this as a job array: sbatch --array=1-N}"
tasks=${SLURM_ARRAY_TASK_COUNT:-1}
size=${CHUNK:-$(( (FRAMES + tasks - 1) / tasks ))}
first=$(( (SLURM_ARRAY_TASK_ID - 1) * size + 1 ))
last=$(( SLURM_ARRAY_TASK_ID * size ))
# shellcheck disable=SC2086  # RENDER_ARGS is a list of options
exec "${ZENDRA:-zendra}" --data "$ZENDRA_DATA" --storage "$ZENDRA_STORAGE" render --scene "$SCENE" \
  --frames "$first-$last" --progress lines ${RENDER_ARGS:-}
