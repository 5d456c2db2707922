# Precompiled headers: one for libraries on Qt Widgets, one for Qt tests, one for the other tests,
# each built once by a target of its own and reused by every target of its kind (the flags that
# matter to a header, -fPIC and the Qt and GoogleTest definitions, are the same across a kind).
option(VELTRANE_PCH "Precompile the Qt and GoogleTest headers" ON)
set(veltrane_std_headers <algorithm> <array> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>)
# Libraries get Qt Core and Gui only (most of what <QWidget> costs), so that a file outside the
# *View, *Page, *Sheet and *Card files still cannot use a widget without including it; tests get
# the widgets too.
set(veltrane_qt_headers <QColor> <QCursor> <QFont> <QFontMetrics> <QIcon> <QImage> <QKeySequence>
    <QObject> <QPainter> <QPalette> <QRegion> <QString>)
set(veltrane_qt_test_headers <QFont> <QHBoxLayout> <QLabel> <QObject> <QPainter> <QString> <QVBoxLayout>
    <QWidget> <QApplication>)
if(VELTRANE_PCH)
    add_library(VeltraneQtPch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchAnchor.cpp)
    target_link_libraries(VeltraneQtPch PRIVATE Qt6::Widgets)
    target_precompile_headers(VeltraneQtPch PRIVATE ${veltrane_std_headers} ${veltrane_qt_headers})
    set_target_properties(VeltraneQtPch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)

    add_library(VeltraneQtTestPch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchAnchor.cpp)
    target_link_libraries(VeltraneQtTestPch PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(VeltraneQtTestPch PRIVATE ${veltrane_std_headers} ${veltrane_qt_test_headers}
                              <gtest/gtest.h>)
    set_target_properties(VeltraneQtTestPch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)

    add_library(VeltraneTestPch OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchAnchor.cpp)
    target_link_libraries(VeltraneTestPch PRIVATE GTest::gtest)
    target_precompile_headers(VeltraneTestPch PRIVATE ${veltrane_std_headers} <gtest/gtest.h>)
    set_target_properties(VeltraneTestPch PROPERTIES UNITY_BUILD OFF)
endif()

# Reuse the headers precompiled by `owner` in `target`, when precompiled headers are on.
function(veltrane_reuse_pch target owner)
    if(VELTRANE_PCH)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
endfunction()
