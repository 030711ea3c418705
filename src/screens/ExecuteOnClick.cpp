/*
 * Turns a back-key press into a click on the bound button, if any.
 */
#include "screens/ExecuteOnClick.h"

#include "engine/Input.h"

namespace velmor {

void ExecuteOnClick::EveryFrame() {
    if (engine::Input::BackKeyDown() && referenceToTheButton != nullptr) {
        referenceToTheButton->Click();
    }
}

}  // namespace velmor
