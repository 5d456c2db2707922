#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane-widget"));
    QWidget today;
    today.setObjectName("today");
    today.setWindowTitle(QStringLiteral("Veltrane"));
    today.setWindowFlag(Qt::FramelessWindowHint);
    today.resize(170, 170);
    today.show();
    return QApplication::exec();
}
