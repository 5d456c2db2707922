# A static library from every .cpp below `dir` outside tests/ folders; an interface library while
# the folder has no sources yet, so that dependants link the same name either way.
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
