#!/usr/bin/env bash
# The layer check itself: an include against the order is caught in both of its forms, and an
# include down the order or of a library outside our folders passes. A model folder that reaches
# a widget (its header, its type, a control's handle shown or hidden) is caught; its own scene
# objects and a comment are not. So is a handle of a panel in core/SM.h.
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
rm -f "$tmp/animation/Bad.cpp"
# The scene manager: an operation named like a button passes, a handle of a panel does not.
mkdir -p "$tmp/core"
printf 'class LandBrowser : public Component {\n};\n' > "$tmp/ui/LandBrowser.h"
printf 'struct SM {\n    static void LandBrowser();  // opens it\n};\n' > "$tmp/core/SM.h"
check || fail "an operation named like a panel was refused: $(cat "$tmp/out")"
for line in 'class LandBrowser;' '    LandBrowser* browser = nullptr;' '    std::vector<LandBrowser*> browsers;' \
            '    engine::UILabel* numbers = nullptr;'; do
  printf 'struct SM {\n%s\n};\n' "$line" > "$tmp/core/SM.h"
  ! check || fail "'$line' in core/SM.h passed"
  grep -q "Interface handles in the scene manager" "$tmp/out" || fail "'$line': $(cat "$tmp/out")"
done
echo "layer check: both include forms, a model folder's widgets and the scene manager's handles caught"
