#!/usr/bin/env bash
# The layer check itself: an include against the order is caught in both of its forms, and an
# include down the order or of a library outside our folders passes. A model folder that reaches
# a widget (its header, its type, a control's handle shown or hidden) is caught; its own scene
# objects and a comment are not.
set -uo pipefail
src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$tmp/cmake" "$tmp/engine" "$tmp/animation" "$tmp/ui"
printf 'engine\nanimation\nui\n' > "$tmp/cmake/layers.txt"
printf '#include "engine/A.h"\n#include <engine/A.h>\n#include <glm/glm.hpp>\n' > "$tmp/ui/Ok.cpp"
check() { bash "$src/scripts/check-layers" "$tmp" > "$tmp/out" 2>&1; }
check || fail "includes down the order were refused: $(cat "$tmp/out")"
for form in '"ui/Panel.h"' '<ui/Panel.h>'; do
  printf '#include %s\n' "$form" > "$tmp/animation/Bad.cpp"
  ! check || fail "#include $form in animation/ passed"
  grep -q "animation/ may not include ui/" "$tmp/out" || fail "#include $form: $(cat "$tmp/out")"
done
rm -f "$tmp/animation/Bad.cpp"
printf '%s\n' '#include "engine/GameObject.h"' '// the number label (engine::UILabel) follows CharDigitsChanged' \
  'void F(engine::GameObject* ghost, engine::GameObject* MirrorSign) { ghost->SetActive(true); MirrorSign->SetActive(false); }' \
  > "$tmp/animation/Own.cpp"
check || fail "a model folder's own objects were refused: $(cat "$tmp/out")"
for line in '#include "engine/UILabel.h"' '#include <engine/UIButton.h>' 'engine::UITextInput* field = nullptr;' \
            '  if (fwdArrow) fwdArrow->SetActive(true);' 'c->CharNumText->SetActive(show);' 'Btns[2]->SetActive(false);' \
            'engine::GameObject::Find("UI/SaveSceneBtn")->SetActive(true);'; do
  printf '%s\n' "$line" > "$tmp/animation/Bad.cpp"
  ! check || fail "'$line' in animation/ passed"
  grep -q "Widgets touched below the interface" "$tmp/out" || fail "'$line': $(cat "$tmp/out")"
done
echo "layer check: both include forms and a model folder's widgets caught"
