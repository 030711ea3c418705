#pragma once

#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <vector>

namespace velmor::app {

// Puts ImGui's frames on SDL's software renderer with the pixels ImGui's own SDL renderer
// gives, in a fraction of its time:
// - It tells the shapes of plain colour from those that show the font's glyphs. Handed the
//   font's texture for everything, SDL would sample and blend its one white pixel for every
//   pixel of every panel, picture and line. A plain rectangle is filled at once instead
//   (copied over what is under it when opaque), and an opaque triangle filled without the
//   texture.
// - It draws again only where the picture changed. The shapes of a frame are kept as runs
//   (a rectangle, or triangles of one kind), each with the box it covers and a digest of
//   its corners; runs of the last frame and of this one are matched in order, and only the
//   boxes of those without a match are cleared and drawn again, with every run over them.
//   A pixel outside them is covered by the same runs in the same order as before.
class SoftwareCanvas {
  public:
    // Draws `frame` over the picture the renderer holds from the last call, the places where
    // nothing is drawn filled with `background`.
    void Draw(SDL_Renderer* renderer, const ImDrawData& frame, SDL_Color background);
    // The renderer's picture is gone or changed under the canvas (uncovered, new fonts, a new
    // size): the next frame is drawn whole.
    void Forget() { last_.clear(); }
    // The share of the window's pixels the last Draw cleared and drew again.
    double DrawnShare() const { return drawnShare_; }

  private:
    enum class Kind : std::uint8_t { Rect, Textured, PlainOpaque };
    struct Run {
        Kind kind = Kind::Textured;
        SDL_Texture* texture = nullptr;
        SDL_Rect clip{};
        SDL_Rect box{};  // the pixels it can change, within the clip
        std::uint64_t digest = 0;
        // Where its triangles are in this frame's lists.
        const ImDrawList* list = nullptr;
        const ImDrawCmd* command = nullptr;
        int from = 0;
        int to = 0;

        bool SameAs(const Run& other) const;
    };

    void Collect(const ImDrawData& frame, ImVec2 scale, float width, float height);
    void AddRun(Kind kind, const ImDrawList& list, const ImDrawCmd& command, const SDL_Rect& clip,
                int from, int to);
    std::vector<SDL_Rect> Changed(const SDL_Rect& screen) const;
    void DrawRun(SDL_Renderer* renderer, const Run& run, const SDL_Rect& within) const;

    std::vector<Run> last_;
    std::vector<Run> next_;
    SDL_Rect screen_{};
    double drawnShare_ = 1;
};

}  // namespace velmor::app
