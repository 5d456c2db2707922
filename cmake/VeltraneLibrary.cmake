# A static library from every .cpp below `dir` outside tests/ folders; an interface library while
# the folder has no sources yet, so that dependants link the same name either way. Sets
# `<name>_KIND` in the caller to the scope its usage requirements take (PUBLIC or INTERFACE).
function(veltrane_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/tests/")
    if(sources)
        add_library(${name} STATIC ${sources})
        set(${name}_KIND PUBLIC PARENT_SCOPE)
    else()
        add_library(${name} INTERFACE)
        set(${name}_KIND INTERFACE PARENT_SCOPE)
    endif()
endfunction()

# One subsystem folder of VeltraneUI, called from VeltraneUI/CMakeLists.txt: the static library
# `<folder>` from its sources and the test program `<folder>Tests` from its tests/ folder.
#   DEPS          what its headers include: linked PUBLIC, so dependants see it too
#   PRIVATE_DEPS  what only its sources (and its tests) include
# Its headers are included by folder ("Holidays/HolidayList.h"). A folder may include only what it
# links; the LayeredIncludes test reads the folders' DEPS to check that.
function(veltrane_ui_library folder)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    veltrane_library(${folder} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    set(kind ${${folder}_KIND})
    target_include_directories(${folder} ${kind} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${folder} ${kind} ${ARG_DEPS})
    # On Qt Widgets, directly or through a folder that is: the Widgets headers come precompiled.
    get_property(widget_folders GLOBAL PROPERTY VELTRANE_WIDGET_FOLDERS)
    set(on_widgets FALSE)
    foreach(dep Qt6::Widgets ${widget_folders})
        if(dep IN_LIST ARG_DEPS OR dep IN_LIST ARG_PRIVATE_DEPS)
            set(on_widgets TRUE)
        endif()
    endforeach()
    if(on_widgets)
        set_property(GLOBAL APPEND PROPERTY VELTRANE_WIDGET_FOLDERS ${folder})
    endif()
    if(kind STREQUAL PUBLIC)
        target_link_libraries(${folder} PRIVATE ${ARG_PRIVATE_DEPS})
        if(on_widgets)
            veltrane_reuse_pch(${folder} VeltraneQtPch)
        endif()
    else()
        target_link_libraries(${folder} INTERFACE ${ARG_PRIVATE_DEPS})
    endif()
    string(REPLACE ";" "+" links "${ARG_DEPS};${ARG_PRIVATE_DEPS}")
    set_property(GLOBAL APPEND PROPERTY VELTRANE_UI_FOLDERS "${folder}=${links}")
    veltrane_test_folder(${folder}Tests ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tests QT
                         LIBS ${folder} ${ARG_PRIVATE_DEPS})
endfunction()
