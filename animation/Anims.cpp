/*
 * Keeps the clips in one vector whose positions serve as ids, so lookup, loading and removal go by
 * index, and erasing an entry destroys its clip.
 */
#include "animation/Anims.h"

namespace zendra {

int Anims::Append(const std::string& animName) {
    auto clip = std::make_unique<AnimClass>();
    clip->AnimName = animName;
    // The list holds pointers, so an AnimClass* from At stays valid when the vector grows.
    AnimsList.push_back(std::move(clip));
    return Count() - 1;
}

void Anims::ReadAnimFromFile(int animInd) {
    if (AnimClass* clip = At(animInd)) clip->ReadAnimFromFile();
}

std::vector<std::string> Anims::SaveUnsavedAnimations() {
    std::vector<std::string> failed;
    for (auto& clip : AnimsList) {
        std::string why;
        if (!clip->IsSaved && !clip->SaveAnimation(&why)) failed.push_back(clip->AnimName + " (" + why + ")");
    }
    return failed;
}

int Anims::CheckIfAnimInMemory(const std::string& animName) {
    for (int i = Count() - 1; i >= 0; --i)
        if (AnimsList[static_cast<size_t>(i)]->AnimName == animName) return i;
    return -1;
}

void Anims::RemoveAnim(const std::string& animName) {
    // Erases the lowest index with this name, while CheckIfAnimInMemory finds the highest: with
    // clips A, B, A, index 0 goes.
    for (size_t i = 0; i < AnimsList.size(); ++i)
        if (AnimsList[i]->AnimName == animName) {
            AnimsList.erase(AnimsList.begin() + static_cast<long>(i));
            return;
        }
}

void Anims::RemoveAt(int animInd) {
    if (animInd >= 0 && animInd < Count()) AnimsList.erase(AnimsList.begin() + animInd);
}

}  // namespace zendra
