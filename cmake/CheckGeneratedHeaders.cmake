# Runs one generator into OUTPUT_DIR and compares each of HEADERS with its committed copy in
# COMMITTED_DIR. Usage: cmake -DPYTHON=... -DGENERATOR=... -DOUTPUT_DIR=... -DCOMMITTED_DIR=...
#                             -DHEADERS=a.h;b.h -P CheckGeneratedHeaders.cmake
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(COMMAND ${PYTHON} ${GENERATOR} --output-dir ${OUTPUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()

set(differing "")
foreach(header IN LISTS HEADERS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                        ${COMMITTED_DIR}/${header} ${OUTPUT_DIR}/${header}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing ${header})
        find_program(DIFF diff)
        if(DIFF)
            execute_process(COMMAND ${DIFF} -u ${COMMITTED_DIR}/${header} ${OUTPUT_DIR}/${header})
        endif()
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "${differing} in ${COMMITTED_DIR} differ from what ${GENERATOR} writes; "
                        "rerun the generator and commit its output")
endif()
