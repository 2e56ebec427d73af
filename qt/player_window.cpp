#include "qt/player_window.h"

#include "qt/accessibility/accessible_form.h"

namespace quorindale {

PlayerWindow::PlayerWindow(Form1& form, QtPlatform& platform) : FormView(form, platform)
{
    // The factory first: the tree remakes, through it, the interfaces that a
    // Qt making them with the widgets (6.8) made before.
    AccessibleForm::installFactory();
    accessible_ = std::make_unique<AccessibleForm>(form, *this);
    connect(this, &FormView::refreshed, this, [this] { accessible_->refresh(); });
    accessible_->refresh();
}

// The tree goes first, while the view it reads is whole, and hears of
// nothing the view does while it is taken apart.
PlayerWindow::~PlayerWindow()
{
    disconnect(this, &FormView::refreshed, this, nullptr);
}

} // namespace quorindale
