# `make package`: a Debian package of the installed tree under /usr, its
# library dependencies found by dpkg-shlibdeps from the built program, with
# the copyright file and the changelog in its documentation directory.
# `make package_source`: a tarball of the tracked source tree.
set(packaging_directory ${PROJECT_BINARY_DIR}/packaging)

# The copyright file in the machine-readable format. Its holders and licence
# text come from LICENSE, so that the two never say different things.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence text")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
# The text as a field continuation: each line after a space, "." for an empty one.
string(STRIP "${CMAKE_MATCH_2}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${packaging_directory}/copyright @ONLY)

# The changelog is kept readable in the source tree; its latest entry must be
# the version project() gives, and the package carries it compressed without
# a name or a time stamp, so that the same source gives the same bytes.
set(changelog_source ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${changelog_source} changelog_top LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT changelog_top MATCHES "^${PROJECT_NAME} \\(${version_pattern}\\) ")
  message(FATAL_ERROR "packaging/changelog: the latest entry is not for ${PROJECT_VERSION}: "
                      "${changelog_top}")
endif()
configure_file(${changelog_source} ${packaging_directory}/changelog COPYONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${packaging_directory}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${packaging_directory}/changelog
  DEPENDS ${packaging_directory}/changelog
  COMMENT "Compressing the changelog"
)
add_custom_target(changelog ALL DEPENDS ${packaging_directory}/changelog.gz)

install(FILES ${packaging_directory}/copyright ${packaging_directory}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Whoever builds the package for others to install sets this to their own
# name and address. The default names the project, no person, at a host
# under .invalid, which exists nowhere, so that no mail goes astray.
set(PARTSEEK_MAINTAINER "partseek authors <partseek@partseek.invalid>" CACHE STRING
    "Maintainer field of the Debian package: \"Name <address>\" of whoever builds it")

# The values reach cpack exactly as written here (the patterns below hold
# backslashes, the description line breaks).
set(CPACK_VERBATIM_VARIABLES ON)
# The package installs under /usr, the DEB generator's own prefix: setting
# it here would put the source tarball's files under usr/ as well.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${PARTSEEK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PARTSEEK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A full-screen console program: give it a resistance or a capacitance and it
shows the nearest standard 1%, 5% or 10% resistor, the next standard
potentiometer or the nearest standard capacitor. Its companion command,
partseek-find, answers the same lookups from a shell or a script, for
every IEC 60063 series from E3 to E192, with the neighbours below and
above, as plain numbers or JSON.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# Programs that hold the C++ runtime (runtime_link.cmake) name, as Debian
# asks of a package with code built from another source, the source package
# of that runtime at its exact version: that of the package holding the
# archive the compiler links, looked up at build time.
if(PARTSEEK_STATIC_CXX_RUNTIME)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a
                  OUTPUT_VARIABLE runtime_archive OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REAL_PATH "${runtime_archive}" runtime_archive)
  execute_process(COMMAND dpkg-query --search "${runtime_archive}"
                  OUTPUT_VARIABLE runtime_owner RESULT_VARIABLE runtime_unknown ERROR_QUIET)
  if(NOT runtime_unknown AND runtime_owner MATCHES "^([^:, ]+)")
    execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})"
                            ${CMAKE_MATCH_1}
                    OUTPUT_VARIABLE runtime_source RESULT_VARIABLE runtime_unknown ERROR_QUIET)
  endif()
  if(runtime_unknown OR NOT runtime_source MATCHES "^[^ ]+ \\(= [^)]+\\)$")
    message(WARNING "no Debian package holds ${runtime_archive}: the package will not name "
                    "the source of the C++ runtime in its programs (Built-Using)")
  else()
    # CPack has no variable for the field: it follows the section on a line
    # of its own.
    string(APPEND CPACK_DEBIAN_PACKAGE_SECTION "\nBuilt-Using: ${runtime_source}")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The times in the package follow SOURCE_DATE_EPOCH, the last commit's
# unless set (source_date.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/source_date.cmake)
set(CPACK_PARTSEEK_SOURCE_DIRECTORY ${PROJECT_SOURCE_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# A stripping install (the package's, or `cmake --install --strip`) also
# drops the .comment section, the compilers' version strings, which a plain
# strip keeps and which a Debian package leaves out.
foreach(program partseek partseek-find)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()

# The source tarball is made by tools/source_tarball.sh (below). CPack
# writes a configuration for a source package whatever is set; kept under a
# name the build does not look for, it gives no target of its own. A build
# tree configured before may still hold one under the usual name.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${packaging_directory}/CPackSourceConfig-unused.cmake)
file(REMOVE ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)
include(CPack)

# `make package_source`: the tracked files of the last commit in a git
# checkout, under one top directory named after the version.
set(source_tarball_name ${PROJECT_NAME}-${PROJECT_VERSION})
add_custom_target(
  package_source
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/source_tarball.sh ${PROJECT_SOURCE_DIR}
          ${PROJECT_BINARY_DIR}/${source_tarball_name}.tar.gz ${source_tarball_name}
  COMMENT "Writing ${source_tarball_name}.tar.gz"
  VERBATIM
)
