# The hardening every Debian package is built with, for every build: stack
# protection, format strings checked, fortified library calls and a program
# whose relocations are read-only and all bound at start (full RELRO).
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# Fortified calls need the optimiser: a build without it gets only a warning.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
