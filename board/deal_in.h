#pragma once

namespace quorindale {

class Form1;

// One tick of the deal-in: the pencil moves 20 twips left and each box it
// passes appears; the tick after the last box hands the keyboard over.
void dealInTick(Form1& form);

} // namespace quorindale
