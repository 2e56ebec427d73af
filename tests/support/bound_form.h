#pragma once

#include "app/bindings.h"
#include "window/form1.h"

namespace quorindale {

// The window with its handlers bound, as the executable builds it.
class BoundForm : public Form1 {
public:
    explicit BoundForm(Platform& platform) : Form1(platform) { bindEvents(*this); }
};

} // namespace quorindale
