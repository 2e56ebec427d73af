#pragma once

namespace quorindale {

class Form1;

// The board is showing when neither the display check nor the setup screen
// covers it.
bool boardShowing(const Form1& form);

// Gives the other panels the setup screen's background and every life the
// picture of a life still held.
void applySharedPictures(Form1& form);

} // namespace quorindale
