#pragma once
// What the clip library and the queue editing ask of the clip files browser (registered as
// Panels.AnimFilesCtrlr). The browser is in ui/.

#include <string>

#include "engine/Component.h"

namespace zendra {

class IFilesGridCtrl : public engine::Component {
public:
    // Number of clip names the browser lists.
    virtual int AnimFilesCount() const = 0;
    // A clip was saved: list its name if it is new.
    virtual void AddBtnForFile(const std::string& fileName) = 0;
};

}  // namespace zendra
