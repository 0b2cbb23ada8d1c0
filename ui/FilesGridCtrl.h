#pragma once
// The clip files browser (registered as SM.AnimFilesCtrlr).

#include <string>

#include "core/IFilesGridCtrl.h"

namespace zendra {

class FilesGridCtrl : public IFilesGridCtrl {
public:
    int AnimFilesCount() const override { return 0; }
    void AddBtnForFile(const std::string& fileName) override { (void)fileName; }
};

}  // namespace zendra
