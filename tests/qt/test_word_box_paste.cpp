// The two-player word box on the real window, fed by the ways a text box
// takes text besides single keys: the clipboard (Shift+Insert, the context
// menu's paste), the middle button's primary selection, an input method and
// drag and drop. Whatever arrives, the word holds only what typed keys could
// have put there, and a text that arrives whole is judged whole.
// Offscreen there is no primary selection; the same tests also run on a real
// X server (tests/qt/run_on_x11.sh), where the middle button pastes it.
#include "app/input.h"
#include "qt/services/qt_platform.h"
#include "qt/player_window.h"
#include "tests/support/bound_form.h"
#include "window/form1.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace quorindale {
namespace {

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorindale/Quorindale.ini");
}

enum class Source { ShiftInsert, ContextMenu, MiddleButton, InputMethod, Keys, CtrlShiftInsert };

const char* nameOf(Source source)
{
    switch (source) {
    case Source::ShiftInsert: return "Shift+Insert";
    case Source::ContextMenu: return "context menu";
    case Source::MiddleButton: return "middle button";
    case Source::InputMethod: return "input method";
    case Source::Keys: return "typed keys";
    case Source::CtrlShiftInsert: return "Ctrl+Shift+Insert";
    }
    return "";
}

bool hasSelection()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

class WordBoxPaste : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(settingsFile());
        QtPlatform().saveSetting(u"Quorindale", u"setting", u"lanf", u"1");
        form = std::make_unique<BoundForm>(platform);
        view = std::make_unique<PlayerWindow>(*form, platform);
        loadWindow(*form);
        view->showAsDescribed();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        clickElement(*form, form->Image13); // two players
        box = qobject_cast<QLineEdit*>(view->widgetOf(form->Text2));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), box);
    }

    void TearDown() override
    {
        view.reset();
        form.reset();
        QFile::remove(settingsFile());
    }

    // Keys as a Persian layout delivers them.
    void type(const QString& text)
    {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(box, &release);
        }
    }

    void startWith(const QString& typed)
    {
        setClipboard(QString(), QString());
        box->selectAll();
        box->del();
        ASSERT_TRUE(form->Text2.text().empty());
        type(typed);
        ASSERT_EQ(QString::fromStdU16String(form->Text2.text()), typed);
    }

    // The game's own copy follows the clipboard at once when the text is the
    // game's own; a moment is left for a reader on another thread anyway.
    static void setClipboard(const QString& clipboard, const QString& selection)
    {
        QGuiApplication::clipboard()->setText(clipboard);
        if (hasSelection())
            QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
        QTest::qWait(hasSelection() ? 50 : 0);
    }

    QPoint pointAtCaret() const
    {
        for (int x = 0; x < box->width(); ++x) {
            const QPoint point(x, box->height() / 2);
            if (box->cursorPositionAt(point) == box->cursorPosition())
                return point;
        }
        return QPoint(box->width() / 2, box->height() / 2);
    }

    void pasteFromMenu()
    {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &request);
        QMenu* menu = nullptr;
        for (QMenu* candidate : box->findChildren<QMenu*>()) {
            if (candidate->isVisible())
                menu = candidate;
        }
        ASSERT_NE(menu, nullptr) << "the context menu opens";
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        ASSERT_NE(paste, nullptr);
        if (paste->isEnabled())
            paste->trigger();
        menu->close();
    }

    // Delivers `commit` from an input method, or pastes what the clipboard
    // and the selection hold.
    void deliver(Source source, const QString& commit)
    {
        switch (source) {
        case Source::ShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Source::ContextMenu:
            pasteFromMenu();
            break;
        case Source::MiddleButton:
            // Where the caret already stands: the button pastes where it is pressed.
            QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, pointAtCaret());
            break;
        case Source::InputMethod: {
            QInputMethodEvent event;
            event.setCommitString(commit);
            QApplication::sendEvent(box, &event);
            break;
        }
        case Source::Keys:
            type(commit);
            break;
        case Source::CtrlShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
    }

    QtPlatform platform;
    std::unique_ptr<BoundForm> form;
    std::unique_ptr<FormView> view;
    QLineEdit* box = nullptr;
};

// What arrives from a source: the clipboard for the paste keys and the menu,
// the selection for the middle button.
void arrivingFrom(Source source, const QString& text, QString& clipboard, QString& selection)
{
    if (source == Source::MiddleButton)
        selection = text;
    else if (source != Source::InputMethod)
        clipboard = text;
}

TEST_F(WordBoxPaste, EverySourceGoesThroughTheRulesOfATypedKey)
{
    struct Case {
        const char* what;
        QString typed; // before the text arrives
        QString arriving;
        QString word;
    };
    const Case cases[] = {
        {"controls, Latin, an emoji, a direction mark", QStringLiteral("ب"),
         QStringLiteral("ا\nx\t") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u200Fz"), QStringLiteral("با")},
        {"folded letters", QStringLiteral("ب"), QStringLiteral("\u06CC\u0643 "), QStringLiteral("ب\u064A\u06A9 ")},
        {"blanks", QStringLiteral("ب"), QStringLiteral("  ا  "), QStringLiteral("ب ا ")},
        {"beyond fifteen", QStringLiteral("ب"), QString(20, QChar(u'ا')), QStringLiteral("ب") + QString(14, QChar(u'ا'))},
        {"nothing admitted", QStringLiteral("ب"), QStringLiteral("word123"), QStringLiteral("ب")},
    };
    for (const Source source : {Source::ShiftInsert, Source::ContextMenu, Source::MiddleButton, Source::InputMethod}) {
        if (source == Source::MiddleButton && !hasSelection())
            continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(source)) + ": " + c.what);
            startWith(c.typed);
            QString clipboard, selection;
            arrivingFrom(source, c.arriving, clipboard, selection);
            setClipboard(clipboard, selection);
            deliver(source, c.arriving);
            EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), c.word);
            EXPECT_EQ(box->text(), c.word) << "the box shows what the game holds";
        }
    }
}

// A text arriving whole is one change of the box: the guard sees all of it,
// compared with the clipboard and the selection as the box takes them.
TEST_F(WordBoxPaste, TheGuardJudgesEachEditWholeAndFolded)
{
    struct Case {
        Source source;
        const char* what;
        QString clipboard;
        QString selection;
        QString commit; // what the input method types
        QString word;
    };
    const QString alefs(20, QChar(u'ا'));
    const Case cases[] = {
        {Source::ShiftInsert, "the selection begins the clipboard", QStringLiteral("سلام"), QStringLiteral("س"), {},
         QString()},
        {Source::ShiftInsert, "Farsi yeh, taken as the keys' yeh", QStringLiteral("علی"), {}, {}, QString()},
        {Source::ShiftInsert, "Arabic kaf, taken as the keys' kaf", QStringLiteral("كتاب"), {}, {}, QString()},
        {Source::ShiftInsert, "a sign the box drops", QStringLiteral("سلام!"), {}, {}, QString()},
        {Source::ShiftInsert, "longer than the box", alefs, {}, {}, QString()},
        {Source::ContextMenu, "the selection begins the clipboard", QStringLiteral("سلام"), QStringLiteral("س"), {},
         QString()},
        {Source::ContextMenu, "Farsi yeh, taken as the keys' yeh", QStringLiteral("علی"), {}, {}, QString()},
        {Source::ContextMenu, "a blank the box drops", QStringLiteral(" سلام"), {}, {}, QString()},
        {Source::MiddleButton, "the clipboard begins the selection", QStringLiteral("س"), QStringLiteral("سلام"), {},
         QString()},
        {Source::MiddleButton, "Farsi yeh, taken as the keys' yeh", {}, QStringLiteral("علی"), {}, QString()},
        {Source::InputMethod, "the clipboard begins the commit", QStringLiteral("سلام"), {}, QStringLiteral("سلامت"),
         QStringLiteral("سلامت")},
        {Source::InputMethod, "the selection begins the commit", QStringLiteral("x"), QStringLiteral("س"),
         QStringLiteral("سلام"), QStringLiteral("سلام")},
        {Source::InputMethod, "the clipboard's word with Farsi yeh", QStringLiteral("علی"), {},
         QStringLiteral("علي"), QString()},
    };
    for (const Case& c : cases) {
        if (c.source == Source::MiddleButton && !hasSelection())
            continue;
        SCOPED_TRACE(std::string(nameOf(c.source)) + ": " + c.what);
        startWith(QString());
        setClipboard(c.clipboard, c.selection);
        deliver(c.source, c.commit);
        EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), c.word);
        EXPECT_EQ(box->text(), c.word);
    }
}

// Each way in is judged against where its text came from: the clipboard's
// pastes and typed text (keys, an input method) against the clipboard, the
// primary selection's pastes (the middle button, Ctrl+Shift+Insert) against
// that selection as well. What another program selected never throws typed
// letters away.
TEST_F(WordBoxPaste, EachWayInIsJudgedAgainstWhereItsTextCameFrom)
{
    if (!hasSelection())
        GTEST_SKIP() << "no primary selection here; run on X11 by tests/qt/run_on_x11.sh";
    struct Case {
        Source source;
        const char* what;
        QString before;
        QString clipboard;
        QString selection;
        QString typed; // by keys or an input method
        QString word;
    };
    const QString salam = QStringLiteral("سلام"), lam = QStringLiteral("لام"), x = QStringLiteral("x");
    const Case cases[] = {
        {Source::Keys, "letters spelling the selection", {}, x, salam, salam, salam},
        {Source::Keys, "a letter equal to the selection", {}, x, QStringLiteral("س"), QStringLiteral("س"),
         QStringLiteral("س")},
        {Source::InputMethod, "a commit equal to the selection", {}, x, salam, salam, salam},
        {Source::ShiftInsert, "a paste completing the selection's word", QStringLiteral("س"), lam, salam, {}, salam},
        {Source::ContextMenu, "a paste completing the selection's word", QStringLiteral("س"), lam, salam, {}, salam},
        {Source::Keys, "letters spelling the clipboard", {}, salam, x, salam, QString()},
        {Source::MiddleButton, "the selection pasted whole", {}, x, salam, {}, QString()},
        {Source::CtrlShiftInsert, "the selection pasted whole", {}, x, salam, {}, QString()},
        {Source::MiddleButton, "a paste completing the selection's word", QStringLiteral("س"), x,
         QStringLiteral("لام"), {}, salam},
        {Source::MiddleButton, "a paste completing the clipboard's word", QStringLiteral("س"), salam, lam, {},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.source)) + ": " + c.what);
        startWith(c.before);
        setClipboard(c.clipboard, c.selection);
        deliver(c.source, c.typed);
        EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), c.word);
        EXPECT_EQ(box->text(), c.word);
    }
}

// The box accepts no drops: a text dragged from another program over it is
// refused, and letting it go there changes nothing.
TEST_F(WordBoxPaste, ADroppedTextIsRefused)
{
    for (const QString& word : {QString(), QStringLiteral("ب")}) {
        SCOPED_TRACE(word.toStdString());
        startWith(word);
        QMimeData dragged;
        dragged.setText(QStringLiteral("سلام"));
        QWindow* window = view->windowHandle();
        const QPoint at = box->mapTo(view.get(), box->rect().center());
        const QPlatformDragQtResponse over = QWindowSystemInterface::handleDrag(
            window, &dragged, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(over.isAccepted());
        const QPlatformDropQtResponse dropped = QWindowSystemInterface::handleDrop(
            window, &dragged, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(dropped.isAccepted());
        EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), word);
        EXPECT_EQ(box->text(), word);
    }
}

TEST_F(WordBoxPaste, APastedWordIsTheWordOfTheGame)
{
    type(QStringLiteral("ب"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ا\nx\t") + QString::fromUcs4(U"\U0001F600") +
                                          QStringLiteral("\u200Fz"));
    QTest::qWait(hasSelection() ? 50 : 0);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(boardShowing(*form));
    EXPECT_EQ(form->secretWord, u"با");
}

} // namespace
} // namespace quorindale
