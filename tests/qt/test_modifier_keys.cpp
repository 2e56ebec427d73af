// Keys held with Alt, Super, Meta or Ctrl on the real window: a shortcut is
// no typed letter, neither a guess on the board nor a letter in the word box.
#include "app/input.h"
#include "app/navigation.h"
#include "qt/widgets/form_view.h"
#include "real_window.h"
#include "window/form1.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace quorindale {
namespace {

struct Chord {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool types; // whether the key's letter counts as typed
};

// Alt+Q on a Persian layout: the key Q with its letter ض as text.
const Chord chords[] = {
    {"no modifier", Qt::NoModifier, true},
    {"Shift", Qt::ShiftModifier, true},
    {"AltGr, the layout's third level", Qt::GroupSwitchModifier, true},
    {"Alt", Qt::AltModifier, false},
    {"Super", Qt::MetaModifier, false},
    {"Meta with Shift", Qt::MetaModifier | Qt::ShiftModifier, false},
    {"Ctrl", Qt::ControlModifier, false},
    {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier, false},
};

class ModifierKeys : public RealWindow {
protected:
    void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    QWidget* keyboardTarget() const { return view->focusWidget() != nullptr ? view->focusWidget() : view.get(); }
};

TEST_F(ModifierKeys, AKeyWithAltSuperMetaOrCtrlIsNoGuessOnTheBoard)
{
    // A two-player word without ض, dealt in.
    clickElement(*form, form->Image13);
    wordBoxEdited(*form, u"سلام", 4);
    pressKey(*form, keyReturn, 0);
    while (form->Timer1.isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(boardShowing(*form));
    ASSERT_EQ(form->focused(), &form->Text1);
    for (const Chord& chord : chords) {
        SCOPED_TRACE(chord.what);
        const int lives = static_cast<int>(form->mistakeCount);
        sendKey(keyboardTarget(), Qt::Key_Q, chord.modifiers, QStringLiteral("ض"));
        EXPECT_EQ(static_cast<int>(form->mistakeCount) - lives, chord.types ? 1 : 0);
        EXPECT_TRUE(form->Text1.text().empty());
        if (chord.types) {
            // The guess is made; the next chord starts from a fresh board.
            backToSetup(*form);
            pressKey(*form, keyReturn, 0);
            while (form->Timer1.isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

TEST_F(ModifierKeys, AKeyWithAltSuperMetaOrCtrlPutsNoLetterInTheWordBox)
{
    clickElement(*form, form->Image13);
    auto* box = qobject_cast<QLineEdit*>(view->widgetOf(form->Text2));
    ASSERT_NE(box, nullptr);
    for (const Chord& chord : chords) {
        SCOPED_TRACE(chord.what);
        wordBoxEdited(*form, u"", 0);
        sendKey(box, Qt::Key_Q, chord.modifiers, QStringLiteral("ض"));
        const QString expected = chord.types ? QStringLiteral("ض") : QString();
        EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), expected);
        EXPECT_EQ(box->text(), expected);
    }
}

// With Ctrl a key types its control character, as the key filter of the
// design meets it: Ctrl+V (22) is dropped, so it pastes nothing, on a Latin
// or a Persian layout; Ctrl+H is a backspace.
TEST_F(ModifierKeys, CtrlTypesTheKeysControlCharacterInTheWordBox)
{
    clickElement(*form, form->Image13);
    auto* box = qobject_cast<QLineEdit*>(view->widgetOf(form->Text2));
    ASSERT_NE(box, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("باد"));
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString word;
    };
    const Case cases[] = {
        {"Ctrl+V on a Latin layout", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), QStringLiteral("سل")},
        {"Ctrl+V on a Persian layout", Qt::Key_V, Qt::ControlModifier, QStringLiteral("ر"), QStringLiteral("سل")},
        {"Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x16"),
         QStringLiteral("سل")},
        {"Ctrl+H", Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08"), QStringLiteral("س")},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, QStringLiteral("\x7f"), QStringLiteral("سل")},
        {"Shift+Insert, which pastes", Qt::Key_Insert, Qt::ShiftModifier, QString(), QStringLiteral("سلباد")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wordBoxEdited(*form, u"سل", 2);
        box->setCursorPosition(2);
        sendKey(box, c.key, c.modifiers, c.text);
        EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), c.word);
    }
}

// Every stop of the keyboard wears a focus mark: the category list, the
// first one, draws the game's dotted mark inside its frame.
TEST_F(ModifierKeys, TheCategoryListShowsTheFocusMark)
{
    auto* combo = qobject_cast<QComboBox*>(view->widgetOf(form->Combo1));
    ASSERT_NE(combo, nullptr);
    const auto darkPixels = [combo] {
        const QImage image = combo->grab().toImage();
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                dark += qGray(image.pixel(x, y)) < 60;
        }
        return dark;
    };
    const int unfocused = darkPixels();
    // The setup screen arrives with the start button focused; Tab goes round
    // the screen's stops until it reaches the list.
    for (int stop = 0; stop < 8 && form->focused() != &form->Combo1; ++stop)
        QTest::keyClick(keyboardTarget(), Qt::Key_Tab);
    ASSERT_EQ(form->focused(), &form->Combo1);
    ASSERT_TRUE(combo->hasFocus());
    const int focused = darkPixels();
    EXPECT_GT(focused, unfocused + 10) << "the mark's dots along the list's frame";
}

} // namespace
} // namespace quorindale
