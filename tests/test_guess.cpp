/*
 * Checks letter guessing in two-player games. Each test starts a word, clicks or types letters,
 * and then reads back the visible positions, the mistake count, the life pictures, the
 * nearlySolved flag and the top caption. The Guess fixture's start both begins the game and deals
 * the board in, and that must happen before any key is clicked. crossedLives lets a test compare
 * the lives shown as lost with mistakeCount. The last test checks positionOf directly.
 */
#include "app/input.h"
#include "game/guess.h"
#include "tests/support/game.h"
#include "window/lives.h"

#include <gtest/gtest.h>

namespace quorindale {
namespace {

class Guess : public testing::Test {
protected:
    // The board is dealt in right after the word is set, so a click never lands on a board that is
    // still dealing.
    void start(std::u16string_view word)
    {
        game.startTwoPlayer(word);
        game.dealIn();
    }
    // Counts the LifeLost pictures over lives 1 to lifeCount inclusive, so the result runs from 0
    // to lifeCount.
    int crossedLives()
    {
        int lost = 0;
        for (int life = 1; life <= lifeCount; ++life)
            lost += game.form.life(life).picture == Picture::LifeLost;
        return lost;
    }
    Game game;
};

TEST_F(Guess, ARightLetterShowsInEveryPositionAndTurnsItsKeyBlue)
{
    struct Case {
        std::u16string word;
        char16_t letter;
        std::string revealed;
    };
    // Revealed positions are one-based and each ends in a comma. In کرم خاکي the blank at 4 is
    // shown from the start, so it appears beside the clicked ک at 1 and 7. The first two cases
    // show that ا and آ are separate keys: آرمان gives 4 for ا and 1 for آ.
    for (const Case& c : {Case{u"آرمان", u'ا', "4,"}, Case{u"آرمان", u'آ', "1,"}, Case{u"نريمان", u'ن', "1,6,"},
                          Case{u"کرم خاکي", u'ک', "1,4,7,"}}) {
        start(c.word);
        game.clickKey(c.letter);
        // If this fails, the message prints the word's length in code units.
        EXPECT_EQ(game.visiblePositions(), c.revealed) << std::string(c.word.begin(), c.word.end()).size();
        const auto k = static_cast<std::size_t>(game.keyIndex(c.letter));
        EXPECT_EQ(game.form.Label[k].foreColor, element::blue);
        EXPECT_EQ(game.form.Sh[k].fillStyle, element::fillTransparent);
        EXPECT_FALSE(game.form.La[k].enabled);
        EXPECT_EQ(game.form.mistakeCount, 0);
        // Clicking Image2 leaves the board before the next case starts another word.
        clickElement(game.form, game.form.Image2);
    }
}

TEST_F(Guess, AWrongLetterCostsTheNextLifeFromTheLeftOnceOnly)
{
    start(u"آرمان");
    game.clickKey(u'ژ');
    EXPECT_EQ(game.form.mistakeCount, 1);
    EXPECT_EQ(game.form.life(1).picture, Picture::LifeLost);
    EXPECT_EQ(game.form.life(2).picture, Picture::LifeHeld);
    const auto k = static_cast<std::size_t>(game.keyIndex(u'ژ'));
    EXPECT_EQ(game.form.Sh[k].fillStyle, element::fillUpwardDiagonal);
    EXPECT_EQ(game.form.Label[k].foreColor, element::black);
    game.type(u"ژ"); // the hatched key scores no more
    EXPECT_EQ(game.form.mistakeCount, 1);
    EXPECT_EQ(crossedLives(), 1);
}

TEST_F(Guess, TheLastLifesWrongLetterLosesFirstAndHatchesItsKeyAfterwards)
{
    start(u"آرمان");
    // This spends every life but the last on misses, so the next wrong ظ costs the final life.
    game.missLetters(lifeCount - 1, u"ظ");
    ASSERT_EQ(crossedLives(), lifeCount - 1);
    const auto last = static_cast<std::size_t>(game.keyIndex(u'ظ'));
    bool hatchedDuringLoss = false;
    // This hook runs on every platform pump while the click is handled. Any pump that sees the
    // key's fill already changed from transparent is recorded, so the hatch must come after the
    // whole loss sequence.
    game.platform.onEveryPump = [&] { hatchedDuringLoss |= game.form.Sh[last].fillStyle != element::fillTransparent; };
    game.clickKey(u'ظ');
    EXPECT_FALSE(hatchedDuringLoss);
    EXPECT_EQ(game.form.Sh[last].fillStyle, element::fillUpwardDiagonal);
    EXPECT_EQ(game.form.life(lifeCount).picture, Picture::LifeLost);
    // After a loss all fifteen positions are visible, not just the five of the word.
    EXPECT_EQ(game.visiblePositions(), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,");
    EXPECT_FALSE(game.form.Lblnoghte.visible);
    EXPECT_EQ(game.form.Labeltop.caption(), u"متاسفيم");
    for (const auto& key : game.form.La)
        EXPECT_FALSE(key.enabled);
}

TEST_F(Guess, CompletingTheWordWinsWhateverLivesAreLeft)
{
    start(u"آرمان");
    // The game starts with a miss, to show that winning does not depend on how many lives are
    // left.
    game.clickKey(u'ژ');
    for (char16_t letter : {u'آ', u'ر', u'م', u'ا'})
        game.clickKey(letter);
    EXPECT_TRUE(game.form.Lblnoghte.visible);
    // With four of the five letters shown, one hidden letter remains, and that already counts as
    // nearly solved.
    EXPECT_EQ(game.form.nearlySolved, True16);
    game.clickKey(u'ن');
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    EXPECT_FALSE(game.form.Lblnoghte.visible);
    for (const auto& key : game.form.La)
        EXPECT_FALSE(key.enabled);
    EXPECT_EQ(game.form.mistakeCount, 1);
}

TEST_F(Guess, ABlankCountsAsRevealedSoTheWordIsNearlySolvedTwoLettersEarly)
{
    start(u"کرم خاکي"); // 8 characters, 7 letter positions
    game.clickKey(u'ک'); // positions 1 and 7
    game.clickKey(u'ر');
    game.clickKey(u'م');
    // After ک, ر and م, positions 1, 2, 3 and 7 plus the blank make 5 of 8. Three are still
    // hidden, which is not yet nearly solved.
    EXPECT_EQ(game.form.nearlySolved, False16);
    game.clickKey(u'خ'); // five letter positions and the blank: 6 of 8
    EXPECT_EQ(game.form.nearlySolved, True16);
    game.clickKey(u'ا');
    EXPECT_EQ(game.form.nearlySolved, True16);
    EXPECT_TRUE(game.form.Lblnoghte.visible) << "ي is still hidden";
    game.clickKey(u'ي');
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
}

TEST_F(Guess, ATwoLetterWordIsNearlySolvedAfterOneLetter)
{
    // In a two-character word, revealing one letter leaves one hidden, which is already nearly
    // solved.
    start(u"اب");
    game.clickKey(u'ب');
    EXPECT_EQ(game.form.nearlySolved, True16);
}

TEST_F(Guess, AFifteenCharacterWordIsWonLetterByLetter)
{
    start(u"آينه هاي رو برو");
    // The word has eight distinct letters, and its blanks at 5, 9 and 12 are shown from the start.
    // Lblnoghte must still be visible before each click, the last included.
    for (char16_t letter : {u'آ', u'ي', u'ن', u'ه', u'ا', u'ر', u'و', u'ب'}) {
        EXPECT_TRUE(game.form.Lblnoghte.visible);
        game.clickKey(letter);
    }
    EXPECT_EQ(game.form.Labeltop.caption(), u"موفق شديد");
    EXPECT_EQ(game.form.mistakeCount, 0);
}

TEST_F(Guess, ALetterNoKeyCarriesCanNeverBeRevealed)
{
    start(u"ساعة"); // the teh marbuta has no key
    for (char16_t letter : {u'س', u'ا', u'ع'})
        game.clickKey(letter);
    EXPECT_TRUE(game.form.Lblnoghte.visible);
    EXPECT_EQ(game.visiblePositions(), "1,2,3,");
    // The hidden ة cannot be guessed, so the game can only end as a loss.
    game.loseWord();
    EXPECT_EQ(game.form.Labeltop.caption(), u"متاسفيم");
}

// The start is one-based and inclusive, and 0 means not found. A start of 7 in a six-letter word
// also gives 0.
TEST(Search, PositionsAreOneBasedAndStartWhereAsked)
{
    EXPECT_EQ(positionOf(u"نريمان", u"ن", 1), 1);
    EXPECT_EQ(positionOf(u"نريمان", u"ن", 2), 6);
    EXPECT_EQ(positionOf(u"نريمان", u"ن", 7), 0);
    EXPECT_EQ(positionOf(u"آرمان", u"ا", 1), 4);
    EXPECT_EQ(positionOf(u"آرمان", u"ب", 1), 0);
}

} // namespace
} // namespace quorindale
