/*
 * Lists the news log as text, one line per entry, in the order the log hands them over, with no
 * sorting here.
 */
#include "app/views/NewsView.h"

#include "app/Ui.h"

namespace velmor::app {

void NewsView::Draw() {
    const auto& entries = news_->Entries();
    if (entries.empty()) {
        Ui::Text(
            "Nothing has happened yet: your moves, the random events, the eliminations "
            "and each 1 January are listed here, the latest first.");
    }
    for (const NewsLog::Entry& e : entries) {
        Ui::Text(e.date + "  " + e.text);
    }
}

}  // namespace velmor::app
