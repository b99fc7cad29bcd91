# The third-party libraries, grouped by who may use them. Their Debian packages are listed in packages.txt.

find_package(PkgConfig REQUIRED)

# Makes the interface target <name> from pkg-config MODULES and plain LIBRARIES.
function(library_group name)
    cmake_parse_arguments(ARG "" "" "MODULES;LIBRARIES" ${ARGN})
    add_library(${name} INTERFACE)
    foreach(module ${ARG_MODULES})
        pkg_check_modules(PKG_${module} REQUIRED QUIET IMPORTED_TARGET ${module})
        target_link_libraries(${name} INTERFACE PkgConfig::PKG_${module})
    endforeach()
    target_link_libraries(${name} INTERFACE ${ARG_LIBRARIES})
endfunction()

library_group(engine-libraries
    MODULES sdl2 glesv2 bullet freetype2 harfbuzz icu-uc icu-i18n openal sndfile stb pugixml libcurl libcrypto zlib
            libzip liblzf fmt libqrencode imgui
    LIBRARIES tinygltf)
library_group(standin-libraries MODULES cpp-httplib)
library_group(bake-libraries MODULES yaml-cpp librsvg-2.0 pugixml sndfile stb
    LIBRARIES fluidsynth meshoptimizer tinygltf)
library_group(drive-libraries MODULES zbar)
library_group(test-libraries MODULES cpp-httplib libcrypto zbar LIBRARIES gmock gtest)
library_group(bench-libraries MODULES bullet LIBRARIES benchmark)
