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
# Usage: cmake -DROOT=<source folder> -DUI_FOLDERS=<...> -P CheckLayers.cmake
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

string(REPLACE "," ";" entries "${UI_FOLDERS}")
foreach(entry IN LISTS entries)
    if(entry MATCHES "^([^=]+)=(.*)$")
        string(REPLACE "+" ";" links_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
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

set(violations 0)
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
            endif()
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
    message(FATAL_ERROR "${violations} include(s) against the layers (see above)")
endif()
list(LENGTH files count)
message("${count} files include only downward")
