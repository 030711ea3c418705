/*
 * Turns the parts of a frame's draw data that make up its picture into one run of bytes. The run
 * is built in next_ and compared with last_, the run of the call before. The two vectors then
 * swap, so the newest frame is kept and the older one's memory is used again.
 */
#include "app/FramePicture.h"

namespace velmor::app {

namespace {

void Append(std::vector<unsigned char>& to, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    to.insert(to.end(), bytes, bytes + size);
}

template <typename T>
void Append(std::vector<unsigned char>& to, const T& value) {
    Append(to, &value, sizeof value);
}

}  // namespace

bool FramePicture::Same(const ImDrawData& frame) {
    next_.clear();
    Append(next_, frame.DisplayPos);
    Append(next_, frame.DisplaySize);
    Append(next_, frame.FramebufferScale);
    Append(next_, frame.CmdListsCount);
    for (int n = 0; n < frame.CmdListsCount; ++n) {
        const ImDrawList& list = *frame.CmdLists[n];
        // Sizes go in ahead of the contents, so that the end of one buffer cannot pass for the
        // start of the next.
        Append(next_, list.CmdBuffer.Size);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            Append(next_, command.ClipRect);
            Append(next_, command.TextureId);
            Append(next_, command.VtxOffset);
            Append(next_, command.IdxOffset);
            Append(next_, command.ElemCount);
            Append(next_, command.UserCallback);
            Append(next_, command.UserCallbackData);
        }
        Append(next_, list.VtxBuffer.Size);
        Append(next_, list.VtxBuffer.Data,
               sizeof(ImDrawVert) * static_cast<std::size_t>(list.VtxBuffer.Size));
        Append(next_, list.IdxBuffer.Size);
        Append(next_, list.IdxBuffer.Data,
               sizeof(ImDrawIdx) * static_cast<std::size_t>(list.IdxBuffer.Size));
    }
    // After Forget last_ is empty, while next_ holds at least the display fields, so the answer is
    // false.
    const bool same = !last_.empty() && next_ == last_;
    last_.swap(next_);
    return same;
}

}  // namespace velmor::app
