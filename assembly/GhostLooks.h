#pragma once
// The ghosts' two looks: the previous key frame's ghost cool blue, the next one's warm orange,
// both see-through so that the character shows through them. The normal look is unlit, the
// alternative ("NewGhostShader") lit.

namespace zendra {

class GhostsManager;

void SetGhostLooks(GhostsManager& ghosts);

}  // namespace zendra
