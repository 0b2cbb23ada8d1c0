#pragma once
// The output folder: every generated file goes through here, so a name made twice is caught and
// the list of files made is known to the consistency checks.

#include "tools/assetgen/Image.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}

    // relPath uses '/' and includes the extension. False (and an error noted) on failure.
    bool Write(const std::string& relPath, const std::vector<uint8_t>& bytes);
    bool WriteText(const std::string& relPath, const std::string& text);
    bool WritePng(const std::string& relPath, const Image& image);
    bool Has(const std::string& relPath) const { return written_.count(relPath) != 0; }
    void Fail(const std::string& message) { errors_.push_back(message); }
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::set<std::string> written_;
    std::vector<std::string> errors_;
};

}  // namespace assetgen
