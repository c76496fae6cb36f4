// The yardstick for start_bench: the least a Qt Widgets program shows, one line of text and a
// button, on Qt's defaults.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("QEV/X v1.1 - Advanced aiming system for Quake")));
    layout->addWidget(new QPushButton(QStringLiteral("E&xit")));
    window.show();
    return QApplication::exec();
}
