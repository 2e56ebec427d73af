#include "window/form1.h"
#include "app/input.h"
#include "tests/support/bound_form.h"
#include "window/state.h"
#include "qt/widgets/form_view.h"
#include "qt/widgets/panel_widget.h"
#include "qt/services/qt_platform.h"
#include "real_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>

#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <vector>

namespace quorindale {
namespace {

class GameWindow : public RealWindow {
protected:
    // The panel widget under an element and the element's point (dx, dy)
    // twips from its top left corner, in that widget's coordinates.
    std::pair<PanelWidget*, QPoint> spot(const element::Element& element, float dx, float dy) const
    {
        float x = element.left + dx;
        float y = element.top + dy;
        const element::Element* outer = &element;
        for (; outer->container != nullptr; outer = outer->container) {
            x += outer->container->left;
            y += outer->container->top;
        }
        PanelWidget* panel = view->panelWidget(static_cast<const element::Panel&>(*outer));
        return {panel, QPointF(x / 15, y / 15).toPoint() - panel->pos()};
    }

    void click(const element::Element& element, float dx = 60, float dy = 60)
    {
        const auto [panel, point] = spot(element, dx, dy);
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, point);
    }

    QWidget* keyboardTarget() const { return view->focusWidget() != nullptr ? view->focusWidget() : view.get(); }

    // A key as a Persian keyboard layout delivers it: its character as text.
    void type(const QString& text)
    {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, QString(character));
            QApplication::sendEvent(keyboardTarget(), &press);
            QKeyEvent release(QEvent::KeyRelease, character.toUpper().unicode(), Qt::NoModifier, QString(character));
            QApplication::sendEvent(keyboardTarget(), &release);
        }
    }

    void press(Qt::Key key) { QTest::keyClick(keyboardTarget(), key, Qt::NoModifier); }

    bool keysAllEnabled() const
    {
        return std::all_of(form->La.begin(), form->La.end(), [](const auto& key) { return key.enabled; });
    }

    int keyIndexOf(char16_t letter) const
    {
        for (int i = 0; i < static_cast<int>(form->Label.size()); ++i) {
            if (form->Label[static_cast<std::size_t>(i)].caption() == std::u16string(1, letter))
                return i;
        }
        return -1;
    }

    // Dark pixels inside a key's frame, its outline left out.
    int darkPixelsInKey(int key) const
    {
        const element::Shape& frame = form->Sh[static_cast<std::size_t>(key)];
        const QImage image = view->panelWidget(form->Picture6)->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRect inside = QRectF(frame.left / 15 + 3, frame.top / 15 + 3, frame.width / 15 - 6, frame.height / 15 - 6)
                                 .toRect();
        int dark = 0;
        for (int y = int(inside.top() * ratio); y <= int(inside.bottom() * ratio); ++y) {
            for (int x = int(inside.left() * ratio); x <= int(inside.right() * ratio); ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        }
        return dark;
    }

};

TEST_F(GameWindow, OpensAsTheFixedWindowOnTheSetupScreen)
{
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Quorindale 2.1"));
    EXPECT_EQ(view->size(), QSize(435, 263));
    EXPECT_EQ(view->minimumSize(), view->maximumSize());
    EXPECT_FALSE(view->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form->visible);

    // The setup screen covers the board; the display check is gone.
    EXPECT_TRUE(view->panelWidget(form->Picture3)->isVisible());
    EXPECT_FALSE(view->panelWidget(form->Piclan)->isVisible());
    QWidget* top = view->childAt(view->rect().center());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == view->panelWidget(form->Picture3) || view->panelWidget(form->Picture3)->isAncestorOf(top));
    EXPECT_FALSE(boardShowing(*form));
    EXPECT_TRUE(view->widgetOf(form->Combo1)->isVisible());
    EXPECT_EQ(static_cast<QComboBox*>(view->widgetOf(form->Combo1))->currentIndex(), form->Combo1.listIndex);
}

// Whoever asks for a larger state, the window stays as it is: Qt's own title
// bar sets it on the window alone, the window system tells the window, a
// program asks the widget.
TEST_F(GameWindow, AMaximiseOrFullScreenFromAnySourceIsRefused)
{
    QWindow& window = *view->windowHandle();
    const struct {
        const char* source;
        std::function<void()> ask;
    } requests[] = {
        {"title bar", [&] { window.setWindowStates(Qt::WindowMaximized); }},
        {"window system", [&] {
             QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
                 &window, Qt::WindowMaximized);
         }},
        {"widget", [&] { view->showMaximized(); }},
        {"full screen", [&] { window.setWindowStates(Qt::WindowFullScreen); }},
    };
    constexpr Qt::WindowStates larger = Qt::WindowMaximized | Qt::WindowFullScreen;
    for (const auto& request : requests) {
        SCOPED_TRACE(request.source);
        request.ask();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(window.windowStates() & larger) && !(view->windowState() & larger); }, 2000));
        EXPECT_EQ(view->size(), QSize(435, 263));
        EXPECT_TRUE(view->isVisible());
    }
}

TEST_F(GameWindow, TheStartButtonDealsTheWordAndATypedLetterIsGuessed)
{
    click(form->image15, 300, 180); // the left half starts the game
    EXPECT_TRUE(boardShowing(*form));
    EXPECT_TRUE(form->Image12.visible);
    EXPECT_FALSE(view->panelWidget(form->Picture3)->isVisible());

    // The deal-in runs on its own timer until the keys can be used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysAllEnabled(); }, 10000));
    EXPECT_FALSE(form->Image12.visible);
    EXPECT_TRUE(form->Label44.enabled);

    const char16_t first = form->secretWord.front();
    const int key = keyIndexOf(first);
    ASSERT_GE(key, 0);
    type(QString(QChar(first)));
    EXPECT_FALSE(form->La[static_cast<std::size_t>(key)].enabled);
    EXPECT_TRUE(form->L1.visible); // the word's first letter is revealed
    EXPECT_EQ(form->mistakeCount, 0);
}

// The two-player prompt reads "... :" with the colon right after its last
// word, whatever font draws it: no wider gap than a letter's own spacing.
TEST_F(GameWindow, ThePromptsColonStandsBesideItsText)
{
    clickElement(*form, form->Image13);
    const QImage setup = view->panelWidget(form->Picture3)->grab().toImage();
    const qreal scale = setup.devicePixelRatio();
    const int top = static_cast<int>((form->Label40.top / 15) * scale);
    const int bottom = static_cast<int>(((form->Label40.top + form->Label40.height) / 15) * scale);
    const int right = static_cast<int>(((form->Label40.left + form->Label40.width) / 15) * scale);
    std::vector<bool> ink(static_cast<std::size_t>(right), false);
    for (int x = 0; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const QColor c = setup.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                ink[static_cast<std::size_t>(x)] = true;
        }
    }
    // The colon is the leftmost ink in the prompt's row; the text starts at
    // the next ink to its right.
    const auto colon = std::find(ink.begin(), ink.end(), true);
    ASSERT_NE(colon, ink.end());
    const auto colonEnd = std::find(colon, ink.end(), false);
    const auto text = std::find(colonEnd, ink.end(), true);
    ASSERT_NE(text, ink.end());
    EXPECT_LE((text - colonEnd) / scale, 4.0) << "gap in pixels";
}

TEST_F(GameWindow, TheWordBoxTakesOnlyWhatTheGameAdmits)
{
    click(form->Image13); // two players
    auto* box = static_cast<QLineEdit*>(view->widgetOf(form->Text2));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(view->widgetOf(form->Combo1)->isEnabled());

    struct Case {
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral(" "), QString()},                          // no blank in an empty box
        {QStringLiteral("a"), QString()},                          // Latin letters are refused
        {QStringLiteral("س"), QStringLiteral("س")},
        {QStringLiteral("\u06CC"), QStringLiteral("س\u064A")},     // FARSI YEH goes in as ARABIC YEH
        {QStringLiteral("\u061F"), QStringLiteral("س\u064A")},     // the Arabic question mark is refused
        {QStringLiteral(" "), QStringLiteral("س\u064A ")},
        {QStringLiteral(" "), QStringLiteral("س\u064A ")},         // never two blanks at the end
    };
    for (const Case& c : cases) {
        type(c.typed);
        EXPECT_EQ(box->text(), c.expected) << c.typed.toStdString();
        EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), c.expected) << c.typed.toStdString();
    }
    // Backspace is a character the game admits; it takes the last two back.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), QStringLiteral("س"));
}

TEST_F(GameWindow, TwoPlayersGuessTheTypedWordAndAWrongKeyIsHatched)
{
    click(form->Image13);
    type(QStringLiteral("سلام"));
    press(Qt::Key_Return); // the default button starts the game
    ASSERT_TRUE(boardShowing(*form));
    EXPECT_EQ(form->secretWord, u"سلام");
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysAllEnabled(); }, 10000));

    const int wrong = keyIndexOf(u'ب');
    const int unplayedInk = darkPixelsInKey(wrong);
    type(QStringLiteral("ب"));
    EXPECT_EQ(form->mistakeCount, 1);
    EXPECT_EQ(form->Sh[static_cast<std::size_t>(wrong)].fillStyle, element::fillUpwardDiagonal);
    EXPECT_GT(darkPixelsInKey(wrong), unplayedInk + 30); // the hatch is on screen

    type(QStringLiteral("سلام"));
    EXPECT_TRUE(form->L1.visible && form->L2.visible && form->L3.visible && form->L4.visible);
    EXPECT_FALSE(form->Lblnoghte.visible); // won

    // The right arrow asks for the next word: in two-player mode that is the
    // setup screen again, with the word box holding the last word.
    press(Qt::Key_Right);
    EXPECT_TRUE(view->panelWidget(form->Picture3)->isVisible());
    auto* box = static_cast<QLineEdit*>(view->widgetOf(form->Text2));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("سلام"));
}

TEST_F(GameWindow, ADisabledWindowTakesNoInput)
{
    click(form->Image13); // two players: the word box has the keyboard
    auto* box = static_cast<QLineEdit*>(view->widgetOf(form->Text2));
    ASSERT_EQ(QApplication::focusWidget(), box);

    // The game disables the window while it prepares a game; nothing the
    // player does meanwhile may reach it, not even through a native box.
    form->enabled = false;
    type(QStringLiteral("س"));
    click(form->Image14);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(form->Text2.text().empty());
    EXPECT_TRUE(form->Label40.visible); // still two players

    form->enabled = true;
    type(QStringLiteral("س"));
    EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), QStringLiteral("س"));
}

TEST_F(GameWindow, EscOnTheSetupScreenEndsAndClosingSavesTheChoices)
{
    press(Qt::Key_Escape);
    EXPECT_EQ(ends, 1);

    auto* combo = static_cast<QComboBox*>(view->widgetOf(form->Combo1));
    combo->setCurrentIndex(3); // as the player's choice in the list
    EXPECT_EQ(form->Combo1.listIndex, 3);
    click(form->Image13);
    view->close();
    EXPECT_FALSE(form->visible);
    EXPECT_EQ(platform->readSetting(u"Quorindale", u"setting", u"item"), u"3");
    EXPECT_EQ(platform->readSetting(u"Quorindale", u"setting", u"player"), u"2");
}

TEST_F(GameWindow, TheHandFollowsClickableElementsAndTheComboTakesFocus)
{
    const auto [setup, overStart] = spot(form->image15, 300, 180);
    QTest::mouseMove(setup, overStart);
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    const auto [same, overPaper] = spot(form->Picture3, 1500, 3000);
    QTest::mouseMove(same, overPaper);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    QWidget* combo = view->widgetOf(form->Combo1);
    combo->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form->focused(), &form->Combo1);
}

// Writes down the regions a widget is asked to paint.
class PaintLog : public QObject {
    Q_OBJECT

public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    QRegion painted() const
    {
        QRegion all;
        for (const QRegion& region : regions)
            all += region;
        return all;
    }
    std::vector<QRegion> regions;
};

// The category list shows the choices the elements hold, also when they
// change after it was first filled.
TEST_F(GameWindow, TheCategoryListFollowsItsChoices)
{
    auto* combo = view->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    form->Combo1.items[2] = u"تازه";
    platform->windowChanged();
    EXPECT_EQ(combo->itemText(2), QStringLiteral("تازه"));
    form->Combo1.items.push_back(u"دیگر");
    platform->windowChanged();
    ASSERT_EQ(combo->count(), static_cast<int>(form->Combo1.items.size()));
    EXPECT_EQ(combo->itemText(combo->count() - 1), QStringLiteral("دیگر"));
}

// Qt's own translation is loaded after the first frame. It changes nothing
// the window shows, so nothing of it is painted again.
TEST_F(GameWindow, ATranslationArrivingLatePaintsNothingAgain)
{
    QTest::qWait(50);
    PaintLog setup(view->panelWidget(form->Picture3));
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QTest::qWait(50);
    QCoreApplication::removeTranslator(&translator);
    QTest::qWait(50);
    EXPECT_TRUE(setup.regions.empty()) << QDebug::toString(setup.painted()).toStdString();
}

// A two-player deal-in of a fifteen-letter word stopped before its first
// tick, so that ticks can be given one at a time.
class DealIn : public GameWindow {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        click(form->Image13);
        type(QStringLiteral("ابپتثجچحخدذرزژس"));
        press(Qt::Key_Return);
        form->Timer1.setEnabled(false);
        QTest::qWait(50); // the start's own frame goes out
        board = view->panelWidget(form->Picture1);
    }

    void tick()
    {
        form->Timer1.onTick();
        platform->windowChanged();
    }

    // An element of the board where the board's widget shows it.
    QRect onBoard(const element::Element& element, int margin = 2) const
    {
        const auto [panel, corner] = spot(element, 0, 0);
        return QRect(corner, QSize(qRound(element.width / 15), qRound(element.height / 15)))
            .adjusted(-margin, -margin, margin, margin);
    }

    PanelWidget* board = nullptr;
};

TEST_F(DealIn, ATickRepaintsThePencilsOldAndNewPlacesAndABoxAsItAppears)
{
    for (int i = 0; i < 19; ++i)
        tick();
    QTest::qWait(50);
    PaintLog log(board);
    const QRect before = onBoard(form->Image12);
    tick(); // tick 20 only moves the pencil
    QTest::qWait(50);
    EXPECT_FALSE(form->S1.visible);
    EXPECT_EQ(log.regions.size(), 1u);
    EXPECT_TRUE((before | onBoard(form->Image12)).contains(log.painted().boundingRect()))
        << "painted " << QDebug::toString(log.painted()).toStdString() << ", pencil " << QDebug::toString(before).toStdString();

    log.regions.clear();
    tick(); // tick 21 shows box 1
    QTest::qWait(50);
    ASSERT_TRUE(form->S1.visible);
    EXPECT_TRUE(log.painted().contains(onBoard(form->S1, 0)));
    EXPECT_FALSE(log.painted().intersects(onBoard(form->s15)));
    EXPECT_FALSE(log.painted().intersects(onBoard(form->Labeltop)));
}

// Qt paints a while after it is asked to; a tick that comes in between is
// painted whole in that frame, not only where the frame was asked for.
TEST_F(DealIn, AFrameAskedForBeforeATickShowsTheWholeTick)
{
    for (int i = 0; i < 20; ++i)
        tick();
    QTest::qWait(50);
    ASSERT_FALSE(form->S1.visible);
    PaintLog log(board);
    form->Image12.left -= 20; // the pencil moves, and its frame is asked for
    platform->windowChanged();
    tick(); // before Qt paints, the next tick shows box 1, its frame not yet due
    ASSERT_TRUE(form->S1.visible);
    QCoreApplication::sendPostedEvents(); // Qt paints
    ASSERT_FALSE(log.regions.empty());
    // (QRegion::contains only asks for an overlap.)
    EXPECT_TRUE((QRegion(onBoard(form->S1, 0)) - log.regions.front()).isEmpty())
        << "first frame " << QDebug::toString(log.regions.front()).toStdString();
}

TEST_F(DealIn, WhatChangesWhileDrawingIsSuspendedIsPaintedOnResume)
{
    PaintLog log(board);
    platform->suspendDrawing();
    form->S2.visible = true;
    platform->windowChanged();
    QTest::qWait(50);
    EXPECT_TRUE(log.regions.empty());

    platform->resumeDrawing();
    QTest::qWait(50);
    EXPECT_TRUE(log.painted().contains(onBoard(form->S2, 0)));
}

TEST_F(DealIn, ChangesFasterThanTheScreenGoOutAtOneFrameARefresh)
{
    PaintLog log(board);
    QElapsedTimer clock;
    clock.start();
    int ticks = 0;
    while (form->dealFinished != True16) {
        tick();
        ++ticks;
        QCoreApplication::processEvents();
    }
    QTest::qWait(50);
    const qint64 elapsed = clock.elapsed();
    // Every box was shown on screen, in frames no closer than the screen's.
    EXPECT_TRUE(log.painted().contains(onBoard(form->s15, 0)));
    EXPECT_TRUE(log.painted().contains(onBoard(form->S1, 0)));
    EXPECT_LE(static_cast<qint64>(log.regions.size()), elapsed / 16 + 2) << ticks << " ticks in " << elapsed << " ms";
}

// The paper's margin runs right of all writing: the longest heading and a
// fifteen-letter row show none of its colour.
TEST_F(DealIn, TheMarginCrossesNoTextOnTheBoard)
{
    while (form->dealFinished != True16)
        tick();
    tick(); // the ending tick
    const QImage image = board->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor margin(0xED, 0xB4, 0xB4);
    auto marginPixels = [&](const QRect& area) {
        int found = 0;
        for (int y = int(area.top() * ratio); y <= int(area.bottom() * ratio); ++y) {
            for (int x = int(area.left() * ratio); x <= int(area.right() * ratio); ++x) {
                const QColor pixel =
                    image.pixelColor(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
                found += std::abs(pixel.red() - margin.red()) + std::abs(pixel.green() - margin.green()) +
                             std::abs(pixel.blue() - margin.blue()) <
                         24;
            }
        }
        return found;
    };
    EXPECT_EQ(marginPixels(onBoard(form->Labeltop, 0)), 0);
    EXPECT_EQ(marginPixels(onBoard(form->S1, 0)), 0);
}

// The very first start: the display check covers everything.
class FirstStart : public GameWindow {
protected:
    bool displayConfirmed() const override { return false; }
};

TEST_F(FirstStart, TheDisplayCheckShowsItsSamplesAndEnterConfirms)
{
    QWidget* check = view->panelWidget(form->Piclan);
    ASSERT_TRUE(check->isVisible());
    QWidget* top = view->childAt(view->rect().center());
    EXPECT_TRUE(top == check || check->isAncestorOf(top));

    // The sample in a text box and on a button, beside the painted label.
    auto* box = qobject_cast<QLineEdit*>(view->widgetOf(form->Text5));
    auto* button = qobject_cast<QPushButton*>(view->widgetOf(form->Command2));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(box->isVisible() && button->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("ژيلوندار"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(button->text(), QStringLiteral("ژيلوندار"));

    press(Qt::Key_Return); // the yes answer
    EXPECT_FALSE(check->isVisible());
    EXPECT_TRUE(view->panelWidget(form->Picture3)->isVisible());
    EXPECT_EQ(platform->readSetting(u"Quorindale", u"setting", u"lanf"), u"1");
}

} // namespace
} // namespace quorindale

#include "test_form_view.moc"
