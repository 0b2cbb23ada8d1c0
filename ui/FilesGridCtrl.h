#pragma once
// The clip files browser (registered as SM.AnimFilesCtrlr). Only the operations the clip library
// and the queue editing call are declared so far; the browser itself fills them in.

#include <string>

#include "engine/Component.h"

namespace zendra {

class FilesGridCtrl : public engine::Component {
public:
    // Number of clip names the browser lists.
    virtual int AnimFilesCount() const { return 0; }
    // A clip was saved: list its name if it is new.
    virtual void AddBtnForFile(const std::string& fileName) { (void)fileName; }
};

}  // namespace zendra
