# Shared build rules: warnings, the lean precompiled header and one helper per area.

add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror
)
target_compile_definitions(velmora_warnings INTERFACE
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
    VELMORA_VERSION="${PROJECT_VERSION}")

# A small shared precompiled header: the Qt classes really used. Every target that reuses it
# must see the same flags, so each area links the same Qt modules through velmora_qt.
add_library(velmora_qt INTERFACE)
target_link_libraries(velmora_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Network velmora_warnings)
add_library(velmora_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(velmora_pch PUBLIC velmora_qt)
target_precompile_headers(velmora_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# velmora_area(NAME name [URI uri] [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBS ...])
# One folder: one static library, and one QML module when it has a URI.
function(velmora_area)
    cmake_parse_arguments(A "" "NAME;URI" "SOURCES;QML_FILES;RESOURCES;LIBS;QML_DEPENDENCIES" ${ARGN})
    qt_add_library(${A_NAME} STATIC ${A_SOURCES})
    target_include_directories(${A_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${A_NAME} PUBLIC velmora_qt ${A_LIBS})
    target_precompile_headers(${A_NAME} REUSE_FROM velmora_pch)
    if(A_URI)
        qt_add_qml_module(${A_NAME}
            URI ${A_URI}
            VERSION 1.0
            RESOURCE_PREFIX /
            DEPENDENCIES QtQuick ${A_QML_DEPENDENCIES}
            QML_FILES ${A_QML_FILES}
            RESOURCES ${A_RESOURCES}
            NO_PLUGIN_OPTIONAL)
        # The generated plugin sources are not ours: keep our strict flags off them.
        set_target_properties(${A_NAME}plugin PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    endif()
endfunction()
