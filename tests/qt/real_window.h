/*
 * A GoogleTest fixture that opens the real player window on the real Qt platform and closes it
 * after each test. The settings file is deleted before and after every test, so no test sees
 * settings another test saved. SetUp builds the platform, the form and the window in that order,
 * and TearDown destroys them in reverse.
 */
#pragma once

#include "app/input.h"
#include "qt/player_window.h"
#include "qt/services/qt_platform.h"
#include "tests/support/bound_form.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace quorindale {

inline QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorindale/Quorindale.ini");
}

// The real window, started as main() starts it, on the setup screen: the
// display check was confirmed in an earlier run, unless a test says not.
class RealWindow : public ::testing::Test {
protected:
    // A derived fixture returns false to start with the display check showing, because then no
    // confirming setting is saved.
    virtual bool displayConfirmed() const { return true; }

    void SetUp() override
    {
        QFile::remove(settingsFile());
        // A throwaway platform writes the confirmation before the window's own platform and form
        // exist, so the setting is already stored when they are built.
        if (displayConfirmed())
            QtPlatform().saveSetting(u"Quorindale", u"Setting", u"lanf", u"1");
        platform = std::make_unique<QtPlatform>();
        // Ending the program only counts up ends, so a test can check whether the game asked to
        // end without the process stopping.
        platform->setEndProgram([this] { ++ends; });
        form = std::make_unique<BoundForm>(*platform);
        view = std::make_unique<PlayerWindow>(*form, *platform);
        loadWindow(*form);
        view->showAsDescribed();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    void TearDown() override
    {
        // The window goes first, then the form, then the platform: the reverse of the order they
        // were built on top of one another.
        view.reset();
        form.reset();
        platform.reset();
        QFile::remove(settingsFile());
    }

    std::unique_ptr<QtPlatform> platform;
    std::unique_ptr<Form1> form;
    std::unique_ptr<FormView> view;
    int ends = 0;
};

} // namespace quorindale
