#!/usr/bin/env bash
# Every kind of change a user makes is unsaved work and on disk after Ctrl+S: for each row, the
# change made through the editor's own input shows the save button and the title's " *", Ctrl+Z
# takes it back to the saved state (both go), Ctrl+Shift+Z brings them again, and after Ctrl+S the
# row's file differs from the same session saved without the change.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
zendra="$build/app/zendra"
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$run"

# name | actions (';' between lines) | the folder whose files the change reaches | undo (yes/no)
rows=(
  "pose|drag-at 640 450 0 -100 10 right;drag footTarg_R 40 -30 8|Anims|yes"
  "frame add|tap AddFrameBtn|Anims|yes"
  "frame delete|tap DelFrameBtn|Anims|yes"
  "queue edit|tap EditModeFwdBtnSprite;tap CyclesUpBtn;tap EditModeBackwdBtnSprite|Scenes|yes"
  "outfit|tap CallMenuBtn;tap MenuNextBtn;tap Cat;tap CallMenuBtn|Scenes|yes"
  "prop|tap CallMenuBtn;tap MenuNextBtn;tap MenuNextBtn;tap sword;tap CallMenuBtn|Scenes|yes"
  "land brick|tap EditModeFwdBtnSprite;tap EditModeFwdBtnSprite;tap DelBrickBtn|Chunks|yes"
  "sound|drop $src/tests/fixtures/sounds/tone.wav|Sounds|yes"
  "path node|drag-at 640 450 0 -140 10 right;tap EditModeFwdBtnSprite;tap AnimMode_00;key ctrl+s;expect hidden SaveSceneBtn;wheel 640 300 -6;wait 2;drag PathNode_2_1 -80 -30 8|Scenes|yes"
  "character add|tap AddCharBtn|Scenes|yes"
  "free prop|tap CallMenuBtn;tap MenuNextBtn;tap MenuNextBtn;tap MenuNextBtn;tap tree;tap CallMenuBtn|Scenes|yes"
)

play() {  # folder script
  "$zendra" --data "$1/data" --storage "$1/storage" --script "$2" > "$1.out" 2> "$1.err" ||
    fail "$(basename "$1"): $(grep -v '^\[zendra\]' "$1.err")"
}

printf 'wait 2\nkey ctrl+s\nexpect hidden SaveSceneBtn\nexpect title Zendra - Scene_00\n' > base.txt
play "$run/base" base.txt

i=0
for row in "${rows[@]}"; do
  IFS='|' read -r name actions folder undo <<< "$row"
  i=$((i + 1))
  s="row$i.txt"
  {
    cat base.txt
    tr ';' '\n' <<< "$actions"
    printf 'expect shown SaveSceneBtn\nexpect title Zendra - Scene_00 *\n'
    if [ "$undo" = yes ]; then
      printf 'key ctrl+z\nexpect hidden SaveSceneBtn\nexpect title Zendra - Scene_00\n'
      printf 'key shift+ctrl+z\nexpect shown SaveSceneBtn\nexpect title Zendra - Scene_00 *\n'
    fi
    printf 'key ctrl+s\nexpect hidden SaveSceneBtn\nexpect title Zendra - Scene_00\n'
  } > "$s"
  play "$run/row$i" "$s" || fail "$name"
  diff -rq "base/data/$folder" "row$i/data/$folder" > /dev/null 2>&1 && fail "$name: nothing of it reached $folder"
  echo "$name: ok"
done
