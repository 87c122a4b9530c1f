# SPDX-License-Identifier: MIT
# The bitmap file's decoding, on Qt's core alone: the pictures room links it, and so does the fuzz build, which has
# no window.
add_library(bitmap_decoding STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_corner.cpp ${CMAKE_CURRENT_LIST_DIR}/bitmap_corner.h
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_fields.h
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_header.cpp ${CMAKE_CURRENT_LIST_DIR}/bitmap_header.h
)
target_include_directories(bitmap_decoding PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bitmap_decoding PUBLIC Qt6::Core)
set_target_properties(bitmap_decoding PROPERTIES AUTOMOC OFF)
mirebolt_warnings(bitmap_decoding)
