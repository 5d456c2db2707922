# One test executable per tests/ folder: every *Test.cpp in it, linked with the given libraries.
# Widget tests get the offscreen platform. Every test process runs in its own sandbox
# (cmake/testing/TestSandbox.cpp): a fresh temporary HOME with private XDG folders, removed at exit,
# so no test touches the real user's files.
set(veltrane_testing_dir ${CMAKE_CURRENT_LIST_DIR}/testing)

function(veltrane_test_folder name dir)
    cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp ${dir}/support/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${veltrane_testing_dir}/TestSandbox.cpp
                   ${veltrane_testing_dir}/TestSandboxTest.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Threads::Threads)
    if(ARG_QT)
        # A folder whose tests need their own entry (a second process, say) brings support/QtTestMain.cpp.
        if(NOT EXISTS ${dir}/support/QtTestMain.cpp)
            target_sources(${name} PRIVATE ${veltrane_testing_dir}/QtTestMain.cpp)
        endif()
        target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets)
        veltrane_reuse_pch(${name} VeltraneQtTestPch)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        veltrane_reuse_pch(${name} VeltraneTestPch)
    endif()
    target_compile_definitions(${name} PRIVATE
        VELTRANE_TEST_PROGRAM=${name}
        VELTRANE_TEST_DATA_DIR="${dir}/data"
        VELTRANE_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
    # Test support every program shares: "testing/PrivateBus.h", "testing/TestWaits.h", "ZoneVariable.h".
    target_include_directories(${name} PRIVATE ${dir} ${veltrane_testing_dir} ${veltrane_testing_dir}/..)
    # Test files compile in batches like the libraries, so file-local names must differ across a
    # folder. A file that cannot share a batch opts out where its target is made, e.g.
    # set_source_files_properties(Foo/tests/BarTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${VELTRANE_UNITY_BUILD}
                                             UNITY_BUILD_BATCH_SIZE ${VELTRANE_TEST_UNITY_BATCH_SIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # In a batch a fixture in an anonymous namespace looks to GCC as if it came from a header.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-output)
    # Listing the tests waits for ctest, so a build does not run every test program once more.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC"
                   TIMEOUT 600)
endfunction()
