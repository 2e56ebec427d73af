#pragma once

namespace quorindale {

class Form1;

// Gives every element of the window its design-time properties, containers
// and stacking. Event handlers are bound separately (bindEvents).
void describeWindow(Form1& form);

} // namespace quorindale
