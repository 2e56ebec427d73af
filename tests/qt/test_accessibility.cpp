// The real window's accessibility tree, as a screen reader reads it.
#include "app/board_narrator.h"
#include "app/input.h"
#include "qt/accessibility/accessible_form.h"
#include "qt/widgets/form_view.h"
#include "qt/widgets/panel_widget.h"
#include "qt/accessibility/secret_text_events.h"
#include "qt/services/persian_interface.h"
#include "qt/services/qt_platform.h"
#include "real_window.h"
#include "tests/support/bound_form.h"
#include "tests/support/game.h"
#include "window/letters.h"
#include "window/lives.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace quorindale {
namespace {

// What the lives are called with `held` of them left.
QString livesLeftName(int held)
{
    // The held count goes into %1 and lifeCount into %2, so livesLeftName(lifeCount) names a fresh
    // board and livesLeftName(0) names one with every life spent.
    return QStringLiteral("%1 جان از %2 جان باقي مانده").arg(held).arg(lifeCount);
}

// Every interface under `root`, depth first.
void collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& all)
{
    // Each child is added before its own subtree and before its next sibling, so the result is in
    // pre-order. The root itself is not added, and a null child is skipped.
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i)) {
            all.push_back(child);
            collect(child, all);
        }
    }
}

// The events the window raises, caught as a screen reader would hear them.
struct Heard {
    QAccessible::Event type;
    QString name;
    // Filled only for StateChanged events; for every other type it stays empty.
    QAccessible::State changed;
    QString text; // what an edit of a text put in or took out
    // Stays NoRole when the event carries no interface.
    QAccessible::Role role = QAccessible::NoRole;
    QString announced; // the message of an announcement
};

// The vector hear() appends to. While it is null, events are dropped, so a test hears only what
// comes after it points this at its own vector.
std::vector<Heard>* listening = nullptr;

// Qt's accessibility update handler for these tests. It copies what the tests compare out of each
// event into a Heard, and reads the extra payload only for the event types that carry it.
void hear(QAccessibleEvent* event)
{
    if (listening == nullptr)
        return;
    QAccessibleInterface* interface = event->accessibleInterface();
    QAccessible::State changed;
    QString text;
    // Each cast is made only after type() has matched that subclass. For a TextUpdated, the
    // removed text is followed by the inserted text, so one string shows both halves of the edit.
    if (event->type() == QAccessible::StateChanged)
        changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    else if (event->type() == QAccessible::TextInserted)
        text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    else if (event->type() == QAccessible::TextRemoved)
        text = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
    else if (event->type() == QAccessible::TextUpdated)
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved() +
               static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    QString announced;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announcement events exist only from Qt 6.8. On older Qt, announced stays empty for every
    // event.
    if (event->type() == QAccessible::Announcement)
        announced = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    // The name and role are read now, as the event is raised, so a later rename does not change
    // what was heard. An event without an interface gets an empty name and NoRole.
    listening->push_back({event->type(), interface != nullptr ? interface->text(QAccessible::Name) : QString(), changed,
                          text, interface != nullptr ? interface->role() : QAccessible::NoRole, announced});
}

// The real window, started as main() starts it.
class AccessibleWindow : public RealWindow {
protected:
    void SetUp() override
    {
        RealWindow::SetUp();
        // If the base SetUp failed fatally, there is no exposed, active window to listen to, so
        // nothing is installed.
        if (HasFatalFailure())
            return;
        // The handler Qt had before is kept so that TearDown can put it back.
        previousHandler = QAccessible::installUpdateHandler(hear);
        // As when a screen reader listens: only then does the toolkit pass
        // events on.
        accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(accessibility, nullptr);
        accessibility->setActive(true);
    }

    void TearDown() override
    {
        // This is nulled before the window is destroyed, so the events of that destruction never
        // reach a vector the finished test body has already let go.
        listening = nullptr;
        RealWindow::TearDown(); // while a reader still listens, which it must survive
        if (accessibility != nullptr)
            accessibility->setActive(false);
        // Put back last, after the reader has been switched off.
        QAccessible::installUpdateHandler(previousHandler);
    }

    // The whole tree is walked again on every call, so the result matches the widgets as they are
    // now.
    std::vector<QAccessibleInterface*> tree() const
    {
        std::vector<QAccessibleInterface*> all;
        collect(QAccessible::queryAccessibleInterface(view.get()), all);
        return all;
    }

    // Interfaces marked invisible are left out, so controls under a hidden panel do not count,
    // such as the board beneath the setup screen.
    std::vector<QAccessibleInterface*> shown(QAccessible::Role role) const
    {
        std::vector<QAccessibleInterface*> found;
        for (QAccessibleInterface* interface : tree()) {
            if (interface->role() == role && !interface->state().invisible)
                found.push_back(interface);
        }
        return found;
    }

    // Returns the first match in depth-first order, or nullptr when no visible interface of that
    // role has that name.
    QAccessibleInterface* shownNamed(QAccessible::Role role, const QString& name) const
    {
        for (QAccessibleInterface* interface : shown(role)) {
            if (interface->text(QAccessible::Name) == name)
                return interface;
        }
        return nullptr;
    }

    // A board key is a visible push button whose name is its one letter.
    QAccessibleInterface* key(char16_t letter) const
    {
        return shownNamed(QAccessible::PushButton, QString(QChar(letter)));
    }

    // A two-player game with `word`, dealt in.
    void startTwoPlayer(const std::u16string& word)
    {
        // Image13 is the two-player choice (the focus test below presses it with Space and gets
        // two-player mode). The word is then entered, and Return starts the game.
        clickElement(*form, form->Image13);
        wordBoxEdited(*form, word, static_cast<int>(word.size()));
        pressKey(*form, keyReturn, 0);
        // The game can be played only once the deal-in has stopped and the first key label is
        // enabled; the wait gives up after 10000 ms.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dealInRunning(*form) && form->La[0].enabled; }, 10000));
    }

    // Keys go to the widget that holds Qt's focus in the window, or to the window itself when no
    // child does, as a keyboard would deliver them.
    QWidget* keyTarget() const { return view->focusWidget() != nullptr ? view->focusWidget() : view.get(); }
    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(), key, modifiers);
    }

    // Presses through the accessible press action, as a screen reader does, instead of a mouse
    // click. processEvents then delivers the updates it causes before the test checks anything.
    void press(QAccessibleInterface* interface)
    {
        ASSERT_NE(interface, nullptr);
        ASSERT_NE(interface->actionInterface(), nullptr);
        interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }

    QAccessible::UpdateHandler previousHandler = nullptr;
    QPlatformAccessibility* accessibility = nullptr;
};

TEST_F(AccessibleWindow, TheSetupScreenNamesItsControlsInPersian)
{
    const QString twoPlayers = QStringLiteral("دو نفره");
    const QString onePlayer = QStringLiteral("يک نفره");
    // A missing radio button stops the test here, since the next lines read its state.
    ASSERT_NE(shownNamed(QAccessible::RadioButton, twoPlayers), nullptr);
    // One player is the mode chosen when the window opens.
    EXPECT_FALSE(shownNamed(QAccessible::RadioButton, twoPlayers)->state().checked);
    EXPECT_TRUE(shownNamed(QAccessible::RadioButton, onePlayer)->state().checked);
    EXPECT_NE(shownNamed(QAccessible::PushButton, QStringLiteral("شروع بازي")), nullptr);
    EXPECT_NE(shownNamed(QAccessible::Link, QStringLiteral("پيشنهاد واژه")), nullptr);
    EXPECT_NE(shownNamed(QAccessible::Link, QStringLiteral("quorindale.github.io")), nullptr);
    EXPECT_EQ(view->widgetOf(form->Combo1)->accessibleName(), QStringLiteral("دسته واژه ها"));
    // Exactly one visible push button, the start button, proves the board's keys count as
    // invisible under the setup screen.
    EXPECT_TRUE(shown(QAccessible::PushButton).size() == 1) << "the board's keys lie under the setup screen";

    // Where the screen reader points is where the element lies on screen.
    QAccessibleInterface* start = shownNamed(QAccessible::PushButton, QStringLiteral("شروع بازي"));
    // The start button's centre in form units, divided by 15 and mapped to the screen: 3955/15 ≈
    // 263.7 and 1287/15 = 85.8 round to (264, 86). Both rect() and hit testing must agree on that
    // point.
    const QPoint startCentre = view->mapToGlobal(QPointF((3370 - 15 + 600) / 15.0, (1100 + 187) / 15.0).toPoint());
    EXPECT_TRUE(start->rect().contains(startCentre));
    // Hit testing on the setup panel's interface must return the very interface found by name, so
    // the tree and the screen match.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view->panelWidget(form->Picture3))->childAt(startCentre.x(), startCentre.y()),
              start);

    // The radio button is pressed by its accessible action, and the mode, the checked state and
    // the word box all follow.
    press(shownNamed(QAccessible::RadioButton, twoPlayers));
    EXPECT_TRUE(twoPlayerMode(*form));
    EXPECT_TRUE(shownNamed(QAccessible::RadioButton, twoPlayers)->state().checked);
    // The word box appears under its prompt only once two players are chosen.
    EXPECT_NE(shownNamed(QAccessible::EditableText, QStringLiteral("واژه ي مورد نظر خود را وارد کنيد")), nullptr);
}

TEST_F(AccessibleWindow, TheBoardReadsItsHeadingWordLivesKeysAndButtons)
{
    startTwoPlayer(u"آب");
    // Every letter of keyboardAlphabet has a visible, enabled key, grouped under the keyboard's
    // named parent.
    for (char16_t letter : keyboardAlphabet) {
        QAccessibleInterface* interface = key(letter);
        ASSERT_NE(interface, nullptr) << int(letter);
        EXPECT_FALSE(interface->state().disabled);
        EXPECT_EQ(interface->parent()->text(QAccessible::Name), QStringLiteral("صفحه کليد"));
    }
    // All the letter keys plus exactly three other buttons, the three named below.
    EXPECT_EQ(shown(QAccessible::PushButton).size(), keyboardAlphabet.size() + 3);
    for (const char* name : {"راهنمايي", "واژه بعدي", "بازگشت"})
        EXPECT_NE(shownNamed(QAccessible::PushButton, QString::fromUtf8(name)), nullptr) << name;
    EXPECT_NE(shownNamed(QAccessible::StaticText, QStringLiteral("بازيکن 2 ، واژه ي زير را حدس بزنيد")), nullptr);
    // The word readout for a two-letter word with both letters still hidden.
    EXPECT_NE(shownNamed(QAccessible::StaticText, QStringLiteral("واژه: پنهان، پنهان؛ 2 حرف پنهان")), nullptr);
    EXPECT_NE(shownNamed(QAccessible::StaticText, livesLeftName(lifeCount)), nullptr);

    // A key's place on screen is the key's.
    const int index = static_cast<int>(std::u16string_view(keyboardAlphabet.data(), keyCount).find(u'ب'));
    const element::Label& area = form->La[static_cast<std::size_t>(index)];
    // The label's centre in form units, divided by 15 and mapped from the board panel to the
    // screen; the key's accessible rect must contain it.
    const QPoint centre = view->panelWidget(form->Picture6)
                              ->mapToGlobal(QPointF((area.left + area.width / 2) / 15, (area.top + area.height / 2) / 15).toPoint());
    EXPECT_TRUE(key(u'ب')->rect().contains(centre));

    press(key(u'ب'));
    // A letter found in the word disables its key, and the key's description then says the letter
    // is in the word.
    EXPECT_TRUE(key(u'ب')->state().disabled) << "used";
    EXPECT_EQ(key(u'ب')->text(QAccessible::Description), QStringLiteral("در واژه هست"));
    EXPECT_NE(shownNamed(QAccessible::StaticText, QStringLiteral("واژه: پنهان، ب؛ 1 حرف پنهان")), nullptr);
}

TEST_F(AccessibleWindow, WhatAPlayerSeesChangeIsAnnouncedAsItHappens)
{
    startTwoPlayer(u"آبي");
    std::vector<Heard> heard;
    // Listening starts only after the deal-in, so the events of setting up and dealing are not in
    // heard.
    listening = &heard;
    const auto announced = [&](QAccessible::Event type, const QString& name) {
        return std::any_of(heard.begin(), heard.end(), [&](const Heard& h) { return h.type == type && h.name == name; });
    };

    press(key(u'ب'));
    // The word readout is renamed with ب in its place and two letters still hidden.
    EXPECT_TRUE(announced(QAccessible::NameChanged, QStringLiteral("واژه: پنهان، ب، پنهان؛ 2 حرف پنهان")));
    // The key named ب raises a DescriptionChanged as its result is added.
    EXPECT_TRUE(announced(QAccessible::DescriptionChanged, QStringLiteral("ب")));
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::StateChanged && h.name == QStringLiteral("ب") && h.changed.disabled;
    })) << "the key is used";

    // Cleared so the next checks see only the events of the miss.
    heard.clear();
    press(key(u'ژ'));
    // ژ is not in the word, so the lives label is renamed with one life fewer.
    EXPECT_TRUE(announced(QAccessible::NameChanged, livesLeftName(lifeCount - 1)));
    // The readout did not change with the miss, so no event names it again.
    EXPECT_FALSE(announced(QAccessible::NameChanged, QStringLiteral("واژه: پنهان، ب، پنهان؛ 2 حرف پنهان")))
        << "nothing is told that did not change";

    heard.clear();
    press(key(u'آ'));
    press(key(u'ي'));
    // Once all three letters are found, something on the board is renamed to the message of a won
    // game.
    EXPECT_TRUE(announced(QAccessible::NameChanged, QStringLiteral("موفق شديد")));

    // And a lost game: back to the setup screen, the same word, a miss for every life.
    clickElement(*form, form->Image2);
    // Return on the setup screen starts a new game with the word still in the box.
    pressKey(*form, keyReturn, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dealInRunning(*form) && form->La[0].enabled; }, 10000));
    heard.clear();
    for (char16_t letter : lettersNotIn(u"آبي", lifeCount))
        press(key(letter));
    EXPECT_TRUE(announced(QAccessible::NameChanged, QStringLiteral("متاسفيم")));
    EXPECT_TRUE(announced(QAccessible::NameChanged, livesLeftName(0)));
    // After the loss, the readout gives the whole word with no hidden count.
    EXPECT_TRUE(announced(QAccessible::NameChanged, QStringLiteral("واژه: آ، ب، ي")));

    // The next game's board, changed while the setup screen hid it, is told
    // what changed since it was last seen: a reader still holds the lost game.
    clickElement(*form, form->Image2);
    // Cleared after going back to the setup screen but before Return, so only the new board's
    // events are checked.
    heard.clear();
    pressKey(*form, keyReturn, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dealInRunning(*form) && form->La[0].enabled; }, 10000));
    // Full lives and three hidden letters are announced as name changes, although they were set
    // while the board was hidden.
    EXPECT_TRUE(announced(QAccessible::NameChanged, livesLeftName(lifeCount)));
    EXPECT_TRUE(announced(QAccessible::NameChanged, QStringLiteral("واژه: پنهان، پنهان، پنهان؛ 3 حرف پنهان")));
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::StateChanged && h.name == QStringLiteral("ژ") && h.changed.disabled;
    })) << "a key the lost game used is free again";
}

TEST_F(AccessibleWindow, DuringPlayTheFocusRestsOnTheBoardsStatusWhichTellsEachChangeOnce)
{
    std::vector<Heard> heard;
    listening = &heard;
    // Walks the tree before the game starts, as a screen reader that has already looked at the
    // window would.
    tree();
    startTwoPlayer(u"آبي");
    // The news arrives in one of two forms, chosen by newsDelivery, and every check below reads it
    // through statusNews.
    const bool announced = AccessibleForm::newsDelivery == NewsDelivery::Announcement;
    // The news the reader is told: announced from the board's status, or
    // where Qt has no announcements, as the focus comes to the status.
    const auto statusNews = [&] {
        std::vector<QString> news;
        for (const Heard& h : heard) {
            // With announcements, only those raised from a status bar count. Otherwise only focus
            // events on a status bar count, and the status's name carries the news.
            if (announced && !h.announced.isEmpty() && h.role == QAccessible::StatusBar)
                news.push_back(h.announced);
            else if (!announced && h.type == QAccessible::Focus && h.role == QAccessible::StatusBar)
                news.push_back(h.name);
        }
        return news;
    };
    // The window's focused child is the board's status, not a key or a button.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(view.get())->focusChild();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_TRUE(status->state().focused && status->state().focusable);
    // With announcements, the status keeps a fixed name. Without them, its name is the news
    // itself: the heading, the letter count and the lives.
    EXPECT_EQ(status->text(QAccessible::Name), announced ? QStringLiteral("وضعيت بازي")
                                                         : QStringLiteral("بازيکن 2 ، واژه ي زير را حدس بزنيد؛ 3 حرف؛ 8 جان"))
        << "announced news is not the status's name as well";
    // Exactly two pieces of news: one while the letters are dealt in, then the board's heading.
    EXPECT_EQ(statusNews(), std::vector<QString>({QStringLiteral("در حال چيدن حروف"),
                                                  QStringLiteral("بازيکن 2 ، واژه ي زير را حدس بزنيد؛ 3 حرف؛ 8 جان")}))
        << "the board arrives with the focus on its status, which tells the news";
    // Counted over the whole tree, so a second status that was shown by mistake would be caught.
    const auto shownStatuses = [&] {
        const std::vector<QAccessibleInterface*> all = tree();
        return std::count_if(all.begin(), all.end(), [](QAccessibleInterface* i) {
            return i->role() == QAccessible::StatusBar && !i->state().invisible;
        });
    };
    EXPECT_EQ(shownStatuses(), 1) << "one status on screen";

    heard.clear();
    // F2 pressed twice must give the summary twice; a repeat is not dropped as unchanged.
    typeKey(Qt::Key_F2);
    typeKey(Qt::Key_F2);
    // The summary joins the heading, the word readout, the lives, the letters tried and untried,
    // and whether the hint is available and what it costs.
    const QString summary = QStringLiteral("بازيکن 2 ، واژه ي زير را حدس بزنيد؛ واژه: پنهان، پنهان، پنهان؛ 8 جان؛ هنوز حرفي امتحان نشده"
                                           "؛ 34 حرف امتحان نشده؛ راهنمايي به بهاي 5 جان، در دسترس");
    EXPECT_EQ(statusNews(), std::vector<QString>({summary, summary})) << "asked twice, told twice";

    heard.clear();
    press(key(u'ب'));
    // One piece of news per key: the letter's result, the new readout and the lives, in one
    // string.
    EXPECT_EQ(statusNews(), std::vector<QString>({QStringLiteral("ب در واژه هست؛ واژه: پنهان، ب، پنهان؛ 8 جان")}));
    heard.clear();
    press(key(u'آ'));
    press(key(u'ي'));
    // Only the last piece is checked: the win, with the whole word.
    EXPECT_EQ(statusNews().back(), QStringLiteral("موفق شديد؛ واژه: آبي"));

    // Back on the setup screen: the board is gone for the reader, which
    // follows the focus onto the start button.
    heard.clear();
    // Escape leaves the board for the setup screen.
    typeKey(Qt::Key_Escape);
    const auto has = [&](QAccessible::Event type, const QString& name) {
        return std::any_of(heard.begin(), heard.end(), [&](const Heard& h) { return h.type == type && h.name == name; });
    };
    // The panels are hidden and shown under their own accessible names, which is how the reader
    // learns the screen changed.
    EXPECT_TRUE(has(QAccessible::ObjectHide, QStringLiteral("صفحه بازي")));
    EXPECT_TRUE(has(QAccessible::ObjectShow, QStringLiteral("تنظيمات بازي")));
    // The Picture1 panel reports itself invisible once the board is gone.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view->panelWidget(form->Picture1))->state().invisible, true);
    EXPECT_EQ(view->focusWidget(), view->widgetOf(form->Text2)) << "two players: the word box, as ever";
}

TEST_F(AccessibleWindow, TheWordBoxTellsItsEditsWithMasksOnly)
{
    std::vector<Heard> heard;
    listening = &heard;
    maskSecretTextEvents(); // on top of this test's listener
    tree();
    // Two players are chosen so that the word box shows and takes the focus.
    press(shownNamed(QAccessible::RadioButton, QStringLiteral("دو نفره")));
    QWidget* box = view->widgetOf(form->Text2);
    ASSERT_EQ(view->focusWidget(), box);
    // Each letter is sent as text alone with Key_unknown, so only the character reaches the box.
    for (const QChar letter : QStringLiteral("سلام"))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // Backspace takes the last letter off, leaving three of the four letters.
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(form->Text2.text(), u"سلا");
    form->Text2.setText(u"نان"); // the game's own change of the text
    // refresh() carries the new text from the form to the widget, and the update it raises must be
    // masked as well.
    view->refresh();

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box);
    EXPECT_TRUE(field->state().passwordEdit);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("واژه ي مورد نظر خود را وارد کنيد"));
    // Every event that carried edit text counts, whatever its type: four letters in, one out and
    // at least one for the replacement make five or more, and every character of each must be
    // U+2022.
    int edits = 0;
    for (const Heard& h : heard) {
        if (h.text.isEmpty())
            continue;
        ++edits;
        for (const QChar c : h.text)
            EXPECT_EQ(c, QChar(u'\u2022')) << "heard " << h.text.toStdString();
    }
    EXPECT_GE(edits, 5) << "each letter in and out, and the new text, told masked";

    // Read, the box is as many masks as letters, wherever the reader asks.
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    // Three masks for the three letters of the replaced text.
    const QString masks(3, QChar(u'\u2022'));
    EXPECT_EQ(text->characterCount(), 3);
    EXPECT_EQ(text->text(0, 3), masks);
    EXPECT_EQ(field->text(QAccessible::Value), masks);
    // At the first and the last offset, the box reports no attributes and a single run over all
    // three characters, so a run's bounds reveal nothing about the letters.
    for (int offset : {0, 2}) {
        int start = -1, end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), QString());
        EXPECT_TRUE(start == 0 && end == 3) << "the run at " << offset << " is " << start << "-" << end;
    }
    // For each boundary kind, at offsets including the end (3) and a negative one (-2), whatever
    // range comes back must be that slice of the masks, so no query returns a real letter.
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        for (int offset : {0, 1, 2, 3, -2}) {
            int start = -1, end = -1;
            const QString at = text->textAtOffset(offset, boundary, &start, &end);
            EXPECT_EQ(at, masks.mid(start, end - start)) << "boundary " << boundary << " at " << offset;
            EXPECT_FALSE(at.contains(QRegularExpression(QStringLiteral("[^\u2022]"))));
        }
    }

    // Each mask is where the box paints it: the ink inside the frame lies in
    // the masks' places, each place has ink, the first one rightmost.
    const QImage painted = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // characterRect is in screen coordinates. Subtracting the box's screen origin puts it in box
    // coordinates, and ratio then scales those to the grabbed image's device pixels.
    const qreal ratio = painted.devicePixelRatio();
    const QPoint origin = box->mapToGlobal(QPoint(0, 0));
    std::vector<QRect> places;
    for (int offset = 0; offset < 3; ++offset)
        places.push_back(text->characterRect(offset).translated(-origin));
    // Past the last character there is no place, so the end offset's rect is empty.
    EXPECT_TRUE(text->characterRect(3).isEmpty());
    // A pixel counts as ink when its gray is below 128, on the 0 to 255 scale.
    const auto inked = [&](int x, int y) { return qGray(painted.pixel(qRound(x * ratio), qRound(y * ratio))) < 128; };
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The line is as high as the font, which may be more than the box.
        EXPECT_TRUE(places[i].left() >= 0 && places[i].right() < box->width() && places[i].intersects(box->rect()))
            << "mask " << i << " at " << places[i].x() << "," << places[i].y() << " " << places[i].width() << "x"
            << places[i].height() << " in " << box->width() << "x" << box->height();
        if (i > 0) {
            // Right to left: each later offset lies left of the one before, so the first mask is
            // rightmost.
            EXPECT_LE(places[i].right(), places[i - 1].left()) << "mask " << i << " lies left of the one before";
        }
        int ink = 0;
        for (int y = places[i].top(); y <= places[i].bottom(); ++y) {
            for (int x = places[i].left(); x <= places[i].right(); ++x)
                ink += inked(x, y) ? 1 : 0;
        }
        EXPECT_GT(ink, 0) << "mask " << i;
    }
    // A 4-pixel margin leaves out the frame. Any dark pixel inside must fall within a mask's place
    // widened by one pixel, so nothing but the masks is drawn.
    for (int y = 4; y < box->height() - 4; ++y) {
        for (int x = 4; x < box->width() - 4; ++x) {
            if (inked(x, y)) {
                EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const QRect& r) { return r.adjusted(-1, -1, 1, 1).contains(x, y); }))
                    << "ink at " << x << "," << y;
            }
        }
    }
}

// A refused start and the count on F2 come from the word box itself, as an
// announcement or else as text it took in, while the box keeps its text and
// the focus; the letters typed are still told as masks only.
TEST_F(AccessibleWindow, TheWordBoxSaysWhyAStartIsRefusedAndHowManyLettersItHolds)
{
    std::vector<Heard> heard;
    listening = &heard;
    maskSecretTextEvents();
    tree();
    press(shownNamed(QAccessible::RadioButton, QStringLiteral("دو نفره")));
    QWidget* box = view->widgetOf(form->Text2);
    ASSERT_EQ(view->focusWidget(), box);
    // One letter: one short of what a start needs.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("س"), Qt::NoModifier);
    // Cleared after the typing, so only what Return and F2 cause is collected.
    heard.clear();
    typeKey(Qt::Key_Return);
    typeKey(Qt::Key_F2);
    const bool announced = AccessibleForm::newsDelivery == NewsDelivery::Announcement;
    const QString boxName = QStringLiteral("واژه ي مورد نظر خود را وارد کنيد");
    std::vector<QString> said;
    // Only events whose interface bears the word box's name count, that is, what the box itself
    // says.
    for (const Heard& h : heard) {
        if (h.name != boxName)
            continue;
        if (announced && !h.announced.isEmpty())
            said.push_back(h.announced);
        else if (!announced && h.type == QAccessible::TextInserted)
            said.push_back(h.text);
    }
    // Exactly two things are said, in order: why the start was refused, then how many letters the
    // box holds.
    EXPECT_EQ(said, std::vector<QString>({QStringLiteral("شروع نشد: واژه دست کم دو حرف مي خواهد"),
                                          QStringLiteral("1 حرف نوشته شده")}));
    EXPECT_EQ(form->Text2.text(), u"س");
    EXPECT_EQ(view->focusWidget(), box);
    EXPECT_TRUE(setupScreenShowing(*form));
}

// A screen reader reads the closed list's value from the choices' selection
// (Qt 6.5 on): a list opened and left with Escape has its own choice
// selected again, not the one the arrows went over; Enter takes that one.
TEST_F(AccessibleWindow, TheOpenedListLeftWithEscapeKeepsItsChoiceSelected)
{
    // The list control's widget is a QComboBox.
    auto* list = static_cast<QComboBox*>(view->widgetOf(form->Combo1));
    list->setFocus(Qt::TabFocusReason);
    const int chosen = list->currentIndex();
    // The popup's current selection, which a screen reader reads as the list's value.
    const auto selectedRow = [list] { return list->view()->selectionModel()->currentIndex().row(); };
    const auto open = [&] {
        // Alt+Down opens the popup, and Up moves one row, so the test needs the current choice to
        // have a row above it.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 2000));
        QTest::keyClick(list->view(), Qt::Key_Up);
    };
    open();
    ASSERT_EQ(selectedRow(), chosen - 1);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    // The selection goes back to the kept choice only after Escape is handled, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selectedRow() == chosen; }, 2000)) << "row " << selectedRow();
    EXPECT_EQ(list->currentIndex(), chosen);
    // Neither the widget nor the form's listIndex took the row the arrows went over.
    EXPECT_EQ(form->Combo1.listIndex, chosen);

    open();
    QTest::keyClick(list->view(), Qt::Key_Return);
    // Return takes the row the arrows reached, and the form follows the widget.
    EXPECT_EQ(list->currentIndex(), chosen - 1);
    EXPECT_EQ(form->Combo1.listIndex, chosen - 1);
    // Once pending events have run, the selection still matches the new choice rather than being
    // reset.
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedRow(), chosen - 1);
}

TEST_F(AccessibleWindow, TabMovesAFocusMarkThatTheScreenReaderFollowsAndSpacePresses)
{
    std::vector<Heard> heard;
    listening = &heard;
    tree(); // a screen reader has looked
    // Focus is cleared in the form so the first Tab starts from the beginning of the order.
    focusMovedTo(*form, nullptr);
    PanelWidget* setup = view->panelWidget(form->Picture3);
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(view->focusWidget(), view->widgetOf(form->Combo1));
    // The setup panel as painted while the list holds the focus, the baseline for the pixel
    // comparison.
    const QImage before = setup->grab().toImage();
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(form->focused(), &form->Image13);
    // Image13 is painted, not a widget, so Qt's focus stays on the window while the form tracks
    // which element is focused.
    EXPECT_EQ(QApplication::focusWidget(), view.get()) << "the painted control's keys reach the window";
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::Focus && h.name == QStringLiteral("دو نفره");
    }));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(view.get())->focusChild()->state().focused);

    // The mark shows round the two-player picture and nowhere else.
    const QImage marked = setup->grab().toImage();
    const qreal ratio = marked.devicePixelRatio();
    // Image13's place in device pixels: (1725, 265, 750, 870)/15 gives (115, 17.67, 50, 58) before
    // ratio scales it.
    const QRect picture = QRectF(1725 / 15.0 * ratio, 265 / 15.0 * ratio, 750 / 15.0 * ratio, 870 / 15.0 * ratio).toRect();
    int inside = 0;
    int outside = 0;
    // The list's own geometry, scaled the same way, is left out of the comparison.
    const QRect list = QRectF(QRectF(view->widgetOf(form->Combo1)->geometry()).topLeft() * ratio,
                              QRectF(view->widgetOf(form->Combo1)->geometry()).size() * ratio)
                           .toRect(); // its own focus frame goes
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            // Every pixel that changed outside the list counts as inside when it is within 2
            // pixels of the picture, and as outside otherwise.
            if (marked.pixel(x, y) != before.pixel(x, y) && !list.contains(x, y))
                ++(picture.adjusted(-2, -2, 2, 2).contains(x, y) ? inside : outside);
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);

    typeKey(Qt::Key_Space); // two players: the word box takes the focus, as after a click
    EXPECT_TRUE(twoPlayerMode(*form));
    EXPECT_EQ(view->focusWidget(), view->widgetOf(form->Text2));
    typeKey(Qt::Key_Space);
    EXPECT_EQ(form->Text2.text(), u"") << "a blank in the empty word box is refused, as ever";
    // Shift+Backtab from the word box moves the form's focus back to Image14.
    typeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->focused(), &form->Image14);
}

class AccessibleDisplayCheck : public AccessibleWindow {
protected:
    // Without the saved confirmation, the window opens on the display check.
    bool displayConfirmed() const override { return false; }
};

TEST_F(AccessibleDisplayCheck, AsksItsQuestionAndTakesTheAnswerByTabAndSpace)
{
    EXPECT_NE(shownNamed(QAccessible::StaticText, QStringLiteral("آيا نام بازي در هر سه مورد زير درست نمايش داده مي شود؟")),
              nullptr);
    EXPECT_NE(shownNamed(QAccessible::PushButton, QStringLiteral("خير")), nullptr);
    ASSERT_NE(shownNamed(QAccessible::PushButton, QStringLiteral("بله")), nullptr);
    EXPECT_EQ(shownNamed(QAccessible::PushButton, QStringLiteral("شروع بازي")), nullptr) << "covered";
    EXPECT_TRUE(shownNamed(QAccessible::PushButton, QStringLiteral("بله"))->state().focused)
        << "the check comes up with the focus on its first answer";
    // Tab moves the focus from the first answer to the other one.
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(shownNamed(QAccessible::PushButton, QStringLiteral("خير"))->state().focused);
    typeKey(Qt::Key_Tab);
    typeKey(Qt::Key_Space);
    // After two Tabs from the first answer, Space closes the check, and the focus lands on the
    // start button.
    EXPECT_FALSE(displayCheckShowing(*form));
    ASSERT_NE(shownNamed(QAccessible::PushButton, QStringLiteral("شروع بازي")), nullptr);
    EXPECT_TRUE(shownNamed(QAccessible::PushButton, QStringLiteral("شروع بازي"))->state().focused);
}

TEST_F(AccessibleDisplayCheck, TheNoticeAfterNoTakesTheFocusBeforeThePageOpens)
{
    std::vector<Heard> heard;
    listening = &heard;
    tree();
    // One Tab from the first answer reaches the other one.
    typeKey(Qt::Key_Tab);
    typeKey(Qt::Key_Space); // no
    // The notice is a status bar, so the reader announces it as it takes the focus.
    QAccessibleInterface* notice = shownNamed(QAccessible::StatusBar, QStringLiteral("در حال باز کردن راهنماي تنظيمات زبان فارسي..."));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->state().focused);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.type == QAccessible::Focus && h.name == notice->text(QAccessible::Name);
    }));
    EXPECT_EQ(ends, 0) << "told first; the page opens later";
}

// Qt's own words in Persian, right to left, with nothing moved.
TEST_F(AccessibleWindow, TheToolkitSpeaksPersianRightToLeftWithoutMovingAnything)
{
    // Two players are chosen so that the word box is shown and placed.
    clickElement(*form, form->Image13);
    QLineEdit* wordBox = qobject_cast<QLineEdit*>(view->widgetOf(form->Text2));
    ASSERT_NE(wordBox, nullptr);
    // The geometries are recorded before the language switch, to compare after it.
    const QRect placed = wordBox->geometry();
    const QRect listPlaced = view->widgetOf(form->Combo1)->geometry();

    QCoreApplication& application = *QCoreApplication::instance();
    // Switches the application to Persian: translators are installed and the layout direction
    // becomes right to left.
    usePersianInterface(application);
    // Restore runs at the end of scope, even when an assertion returns early. It removes and
    // deletes every QTranslator child of the application and sets the layout direction back, so
    // later tests start from the defaults.
    struct Restore {
        ~Restore()
        {
            for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        }
    } restore;
    // Lets the change of direction reach every widget before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    // The form's own placement holds: neither the word box nor the list moves when the layout
    // direction flips.
    EXPECT_EQ(wordBox->geometry(), placed);
    EXPECT_EQ(view->widgetOf(form->Combo1)->geometry(), listPlaced);

    // A plain message box's Ok button must show translated text, not the default English.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Request"), QStringLiteral("x"), QMessageBox::Ok);
    const QString ok = box.button(QMessageBox::Ok)->text();
    EXPECT_NE(ok, QStringLiteral("OK"));
    EXPECT_TRUE(ok.contains(QChar(u'ی')) || ok.contains(QChar(u'ا'))) << ok.toStdString();

    // The caller owns the menu createStandardContextMenu returns, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(wordBox->createStandardContextMenu());
    int persian = 0;
    // Counts the non-separator actions whose text holds any character of the Arabic block; at
    // least five must be translated.
    for (QAction* action : menu->actions())
        persian += !action->isSeparator() && action->text().contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
    EXPECT_GE(persian, 5) << "undo, redo, cut, copy, paste, delete, select all";
}

} // namespace
} // namespace quorindale
