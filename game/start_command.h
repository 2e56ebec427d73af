#pragma once

namespace quorindale {

class Form1;

// Enter on the setup screen (the default button) starts a game.
void startCommand(Form1& form);
// The start button does the same, and afterwards Enter no longer starts.
void startButton(Form1& form);

} // namespace quorindale
