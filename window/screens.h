#pragma once

namespace quorindale {

class Form1;

// Gives the other panels the setup screen's background and every life the
// picture of a life still held.
void applySharedPictures(Form1& form);

} // namespace quorindale
