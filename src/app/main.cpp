#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenvora"));
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Quenvora"));
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}
