# Warnings, the Shift_JIS execution character set and the optional sanitizers, applied to every
# target of ours through qmaker_apply_options().

# Every narrow string literal in our sources is written in UTF-8 but must be Shift_JIS (code page
# 932) in memory, since that is what the files, the page and the dialogs carry. GCC converts
# literals at compile time; clang cannot, so a clang build (the fuzzer) compiles with UTF-8
# literals and says so to the charset guard.
# //TRANSLIT: the standard library's <chrono> (which Qt includes) holds the literal "\u00b5s",
# which code page 932 cannot hold; without it every Qt source fails to compile.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(QMAKER_CHARSET_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932//TRANSLIT)
else()
    set(QMAKER_CHARSET_FLAGS -DQMAKER_UTF8_LITERALS=1)
endif()

set(QMAKER_WARNING_FLAGS -Wall -Wextra -Wpedantic)
if(QMAKER_WERROR)
    list(APPEND QMAKER_WARNING_FLAGS -Werror)
endif()

if(QMAKER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

function(qmaker_apply_options target)
    target_compile_options(${target} PRIVATE ${QMAKER_WARNING_FLAGS} ${QMAKER_CHARSET_FLAGS})
endfunction()

# The fuzzing build: clang, no Qt, everything instrumented for libFuzzer and the sanitizers.
if(QMAKER_FUZZ)
    set(QMAKER_GUI OFF)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Writes, for each of our libraries, its folder, sources, objects, include paths (as the compiler
# gets them), the libraries it links (directly or through others) and whether it has Qt, and adds
# the build step that checks every #include and every call between files against them (see
# cmake/CheckLayers.cmake). Usage: qmaker_layers(<libraries>... [KNOWN_CIRCLES <circle>...]),
# where a circle is a space-separated list of files without their extension, relative to src/.
function(qmaker_layers)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "KNOWN_CIRCLES")
    set(manifest ${PROJECT_BINARY_DIR}/layers.cmake)
    string(CONCAT text "set(LAYER_SOURCE_ROOT \"${PROJECT_SOURCE_DIR}/src\")\n"
                       "set(LAYER_LIBRARIES ${arg_UNPARSED_ARGUMENTS})\n"
                       "set(LAYER_KNOWN_CIRCLES \"${arg_KNOWN_CIRCLES}\")\n")
    set(depends "")
    foreach(lib IN LISTS arg_UNPARSED_ARGUMENTS)
        get_target_property(dir ${lib} SOURCE_DIR)
        set(uses "")
        set(qt 0)
        set(pending ${lib})
        while(pending)
            list(POP_FRONT pending current)
            get_target_property(type ${current} TYPE)
            if(type STREQUAL "INTERFACE_LIBRARY")
                get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
            else()
                get_target_property(links ${current} LINK_LIBRARIES)
            endif()
            foreach(link IN LISTS links)
                if(link MATCHES "^Qt6::")
                    set(qt 1)
                elseif(TARGET ${link} AND NOT link IN_LIST uses)
                    list(APPEND uses ${link})
                    list(APPEND pending ${link})
                endif()
            endforeach()
        endwhile()
        string(APPEND text "set(LAYER_${lib}_DIR \"${dir}\")\nset(LAYER_${lib}_USES ${uses})\n"
            "set(LAYER_${lib}_QT ${qt})\n"
            "set(LAYER_${lib}_SOURCES \"$<TARGET_PROPERTY:${lib},SOURCES>\")\n"
            "set(LAYER_${lib}_INCLUDES \"$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>\")\n"
            "set(LAYER_${lib}_OBJECTS \"$<TARGET_OBJECTS:${lib}>\")\n")
        list(APPEND depends ${lib})
    endforeach()
    file(GENERATE OUTPUT ${manifest} CONTENT "${text}")
    # Runs again only when a source, a library or the check itself changed: every build would
    # otherwise pay for it.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
         ${PROJECT_SOURCE_DIR}/src/*.cpp)
    set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DNM=${CMAKE_NM} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake ${manifest} ${sources} ${depends}
        COMMENT "Checking the includes and calls against the layer order"
        VERBATIM)
    add_custom_target(qmaker_layer_check ALL DEPENDS ${stamp})
endfunction()

option(QMAKER_PCH "Precompile the common Qt headers once for all Qt targets" ON)

# The targets defined in dir and the folders below it.
function(qmaker_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        qmaker_targets_below(${sub} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether target links library, directly or through the libraries it links.
function(qmaker_links target library out)
    set(pending ${target})
    set(seen "")
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            if(link STREQUAL library)
                set(${out} TRUE PARENT_SCOPE)
                return()
            elseif(TARGET ${link} AND NOT link IN_LIST seen)
                list(APPEND seen ${link})
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# Each Qt source spends most of its build reading the Qt headers. They are precompiled once, for
# qmaker_platform_qt (the lowest Qt library of ours), and every target that links it reuses that
# header: they all share the definitions it passes on, which the header must be built with.
function(qmaker_qt_precompiled_headers)
    if(NOT QMAKER_PCH OR NOT TARGET qmaker_platform_qt)
        return()
    endif()
    target_precompile_headers(qmaker_platform_qt PRIVATE
        <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFile> <QLabel> <QLineEdit>
        <QMainWindow> <QPushButton> <QString> <QTreeWidget> <QWidget>)
    qmaker_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(target STREQUAL "qmaker_platform_qt" OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
            continue()
        endif()
        qmaker_links(${target} qmaker_platform_qt uses)
        if(uses)
            target_precompile_headers(${target} REUSE_FROM qmaker_platform_qt)
        endif()
    endforeach()
endfunction()
