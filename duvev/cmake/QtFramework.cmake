# Writes what duvev knows about the framework into its spec, from the
# framework's CMake packages, so that nothing about it is typed by hand:
#   qtpaths.conf        version, tools and every installed module, by the names
#                       project files use in QT, with its headers, library,
#                       defines, the modules it needs and its private part
#   qtpaths.properties  NAME:value lines behind $$[QT_INSTALL_...]
# Call duvev_write_framework_facts(<spec output directory>).

# A module's name in QT: core, testlib, gui-private.
function(_duvev_module_key target out)
    get_target_property(name ${target} _qt_config_module_name)
    if(NOT name)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(REGEX REPLACE "_private$" "-private" name "${name}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The plain values of a target's list property; an include directory that only
# holds when the module has private headers counts when those headers are
# installed.
function(_duvev_plain_values target property out)
    get_target_property(values ${target} ${property})
    set(plain)
    foreach(value IN LISTS values)
        string(REGEX REPLACE "^\\$<\\$<BOOL:\\$<TARGET_PROPERTY:[^>]+>>:(.*)>$" "\\1" value "${value}")
        if(value AND NOT value MATCHES "\\$<" AND NOT value MATCHES "-NOTFOUND$")
            list(APPEND plain "${value}")
        endif()
    endforeach()
    set(${out} "${plain}" PARENT_SCOPE)
endfunction()

# The language standard a target's users need: its own or that of a framework
# target it links (the framework's platform target says it for all modules).
function(_duvev_cxx_standard target out)
    set(standard 0)
    get_target_property(features ${target} INTERFACE_COMPILE_FEATURES)
    foreach(feature IN LISTS features)
        if(feature MATCHES "^cxx_std_([0-9]+)$" AND CMAKE_MATCH_1 GREATER standard)
            set(standard "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "^Qt6::" AND TARGET ${link})
            _duvev_cxx_standard(${link} linked)
            if(linked AND linked GREATER standard)
                set(standard "${linked}")
            endif()
        endif()
    endforeach()
    set(${out} "${standard}" PARENT_SCOPE)
endfunction()

function(_duvev_quoted values out)
    set(text)
    foreach(value IN LISTS values)
        string(APPEND text " \"${value}\"")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(duvev_write_framework_facts spec_out)
    # Every component the Qt6 package has installed beside it that brings
    # targets (the others hold only the framework's own build helpers).
    get_filename_component(packages_dir "${Qt6_DIR}" DIRECTORY)
    file(GLOB package_dirs LIST_DIRECTORIES true RELATIVE "${packages_dir}" "${packages_dir}/Qt6?*")
    set(components)
    foreach(dir IN LISTS package_dirs)
        string(REGEX REPLACE "^Qt6" "" component "${dir}")
        if(EXISTS "${packages_dir}/${dir}/${dir}Targets.cmake")
            list(APPEND components ${component})
        endif()
    endforeach()
    set(QT_NO_PRIVATE_MODULE_WARNING ON)
    find_package(Qt6 QUIET OPTIONAL_COMPONENTS ${components})

    set(targets)
    foreach(component IN LISTS components)
        if(TARGET Qt6::${component})
            _duvev_module_key(Qt6::${component} key)
            if(key)
                list(APPEND targets Qt6::${component})
                set(key_of_Qt6::${component} "${key}")
            endif()
        endif()
    endforeach()

    set(modules)
    set(module_text)
    foreach(target IN LISTS targets)
        set(key "${key_of_${target}}")
        list(APPEND modules "${key}")
        get_target_property(type ${target} TYPE)
        _duvev_plain_values(${target} INTERFACE_INCLUDE_DIRECTORIES includes)
        set(existing)
        foreach(dir IN LISTS includes)
            if(IS_DIRECTORY "${dir}")
                list(APPEND existing "${dir}")
            endif()
        endforeach()
        _duvev_plain_values(${target} INTERFACE_COMPILE_DEFINITIONS defines)
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        set(depends)
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(DEFINED key_of_${link})
                list(APPEND depends "${key_of_${link}}")
            endif()
        endforeach()
        _duvev_cxx_standard(${target} standard)
        if(NOT standard)
            set(standard)
        endif()
        string(REGEX REPLACE "^Qt6::" "" name "${target}")
        _duvev_quoted("${existing}" includes_text)
        string(APPEND module_text
            "QT.${key}.name = ${name}\n"
            "QT.${key}.includes =${includes_text}\n")
        if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "STATIC_LIBRARY")
            string(APPEND module_text "QT.${key}.libs = \"$<TARGET_LINKER_FILE:${target}>\"\n")
        endif()
        list(JOIN defines " " defines_text)
        list(JOIN depends " " depends_text)
        string(APPEND module_text
            "QT.${key}.defines = ${defines_text}\n"
            "QT.${key}.depends = ${depends_text}\n"
            "QT.${key}.cxx_standard = ${standard}\n")
    endforeach()
    list(JOIN modules " " modules_text)

    # The installation's paths, absolute.
    set(properties)
    foreach(name IN ITEMS PREFIX ARCHDATA DATA DOCS HEADERS LIBS LIBEXECS BINS TESTS PLUGINS
                          QML TRANSLATIONS CONFIGURATION EXAMPLES)
        if(name STREQUAL "PREFIX")
            set(path "${QT6_INSTALL_PREFIX}")
        else()
            cmake_path(ABSOLUTE_PATH QT6_INSTALL_${name} BASE_DIRECTORY "${QT6_INSTALL_PREFIX}"
                       NORMALIZE OUTPUT_VARIABLE path)
        endif()
        string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
        set(path_${name} "${path}")
        string(APPEND properties "QT_INSTALL_${name}:${path}\n")
    endforeach()
    # A native build: the host's tools are the installation's own.
    string(APPEND properties
        "QT_HOST_PREFIX:${path_PREFIX}\n"
        "QT_HOST_DATA:${path_ARCHDATA}\n"
        "QT_HOST_BINS:${path_BINS}\n"
        "QT_HOST_LIBEXECS:${path_LIBEXECS}\n"
        "QT_HOST_LIBS:${path_LIBS}\n"
        "QT_VERSION:${Qt6_VERSION}\n")
    file(GENERATE OUTPUT "${spec_out}/qtpaths.properties" CONTENT "${properties}")

    set(tools)
    foreach(tool IN ITEMS moc rcc uic)
        string(TOUPPER "${tool}" upper)
        if(TARGET Qt6::${tool})
            string(APPEND tools "DUVEV_QT_${upper} = \"$<TARGET_FILE:Qt6::${tool}>\"\n")
        endif()
    endforeach()

    file(GENERATE OUTPUT "${spec_out}/qtpaths.conf" CONTENT
"# Written when duvev was built, from the framework's CMake packages.
QT_VERSION = ${Qt6_VERSION}
QT_MAJOR_VERSION = ${Qt6_VERSION_MAJOR}
QT_MINOR_VERSION = ${Qt6_VERSION_MINOR}
QT_PATCH_VERSION = ${Qt6_VERSION_PATCH}
DUVEV_QT_HEADERS = \"${path_HEADERS}\"
DUVEV_QT_LIBS = \"${path_LIBS}\"
${tools}DUVEV_QT_MODULES = ${modules_text}
${module_text}")
endfunction()
