# Fails when README.md reads broken: a line of blanks alone (what a paragraph cut off mid-sentence
# leaves behind), or a page said to be not built yet (every section and page of the app is built).
# Usage: cmake -DREADME=<path> -P CheckReadme.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${README}" lines)
set(faults "")
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]+$")
        string(APPEND faults "\n  line ${number}: blanks alone, a paragraph broken off")
    endif()
    if(line MATCHES "not built yet")
        string(APPEND faults "\n  line ${number}: a page said to be not built yet: ${line}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "README.md:${faults}")
endif()
