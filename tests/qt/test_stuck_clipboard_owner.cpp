// A program that owns the clipboard and the primary selection and never
// answers a request for their text, on a real X server: every input in the
// word box is handled at once all the same. Runs on X11 only
// (tests/qt/run_on_x11.sh); offscreen there is no other program to wait on.
#include "app/input.h"
#include "qt/widgets/form_view.h"
#include "real_window.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace quorindale {
namespace {

constexpr qint64 mostAnInputMayWaitMs = 200;

// Another program on the display: it takes both selections on a connection
// of its own and either never reads the requests that come to it, or
// answers each with its text.
class SelectionOwner {
public:
    explicit SelectionOwner(std::optional<std::string> answer = std::nullopt)
        : connection_(xcb_connect(nullptr, nullptr)), answer_(std::move(answer))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = atom("CLIPBOARD");
        utf8_ = atom("UTF8_STRING");
        announce();
        if (answer_)
            server_ = std::thread([this] { serve(); });
    }
    ~SelectionOwner()
    {
        stopping_ = true;
        if (server_.joinable())
            server_.join();
        xcb_disconnect(connection_);
    }
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    // Takes the selections (again): the desktop tells every program the
    // text changed.
    void announce()
    {
        xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_set_selection_owner(connection_, window_, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); // a round trip
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    void serve()
    {
        while (!stopping_) {
            pollfd waiting{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&waiting, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                std::free(event);
            }
        }
    }

    void answer(const xcb_selection_request_event_t& request)
    {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = XCB_ATOM_NONE;
        if (request.target == utf8_) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8_, 8,
                                static_cast<std::uint32_t>(answer_->size()), answer_->data());
            notify.property = request.property;
        }
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    std::optional<std::string> answer_; // none: never answers
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    std::atomic<bool> stopping_ = false;
    std::thread server_;
};

class StuckClipboardOwner : public RealWindow {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        RealWindow::SetUp();
        clickElement(*form, form->Image13); // two players
        box = qobject_cast<QLineEdit*>(view->widgetOf(form->Text2));
        ASSERT_NE(box, nullptr);
        // What a first letter costs anyway (the box's first glyph, its first
        // change) is paid before the owner comes: only waiting on it is timed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ب"));
        QApplication::sendEvent(box, &press);
        QCoreApplication::processEvents();
        wordBoxEdited(*form, u"", 0);
        QCoreApplication::processEvents();
        owner = std::make_unique<SelectionOwner>();
        QTest::qWait(50); // the desktop's notice of the new owner arrives
    }

    // How long the window was held by an input, up to the moment it can take
    // the next one.
    static qint64 heldBy(const std::function<void()>& input)
    {
        QElapsedTimer clock;
        clock.start();
        input();
        QCoreApplication::processEvents();
        return clock.elapsed();
    }

    QLineEdit* box = nullptr;
    std::unique_ptr<SelectionOwner> owner;
};

TEST_F(StuckClipboardOwner, NoInputWaitsOnIt)
{
    const auto typeLetter = [this] {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("س"));
        QApplication::sendEvent(box, &press);
    };
    const auto shiftInsert = [this] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); };
    const auto middleButton = [this] {
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    };
    const auto contextMenu = [this] {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &request);
    };
    const auto menuPaste = [this] {
        for (QMenu* menu : box->findChildren<QMenu*>()) {
            if (!menu->isVisible())
                continue;
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QLineEdit::tr("&Paste")))
                    action->trigger();
            }
            menu->close();
        }
    };
    struct Input {
        const char* what;
        std::function<void()> run;
    };
    const Input inputs[] = {
        {"the first letter typed", typeLetter}, {"another letter", typeLetter},
        {"Shift+Insert", shiftInsert},          {"the middle button", middleButton},
        {"the context menu", contextMenu},      {"its Paste", menuPaste},
    };
    // Once as the owner first took the selections, and again with the owner
    // announcing itself anew before every input.
    for (const bool reannounce : {false, true}) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(input.what) + (reannounce ? ", owner announced anew" : ""));
            if (reannounce) {
                owner->announce();
                QTest::qWait(20);
            }
            EXPECT_LT(heldBy(input.run), mostAnInputMayWaitMs);
        }
    }
    // Nothing came from the owner: the letters typed are the word.
    EXPECT_EQ(form->Text2.text(), u"سسسس");
}

// The copy follows a program that does answer: the text it holds is what
// Shift+Insert and the middle button paste, and what the guard compares.
TEST_F(StuckClipboardOwner, AnAnsweringOwnerIsPastedFrom)
{
    owner = std::make_unique<SelectionOwner>("کتاب"); // کتاب
    EXPECT_TRUE(QTest::qWaitFor([this] { return platform->clipboardText() == u"کتاب"; }, 1000))
        << "the copy follows within a second, though the last owner never answered";
    EXPECT_EQ(platform->clipboardText(), std::optional<std::u16string>(u"کتاب"));
    EXPECT_EQ(platform->selectionText(), std::optional<std::u16string>(u"کتاب"));
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form->Text2.text(), u"") << "the clipboard's whole text is thrown away";
    wordBoxEdited(*form, u"ب", 1);
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form->Text2.text(), u"بکتاب");
    QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_EQ(form->Text2.text().size(), 9u) << "the selection pasted once more";
}

} // namespace
} // namespace quorindale
