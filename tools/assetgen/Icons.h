#pragma once
// The pictures of the item pickers and the editor's buttons.

#include "tools/assetgen/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

inline constexpr int kItemIconSize = 128;
inline constexpr int kUiIconSize = 64;

Image NoneIcon();         // "no item": a struck-through circle
Image PlaceholderIcon();  // "willBe": a question mark on a grey tile
// The editor's button icons, by name (play, pause, add_frame, delete_frame, undo, save, ...).
std::vector<std::pair<std::string, Image>> UiIcons();

}  // namespace assetgen
