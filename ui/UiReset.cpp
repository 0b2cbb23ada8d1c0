#include "ui/UiReset.h"

#include "ui/Zoomer.h"

namespace zendra {

void ResetUiState() { zoomer::Reset(); }

}  // namespace zendra
