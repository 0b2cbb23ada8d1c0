#pragma once
// Puts the pickers into the editor: the clip files browser and its button, the item strip with
// its kind tabs and the user images panel (each only when no menu made it already), then the
// picture services.

namespace zendra::app {

struct EditorScene;

void BuildPickerPanels(EditorScene& s);
// The host bridge and its path field, dropped pictures, the user images' add button and the
// picture backdrop's button as picture buttons, and in land mode the land browser, the
// block-map button and the palette that follows the block map. Needs the pickers made.
void BuildPictureServices(EditorScene& s);

}  // namespace zendra::app
