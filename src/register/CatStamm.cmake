# The animal record window: its rules without a screen in core, the window and its pages in ui.
target_sources(qv_core_register PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CatStammLogik.h ${CMAKE_CURRENT_LIST_DIR}/CatStammLogik.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CatStammAhnen.h ${CMAKE_CURRENT_LIST_DIR}/CatStammAhnen.cpp
)
target_sources(qv_ui_register PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CatStamm.h ${CMAKE_CURRENT_LIST_DIR}/CatStamm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StammdatenSeite.h ${CMAKE_CURRENT_LIST_DIR}/StammdatenSeite.cpp
)
# The ties to the main window, built only where the main window is.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../app/CMakeLists.txt AND (NOT QV_FOLDERS OR "app" IN_LIST QV_FOLDERS))
    target_sources(qv_ui_register PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/CatStammPelvora.h ${CMAKE_CURRENT_LIST_DIR}/CatStammPelvora.cpp)
endif()
