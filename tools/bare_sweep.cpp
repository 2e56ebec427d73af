// A window that, once Enter is pressed, moves a small square across itself
// one step a screen frame, for as many frames as a fifteen-letter deal-in
// has ticks, repainting only where the square was and is. It is the
// yardstick for the deal-in's drawing: what those frames cost through the
// toolkit alone, with nothing of the game in them.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

constexpr int frames = 296;        // the deal-in's ticks and its ending tick
constexpr qreal step = 20.0 / 15;  // a tick's move of the pencil, in pixels
constexpr int side = 29;           // the pencil's size, in pixels

class Sweep : public QWidget {
    Q_OBJECT

public:
    Sweep()
    {
        setWindowTitle(QStringLiteral("Bare sweep"));
        setFixedSize(435, 263);
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return || timer_.isActive())
            return;
        frame_ = 0;
        const qreal rate = screen() != nullptr && screen()->refreshRate() >= 1 ? screen()->refreshRate() : 60;
        timer_.start(static_cast<int>(std::floor(1000 / rate)));
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.fillRect(square(), Qt::darkYellow);
    }

private:
    QRectF square() const { return QRectF(400 - frame_ * step, 34, side, side); }

    void advance()
    {
        const QRect before = square().toAlignedRect();
        if (++frame_ >= frames)
            timer_.stop();
        update(before | square().toAlignedRect());
    }

    QTimer timer_;
    int frame_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Sweep window;
    window.show();
    return QApplication::exec();
}

#include "bare_sweep.moc"
