#pragma once
// The land browser: steps through the stored lands, loads one, or starts a new one under the
// name typed into its input. A typed name becomes a file name only if it is a plain name. A
// changed land is written before another is loaded or started, and a switch that cannot write it
// keeps it.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UITextInput;
}  // namespace engine

namespace zendra {

class LandsFilesCtrlr : public engine::Component {
public:
    // The land name as the input holds it; with an input field set, the field's text is the name.
    std::string LandFileInput;
    engine::UITextInput* InputField = nullptr;  // set in the scene
    engine::GameObject* fwdArrow = nullptr;  // set in the scene
    engine::GameObject* bckArrow = nullptr;
    std::vector<std::string> landsNames;
    int landsFileInd = 0;

    void Awake() override;
    void Start() override;  // lists the land folder and opens the land in the input
    void OnDestroy() override;

    void LandFwd();
    void LandBckwd();
    // Shows the arrows that lead somewhere.
    void DeActivateBtns();
    // Loads the named land, or starts it (default ground, written at the next save).
    void NewLandCreate();
    // The input shows the current land name (SM::landName); the browser follows every change of
    // it (GameEventManager::LandNameChanged).
    void DisplLandName();

private:
    bool AcceptInput(std::string& name);
    // Makes `name` the scene's land (SM::SwitchLand); false when the changed land stays.
    bool OpenLand(const std::string& name);
    void StepTo(int ind);
    void ShowName(const std::string& name);
};

}  // namespace zendra
