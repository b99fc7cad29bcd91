# Compiler flags, the compile cache and the precompiled header.

set(GORVLAND_SANITIZERS "" CACHE STRING "Value of -fsanitize=, or empty for none")
set(GORVLAND_GAME_OPTIMISATION "-O2" CACHE STRING "Optimisation level of the game and the stand-ins")
option(GORVLAND_LIBRARY_CHECKS "Abort where the standard library sees an index past a container's end" OFF)

set(OPTIMISE_ENGINE -O2)
set(OPTIMISE_GAME ${GORVLAND_GAME_OPTIMISATION})
set(OPTIMISE_TESTS -O0)

# Paths in messages and debug information are relative to the checkout, so checkouts can share compiled objects.
set(COMMON_FLAGS -std=c++20 -pthread -g1 -ffp-contract=off -fno-math-errno -ffile-compilation-dir=.
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers
    -Wno-deprecated-declarations)  # clang-19 blames us for what std::stable_sort uses in libstdc++ 12
add_link_options(-fuse-ld=mold -pthread -Wl,--as-needed)

if(GORVLAND_SANITIZERS)
    set(OPTIMISE_ENGINE -O1)
    set(OPTIMISE_GAME -O1)
    list(APPEND COMMON_FLAGS -fsanitize=${GORVLAND_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
         -DGORVLAND_SANITIZED)
    add_link_options(-fsanitize=${GORVLAND_SANITIZERS})
endif()
# The standard library's own checks (libstdc++'s): an index past the end of a vector, an array or a span, the front
# of an empty container, the value of an empty optional abort the program, where they would read what is not there.
if(GORVLAND_LIBRARY_CHECKS)
    list(APPEND COMMON_FLAGS -D_GLIBCXX_ASSERTIONS)
endif()
add_compile_options(${COMMON_FLAGS})

find_program(CCACHE ccache)
if(CCACHE)
    # Huge pages for the compiler's heap save about a fifth of its time.
    set(CMAKE_CXX_COMPILER_LAUNCHER env GLIBC_TUNABLES=glibc.malloc.hugetlb=1
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_MAXSIZE=12G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles <header> at one optimisation level, unless that is done already, and makes <target> use it.
#
# A precompiled header holds absolute paths, so each checkout builds its own. The cache keys on the ".sum" file beside
# it, a digest of the preprocessed text, which is the same in every checkout.
function(use_precompiled_header target header level)
    cmake_path(GET header STEM name)
    set(pch ${PROJECT_BINARY_DIR}/pch/${name}${level}.pch)
    if(NOT TARGET pch-${name}${level})
        set(compile ${CMAKE_CXX_COMPILER} ${COMMON_FLAGS} ${level} -I${PROJECT_SOURCE_DIR}/src -x c++-header ${header})
        file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/pch)
        add_custom_command(OUTPUT ${pch}
            COMMAND ${compile} -E -P -dD | sha256sum > ${pch}.sum
            COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${pch}.d -o ${pch}
            DEPENDS ${header} DEPFILE ${pch}.d COMMENT "Precompiling ${name} ${level}")
        add_custom_target(pch-${name}${level} DEPENDS ${pch})
    endif()
    add_dependencies(${target} pch-${name}${level})
    target_compile_options(${target} PRIVATE ${level} "SHELL:-include-pch ${pch}")
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${pch})
endfunction()
