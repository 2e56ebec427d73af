/*
 * Tests what BoardNarrator tells a player who hears the game: news after each change, the
 * board-status key's summary, refusals that change nothing on screen, and refused starts on the
 * setup screen. HeardGame pairs a Game with a narrator and records news only when tellings()
 * changes across a follow(). A follow that tells nothing therefore adds nothing. follow() is
 * called after each step, as the view does, so each step's news is recorded before the next step
 * runs.
 */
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
        // The tellings counter, not the news text, decides whether something new was said. The
        // same sentence told twice in a row would therefore be recorded twice.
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
    // Before the deal-in, the first follow hears that the letters are being laid out. After
    // dealIn, it hears the heading, the letter count and the lives.
    g.listen();
    g.game.dealIn();
    g.listen();
    // A follow with no change in between must not record anything.
    g.listen(); // nothing new: nothing told
    g.key(u'ژ');
    g.key(u'ر');
    for (char16_t letter : std::u16string_view(u"آمان"))
        g.key(letter);
    // The heading is built from the combo's text, so the test does not depend on that text.
    const std::u16string heading = g.game.form.Combo1.text() + u" زير را حدس بزنيد";
    // Lives go from 8 to 7 on the wrong guess and stay there. Each right guess repeats the whole
    // word with its revealed positions.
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
    // The scripted random value makes the hint pick the first hidden box. The hint costs 3 lives,
    // taking 8 down to 5.
    g.game.platform.scriptedRandom.push_back(0.1); // the first box
    clickElement(g.game.form, g.game.form.Label44);
    g.listen();
    EXPECT_EQ(g.narrator.news(), u"راهنمايي: آ، به بهاي 3 جان؛ واژه: آ، پنهان، فاصله، پنهان، پنهان؛ 5 جان");
    // Five wrong guesses from 5 lives go 4, 3, 2, 1, 0. The guess that ends the game is told only
    // as the end, with the whole word.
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
    // The untried count falls by one for each letter tried: 34 at first, 31 after three and 29
    // after five.
    EXPECT_EQ(g.narrator.news(), heading + u"؛ واژه: پنهان، پنهان، پنهان، پنهان، پنهان؛ 8 جان؛ هنوز حرفي امتحان نشده"
                                           u"؛ 34 حرف امتحان نشده؛ راهنمايي به بهاي 3 جان، در دسترس");
    g.key(u'ن');
    g.key(u'ب');
    g.key(u'آ');
    // Unlike listen, each press of the status key tells, even when the board is unchanged.
    const unsigned told = g.narrator.tellings();
    pressKey(g.game.form, keyBoardStatus, 0);
    pressKey(g.game.form, keyBoardStatus, 0);
    EXPECT_EQ(g.narrator.news(), heading + u"؛ واژه: آ، پنهان، پنهان، پنهان، ن؛ 7 جان؛ حروف امتحان شده: ن، ب، آ"
                                           u"؛ 31 حرف امتحان نشده؛ راهنمايي به بهاي 3 جان، در دسترس");
    EXPECT_EQ(g.narrator.tellings(), told + 2) << "asked twice, told twice";
    for (char16_t letter : std::u16string_view(u"رم"))
        g.key(letter);
    pressKey(g.game.form, keyBoardStatus, 0);
    // With one letter left hidden, the hint is told as not available.
    EXPECT_EQ(g.narrator.news(), heading + u"؛ واژه: آ، ر، م، پنهان، ن؛ 7 جان؛ حروف امتحان شده: ن، ب، آ، ر، م"
                                           u"؛ 29 حرف امتحان نشده؛ راهنمايي به بهاي 3 جان، در دسترس نيست")
        << "one letter left: no hint";
    g.key(u'ا');
    pressKey(g.game.form, keyBoardStatus, 0);
    // After the win, the untried count and the hint drop out, and the way to the next word is told
    // instead.
    EXPECT_EQ(g.narrator.news(), u"موفق شديد؛ واژه: آ، ر، م، ا، ن؛ 7 جان؛ حروف امتحان شده: ن، ب، آ، ر، م، ا"
                                 u"؛ واژه بعدي با کليد جهت راست");

    // Escape leaves the board for the setup screen. There, in one-player mode, the status key adds
    // no telling.
    pressKey(g.game.form, keyEscape, 0); // off the board, in one-player mode, the key tells nothing
    ASSERT_TRUE(setupScreenShowing(g.game.form));
    const unsigned beforeSetup = g.narrator.tellings();
    pressKey(g.game.form, keyBoardStatus, 0);
    EXPECT_EQ(g.narrator.tellings(), beforeSetup);
}

TEST(BoardNarrator, TheStatusKeyTellsTheAnswersWordsAndTheDealInUnderWay)
{
    HeardGame g;
    g.game.startTwoPlayer(u"آب نو");
    // Before dealIn, the status tells that the deal-in is under way instead of giving the word.
    pressKey(g.game.form, keyBoardStatus, 0);
    EXPECT_EQ(g.narrator.news(), u"بازيکن 2 ، واژه ي زير را حدس بزنيد؛ در حال چيدن حروف؛ 8 جان");
    g.game.dealIn();
    pressKey(g.game.form, keyBoardStatus, 0);
    // Only the two-player word with a blank adds how many words the answer has.
    EXPECT_EQ(g.narrator.news(), u"بازيکن 2 ، واژه ي زير را حدس بزنيد؛ واژه: پنهان، پنهان، فاصله، پنهان، پنهان؛ 8 جان"
                                 u"؛ هنوز حرفي امتحان نشده؛ 34 حرف امتحان نشده؛ راهنمايي به بهاي 3 جان، در دسترس"
                                 u"؛ پاسخ 2 کلمه است");
    for (char16_t letter : std::u16string_view(u"آبنو"))
        g.key(letter);
    pressKey(g.game.form, keyBoardStatus, 0);
    // In two-player mode the way back is Esc, not the next word.
    EXPECT_EQ(g.narrator.news(), u"موفق شديد؛ واژه: آ، ب، فاصله، ن، و؛ 8 جان؛ حروف امتحان شده: آ، ب، ن، و؛ بازگشت با کليد Esc")
        << "two players: the next word is the setup screen";
}

// The end is told as soon as the game is decided, while the keys are still
// going dark one by one (each pump lets the view catch up), and once.
TEST(BoardNarrator, TellsTheEndBeforeTheKeysGoDark)
{
    HeardGame g;
    g.game.startOnePlayer(0, 2); // آرمان
    g.game.dealIn();
    g.listen();
    int keysLitWhenTold = -1;
    // Listening in every pump records the win news while the keys are still lit. The lit keys are
    // counted only the first time the win news appears.
    g.game.platform.onEveryPump = [&] {
        g.listen();
        if (keysLitWhenTold < 0 && !g.heard.empty() && g.heard.back().starts_with(u"موفق شديد")) {
            keysLitWhenTold = 0;
            for (const element::Label& key : g.game.form.La)
                keysLitWhenTold += key.enabled;
        }
    };
    for (char16_t letter : std::u16string_view(u"آرمان"))
        g.key(letter);
    // More than 20 keys still lit shows that the end was told before most keys went dark.
    EXPECT_GT(keysLitWhenTold, 20);
    // Counting the exact end sentence proves that repeated pumps told it just once.
    EXPECT_EQ(std::count(g.heard.begin(), g.heard.end(), u"موفق شديد؛ واژه: آرمان"), 1);
}

// Keys on the board that change nothing a sighted player sees change
// nothing on screen here either; only the player who hears is told why.
TEST(BoardNarrator, KeysThatChangeNothingAreToldWhy)
{
    HeardGame g;
    g.game.startOnePlayer(0, 2); // آرمان
    // Typing into the letter box before the deal-in is refused with a wait message and costs no
    // mistake.
    g.game.form.setFocus(&g.game.form.Text1);
    g.game.type(u"ر");
    EXPECT_EQ(g.narrator.news(), u"صبر کنيد، در حال چيدن حروف");
    EXPECT_EQ(g.game.form.mistakeCount, 0);
    g.game.dealIn();
    g.listen();

    g.game.type(u"ر");
    g.listen();
    const std::string shown = g.game.visiblePositions();
    // A second try of the same letter is refused by name and leaves the visible positions
    // unchanged.
    g.game.type(u"ر");
    EXPECT_EQ(g.narrator.news(), u"ر را پيش تر امتحان کرده ايد");
    EXPECT_EQ(g.game.visiblePositions(), shown);

    for (char16_t letter : std::u16string_view(u"ژپتثج"))
        g.game.type(std::u16string(1, letter)); // 5 mistakes: a hint costing 3 would leave too few
    g.listen();
    g.game.type(u"0");
    EXPECT_EQ(g.narrator.news(), u"راهنمايي نيست: بهاي آن 3 جان است و 3 جان مانده");
    // The refused hint costs nothing, so the count stays at the five mistakes.
    EXPECT_EQ(g.game.form.mistakeCount, 5);

    // Three more mistakes lose the game, after which the hint is refused for a different reason.
    for (char16_t letter : std::u16string_view(u"چحخ"))
        g.game.type(std::u16string(1, letter));
    ASSERT_EQ(g.game.form.Labeltop.caption(), u"متاسفيم");
    g.game.type(u"0");
    EXPECT_EQ(g.narrator.news(), u"راهنمايي نيست: بازي تمام شده");
}

TEST(BoardNarrator, NearlySolvedRefusesTheHint)
{
    HeardGame g;
    g.game.startOnePlayer(0, 2); // آرمان
    g.game.dealIn();
    g.game.form.setFocus(&g.game.form.Text1);
    for (char16_t letter : std::u16string_view(u"آرم"))
        g.game.type(std::u16string(1, letter));
    // After three of the five letters, two remain hidden, which is within the one-or-two limit
    // that refuses the hint.
    g.game.type(u"0");
    EXPECT_EQ(g.narrator.news(), u"راهنمايي نيست: تنها يک يا دو حرف پنهان مانده");
}

// A refused start leaves the setup screen as it was; the player who hears
// it is told why, and on F2 how many letters the word box holds, never which.
TEST(BoardNarrator, ARefusedStartAndTheWordBoxCountAreTold)
{
    struct Case {
        std::u16string_view word;
        std::u16string_view told;
        std::u16string_view counted;
    };
    // An empty word, a single letter and one letter repeated are each refused, and each case has
    // its own reason and its own F2 count.
    for (const Case& c : {Case{u"", u"شروع نشد: واژه اي ننوشته ايد", u"هنوز حرفي نوشته نشده"},
                          Case{u"س", u"شروع نشد: واژه دست کم دو حرف مي خواهد", u"1 حرف نوشته شده"},
                          Case{u"سسس", u"شروع نشد: واژه تنها يک حرف تکراري است", u"3 حرف نوشته شده"}}) {
        HeardGame g;
        g.game.startTwoPlayer(c.word);
        EXPECT_TRUE(setupScreenShowing(g.game.form));
        EXPECT_EQ(g.game.form.Text2.text(), c.word);
        EXPECT_EQ(g.narrator.news(), c.told);
        EXPECT_TRUE(g.narrator.setupNewsStands());
        pressKey(g.game.form, keyBoardStatus, 0);
        EXPECT_EQ(g.narrator.news(), c.counted);
        // Any typing ends the standing news.
        g.game.type(u"ب");
        EXPECT_FALSE(g.narrator.setupNewsStands()) << "the player typed on: the news is over";
    }
}

} // namespace
} // namespace quorindale
