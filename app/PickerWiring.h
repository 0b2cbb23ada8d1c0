#pragma once
// Puts the pickers into the editor: the clip files browser and its button, the item strip with
// its kind tabs, the user images panel and the image buttons.

namespace zendra::app {

struct EditorScene;

void BuildPickerPanels(EditorScene& s);

}  // namespace zendra::app
