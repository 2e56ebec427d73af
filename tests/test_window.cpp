/*
 * Checks the window as load leaves it before any game: Picture3 covers the board, boardShowing is
 * false, letter positions 1 to 15 are hidden, every life is held and every key is off.
 */
#include "window/form1.h"
#include "window/lives.h"
#include "tests/support/bound_form.h"
#include "window/state.h"
#include "app/startup.h"
#include "tests/support/fake_platform.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

TEST(Window, BeforeTheFirstGameTheBoardIsCoveredAndItsKeysAreOff)
{
    FakePlatform platform;
    BoundForm form(platform);
    load(form);
    EXPECT_TRUE(form.Picture3.visible);
    EXPECT_FALSE(boardShowing(form));
    for (int p = 1; p <= 15; ++p) {
        EXPECT_FALSE(form.letterBox(p).visible) << p;
        EXPECT_FALSE(form.letterLabel(p).visible) << p;
    }
    for (int life = 1; life <= lifeCount; ++life)
        EXPECT_EQ(form.life(life).picture, Picture::LifeHeld) << life;
    for (const auto& key : form.La)
        EXPECT_FALSE(key.enabled) << key.name();
}

} // namespace
} // namespace quorindale
