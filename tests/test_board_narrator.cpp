#include "app/board_narrator.h"
#include "app/input.h"
#include "tests/support/fake_platform.h"
#include "tests/support/game.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorindale {
namespace {

// A game heard through the narrator, which the view asks after each change.
struct HeardGame {
    Game game;
    BoardNarrator narrator{game.form};
    std::vector<std::u16string> heard;

    void listen()
    {
        const unsigned before = narrator.tellings();
        narrator.follow();
        if (narrator.tellings() != before)
            heard.push_back(narrator.news());
    }
    void key(char16_t letter)
    {
        game.clickKey(letter);
        listen();
    }
};

TEST(BoardNarrator, TellsTheDealInGuessesAndTheWinOnceEach)
{
    HeardGame g;
    g.game.startOnePlayer(0, 2); // آرمان
    g.listen();
    g.game.dealIn();
    g.listen();
    g.listen(); // nothing new: nothing told
    g.key(u'ژ');
    g.key(u'ر');
    for (char16_t letter : std::u16string_view(u"آمان"))
        g.key(letter);
    const std::u16string heading = g.game.form.Combo1.text() + u" زير را حدس بزنيد";
    const std::vector<std::u16string> expected{
        u"در حال چيدن حروف",
        heading + u"؛ 5 حرف؛ 8 جان",
        u"ژ در واژه نيست؛ واژه: پنهان، پنهان، پنهان، پنهان، پنهان؛ 7 جان",
        u"ر در واژه هست؛ واژه: پنهان، ر، پنهان، پنهان، پنهان؛ 7 جان",
        u"آ در واژه هست؛ واژه: آ، ر، پنهان، پنهان، پنهان؛ 7 جان",
        u"م در واژه هست؛ واژه: آ، ر، م، پنهان، پنهان؛ 7 جان",
        u"ا در واژه هست؛ واژه: آ، ر، م، ا، پنهان؛ 7 جان",
        u"موفق شديد؛ واژه: آرمان", // the last letter: the end alone, the word whole
    };
    EXPECT_EQ(g.heard, expected);
}

TEST(BoardNarrator, TellsTheHintsLetterAndPriceAndALossWithTheWord)
{
    HeardGame g;
    g.game.startTwoPlayer(u"آب نو");
    g.game.dealIn();
    g.listen();
    EXPECT_EQ(g.narrator.news(), u"بازيکن 2 ، واژه ي زير را حدس بزنيد؛ 4 حرف؛ 8 جان");
    g.game.platform.scriptedRandom.push_back(0.1); // the first box
    clickElement(g.game.form, g.game.form.Label44);
    g.listen();
    EXPECT_EQ(g.narrator.news(), u"راهنمايي: آ، به بهاي 3 جان؛ واژه: آ، پنهان، فاصله، پنهان، پنهان؛ 5 جان");
    for (char16_t letter : std::u16string_view(u"پتثجچ"))
        g.key(letter);
    EXPECT_TRUE(g.game.form.Labeltop.caption() == u"متاسفيم");
    EXPECT_EQ(g.heard.back(), u"متاسفيم؛ واژه: آب نو");
    EXPECT_EQ(g.heard[g.heard.size() - 2], u"ج در واژه نيست؛ واژه: آ، پنهان، فاصله، پنهان، پنهان؛ 1 جان")
        << "the last life goes unannounced: the end follows";
}

TEST(BoardNarrator, TheStatusKeyRepeatsTheBoardWithTheLettersInTheOrderTried)
{
    HeardGame g;
    g.game.startOnePlayer(0, 2); // آرمان
    g.game.dealIn();
    g.listen();
    pressKey(g.game.form, keyBoardStatus, 0);
    const std::u16string heading = g.game.form.Combo1.text() + u" زير را حدس بزنيد";
    EXPECT_EQ(g.narrator.news(), heading + u"؛ واژه: پنهان، پنهان، پنهان، پنهان، پنهان؛ 8 جان؛ هنوز حرفي امتحان نشده");
    g.key(u'ن');
    g.key(u'ب');
    g.key(u'آ');
    const unsigned told = g.narrator.tellings();
    pressKey(g.game.form, keyBoardStatus, 0);
    pressKey(g.game.form, keyBoardStatus, 0);
    EXPECT_EQ(g.narrator.news(), heading + u"؛ واژه: آ، پنهان، پنهان، پنهان، ن؛ 7 جان؛ حروف امتحان شده: ن، ب، آ");
    EXPECT_EQ(g.narrator.tellings(), told + 2) << "asked twice, told twice";

    pressKey(g.game.form, keyEscape, 0); // off the board the key tells nothing
    ASSERT_TRUE(setupScreenShowing(g.game.form));
    pressKey(g.game.form, keyBoardStatus, 0);
    EXPECT_EQ(g.narrator.tellings(), told + 2);
}

} // namespace
} // namespace quorindale
