#include "app/SoftwareDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace velmor::app {

namespace {

bool Opaque(ImU32 colour) {
    return ((colour >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF;
}

bool White(const ImDrawVert& v, ImVec2 white) {
    return v.uv.x == white.x && v.uv.y == white.y;
}

// Whether the six indices from `k` are a rectangle of one colour as ImGui lays one down:
// corners a, b, c, d clockwise from the top left, triangles abc and acd.
bool Rectangle(const ImDrawVert* vertices, const ImDrawIdx* k) {
    if (k[3] != k[0] || k[4] != k[2] || k[1] != k[0] + 1 || k[2] != k[0] + 2 || k[5] != k[0] + 3) {
        return false;
    }
    const ImDrawVert& a = vertices[k[0]];
    const ImDrawVert& b = vertices[k[1]];
    const ImDrawVert& c = vertices[k[2]];
    const ImDrawVert& d = vertices[k[5]];
    return b.pos.y == a.pos.y && c.pos.x == b.pos.x && d.pos.y == c.pos.y && d.pos.x == a.pos.x &&
           a.pos.x < c.pos.x && a.pos.y < c.pos.y && b.col == a.col && c.col == a.col &&
           d.col == a.col;
}

// A rectangle of plain colour: every corner on the font's white pixel.
bool PlainRect(const ImDrawVert* vertices, const ImDrawIdx* k, ImVec2 white) {
    return Rectangle(vertices, k) && White(vertices[k[0]], white) && White(vertices[k[1]], white) &&
           White(vertices[k[2]], white) && White(vertices[k[5]], white);
}

// A glyph: a rectangle with its texture's corners on its own, upright and not mirrored.
bool Glyph(const ImDrawVert* vertices, const ImDrawIdx* k) {
    if (!Rectangle(vertices, k)) {
        return false;
    }
    const ImVec2& a = vertices[k[0]].uv;
    const ImVec2& b = vertices[k[1]].uv;
    const ImVec2& c = vertices[k[2]].uv;
    const ImVec2& d = vertices[k[5]].uv;
    return b.y == a.y && c.x == b.x && d.y == c.y && d.x == a.x && a.x < c.x && a.y < c.y;
}

// A triangle of one opaque colour is filled without the texture; a translucent one keeps
// it, as SDL blends a plain filled triangle a shade differently from a textured one.
bool PlainOpaque(const ImDrawVert* vertices, const ImDrawIdx* k, ImVec2 white) {
    for (int i = 0; i < 3; ++i) {
        const ImDrawVert& v = vertices[k[i]];
        if (!White(v, white) || !Opaque(v.col)) {
            return false;
        }
    }
    return true;
}

std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
    digest ^= value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2);
    return digest * 0xff51afd7ed558ccdULL;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

std::int64_t Area(const SDL_Rect& r) {
    return static_cast<std::int64_t>(r.w) * r.h;
}

}  // namespace

bool SoftwareCanvas::Run::SameAs(const Run& other) const {
    return kind == other.kind && texture == other.texture && digest == other.digest &&
           Same(clip, other.clip) && Same(box, other.box);
}

void SoftwareCanvas::AddRun(Kind kind, const ImDrawList& list, const ImDrawCmd& command,
                            const SDL_Rect& clip, int from, int to) {
    if (to <= from) {
        return;
    }
    const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
    const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
    std::uint64_t digest = static_cast<std::uint64_t>(kind);
    float left = vertices[indices[from]].pos.x;
    float right = left;
    float top = vertices[indices[from]].pos.y;
    float bottom = top;
    for (int i = from; i < to; ++i) {
        const ImDrawVert& v = vertices[indices[i]];
        std::uint64_t position = 0;
        std::uint64_t uv = 0;
        std::memcpy(&position, &v.pos, sizeof position);
        std::memcpy(&uv, &v.uv, sizeof uv);
        digest = Mix(Mix(Mix(digest, position), uv), v.col);
        left = std::min(left, v.pos.x);
        right = std::max(right, v.pos.x);
        top = std::min(top, v.pos.y);
        bottom = std::max(bottom, v.pos.y);
    }
    // A pixel either side of the corners, for SDL's rounding of them.
    const SDL_Rect reach{static_cast<int>(std::floor(left)) - 1,
                         static_cast<int>(std::floor(top)) - 1,
                         static_cast<int>(std::ceil(right) - std::floor(left)) + 3,
                         static_cast<int>(std::ceil(bottom) - std::floor(top)) + 3};
    Run run;
    run.kind = kind;
    run.texture = static_cast<SDL_Texture*>(command.GetTexID());
    run.clip = clip;
    if (!SDL_IntersectRect(&reach, &clip, &run.box)) {
        return;  // nothing of it shows
    }
    run.digest = digest;
    run.list = &list;
    run.command = &command;
    run.from = from;
    run.to = to;
    next_.push_back(run);
}

void SoftwareCanvas::Collect(const ImDrawData& frame, ImVec2 scale, float width, float height) {
    next_.clear();
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    for (int n = 0; n < frame.CmdListsCount; ++n) {
        const ImDrawList& list = *frame.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                continue;  // the game's frames hold none
            }
            const float left = std::max((command.ClipRect.x - frame.DisplayPos.x) * scale.x, 0.0f);
            const float top = std::max((command.ClipRect.y - frame.DisplayPos.y) * scale.y, 0.0f);
            const float right =
                std::min((command.ClipRect.z - frame.DisplayPos.x) * scale.x, width);
            const float bottom =
                std::min((command.ClipRect.w - frame.DisplayPos.y) * scale.y, height);
            if (right <= left || bottom <= top) {
                continue;
            }
            const SDL_Rect clip{static_cast<int>(left), static_cast<int>(top),
                                static_cast<int>(right - left), static_cast<int>(bottom - top)};
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
            const int count = static_cast<int>(command.ElemCount);
            int runStart = 0;
            Kind run = Kind::Textured;
            for (int i = 0; i + 3 <= count;) {
                if (i + 6 <= count && PlainRect(vertices, indices + i, white)) {
                    AddRun(run, list, command, clip, runStart, i);
                    AddRun(Kind::Rect, list, command, clip, i, i + 6);
                    i += 6;
                    runStart = i;
                    continue;
                }
                const Kind kind =
                    PlainOpaque(vertices, indices + i, white) ? Kind::PlainOpaque : Kind::Textured;
                if (kind != run) {
                    AddRun(run, list, command, clip, runStart, i);
                    runStart = i;
                    run = kind;
                }
                i += 3;
            }
            AddRun(run, list, command, clip, runStart, count);
        }
    }
}

std::vector<SDL_Rect> SoftwareCanvas::Changed(const SDL_Rect& screen) const {
    if (last_.empty() || !Same(screen, screen_)) {
        return {screen};
    }
    // The runs of both frames matched in order, each skipping ahead a little to find its
    // match again after runs added or gone; the boxes of those left unmatched have changed.
    constexpr std::size_t kLookAhead = 48;
    std::vector<SDL_Rect> changed;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < last_.size() || j < next_.size()) {
        if (i < last_.size() && j < next_.size() && last_[i].SameAs(next_[j])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t added = kLookAhead + 1;  // new runs before the old one's match
        std::size_t gone = kLookAhead + 1;   // old runs before the new one's match
        for (std::size_t d = 1; d <= kLookAhead; ++d) {
            if (i < last_.size() && j + d < next_.size() && last_[i].SameAs(next_[j + d])) {
                added = d;
                break;
            }
        }
        for (std::size_t d = 1; d <= kLookAhead && d < added; ++d) {
            if (j < next_.size() && i + d < last_.size() && last_[i + d].SameAs(next_[j])) {
                gone = d;
                break;
            }
        }
        if (added <= kLookAhead && added <= gone) {
            for (std::size_t d = 0; d < added; ++d) {
                changed.push_back(next_[j + d].box);
            }
            j += added;
        } else if (gone <= kLookAhead) {
            for (std::size_t d = 0; d < gone; ++d) {
                changed.push_back(last_[i + d].box);
            }
            i += gone;
        } else {
            if (i < last_.size()) {
                changed.push_back(last_[i++].box);
            }
            if (j < next_.size()) {
                changed.push_back(next_[j++].box);
            }
        }
    }
    // Boxes that overlap, or that the box around both covers with nothing more, become one;
    // then, while there are more than a few to draw one by one, the two that the box around
    // both covers with the fewest pixels of neither.
    const auto waste = [](const SDL_Rect& a, const SDL_Rect& b) {
        return Area(Union(a, b)) - Area(a) - Area(b);
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < changed.size(); ++a) {
            for (std::size_t b = a + 1; b < changed.size();) {
                if (SDL_HasIntersection(&changed[a], &changed[b]) ||
                    waste(changed[a], changed[b]) <= 0) {
                    changed[a] = Union(changed[a], changed[b]);
                    changed[b] = changed.back();
                    changed.pop_back();
                    merged = true;
                } else {
                    ++b;
                }
            }
        }
    }
    constexpr std::size_t kMostBoxes = 12;
    while (changed.size() > kMostBoxes) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        std::int64_t least = waste(changed[0], changed[1]);
        for (std::size_t a = 0; a < changed.size(); ++a) {
            for (std::size_t b = a + 1; b < changed.size(); ++b) {
                const std::int64_t w = waste(changed[a], changed[b]);
                if (w < least) {
                    least = w;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        changed[bestA] = Union(changed[bestA], changed[bestB]);
        changed[bestB] = changed.back();
        changed.pop_back();
    }
    return changed;
}

void SoftwareCanvas::DrawRun(SDL_Renderer* renderer, const Run& run, const SDL_Rect& within) const {
    SDL_Rect clip;
    if (!SDL_IntersectRect(&run.clip, &within, &clip)) {
        return;
    }
    SDL_RenderSetClipRect(renderer, &clip);
    const ImDrawVert* vertices = run.list->VtxBuffer.Data + run.command->VtxOffset;
    const ImDrawIdx* indices = run.list->IdxBuffer.Data + run.command->IdxOffset;
    if (run.kind == Kind::Rect) {
        const ImDrawVert& a = vertices[indices[run.from]];
        const ImDrawVert& c = vertices[indices[run.from + 2]];
        const SDL_FRect rect{a.pos.x, a.pos.y, c.pos.x - a.pos.x, c.pos.y - a.pos.y};
        SDL_SetRenderDrawBlendMode(renderer,
                                   Opaque(a.col) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(a.col >> IM_COL32_R_SHIFT),
                               static_cast<Uint8>(a.col >> IM_COL32_G_SHIFT),
                               static_cast<Uint8>(a.col >> IM_COL32_B_SHIFT),
                               static_cast<Uint8>(a.col >> IM_COL32_A_SHIFT));
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    constexpr int kStride = sizeof(ImDrawVert);
    const auto* base = reinterpret_cast<const char*>(vertices);
    const auto* xy = reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos));
    const auto* colour = reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col));
    const int vertexCount = run.list->VtxBuffer.Size - static_cast<int>(run.command->VtxOffset);
    if (run.kind == Kind::Textured) {
        // A glyph is copied from the texture as SDL would copy it, but a pixel wide is a
        // pixel wide: at a fraction of a pixel SDL can make its width a hair short, cut it
        // down by a pixel and stretch the glyph into it, dropping a column (the stroke of a
        // "$"). The other triangles go to SDL as they are.
        const auto* uv = reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv));
        int textureW = 0;
        int textureH = 0;
        SDL_QueryTexture(run.texture, nullptr, nullptr, &textureW, &textureH);
        const auto hand = [&](int from, int to) {
            if (to > from) {
                SDL_RenderGeometryRaw(renderer, run.texture, xy, kStride, colour, kStride, uv,
                                      kStride, vertexCount, indices + from, to - from,
                                      sizeof(ImDrawIdx));
            }
        };
        int handed = run.from;
        for (int i = run.from; i + 3 <= run.to;) {
            if (i + 6 > run.to || !Glyph(vertices, indices + i)) {
                i += 3;
                continue;
            }
            hand(handed, i);
            const ImDrawVert& a = vertices[indices[i]];
            const ImDrawVert& c = vertices[indices[i + 2]];
            const float w = static_cast<float>(textureW);
            const float h = static_cast<float>(textureH);
            const int x = static_cast<int>(a.uv.x * w);
            const int y = static_cast<int>(a.uv.y * h);
            const SDL_Rect source{x, y, static_cast<int>(c.uv.x * w - static_cast<float>(x)),
                                  static_cast<int>(c.uv.y * h - static_cast<float>(y))};
            SDL_FRect to{a.pos.x, a.pos.y, c.pos.x - a.pos.x, c.pos.y - a.pos.y};
            if (std::abs(to.w - static_cast<float>(source.w)) < 0.01f) {
                to.w = static_cast<float>(source.w);
            }
            if (std::abs(to.h - static_cast<float>(source.h)) < 0.01f) {
                to.h = static_cast<float>(source.h);
            }
            SDL_SetTextureAlphaMod(run.texture, static_cast<Uint8>(a.col >> IM_COL32_A_SHIFT));
            SDL_SetTextureColorMod(run.texture, static_cast<Uint8>(a.col >> IM_COL32_R_SHIFT),
                                   static_cast<Uint8>(a.col >> IM_COL32_G_SHIFT),
                                   static_cast<Uint8>(a.col >> IM_COL32_B_SHIFT));
            SDL_RenderCopyF(renderer, run.texture, &source, &to);
            i += 6;
            handed = i;
        }
        hand(handed, run.to);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometryRaw(renderer, nullptr, xy, kStride, colour, kStride, nullptr, 0, vertexCount,
                          indices + run.from, run.to - run.from, sizeof(ImDrawIdx));
}

void SoftwareCanvas::Draw(SDL_Renderer* renderer, const ImDrawData& frame, SDL_Color background) {
    // Where the renderer scales the points itself (a screen of more pixels than points), the
    // clipping is in points too, as with ImGui's own renderer; such a frame is drawn whole,
    // since its boxes would not be the window's pixels.
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const bool pixels = sx == 1.0f && sy == 1.0f;
    const ImVec2 scale = pixels ? frame.FramebufferScale : ImVec2(1.0f, 1.0f);
    if (!pixels || scale.x != 1.0f || scale.y != 1.0f) {
        last_.clear();
    }
    const float width = frame.DisplaySize.x * scale.x;
    const float height = frame.DisplaySize.y * scale.y;
    const SDL_Rect screen{0, 0, static_cast<int>(width), static_cast<int>(height)};
    if (screen.w <= 0 || screen.h <= 0) {
        return;
    }
    Collect(frame, scale, width, height);
    const std::vector<SDL_Rect> changed = Changed(screen);
    screen_ = screen;

    SDL_RenderSetViewport(renderer, nullptr);
    std::int64_t drawn = 0;
    for (const SDL_Rect& box : changed) {
        drawn += Area(box);
        SDL_RenderSetClipRect(renderer, &box);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(renderer, &box);
        for (const Run& run : next_) {
            if (SDL_HasIntersection(&run.box, &box)) {
                DrawRun(renderer, run, box);
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    drawnShare_ = static_cast<double>(drawn) / static_cast<double>(Area(screen));
    // What this frame's runs covered, to compare the next one with; the lists they point
    // into are gone by then.
    for (Run& run : next_) {
        run.list = nullptr;
        run.command = nullptr;
    }
    last_.swap(next_);
}

}  // namespace velmor::app
