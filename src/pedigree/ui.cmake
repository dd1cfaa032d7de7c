# The inbreeding dialog and its report (widgets), and the storing of its results (core).
qv_ui_sources(pedigree_ui
    Inzuchtgrad.h Inzuchtgrad.cpp InzuchtgradErgebnisse.cpp
    InzuchtgradSeiten.h InzuchtgradSeiten.cpp
    ReportInzucht.h ReportInzucht.cpp
)
target_sources(qv_core_pedigree PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/InzuchtTabellen.h ${CMAKE_CURRENT_SOURCE_DIR}/InzuchtTabellen.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/InzuchtgradSpeicher.h ${CMAKE_CURRENT_SOURCE_DIR}/InzuchtgradSpeicher.cpp
)
