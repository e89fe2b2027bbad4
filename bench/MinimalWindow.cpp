// The least a Qt widgets program does to show a window: the yardstick of qmaker's start-up.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("qmaker"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
