# How the two programs are linked, for a quick start: loading and relocating
# the shared C++ runtime was a quarter of partseek's start-up. The programs
# carry the parts of that runtime they use instead; the linker keeps only
# the sections reached from them and loads only the shared libraries that
# are used. The system's C libraries (the C library, ncursesw) stay shared.
# The linker is lld, which counts a library as used only when a kept
# section refers to it: the runtime's number conversions hold a reference
# to the mathematics library in code the programs never reach, for which
# the default linker would load that library at every start.
# A sanitizer build keeps the shared runtime, whose allocation functions the
# sanitizers replace. The package names the runtime's source
# (packaging.cmake).
add_compile_options(-ffunction-sections -fdata-sections)
if(PARTSEEK_SANITIZE)
  set(PARTSEEK_STATIC_CXX_RUNTIME OFF)
else()
  set(PARTSEEK_STATIC_CXX_RUNTIME ON)
endif()

function(partseek_program_link target)
  target_link_options(${target} PRIVATE LINKER:--gc-sections LINKER:--as-needed)
  if(PARTSEEK_STATIC_CXX_RUNTIME)
    target_link_options(${target} PRIVATE -fuse-ld=lld -static-libstdc++ -static-libgcc)
  endif()
endfunction()
