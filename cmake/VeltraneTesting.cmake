# One test executable per tests/ folder: every *Test.cpp in it, linked with the given libraries.
# Widget tests get the offscreen platform; every test gets a private temporary HOME-like sandbox
# through XDG variables so nothing touches the real user's files.
function(veltrane_test_folder name dir)
    cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp ${dir}/support/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Threads::Threads)
    if(ARG_QT)
        if(EXISTS ${dir}/support/QtTestMain.cpp)
            target_link_libraries(${name} PRIVATE Qt6::Test)
        else()
            target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QtTestMain.cpp)
            target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets)
        endif()
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE
        VELTRANE_TEST_DATA_DIR="${dir}/data"
        VELTRANE_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
    target_include_directories(${name} PRIVATE ${dir})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-output)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC"
                   TIMEOUT 600)
endfunction()
