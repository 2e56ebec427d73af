#pragma once

namespace quorindale {

class Form1;

// The hint: reveals a random hidden letter through the typed-letter path,
// then charges 5, 3 or 2 lives by the word's length.
void hintRequest(Form1& form);

// Lives a hint costs for a word of this length.
int hintPrice(int length);

} // namespace quorindale
