# Helpers shared by the folders' CMakeLists.

# Every library of the game, in link order (lowest last when read backwards). The game,
# the content tool and the whole-game tests link them as one group, since the game core
# creates the managers of the higher folders while those use the core's containers.
set_property(GLOBAL PROPERTY TARNVALE_LIBRARIES "")

# tarnvale_library(NAME DEPS dep...): a static library of every .cpp in the folder
# and its detail/ subfolder.
function(tarnvale_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    set_property(GLOBAL APPEND PROPERTY TARNVALE_LIBRARIES ${name})
endfunction()

# tarnvale_link_game(TARGET): links every game library as one rescanned group.
function(tarnvale_link_game target)
    get_property(libs GLOBAL PROPERTY TARNVALE_LIBRARIES)
    set(group "")
    foreach(lib ${libs})
        get_target_property(type ${lib} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND group ${lib})
        else()
            target_link_libraries(${target} PRIVATE ${lib})
        endif()
    endforeach()
    if(group)
        list(JOIN group "," joined)
        target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
        # The outside libraries that the members need (SQLite, SDL, ...) do not come along
        # through the group: name them here. The group then goes last on the link line,
        # behind them, so keep them although nothing before them uses them.
        set(external "")
        foreach(lib ${group})
            get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
            foreach(dep ${deps})
                if(dep AND NOT dep IN_LIST libs AND NOT dep IN_LIST external)
                    list(APPEND external ${dep})
                endif()
            endforeach()
        endforeach()
        if(external)
            target_link_libraries(${target} PRIVATE ${external})
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            target_link_options(${target} INTERFACE "LINKER:--no-as-needed")
        else()
            target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
        endif()
    endif()
endfunction()

# tarnvale_test(NAME SOURCES... LIBS lib...): a GoogleTest executable registered with ctest.
# Tests run headless on SDL's dummy drivers and find the generated default content in
# TARNVALE_TEST_CONTENT.
function(tarnvale_test name)
    cmake_parse_arguments(ARG "GAME" "" "SOURCES;LIBS;FIXTURES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    if(ARG_GAME)
        tarnvale_link_game(${name})
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    set(env
        SDL_VIDEODRIVER=dummy
        SDL_AUDIODRIVER=dummy
        TARNVALE_TEST_CONTENT=${PROJECT_BINARY_DIR}/test-content
        TARNVALE_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/${name}.tmp
        TARNVALE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        TARNVALE_CONTENT_TOOL=$<TARGET_FILE:tarnvale-content>
        TARNVALE_GAME=$<TARGET_FILE:tarnvale>)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES FIXTURES_REQUIRED "test_content" TIMEOUT 300)
    # The environment is a list, which the discovered tests' properties would split into
    # separate properties; it is set on the discovered tests (${name}_TESTS) afterwards.
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake CONTENT
        "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
endfunction()
