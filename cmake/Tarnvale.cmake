# Helpers shared by the folders' CMakeLists.

# tarnvale_sources(TIER): the sources of this folder and its detail/ subfolder belong to the
# tier's library; every subfolder with a CMakeLists.txt of its own (other than detail/) is
# added as well and names its tier itself.
function(tarnvale_sources tier)
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp)
    set_property(GLOBAL APPEND PROPERTY TARNVALE_SOURCES_${tier} ${sources})
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT child MATCHES "/detail$")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# tarnvale_tier(NAME DEPS lib...): the library of one tier, from the sources its folders
# gave, linking the tier beneath it (or, for the lowest, the system libraries).
function(tarnvale_tier name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    get_property(sources GLOBAL PROPERTY TARNVALE_SOURCES_${name})
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# tarnvale_test(NAME SOURCES... LIBS lib... [ENV VAR=value...] [TIMEOUT seconds]): a
# GoogleTest executable registered with ctest. Tests run headless on SDL's dummy drivers and
# find the generated default content in TARNVALE_TEST_CONTENT. Each test may take 300 seconds
# unless TIMEOUT says more.
function(tarnvale_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    set(env
        SDL_VIDEODRIVER=dummy
        SDL_AUDIODRIVER=dummy
        TARNVALE_TEST_CONTENT=${PROJECT_BINARY_DIR}/test-content
        TARNVALE_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/${name}.tmp
        TARNVALE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        TARNVALE_CONTENT_TOOL=$<TARGET_FILE:tarnvale-content>
        TARNVALE_GAME=$<TARGET_FILE:tarnvale>
        ${ARG_ENV})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES FIXTURES_REQUIRED "test_content" TIMEOUT ${ARG_TIMEOUT})
    # The environment is a list, which the discovered tests' properties would split into
    # separate properties; it is set on the discovered tests (${name}_TESTS) afterwards.
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake CONTENT
        "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
endfunction()
