#pragma once

#include <QMainWindow>

namespace Veltrane {

// The app's only window. Its content is the root view once that exists.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* identifier = "main";
    static constexpr QSize minimumContentSize{860, 600};
    static constexpr QSize defaultSize{1120, 780};

    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace Veltrane
