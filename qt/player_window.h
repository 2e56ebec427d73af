#pragma once

#include "qt/widgets/form_view.h"

#include <memory>

namespace quorindale {

class AccessibleForm;

// The game's window as a player meets it: the view of the elements, with the
// tree a screen reader reads of it, which hears of every refresh. The view
// knows nothing of that tree; this is where the two rooms of qt/ meet.
class PlayerWindow : public FormView {
    Q_OBJECT

public:
    PlayerWindow(Form1& form, QtPlatform& platform);
    ~PlayerWindow() override;

private:
    std::unique_ptr<AccessibleForm> accessible_;
};

} // namespace quorindale
