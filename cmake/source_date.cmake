# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): gives
# SOURCE_DATE_EPOCH, when the environment does not, the time of the last
# commit, so that the package of one commit has the same bytes whenever and
# wherever it is made: cpack sets every file's time in the package, and
# those of its archives, to it. A tree that is no checkout of its own (one
# unpacked from the source tarball) takes the date of the changelog's
# latest entry, as Debian's own package builds do.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(COMMAND git -C "${CPACK_PARTSEEK_SOURCE_DIRECTORY}" rev-parse --show-toplevel
                OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(REAL_PATH "${CPACK_PARTSEEK_SOURCE_DIRECTORY}" source)
if(top_level STREQUAL source)
  execute_process(COMMAND git -C "${source}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
else()
  # The trailer line of the latest entry: " -- Name <address>  DATE".
  file(STRINGS "${source}/packaging/changelog" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
  execute_process(COMMAND date -d "${date}" +%s
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
