// A window with one label and nothing else: the yardstick for how quickly
// and how lightly the game's window comes up.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(435, 263);
    auto* label = new QLabel(QStringLiteral("Quorindale"), &window);
    label->move(20, 20);
    window.show();
    return QApplication::exec();
}
