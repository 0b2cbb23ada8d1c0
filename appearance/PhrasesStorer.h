#pragma once
// Short and long phrases offered as subject and text when a screenshot is shared (registered as
// SM.PhrasesStoreScript). Each resource starts with its phrase count N, then one phrase a line.

#include <string>

#include "engine/Component.h"

namespace zendra {

class PhrasesStorer : public engine::Component {
public:
    int shortPhrasesCount = 0;  // 0 until read
    int longPhrasesCount = 0;

    // Reads each count that is still 0; a first line that is no integer shows a red message and
    // is tried again at the next call.
    void PreparePhrases();
    // Phrase k, k uniform in 1 to N - 1, read afresh from the resource.
    std::string GetShortPhrase();
    std::string GetLongPhrase();

    void Awake() override;
    void OnDestroy() override;

private:
    static int ReadCount(const std::string& resourceName);
    static std::string DrawPhrase(const std::string& resourceName, int count);
};

}  // namespace zendra
