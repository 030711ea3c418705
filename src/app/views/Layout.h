#pragma once

#include <string>

#include "engine/Button.h"

// The measures every view lays itself out by.
namespace velmor::app {

// Portrait windows stack what a wide one puts side by side.
bool Narrow();
// Room for the stock screen's two halves side by side.
bool Wide();
float FullWidth();
void Heading(const std::string& text);
// `name` followed by the number, for a widget of a numbered row.
std::string Numbered(const char* name, int i);
// A centred window over the game, for banners and prompts. When it is true the caller
// fills the window and ends it; when false there is nothing to fill (and nothing to end).
bool BeginOverlay(const char* name, float widthShare = 0.8f);
// The button the back key presses on this screen.
void BackButton(const std::string& label, const engine::Button& back);

}  // namespace velmor::app
