#pragma once

#include "engine/Button.h"
#include "engine/Component.h"

namespace velmor {

// Binds the back key to a button of the screen: pressing the key is a tap on it.
class ExecuteOnClick : public engine::Component {
  public:
    engine::Button* referenceToTheButton = nullptr;

  protected:
    void EveryFrame() override;
};

}  // namespace velmor
