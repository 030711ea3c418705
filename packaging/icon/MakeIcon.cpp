// velmor-make-icon: draws Velmor's icon, a rising chart over a gold coin on the game's dark
// blue, as PNG files of the usual sizes and as an SVG of the same drawing.
//   velmor-make-icon DIR   writes DIR/velmor-16.png ... DIR/velmor-512.png and DIR/velmor.svg
// One list of shapes, on a 256-unit square, is both rasterised here and written as SVG, so
// the two cannot drift apart.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kCanvas = 256;
constexpr std::array<int, 7> kSizes = {16, 32, 48, 64, 128, 256, 512};
// Samples per pixel along each side: edges are smooth at every size.
constexpr int kSamples = 6;

struct Colour {
    std::uint8_t r, g, b;
};
struct Point {
    double x, y;
};

// The game's colours: the window's dark blue (a shade lighter, to stand out on a dark
// panel), gold for money, green for a market that is amazing.
constexpr Colour kBackground{26, 33, 48};
constexpr Colour kGold{233, 180, 64};
constexpr Colour kGoldRim{176, 126, 28};
constexpr Colour kGreen{53, 196, 111};

enum class Kind { RoundedSquare, Disc, Ring, Line, Polygon };

// One shape. RoundedSquare: corners a and b, radius r. Disc: centre a, radius r. Ring: centre
// a, radius r, stroke width w. Line: points, width w, round ends and joins. Polygon: points,
// filled, grown by w/2 all round with round corners (w 0: as it is).
struct Shape {
    Kind kind;
    Colour colour;
    Point a{}, b{};
    double r = 0, w = 0;
    std::vector<Point> points = {};
};

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool InsidePolygon(Point p, const std::vector<Point>& points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool Covers(const Shape& s, Point p) {
    switch (s.kind) {
        case Kind::RoundedSquare: {
            // The distance to the square shrunk by the radius.
            const double qx = std::max({s.a.x + s.r - p.x, p.x - (s.b.x - s.r), 0.0});
            const double qy = std::max({s.a.y + s.r - p.y, p.y - (s.b.y - s.r), 0.0});
            return std::hypot(qx, qy) <= s.r && p.x >= s.a.x && p.x <= s.b.x && p.y >= s.a.y &&
                   p.y <= s.b.y;
        }
        case Kind::Disc:
            return std::hypot(p.x - s.a.x, p.y - s.a.y) <= s.r;
        case Kind::Ring:
            return std::abs(std::hypot(p.x - s.a.x, p.y - s.a.y) - s.r) <= s.w / 2;
        case Kind::Line:
            for (std::size_t i = 1; i < s.points.size(); ++i) {
                if (SegmentDistance(p, s.points[i - 1], s.points[i]) <= s.w / 2) {
                    return true;
                }
            }
            return false;
        case Kind::Polygon:
            if (InsidePolygon(p, s.points)) {
                return true;
            }
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                const Point next = s.points[(i + 1) % s.points.size()];
                if (SegmentDistance(p, s.points[i], next) <= s.w / 2) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

// The drawing, back to front.
std::vector<Shape> Drawing() {
    std::vector<Shape> shapes;
    shapes.push_back({.kind = Kind::RoundedSquare,
                      .colour = kBackground,
                      .a = {16, 16},
                      .b = {240, 240},
                      .r = 52});
    const Point coin{106, 158};
    shapes.push_back({.kind = Kind::Disc, .colour = kGold, .a = coin, .r = 70});
    shapes.push_back({.kind = Kind::Ring, .colour = kGoldRim, .a = coin, .r = 54, .w = 9});

    // The chart rises left to right and ends in an arrowhead along its last stretch.
    const std::vector<Point> chart = {{38, 190}, {86, 134}, {122, 158}, {180, 92}};
    const Point end = chart.back(), before = chart[chart.size() - 2];
    const double length = std::hypot(end.x - before.x, end.y - before.y);
    const Point along{(end.x - before.x) / length, (end.y - before.y) / length};
    const Point across{-along.y, along.x};
    const Point tip{end.x + along.x * 36, end.y + along.y * 36};
    const Point base{end.x - along.x * 4, end.y - along.y * 4};
    const std::vector<Point> head = {tip,
                                     {base.x + across.x * 30, base.y + across.y * 30},
                                     {base.x - across.x * 30, base.y - across.y * 30}};
    // A band of the background under the chart keeps it apart from the coin.
    shapes.push_back({.kind = Kind::Line, .colour = kBackground, .w = 36, .points = chart});
    shapes.push_back({.kind = Kind::Polygon, .colour = kBackground, .w = 16, .points = head});
    shapes.push_back({.kind = Kind::Line, .colour = kGreen, .w = 20, .points = chart});
    shapes.push_back({.kind = Kind::Polygon, .colour = kGreen, .points = head});
    return shapes;
}

// RGBA pixels of the drawing at `size` pixels square.
std::vector<std::uint8_t> Render(const std::vector<Shape>& shapes, int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    const double unit = kCanvas / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each sample takes the colour of the frontmost shape over it; the pixel is
            // their average, with the samples that no shape covers transparent.
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{(x + (sx + 0.5) / kSamples) * unit,
                                  (y + (sy + 0.5) / kSamples) * unit};
                    for (auto s = shapes.rbegin(); s != shapes.rend(); ++s) {
                        if (Covers(*s, p)) {
                            r += s->colour.r;
                            g += s->colour.g;
                            b += s->colour.b;
                            ++covered;
                            break;
                        }
                    }
                }
            }
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            if (covered > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(r / covered));
                out[1] = static_cast<std::uint8_t>(std::lround(g / covered));
                out[2] = static_cast<std::uint8_t>(std::lround(b / covered));
                out[3] =
                    static_cast<std::uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
            }
        }
    }
    return pixels;
}

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string PointList(const std::vector<Point>& points) {
    std::string text;
    for (const Point& p : points) {
        text += (text.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
    }
    return text;
}

std::string Svg(const std::vector<Shape>& shapes) {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <title>Velmor</title>\n";
    for (const Shape& s : shapes) {
        const std::string colour = Hex(s.colour);
        switch (s.kind) {
            case Kind::RoundedSquare:
                svg += "  <rect x=\"" + Number(s.a.x) + "\" y=\"" + Number(s.a.y) + "\" width=\"" +
                       Number(s.b.x - s.a.x) + "\" height=\"" + Number(s.b.y - s.a.y) + "\" rx=\"" +
                       Number(s.r) + "\" fill=\"" + colour + "\"/>\n";
                break;
            case Kind::Disc:
                svg += "  <circle cx=\"" + Number(s.a.x) + "\" cy=\"" + Number(s.a.y) + "\" r=\"" +
                       Number(s.r) + "\" fill=\"" + colour + "\"/>\n";
                break;
            case Kind::Ring:
                svg += "  <circle cx=\"" + Number(s.a.x) + "\" cy=\"" + Number(s.a.y) + "\" r=\"" +
                       Number(s.r) + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
                       Number(s.w) + "\"/>\n";
                break;
            case Kind::Line:
                svg += "  <polyline points=\"" + PointList(s.points) +
                       "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + Number(s.w) +
                       "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
                break;
            case Kind::Polygon:
                svg += "  <polygon points=\"" + PointList(s.points) + "\" fill=\"" + colour + "\"";
                if (s.w > 0) {
                    svg += " stroke=\"" + colour + "\" stroke-width=\"" + Number(s.w) +
                           "\" stroke-linejoin=\"round\"";
                }
                svg += "/>\n";
                break;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmor-make-icon DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<Shape> shapes = Drawing();
    for (int size : kSizes) {
        const std::string file = dir + "/velmor-" + std::to_string(size) + ".png";
        const std::vector<std::uint8_t> pixels = Render(shapes, size);
        if (stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
            std::fprintf(stderr, "velmor-make-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    const std::string file = dir + "/velmor.svg";
    std::ofstream out(file, std::ios::binary);
    out << Svg(shapes);
    if (!out.flush()) {
        std::fprintf(stderr, "velmor-make-icon: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
