#!/usr/bin/env bash
# The undo button took the frame back past the taps to the untouched rest pose.
exec bash "$(dirname "$0")/pose_undo.check.sh" "$@"
