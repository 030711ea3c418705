#pragma once

#include <imgui.h>

#include <vector>

namespace velmor::app {

// What a frame's picture is made of (ImGui's lists of triangles, their clipping and
// textures), kept to tell a frame that would show exactly the picture already on the
// window: a game playing at a day every 0.205 s changes its texts a few times a second, and
// the frames between need not be drawn again.
class FramePicture {
  public:
    // Whether `frame` shows the same picture as the frame last passed here since Forget.
    bool Same(const ImDrawData& frame);
    // The window's picture is gone or changed under the lists (uncovered, new fonts): the
    // next frame is drawn whatever it holds.
    void Forget() { last_.clear(); }

  private:
    std::vector<unsigned char> last_;
    std::vector<unsigned char> next_;
};

}  // namespace velmor::app
