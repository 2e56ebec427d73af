#pragma once

namespace quorindale {

class Form1;

// Gives every element of the window its design-time properties, containers
// and stacking. Event handlers are bound separately (bindEvents).
void describeWindow(Form1& form);

// Puts the two-player prompt's colon right after the prompt's last word, as
// the font that draws the prompt places it. Measuring loads that font, so it
// is done as the prompt shows rather than at start.
void placePromptColon(Form1& form);

} // namespace quorindale
