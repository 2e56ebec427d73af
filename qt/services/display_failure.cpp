#include "qt/services/display_failure.h"

#include "window/texts.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace quorindale {
namespace {

DisplayFailure* active = nullptr;
std::mutex heldMutex;

} // namespace

DisplayFailure::DisplayFailure() : previous_(qInstallMessageHandler(&DisplayFailure::handle))
{
    active = this;
}

DisplayFailure::~DisplayFailure()
{
    qInstallMessageHandler(previous_);
    std::vector<Held> held;
    {
        const std::lock_guard lock(heldMutex);
        active = nullptr;
        held.swap(held_);
    }
    for (const Held& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.message);
    }
}

void DisplayFailure::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // The toolkit's only fatal message while it starts is that no
        // platform could be set up: there is nothing to show a window on.
        // Anything else is told as the toolkit put it. Either way the
        // program ends here, before the toolkit aborts.
        if (message.contains(QLatin1String("platform plugin")))
            std::fwrite(texts::noDisplay.data(), 1, texts::noDisplay.size(), stderr);
        else
            std::fprintf(stderr, "quorindale: %s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    if (active != nullptr)
        active->held_.push_back({type, QByteArray(context.category ? context.category : "default"), message});
}

} // namespace quorindale
