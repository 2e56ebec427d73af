#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace quorindale {

// While it lives, the toolkit's failure to find a display ends the program
// with one line on stderr (texts::noDisplay) and status 1, instead of the
// toolkit's abort, its core dump and its advice to reinstall. The toolkit's
// other messages meanwhile are held back, and told as usual once it is
// known that the window has somewhere to go. Made before the application
// object, dropped right after it.
class DisplayFailure {
public:
    DisplayFailure();
    ~DisplayFailure();
    DisplayFailure(const DisplayFailure&) = delete;
    DisplayFailure& operator=(const DisplayFailure&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString message;
    };
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous_;
    std::vector<Held> held_;
};

} // namespace quorindale
