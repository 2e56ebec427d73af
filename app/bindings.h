#pragma once

namespace quorindale {

class Form1;

// Connects every handled event of the window to the code that handles it.
void bindEvents(Form1& form);

} // namespace quorindale
