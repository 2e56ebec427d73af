#include "qt/services/launch_feedback.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorindale {

Environment readLaunchFeedback()
{
    Environment feedback;
    for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            feedback.emplace_back(name, qgetenv(name).toStdString());
    }
    return feedback;
}

} // namespace quorindale
