# glimmer_module(NAME DIR [DEPS...]): a static library of every .cpp in DIR (not recursive).
# A folder without sources yet becomes an interface library, so dependents still configure.
function(glimmer_module name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
        target_compile_definitions(${name} PUBLIC
            GLIMMERFOLD_CONTENT_URL="${GLIMMERFOLD_CONTENT_URL}")
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
        target_compile_definitions(${name} INTERFACE
            GLIMMERFOLD_CONTENT_URL="${GLIMMERFOLD_CONTENT_URL}")
    endif()
endfunction()

# glimmer_tests(NAME DIR [DEPS...]): one GoogleTest program of every .cpp in DIR, registered
# with CTest test by test, with GLIMMERFOLD_BUILD_DIR naming the build tree (a list value would be
# split by the discovery, so the source tree is not passed: tests find it from their own path).
# Folders without tests add nothing.
function(glimmer_tests name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    # One translation unit per test program: the gtest and fixture headers are compiled once,
    # which halves the build of the tests.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    # In that one unit every test file is an included file, so GCC takes the fixtures that test
    # files keep in anonymous namespaces for header types and warns of their linkage: noise here.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    target_link_libraries(${name} PRIVATE test_support ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "GLIMMERFOLD_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
