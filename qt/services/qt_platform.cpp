#include "qt/services/qt_platform.h"

#include "model/timer.h"
#include "model/units.h"
#include "qt/painting/caption_layout.h"
#include "qt/painting/frame_rate.h"
#include "qt/qt_text.h"
#include "qt/services/activation_token.h"
#include "qt/services/paced_timer.h"
#include "qt/services/owned_folder.h"
#include "qt/services/regular_file.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QResource>
#include <QStandardPaths>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace quorindale {
namespace {

// The program's own copy of a resource stays on disk once compared: the
// font is read at every start, but written out only when it is missing.
// Its pages are given back, and read again from the program's file if ever
// needed; they would otherwise count in the memory the game holds.
void releasePages(const void* data, qint64 size)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(size)) & ~(page - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

// The screen cannot show more than this many frames a second, so pumping
// events more often only slows down the loops that pump.
constexpr qint64 pumpIntervalMs = 8;
constexpr int pumpsPerClockReading = 32;

const QString settingsName = QStringLiteral("Quorindale");

// Only the game's own application exists in the store.
bool isGameApplication(std::u16string_view application)
{
    return toQString(application).compare(settingsName, Qt::CaseInsensitive) == 0;
}

// The one icon the game's messages take; a new kind of message names its own.
QMessageBox::Icon messageBoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The user's home folder: HOME, or the password database's entry when
// HOME is not set (as under some service managers).
QString homeFolder()
{
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return QFile::decodeName(home);
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr &&
                                                        entry->pw_dir[0] == '/')
        return QFile::decodeName(entry->pw_dir);
    return {};
}

// The game ignores SIGXFSZ, so that a write beyond the file size limit
// fails like any other; ignored signals outlive exec, and a program the
// game starts must not begin with that. The default holds for the moment
// of a start.
class DefaultSignalsForChildren {
public:
    DefaultSignalsForChildren() : fileSizeSignal_(std::signal(SIGXFSZ, SIG_DFL)) {}
    ~DefaultSignalsForChildren() { std::signal(SIGXFSZ, fileSizeSignal_); }
    DefaultSignalsForChildren(const DefaultSignalsForChildren&) = delete;
    DefaultSignalsForChildren& operator=(const DefaultSignalsForChildren&) = delete;

private:
    void (*fileSizeSignal_)(int);
};

} // namespace

// Where a user's INI file of this application goes, in the configuration
// folder of the freedesktop conventions, which ignore a relative value.
QString QtPlatform::settingsPath()
{
    QString configHome = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!configHome.startsWith(QLatin1Char('/'))) {
        const QString home = homeFolder();
        if (home.isEmpty())
            return {};
        configHome = home + QStringLiteral("/.config");
    }
    return configHome + QLatin1Char('/') + settingsName + QLatin1Char('/') + settingsName + QStringLiteral(".ini");
}

QtPlatform::QtPlatform()
    : endProgram_([] {
          std::fflush(nullptr);
          std::_Exit(0);
      }),
      settings_(settingsPath())
{
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::attachWindow(QWidget* window, std::function<void()> refresh, std::function<bool()> takesInput)
{
    window_ = window;
    refresh_ = std::move(refresh);
    takesInput_ = std::move(takesInput);
}

void QtPlatform::refreshWindow()
{
    if (refresh_)
        refresh_();
}

void QtPlatform::pumpEvents()
{
    // A disabled window pumps only for repaints and ticks, tens of thousands
    // of times while a draw order is built: no more often than the screen
    // can use. An enabled one pumps in its short loops over the keys, where
    // each pump shows one more key changing.
    // Reading the clock is then most of what a pump costs, so it is read
    // only on every few calls: a pump that does nothing takes nanoseconds.
    const bool throttled = !takesInput_ || !takesInput_();
    if (throttled && sinceLastPump_.isValid()) {
        if (++pumpsUnclocked_ < pumpsPerClockReading)
            return;
        pumpsUnclocked_ = 0;
        if (!sinceLastPump_.hasExpired(pumpIntervalMs))
            return;
    }
    pumpsUnclocked_ = 0;
    sinceLastPump_.start();
    refreshWindow();
    QCoreApplication::processEvents();
}

void QtPlatform::windowChanged()
{
    refreshWindow();
}

void QtPlatform::suspendDrawing()
{
    drawingSuspended_ = true;
}

// The window caught up with the elements all along; what it held back is
// drawn now.
void QtPlatform::resumeDrawing()
{
    if (!std::exchange(drawingSuspended_, false))
        return;
    if (!inTick_)
        refreshWindow(); // a tick refreshes the window when it has run
}

void QtPlatform::timerChanged(element::Timer& timer)
{
    std::unique_ptr<PacedTimer>& paced = timers_[&timer];
    if (!paced) {
        paced = std::make_unique<PacedTimer>(
            [this, &timer] {
                if (timer.isEnabled() && timer.onTick) {
                    const bool outerTick = !std::exchange(inTick_, true);
                    timer.onTick();
                    if (outerTick)
                        inTick_ = false;
                }
            },
            [this] { refreshWindow(); },
            [this] {
                return std::chrono::nanoseconds(std::llround(screenFrameMs(window_) * 1e6));
            });
    }
    // Ticks keep the clock's pace, not the screen's: a monitor showing fewer
    // frames sees more than one tick's change in a frame.
    if (timer.isEnabled())
        paced->start(std::max<std::chrono::nanoseconds>(std::chrono::milliseconds(timer.interval), shortestTimerPeriod));
    else
        paced->stop();
}

void QtPlatform::reseedFromClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    random_.reseed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double QtPlatform::nextRandom()
{
    return random_.next();
}

SizeTwips QtPlatform::measureText(const element::Font& font, std::u16string_view text, float wrapWidth)
{
    const QSizeF size = captionLayout(font, toQString(text), false, wrapWidth / twipsPerPixel).size();
    return {static_cast<float>(size.width()) * twipsPerPixel,
            static_cast<float>(size.height()) * twipsPerPixel};
}

std::u16string QtPlatform::readSetting(std::u16string_view application, std::u16string_view section,
                                       std::u16string_view key)
{
    if (!isGameApplication(application))
        return {};
    return toU16(settings_.value(toQString(section), toQString(key)));
}

void QtPlatform::saveSetting(std::u16string_view application, std::u16string_view section,
                             std::u16string_view key, std::u16string_view value)
{
    // A save that failed is not the player's concern: the value is simply
    // not remembered, and nothing else in the store was touched.
    saveSettings(application, section, {{key, value}});
}

void QtPlatform::saveSettings(std::u16string_view application, std::u16string_view section,
                              std::initializer_list<KeyAndValue> keysAndValues)
{
    if (!isGameApplication(application))
        return;
    QList<std::pair<QString, QString>> values;
    for (const auto& [key, value] : keysAndValues)
        values.emplace_back(toQString(key), toQString(value));
    settings_.setValues(toQString(section), values);
}

void QtPlatform::openPage(std::u16string_view address)
{
    const DefaultSignalsForChildren forTheOpener;
    const QUrl url(toQString(address));
    // Where the compositor hands out activation tokens, the opener gets a
    // fresh one for this click, so the browser comes to the front.
    const QByteArray token = window_ ? requestActivationToken(window_->windowHandle()) : QByteArray();
    if (!token.isEmpty()) {
        QProcess opener;
        opener.setProgram(QStringLiteral("xdg-open"));
        opener.setArguments({url.toString(QUrl::FullyEncoded)});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromUtf8(token));
        opener.setProcessEnvironment(environment);
        if (opener.startDetached())
            return;
    }
    if (QDesktopServices::openUrl(url))
        return;
    // The player only sees nothing happen; a terminal or the journal tells
    // why, the commonest cause first.
    const bool opener = !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
    std::fprintf(stderr, "quorindale: could not open %s%s\n", url.toEncoded().constData(),
                 opener ? "" : ": xdg-open was not found (it comes with xdg-utils)");
}

bool QtPlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments,
                              bool startMinimized, const Environment& handedOver)
{
    QProcess process;
    process.setProgram(QFile::decodeName(program.c_str()));
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process.setArguments(list);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (startMinimized)
        environment.insert(QString::fromLatin1(startMinimizedVariable), QStringLiteral("1"));
    else
        environment.remove(QString::fromLatin1(startMinimizedVariable));
    for (const auto& [name, value] : handedOver)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(environment);
    const DefaultSignalsForChildren forTheProgram;
    return process.startDetached();
}

void QtPlatform::endProgram()
{
    endProgram_();
}

ClipboardCache* QtPlatform::clipboard()
{
    if (!clipboard_ && qGuiApp != nullptr && QGuiApplication::clipboard() != nullptr)
        clipboard_ = std::make_unique<ClipboardCache>(*QGuiApplication::clipboard());
    return clipboard_.get();
}

std::optional<std::u16string> QtPlatform::clipboardText()
{
    ClipboardCache* cache = clipboard();
    return cache != nullptr ? cache->text(QClipboard::Clipboard) : std::nullopt;
}

std::optional<std::u16string> QtPlatform::selectionText()
{
    ClipboardCache* cache = clipboard();
    return cache != nullptr ? cache->text(QClipboard::Selection) : std::nullopt;
}

void QtPlatform::messageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon)
{
    QMessageBox box(messageBoxIcon(icon), toQString(title), toQString(text), QMessageBox::Ok, window_);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
    refreshWindow();
}

bool QtPlatform::fileExists(const std::string& path)
{
    return QFileInfo::exists(QFile::decodeName(path.c_str()));
}

bool QtPlatform::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const QString name = QFile::decodeName(path.c_str());
    const QString folder = QFileInfo(name).absolutePath();
    if (const std::optional<QString> notOurs = whyNotOurs(folder)) {
        std::fprintf(stderr, "quorindale: nothing is written in %s: %s\n", QFile::encodeName(folder).constData(),
                     notOurs->toLocal8Bit().constData());
        return false;
    }
    if (!makeOwnFolder(folder))
        return false;
    // A write cut short leaves no truncated file that a later start would
    // trust, and what an earlier one left goes.
    const RegularFile file(name);
    file.removeLeftovers();
    return file.write(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

namespace {

QString resourcePath(std::string_view name)
{
    return QStringLiteral(":/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

bool QtPlatform::fileHoldsResource(const std::string& path, std::string_view resource)
{
    const QResource stored(resourcePath(resource));
    if (!stored.isValid())
        return false;
    const RegularFile file(QFile::decodeName(path.c_str()));
    if (stored.compressionAlgorithm() != QResource::NoCompression)
        return file.holds(stored.uncompressedData());
    const bool same = file.holds(QByteArrayView(stored.data(), stored.size()));
    releasePages(stored.data(), stored.size());
    return same;
}

std::optional<std::vector<std::uint8_t>> QtPlatform::readResource(std::string_view name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

std::optional<std::string> QtPlatform::environmentVariable(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name).toStdString();
}

std::optional<std::string> QtPlatform::executableFolder()
{
    if (QCoreApplication::instance() == nullptr)
        return std::nullopt;
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return std::nullopt;
    return QFile::encodeName(folder).toStdString();
}

// Asked once, before the toolkit reads the font configuration itself; the
// configuration loaded here is the one it goes on with.
std::vector<std::string> QtPlatform::fontFilesOf(std::string_view family)
{
    std::vector<std::string> files;
    if (!FcInit())
        return files;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FILE, nullptr),
                                                                             FcObjectSetDestroy);
    if (!pattern || !objects)
        return files;
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                       FcFontSetDestroy);
    if (!fonts)
        return files;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    return files;
}

} // namespace quorindale
