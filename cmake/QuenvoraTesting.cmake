include(GoogleTest)

# A listed test file that does not exist stops the configuration.
function(qv_test_files out)
    foreach(f ${ARGN})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${f} is listed but missing")
        endif()
    endforeach()
    set(${out} ${ARGN} PARENT_SCOPE)
endfunction()

# qv_add_gtest(NAME SOURCES... [LIBS libs...]): a GoogleTest binary linked to the core library.
function(qv_add_gtest name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    qv_test_files(files ${ARG_UNPARSED_ARGUMENTS})
    add_executable(${name} ${files} ${CMAKE_SOURCE_DIR}/tests/common/gtest_main.cpp)
    target_link_libraries(${name} PRIVATE quenvora_core GTest::gtest Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_DATA_DIR=${QV_DATA_DIR}")
endfunction()

# qv_add_qtest(NAME SOURCES... [ON_DISPLAY]): a Qt Test window test linked to the ui library. ON_DISPLAY
# runs it on a virtual display with a window manager (tests/app/with-display.sh), where windows are
# activated as on a desktop; without one it runs offscreen like the others.
function(qv_add_qtest name)
    cmake_parse_arguments(ARG "ON_DISPLAY" "" "" ${ARGN})
    qv_test_files(files ${ARG_UNPARSED_ARGUMENTS})
    add_executable(${name} ${files} ${CMAKE_SOURCE_DIR}/tests/common/qtest_main.cpp)
    target_link_libraries(${name} PRIVATE quenvora_ui Qt6::Test)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    if(ARG_ON_DISPLAY)
        add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/app/with-display.sh $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE
                             ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_DATA_DIR=${QV_DATA_DIR}")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_DATA_DIR=${QV_DATA_DIR}")
    endif()
endfunction()
