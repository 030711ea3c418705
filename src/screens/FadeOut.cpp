#include "screens/FadeOut.h"

namespace velmor {

void FadeOut::OnShow() {
    image = objectImage_;
    if (image != nullptr) {
        image->color.a = 0.9f;
    }
    CancelInvoke();
    InvokeRepeating(3.0, 0.05, [this] { Fade(); });
}

void FadeOut::Fade() {
    if (image == nullptr) {
        return;
    }
    image->color.a -= 0.1f;
    if (image->color.a <= 0.1f) {
        // Gone: nothing is left to fade until the object is shown again.
        CancelInvoke();
        Hide();
        if (object_ != nullptr) {
            object_->Hide();
        }
    }
}

}  // namespace velmor
