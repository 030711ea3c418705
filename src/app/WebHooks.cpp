// What the page of the browser build asks of the game from JavaScript: where a widget is,
// so that a test taps it as a finger would, the game's day and cash, and the save when the
// page is hidden. Only the browser build has them.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/Ui.h"
#include "control/GameSession.h"
#include "engine/Application.h"
#include "engine/NumberText.h"

namespace {

// The last answer, kept until the next call so that JavaScript can read it.
std::string& Answer() {
    static std::string answer;
    return answer;
}

}  // namespace

extern "C" {

// "[x, y, width, height]" of the widget in view, in CSS pixels of the canvas; "null" when it
// is not on screen.
EMSCRIPTEN_KEEPALIVE const char* velmor_where(const char* label) {
    const auto rect = velmor::app::Ui::Where(label);
    std::string& answer = Answer();
    if (!rect) {
        answer = "null";
        return answer.c_str();
    }
    char text[128];
    std::snprintf(text, sizeof text, "[%.1f, %.1f, %.1f, %.1f]", rect->Min.x, rect->Min.y,
                  rect->GetWidth(), rect->GetHeight());
    answer = text;
    return answer.c_str();
}

// Whether a text drawn in the last frame holds `part`.
EMSCRIPTEN_KEEPALIVE int velmor_shows(const char* part) {
    return velmor::app::Ui::Shows(part) ? 1 : 0;
}

// The game in play as JSON: {"date": "1/1/2018", "cash": 100000, "playing": true}, or null.
EMSCRIPTEN_KEEPALIVE const char* velmor_game() {
    using velmor::GameSession;
    std::string& answer = Answer();
    const auto& game = GameSession::Active().current;
    if (!game) {
        answer = "null";
        return answer.c_str();
    }
    answer = "{\"date\": \"";
    answer += game->GetDate().ShortText();
    answer += "\", \"cash\": ";
    answer += velmor::engine::NumberText::Of(game->user.money);
    answer += ", \"playing\": ";
    answer += GameSession::Active().playing ? "true" : "false";
    answer += '}';
    return answer.c_str();
}

// The page is hidden or left: the game and the preferences are saved, as on a phone sent to
// the background.
EMSCRIPTEN_KEEPALIVE void velmor_page_hidden() {
    velmor::engine::Application::Pause(true);
    velmor::engine::Application::Pause(false);
}

}  // extern "C"

#endif
