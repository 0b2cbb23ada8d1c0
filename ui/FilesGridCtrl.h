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
    // The browser is open (the queue panel shows names only meanwhile).
    bool IsVis = false;
    // A clip was renamed: whether another clip file may still be named.
    virtual void EnableAnimFileCreation() {}
    // The picked name appended to the queue, or played by the current entry.
    virtual void AddAnimation() {}
    virtual void ReplaceAnimation() {}
};

}  // namespace zendra
