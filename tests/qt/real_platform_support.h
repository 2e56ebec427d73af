#pragma once

// Helpers for tests that run the game on the real Qt platform against real
// folders: a platform that writes down what the game asks of the world,
// environment variables set for one test, and a cap on the size of files the
// process may write, which cuts writes short whoever runs the tests (folder
// permissions do not stop root).

#include "qt/services/qt_platform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace quorindale {

// The real platform; process starts still go to the real thing and their
// result is kept. Message boxes and the end of the program are only counted,
// so a test sees them without being stopped by them. The system's fonts are
// asked for, unless a test stands in a system of its own.
class ObservedPlatform : public QtPlatform {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        bool minimized;
        Environment handedOver;
        bool started;
    };

    ObservedPlatform()
    {
        setEndProgram([this] { ++ends; });
    }

    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      bool startMinimized, const Environment& handedOver) override
    {
        const bool started = QtPlatform::startProcess(program, arguments, startMinimized, handedOver);
        starts.push_back({program, arguments, startMinimized, handedOver, started});
        return started;
    }

    std::vector<std::string> fontFilesOf(std::string_view family) override
    {
        return systemFonts ? *systemFonts : QtPlatform::fontFilesOf(family);
    }

    void messageBox(std::u16string_view text, std::u16string_view, MessageIcon) override
    {
        messages.emplace_back(text);
    }

    std::optional<std::vector<std::string>> systemFonts;
    std::vector<Start> starts;
    std::vector<std::u16string> messages;
    int ends = 0;
};

// Sets (or, with nullopt, removes) an environment variable until the end of
// the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
        : name_(name), previous_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnvironment() { set(previous_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    const char* name_;
    std::optional<QByteArray> previous_;
};

// No file of this process grows beyond `bytes` until the end of the scope;
// a write past the cap fails instead of stopping the process.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{bytes, previous_.rlim_max};
        active_ = setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the game's settings store must be: the per-user configuration
// folder of the freedesktop conventions.
inline QString storeFolder()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quorindale");
}

inline QString storeFile()
{
    return storeFolder() + QStringLiteral("/Quorindale.ini");
}

// Whatever stands at the store's place goes, read-only or not, and so do
// values whose save failed: the toolkit keeps them for the rest of the
// process and would write them into the next store opened there.
inline void removeStore()
{
    namespace fs = std::filesystem;
    const fs::path folder = QFile::encodeName(storeFolder()).toStdString();
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorindale"), QStringLiteral("Quorindale"))
        .sync();
    fs::remove_all(folder, ignored);
}

// The names that appear in a folder while something runs, as inotify
// reports them.
class NewNames {
public:
    explicit NewNames(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        QDir().mkpath(folder);
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~NewNames()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    NewNames(const NewNames&) = delete;
    NewNames& operator=(const NewNames&) = delete;

    QStringList seen()
    {
        QStringList names;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    names << QFile::decodeName(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

} // namespace quorindale
