#include "qt/qt_platform.h"

#include "model/units.h"

#include "model/timer.h"
#include "qt/caption_layout.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quorindale {
namespace {

// The screen cannot show more than this many frames a second, so pumping
// events more often only slows down the loops that pump.
constexpr qint64 pumpIntervalMs = 8;

const QString settingsName = QStringLiteral("Quorindale");

// Only the game's own application exists in the store.
bool isGameApplication(std::u16string_view application)
{
    return toQString(application).compare(settingsName, Qt::CaseInsensitive) == 0;
}

// Names are compared without regard to case, so the file holds them folded.
QString settingsKey(std::u16string_view section, std::u16string_view key)
{
    return toQString(section).toLower() + QLatin1Char('/') + toQString(key).toLower();
}

} // namespace

QtPlatform::QtPlatform()
    : endProgram_([] {
          std::fflush(nullptr);
          std::_Exit(0);
      })
{
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::attachWindow(QWidget* window, std::function<void()> refresh, std::function<bool()> takesInput)
{
    window_ = window;
    refresh_ = std::move(refresh);
    takesInput_ = std::move(takesInput);
}

// One store for the whole run: whether its file could be read is known only
// when it is first opened, as later openings in the process share what was
// read then.
QSettings* QtPlatform::settings()
{
    if (!settings_) {
        settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, settingsName, settingsName);
        settingsReadable_ = settings_->status() == QSettings::NoError;
    }
    return settingsReadable_ ? settings_.get() : nullptr;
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
    const bool throttled = !takesInput_ || !takesInput_();
    if (throttled && sinceLastPump_.isValid() && !sinceLastPump_.hasExpired(pumpIntervalMs))
        return;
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
    if (window_)
        window_->setUpdatesEnabled(false);
}

void QtPlatform::resumeDrawing()
{
    if (window_)
        window_->setUpdatesEnabled(true);
}

void QtPlatform::timerChanged(element::Timer& timer)
{
    std::unique_ptr<QTimer>& qtTimer = timers_[&timer];
    if (!qtTimer) {
        qtTimer = std::make_unique<QTimer>();
        qtTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtTimer.get(), &QTimer::timeout, qtTimer.get(), [this, &timer] {
            if (timer.isEnabled() && timer.onTick)
                timer.onTick();
            refreshWindow();
        });
    }
    if (timer.isEnabled())
        qtTimer->start(timer.interval);
    else
        qtTimer->stop();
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
    QSettings* store = settings();
    if (store == nullptr)
        return {};
    return toU16(store->value(settingsKey(section, key)).toString());
}

void QtPlatform::saveSetting(std::u16string_view application, std::u16string_view section,
                             std::u16string_view key, std::u16string_view value)
{
    if (!isGameApplication(application))
        return;
    // A store that could not be read is left as it is: writing it now would
    // drop every value that could not be read.
    QSettings* store = settings();
    if (store == nullptr)
        return;
    store->setValue(settingsKey(section, key), toQString(value));
    store->sync();
    // A save that failed is not the player's concern: the value is simply
    // not remembered, and nothing else in the store was touched.
}

void QtPlatform::openPage(std::u16string_view address)
{
    QDesktopServices::openUrl(QUrl(toQString(address)));
}

bool QtPlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments,
                              bool startMinimized)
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
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

void QtPlatform::endProgram()
{
    endProgram_();
}

std::optional<std::u16string> QtPlatform::clipboardText()
{
    if (qGuiApp == nullptr)
        return std::nullopt;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return std::nullopt;
    return toU16(clipboard->text());
}

void QtPlatform::messageBox(std::u16string_view text, std::u16string_view title, MessageIcon)
{
    QMessageBox box(QMessageBox::Information, toQString(title), toQString(text), QMessageBox::Ok, window_);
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
    if (!QDir().mkpath(QFileInfo(name).absolutePath()))
        return false;
    // Written under a temporary name and renamed into place, so a write cut
    // short never leaves a truncated file that a later start would trust.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<std::vector<std::uint8_t>> QtPlatform::readResource(std::string_view name)
{
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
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

} // namespace quorindale
