#include "MainWindow.h"

#include <QWidget>

namespace Veltrane {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(identifier);
    setWindowTitle(QStringLiteral("Veltrane"));
    auto* content = new QWidget(this);
    content->setObjectName("content");
    content->setMinimumSize(minimumContentSize);
    setCentralWidget(content);
    resize(defaultSize);
}

} // namespace Veltrane
