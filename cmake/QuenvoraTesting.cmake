include(GoogleTest)

# qv_add_gtest(NAME SOURCES... [LIBS libs...]): a GoogleTest binary linked to the core library.
function(qv_add_gtest name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    qv_existing(files ${ARG_UNPARSED_ARGUMENTS})
    if(NOT files)
        return()
    endif()
    add_executable(${name} ${files} ${CMAKE_SOURCE_DIR}/tests/common/gtest_main.cpp)
    target_link_libraries(${name} PRIVATE quenvora_core GTest::gtest Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_DATA_DIR=${QV_DATA_DIR}")
endfunction()

# qv_add_qtest(NAME SOURCES...): a Qt Test window test linked to the ui library.
function(qv_add_qtest name)
    qv_existing(files ${ARGN})
    if(NOT files)
        return()
    endif()
    add_executable(${name} ${files})
    target_link_libraries(${name} PRIVATE quenvora_ui Qt6::Test)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_DATA_DIR=${QV_DATA_DIR}")
endfunction()
