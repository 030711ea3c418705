// A frame is drawn again only when its picture changed: the same triangles, clipping and
// texture are known, and any change to them, or a picture forgotten, is not.
#include "app/FramePicture.h"

#include <gtest/gtest.h>

namespace velmor::app {
namespace {

// One list of one quad, as ImGui hands it over.
struct Frame {
    ImDrawList list{nullptr};  // filled by hand, no shapes asked of it
    ImDrawList* lists[1] = {&list};
    ImDrawData data;

    Frame() {
        for (int i = 0; i < 4; ++i) {
            ImDrawVert v{};
            v.pos = ImVec2(static_cast<float>(i % 2) * 10, static_cast<float>(i / 2) * 10);
            v.col = IM_COL32(200, 100, 50, 255);
            list.VtxBuffer.push_back(v);
        }
        for (ImDrawIdx i : {0, 1, 2, 1, 3, 2}) {
            list.IdxBuffer.push_back(i);
        }
        ImDrawCmd command;
        command.ClipRect = ImVec4(0, 0, 100, 100);
        command.ElemCount = 6;
        list.CmdBuffer.push_back(command);
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.DisplaySize = ImVec2(100, 100);
        data.FramebufferScale = ImVec2(1, 1);
    }
};

TEST(FramePicture, OnlyTheSamePictureIsKnown) {
    Frame frame;
    FramePicture picture;
    EXPECT_FALSE(picture.Same(frame.data));  // nothing on the window yet
    EXPECT_TRUE(picture.Same(frame.data));
    frame.list.VtxBuffer[3].col = IM_COL32(200, 100, 51, 255);
    EXPECT_FALSE(picture.Same(frame.data));
    EXPECT_TRUE(picture.Same(frame.data));
    frame.list.CmdBuffer[0].ClipRect.z = 50;
    EXPECT_FALSE(picture.Same(frame.data));
    frame.data.DisplaySize = ImVec2(120, 100);
    EXPECT_FALSE(picture.Same(frame.data));
    frame.list.IdxBuffer[5] = 0;
    EXPECT_FALSE(picture.Same(frame.data));
    EXPECT_TRUE(picture.Same(frame.data));
    picture.Forget();
    EXPECT_FALSE(picture.Same(frame.data));
    EXPECT_TRUE(picture.Same(frame.data));
}

}  // namespace
}  // namespace velmor::app
