// The two-player word box on the real window, fed by the ways a text box
// takes text besides single keys: the clipboard (Shift+Insert, the context
// menu's paste), the middle button's primary selection and an input method.
// Whatever arrives, the word holds only what typed keys could have put there.
#include "app/input.h"
#include "qt/widgets/form_view.h"
#include "qt/services/qt_platform.h"
#include "tests/support/bound_form.h"
#include "window/form1.h"
#include "window/state.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace quorindale {
namespace {

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorindale/Quorindale.ini");
}

enum class Source { ShiftInsert, ContextMenu, MiddleButton, InputMethod };

const char* nameOf(Source source)
{
    switch (source) {
    case Source::ShiftInsert: return "Shift+Insert";
    case Source::ContextMenu: return "context menu";
    case Source::MiddleButton: return "middle button";
    case Source::InputMethod: return "input method";
    }
    return "";
}

class WordBoxPaste : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(settingsFile());
        QtPlatform().saveSetting(u"Quorindale", u"setting", u"lanf", u"1");
        form = std::make_unique<BoundForm>(platform);
        view = std::make_unique<FormView>(*form, platform);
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
        box->selectAll();
        box->del();
        ASSERT_TRUE(form->Text2.text().empty());
        type(typed);
        ASSERT_EQ(QString::fromStdU16String(form->Text2.text()), typed);
    }

    void deliver(Source source, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        switch (source) {
        case Source::ShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Source::ContextMenu:
            box->paste(); // what the menu's Paste runs
            break;
        case Source::MiddleButton:
            // Without a primary selection here, the text goes in the way the
            // box puts a middle-button paste in.
            box->insert(text);
            break;
        case Source::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            break;
        }
        }
    }

    QtPlatform platform;
    std::unique_ptr<BoundForm> form;
    std::unique_ptr<FormView> view;
    QLineEdit* box = nullptr;
};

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
        {"the clipboard's whole text", QString(), QStringLiteral("سلام"), QString()},
    };
    for (const Source source : {Source::ShiftInsert, Source::ContextMenu, Source::MiddleButton, Source::InputMethod}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(source)) + ": " + c.what);
            startWith(c.typed);
            deliver(source, c.arriving);
            EXPECT_EQ(QString::fromStdU16String(form->Text2.text()), c.word);
            EXPECT_EQ(box->text(), c.word) << "the box shows what the game holds";
        }
    }
}

TEST_F(WordBoxPaste, APastedWordIsTheWordOfTheGame)
{
    type(QStringLiteral("ب"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ا\nx\t") + QString::fromUcs4(U"\U0001F600") +
                                          QStringLiteral("\u200Fz"));
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(boardShowing(*form));
    EXPECT_EQ(form->secretWord, u"با");
}

} // namespace
} // namespace quorindale
