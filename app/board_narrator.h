#pragma once

#include "app/client_rect.h"

#include <optional>
#include <string>
#include <vector>

namespace quorindale {

class Form1;

// The row of letter boxes as a player reads it: the revealed letters, a word
// for each hidden one and for the spaces between words (which have no box
// and count once the boxes beyond them are dealt in), in reading order.
struct WordReading {
    std::u16string text;  // "واژه: ..." or empty before the first box
    std::u16string whole; // the revealed letters as one word, spaces kept
    int boxes = 0;        // letter boxes dealt in
    int hidden = 0;       // of them, still hidden
    ClientRect rect;      // where the boxes lie
};
WordReading readWord(Form1& form);

// How many of the lives the player still holds.
int livesHeld(Form1& form);

namespace element {
class Element;
}
// How the news reaches a screen reader, as the toolkit allows: announced
// from the board's status, which keeps the focus during play; or, where the
// toolkit has no announcements, carried by the status itself, a pair of
// twins that the focus moves between at each piece of news.
enum class NewsDelivery { Announcement, FocusMove };

// What the board has to tell a player who cannot see it. It follows the
// board and, when something a player would see happen has happened, words
// it once, short: the deal-in's end, each guess, the hint, the end of the
// game. A screen reader hears its news from the board's status, which has
// the focus during play. The status key asks it for the whole board again.
class BoardNarrator {
public:
    explicit BoardNarrator(Form1& form, NewsDelivery delivery = NewsDelivery::FocusMove);
    ~BoardNarrator();
    BoardNarrator(const BoardNarrator&) = delete;
    BoardNarrator& operator=(const BoardNarrator&) = delete;

    // The narrator that follows a window, if one does.
    static BoardNarrator* of(const Form1& form);

    // Catches up with the board, and with the category list while it has the
    // focus; the news changes when there is something new.
    void follow();
    // The status key. On the board: the heading, the word, the lives, the
    // letters tried and how many are left, the hint's price and whether it
    // can be had, the answer's words, and after the end the key that moves
    // on; during the deal-in, that it is under way. In the two-player word
    // box: how many letters it holds, never which.
    void tellStatus();

    // A key that changed nothing a player sees is told why, to the player
    // who hears it only: a letter tried before, a hint refused, a key while
    // the letters are dealt in, a start refused for the word in the box.
    void tellLetterTriedAgain(const std::u16string& letter);
    void tellHintRefused();
    void tellDealInUnderWay();
    void tellStartRefused();

    // Whether the news was told on the setup screen and still stands: the
    // player has not typed, moved or left since.
    bool setupNewsStands() const;

    NewsDelivery delivery() const { return delivery_; }
    const std::u16string& news() const { return news_; }
    // Counts every telling, so that news told twice in the same words is
    // still told twice.
    unsigned tellings() const { return tellings_; }

private:
    struct Seen {
        bool board = false;    // the board is showing
        bool dealing = false;  // the pencil is dealing a row in
        bool playing = false;  // a word is being played
        std::u16string heading;
        WordReading word;
        int lives = 0;
        std::vector<std::u16string> used; // letters of the keys used, keyboard order
        std::vector<bool> usedInWord;
    };
    Seen look() const;
    void tell(std::u16string news);
    std::u16string newsSince(const Seen& before, const Seen& now) const;

    // Where the player was when news was told on the setup screen.
    struct SetupMoment {
        std::u16string box;
        const element::Element* focus = nullptr;
        bool twoPlayers = false;
        friend bool operator==(const SetupMoment&, const SetupMoment&) = default;
    };
    SetupMoment setupMoment() const;
    void tellOnSetup(std::u16string news);

    Form1& form_;
    NewsDelivery delivery_;
    Seen seen_;
    bool endTold_ = false; // the end was told as soon as the game was decided
    std::optional<SetupMoment> setupNews_;
    int categorySeen_ = -1;
    std::vector<std::u16string> tried_; // in the order they were tried
    std::u16string news_;
    unsigned tellings_ = 0;
};

// After a start command: a two-player start that left the setup screen up
// was refused, and the player who hears the window is told why.
void tellIfStartRefused(Form1& form);

} // namespace quorindale
