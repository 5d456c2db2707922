# Fails on every #include that points up a layer. The layers, lowest first:
#   0 CalendarCore   standard C++ only: no Qt, nothing of ours above it
#   1 Platform
#   2 VeltraneUI/Foundation
#   3 VeltraneUI/Kit
#   4 screens: every other folder of VeltraneUI (DayPresentation, CalendarGrid, ...)
#   5 the programs: Veltrane/, VeltraneWidgets/, bench/
# A file includes from its own folder or a lower layer; one screen includes another only when it
# links it (UI_FOLDERS, "Folder=dep+dep,..." from veltrane_ui_library). Headers are named from their
# folder ("Foundation/Labels.h"), never from the repository root ("VeltraneUI/Foundation/...").
#
# Models apart from views: a screen folder is a model folder (models and texts, Qt Core at most) unless
# it is a widget folder: Kit, `<X>Views` or `<X>Pages`. A model folder (its tests too)
#   - holds no view: no file named ...View, ...Page, ...Sheet or ...Card;
#   - includes no Qt Widgets or Qt Gui header (QWidget, QLabel, QImage, QPainter, QtWidgets/..., ...)
#     and nothing of Kit: widgets, painting and images live in the views folder beside it;
#   - links neither Qt6::Widgets nor Qt6::Gui nor any widget folder, directly or through others
#     (UI_LINKS, "Folder=link+link,...": every library the folder reaches, read at configure time).
# Usage: cmake -DROOT=<source folder> -DUI_FOLDERS=<...> -DUI_LINKS=<...> -DQT_CORE_DIRS=<a,b>
#              -DQT_WIDGETS_DIRS=<a,b> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(rank_CalendarCore 0)
set(rank_Platform 1)
set(rank_Foundation 2)
set(rank_Kit 3)
set(screenRank 4)
set(rank_Veltrane 5)
set(rank_VeltraneWidgets 5)
set(rank_bench 5)
set(rank_VeltraneNotifier 5)
set(qtRank 1)

# "Folder=a+b,..." into <prefix>_Folder = a;b for each folder.
macro(read_folder_lists prefix text)
    string(REPLACE "," ";" folder_entries "${text}")
    foreach(entry IN LISTS folder_entries)
        if(entry MATCHES "^([^=]+)=(.*)$")
            string(REPLACE "+" ";" ${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
endmacro()
read_folder_lists(links "${UI_FOLDERS}")     # what each folder links directly
read_folder_lists(reaches "${UI_LINKS}")     # and all it reaches through them
string(REPLACE "," ";" entries "${UI_FOLDERS}")

# Where the headers of Qt Gui and Qt Widgets are (QtWidgets/QLabel and QLabel alike).
string(REPLACE "," ";" qt_dirs "${QT_WIDGETS_DIRS}")
set(widget_header_dirs "")
foreach(dir IN LISTS qt_dirs)
    if(dir MATCHES "/Qt(Gui|Widgets)$")
        list(APPEND widget_header_dirs ${dir})
    elseif(IS_DIRECTORY ${dir}/QtWidgets)
        list(APPEND widget_header_dirs ${dir}/QtWidgets ${dir}/QtGui)
    endif()
endforeach()
list(REMOVE_DUPLICATES widget_header_dirs)
if(NOT widget_header_dirs)
    message(FATAL_ERROR "QT_WIDGETS_DIRS names no Qt Widgets headers: ${QT_WIDGETS_DIRS}")
endif()

function(is_widget_folder out folder)
    if(folder STREQUAL "Kit" OR folder MATCHES "(Views|Pages)$")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(is_widget_header out header)
    set(${out} FALSE PARENT_SCOPE)
    if(header MATCHES "^Qt(Gui|Widgets)/")
        set(${out} TRUE PARENT_SCOPE)
    elseif(header MATCHES "^Q[A-Za-z]*$")
        foreach(dir IN LISTS widget_header_dirs)
            if(EXISTS ${dir}/${header})
                set(${out} TRUE PARENT_SCOPE)
            endif()
        endforeach()
    endif()
endfunction()

set(violations 0)

# No model folder reaches Qt Widgets, Qt Gui or a widget folder through its links.
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([^=]+)=")
        continue()
    endif()
    set(model ${CMAKE_MATCH_1})
    is_widget_folder(widgets ${model})
    if(widgets)
        continue()
    endif()
    foreach(link IN LISTS reaches_${model})
        is_widget_folder(linkIsWidgets ${link})
        if(link MATCHES "^Qt6?::(Gui|Widgets)$" OR (linkIsWidgets AND DEFINED links_${link}))
            message("VeltraneUI/${model}: links ${link}: a model folder links no widgets (move the view to ${model}Views)")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

# The layer of a folder named at the start of an include or of a path below ROOT/VeltraneUI.
function(rank_of out folder)
    if(DEFINED rank_${folder})
        set(${out} ${rank_${folder}} PARENT_SCOPE)
    elseif(IS_DIRECTORY ${ROOT}/VeltraneUI/${folder})
        set(${out} ${screenRank} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT}
     ${ROOT}/CalendarCore/*.h ${ROOT}/CalendarCore/*.cpp ${ROOT}/Platform/*.h ${ROOT}/Platform/*.cpp
     ${ROOT}/VeltraneUI/*.h ${ROOT}/VeltraneUI/*.cpp ${ROOT}/Veltrane/*.h ${ROOT}/Veltrane/*.cpp
     ${ROOT}/VeltraneWidgets/*.h ${ROOT}/VeltraneWidgets/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
file(GLOB_RECURSE notifier_files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/VeltraneNotifier/*.h ${ROOT}/VeltraneNotifier/*.cpp)
list(APPEND files ${notifier_files})
foreach(file IN LISTS files)
    if(file MATCHES "^VeltraneUI/([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
    elseif(file MATCHES "^([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
    else()
        continue()
    endif()
    rank_of(rank ${folder})
    set(model FALSE)
    if(file MATCHES "^VeltraneUI/" AND rank EQUAL screenRank)
        is_widget_folder(widgets ${folder})
        if(NOT widgets)
            set(model TRUE)
        endif()
    endif()
    get_filename_component(stem ${file} NAME_WE)
    if(model AND stem MATCHES "(View|Page|Sheet|Card)$" AND NOT file MATCHES "/tests/")
        message("${file}: a view in a model folder (it belongs in ${folder}Views)")
        math(EXPR violations "${violations} + 1")
    endif()
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(target ${CMAKE_MATCH_1})
        set(reason "")
        if(target MATCHES "^VeltraneUI/")
            set(reason "names a header from the repository root")
        elseif(target MATCHES "^Q[A-Za-z]*$" OR target MATCHES "^Qt[A-Za-z]*/")
            if(rank LESS qtRank)
                set(reason "uses Qt below Platform")
            elseif(model)
                is_widget_header(widgetHeader ${target})
                if(widgetHeader)
                    set(reason "a model folder includes no Qt Widgets or Qt Gui header (a view does)")
                endif()
            endif()
        elseif(model AND target MATCHES "^Kit/")
            set(reason "a model folder includes nothing of the widget kit (a view does)")
        elseif(target MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL folder)
            set(other ${CMAKE_MATCH_1})
            rank_of(otherRank ${other})
            if(otherRank STREQUAL "")
                # Not one of ours: the standard library or a third-party library.
            elseif(otherRank GREATER rank)
                set(reason "points up from layer ${rank} to layer ${otherRank}")
            elseif(otherRank EQUAL rank AND NOT other IN_LIST links_${folder})
                set(reason "reaches a folder of its own layer that ${folder} does not link")
            endif()
        endif()
        if(reason)
            message("${file}: ${line}: ${reason}")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "${violations} fault(s) against the layers (see above)")
endif()
list(LENGTH files count)
message("${count} files include only downward")
