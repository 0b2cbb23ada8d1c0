#pragma once
// What the editor and the headless commands cannot work without: the character types, the three
// item catalogues, every type's rig setup and meshes. Without them a render shows an empty land
// and an export leaves the characters out, so start-up checks first and stops with a message.

#include <string>
#include <vector>

namespace zendra {

// The resource files (paths below the resource root, with their endings) that are not there or
// cannot be read; empty when everything needed is in place. Reads the root set in Resources.
std::vector<std::string> MissingResources();

// One line for the user: the folder looked in and the first few missing files.
std::string MissingResourcesMessage(const std::string& root, const std::vector<std::string>& missing);

}  // namespace zendra
