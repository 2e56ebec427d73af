#pragma once

namespace quorindale {

class Form1;

// The questions the game asks about its own state. The game keeps no flags
// for them: each is answered by an element of the window, and this file is
// the one place that knows which (docs/architecture.md has the glossary).

// Two-player mode: the word box and its prompt are on the setup screen.
bool twoPlayerMode(const Form1& form);

// A word is being played: dealt in or dealt, neither won nor lost yet.
bool gameInProgress(const Form1& form);

// The pencil is dealing a row in. Loops that pump read this to notice that a
// new game began inside them, and then leave that game alone.
bool dealInRunning(const Form1& form);

// The setup screen covers the board.
bool setupScreenShowing(const Form1& form);

// The display check covers everything else.
bool displayCheckShowing(const Form1& form);

// The board is showing when neither the display check nor the setup screen
// covers it.
bool boardShowing(const Form1& form);

} // namespace quorindale
