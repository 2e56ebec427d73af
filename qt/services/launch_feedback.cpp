/*
 * Collects the launch variables that are set and non-empty as name and value pairs in listed
 * order, and removes both from the environment on request.
 */
#include "qt/services/launch_feedback.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorindale {
namespace {

constexpr const char* launchVariables[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

} // namespace

Environment readLaunchFeedback()
{
    Environment feedback;
    for (const char* name : launchVariables) {
        // An empty variable counts as absent.
        if (!qEnvironmentVariableIsEmpty(name))
            feedback.emplace_back(name, qgetenv(name).toStdString());
    }
    return feedback;
}

void clearLaunchFeedback()
{
    for (const char* name : launchVariables)
        qunsetenv(name);
}

} // namespace quorindale
