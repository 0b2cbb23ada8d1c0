#!/usr/bin/env bash
# Renders a Zendra scene over several machines with GNU parallel and ssh, then joins the chunks
# here. Every machine must see the same data and storage folders (e.g. over NFS) at the same
# paths and have zendra installed.
# Usage: parallel-ssh.sh SCENE HOST[,HOST...] [TASKS]
# Environment: ZENDRA_DATA, ZENDRA_STORAGE, optionally ZENDRA (default zendra) and RENDER_ARGS.
set -euo pipefail
scene=${1:?usage: parallel-ssh.sh SCENE HOSTS [TASKS]}
hosts=${2:?name the machines, comma-separated}
tasks=${3:-8}
zendra=${ZENDRA:-zendra}
: "${ZENDRA_DATA:?}" "${ZENDRA_STORAGE:?}"
frames=$("$zendra" --data "$ZENDRA_DATA" --storage "$ZENDRA_STORAGE" render --scene "$scene" --frame-count)
(( tasks > frames )) && tasks=$frames
size=$(( (frames + tasks - 1) / tasks ))
ranges=()
for (( first = 1; first <= frames; first += size )); do
  last=$(( first + size - 1 < frames ? first + size - 1 : frames ))
  ranges+=("$first-$last")
done
# shellcheck disable=SC2206  # RENDER_ARGS is a list of options
extra=(${RENDER_ARGS:-})
# One job per range; --halt stops the others at the first failure, whose exit code parallel returns.
parallel --halt now,fail=1 --sshlogin "$hosts" --line-buffer --tagstring '{}' \
  "$zendra" --data "$ZENDRA_DATA" --storage "$ZENDRA_STORAGE" render --scene "$scene" --frames '{}' \
  --progress lines "${extra[@]}" ::: "${ranges[@]}"
chunks=()
for r in "${ranges[@]}"; do
  chunks+=("$(printf '%s/ZendraShots/%s.%04d-%04d.avi' "$ZENDRA_STORAGE" "$scene" "${r%-*}" "${r#*-}")")
done
exec "$zendra" --data "$ZENDRA_DATA" --storage "$ZENDRA_STORAGE" join --scene "$scene" "${chunks[@]}"
