# SPDX-License-Identifier: MIT
# Wayland's client library, and the client code of the protocols beyond its core, made by wayland-scanner.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
pkg_get_variable(MIREBOLT_WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(MIREBOLT_WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
if(NOT WAYLAND_CLIENT_FOUND OR NOT MIREBOLT_WAYLAND_SCANNER OR NOT MIREBOLT_WAYLAND_PROTOCOLS)
    message(FATAL_ERROR "Wayland's client library or protocols are missing: install libwayland-dev and "
                        "wayland-protocols")
endif()
# The generated code is C, built apart from the project's own code and its warnings.
enable_language(C)

# An object library of a protocol's client code, named `target`, from its description under wayland-protocols
# (`path`, such as stable/xdg-shell/xdg-shell.xml) or one of the project's own (an absolute path); its users
# include "NAME-client-protocol.h".
function(mirebolt_wayland_protocol target path)
    if(IS_ABSOLUTE ${path})
        set(xml ${path}) # one of the project's own
    else()
        set(xml ${MIREBOLT_WAYLAND_PROTOCOLS}/${path})
    endif()
    get_filename_component(name ${path} NAME_WE)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target})
    set(header ${folder}/${name}-client-protocol.h)
    set(code ${folder}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${MIREBOLT_WAYLAND_SCANNER} client-header ${xml} ${header}
        COMMAND ${MIREBOLT_WAYLAND_SCANNER} private-code ${xml} ${code}
        DEPENDS ${xml}
        VERBATIM)
    add_library(${target} OBJECT ${code} ${header})
    target_include_directories(${target} SYSTEM PUBLIC ${folder}) # generated code: its casts are not ours
    target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
