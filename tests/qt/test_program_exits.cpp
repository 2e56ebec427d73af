// How the game's program ends when it cannot do what it was asked: an
// answer to --version or --help that could not be written, and no display
// to open the window on. Each ends with status 1 and a line on stderr,
// never with an abort or a core dump.
#include "window/texts.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#ifndef QUORINDALE_EXECUTABLE
#error "QUORINDALE_EXECUTABLE must name the game's executable"
#endif

namespace quorindale {
namespace {

struct Ending {
    QProcess::ExitStatus status;
    int code;
    QByteArray stderrSays;
};

// `shell` runs with the game's path in $0 and the given environment
// changes; the shell's own status is the game's, as it execs it.
Ending run(const QString& shell, const QStringList& set, const QStringList& unset)
{
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& assignment : set)
        environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"), QStringLiteral("ulimit -c 0; ") + shell, QStringLiteral(QUORINDALE_EXECUTABLE)});
    if (!game.waitForFinished(30000)) {
        game.kill();
        game.waitForFinished();
    }
    return {game.exitStatus(), game.exitCode(), game.readAllStandardError()};
}

TEST(ProgramExits, AnAnswerThatCannotBeWrittenEndsWithAFailure)
{
    struct Case {
        const char* what;
        const char* shell;
    };
    const Case cases[] = {
        {"--version to a full device", "exec \"$0\" --version >/dev/full"},
        {"--help to a full device", "exec \"$0\" --help >/dev/full"},
        {"--version with stdout closed", "exec \"$0\" --version >&-"},
        {"--help with stdout closed", "exec \"$0\" --help >&-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ending ending = run(QString::fromUtf8(c.shell), {}, {});
        EXPECT_EQ(ending.status, QProcess::NormalExit);
        EXPECT_NE(ending.code, 0);
        EXPECT_TRUE(ending.stderrSays.startsWith("quorindale: ")) << ending.stderrSays.toStdString();
    }
    const Ending written = run(QStringLiteral("exec \"$0\" --version >/dev/null"), {}, {});
    EXPECT_EQ(written.code, 0);
    EXPECT_EQ(written.stderrSays, QByteArray());
}

// Whatever the toolkit finds or fails to find: one line, in Persian and in
// English, and status 1.
TEST(ProgramExits, NoDisplayIsOneLineAndStatusOne)
{
    QTemporaryDir runtime;
    const QStringList nothing{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                              QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE")};
    const QString runtimeDir = QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path();
    struct Case {
        const char* what;
        QStringList set;
    };
    const Case cases[] = {
        {"no DISPLAY at all", {runtimeDir}},
        {"a DISPLAY with no server", {runtimeDir, QStringLiteral("DISPLAY=:97")}},
        {"a DISPLAY that names nothing", {runtimeDir, QStringLiteral("DISPLAY=not-a-display")}},
        {"X11 asked for, no DISPLAY", {runtimeDir, QStringLiteral("QT_QPA_PLATFORM=xcb")}},
        {"Wayland with no compositor", {runtimeDir, QStringLiteral("QT_QPA_PLATFORM=wayland"),
                                        QStringLiteral("WAYLAND_DISPLAY=wayland-97")}},
        {"a Wayland session with no compositor", {runtimeDir, QStringLiteral("XDG_SESSION_TYPE=wayland"),
                                                  QStringLiteral("WAYLAND_DISPLAY=wayland-97")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ending ending = run(QStringLiteral("exec \"$0\""), c.set, nothing);
        EXPECT_EQ(ending.status, QProcess::NormalExit) << "no abort";
        EXPECT_EQ(ending.code, 1);
        EXPECT_EQ(ending.stderrSays.toStdString(), std::string(texts::noDisplay));
    }
}

} // namespace
} // namespace quorindale
