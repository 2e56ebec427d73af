#pragma once

#include <string_view>

namespace quorindale {

class Form1;

// A guess of key k's letter, from a click on the key or a typed letter. The
// key's hatch alone decides whether the guess scores: a key already marked
// costs and reveals nothing.
void keyEvaluation(Form1& form, int key);

// Reveals the letter at hitPosition in every position where it occurs.
void ok(Form1& form);
// Reveals position scanPosition, notes a nearly solved word, detects the win.
void bid(Form1& form);
// One wrong guess: the next life is crossed out; the last loses the game.
void mistake(Form1& form);

// Won (every position shown) or lost (every life gone), though the keys may
// still be going dark.
bool gameDecided(Form1& form);

// 1-based position of `letter` in `word` at or after `start`, 0 if none.
int positionOf(std::u16string_view word, std::u16string_view letter, int start);

} // namespace quorindale
