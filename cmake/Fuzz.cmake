# The fuzzers of tests/fuzz, made only by the `fuzz` preset. Each links what it reads with and no more, so that their
# build stays a small part of the game's. `./check fuzz` runs them.

option(GORVLAND_FUZZERS "Make the fuzzers of tests/fuzz" OFF)
if(NOT GORVLAND_FUZZERS)
    return()
endif()

add_custom_target(fuzzers)

# Makes fuzz-<name> from tests/fuzz/<File>.cpp, the SOURCES beside it and the object libraries it USES.
function(fuzzer name file)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    add_executable(fuzz-${name} tests/fuzz/${file}.cpp ${ARG_SOURCES})
    target_include_directories(fuzz-${name} PRIVATE src tests)
    target_compile_options(fuzz-${name} PRIVATE -O1 "SHELL:-include ${PROJECT_SOURCE_DIR}/src/engine/base/Precompiled.h"
                           "SHELL:-include ${PROJECT_SOURCE_DIR}/src/game/Prelude.h")
    target_link_libraries(fuzz-${name} PRIVATE ${ARG_USES})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz-${name})
endfunction()

set(save_code src/game/profile/storage/SaveUtilities.cpp src/game/profile/ProfileShape.cpp)
fuzzer(save-file SaveFile SOURCES ${save_code} USES engine)
fuzzer(save-document SaveDocument SOURCES ${save_code} USES engine)
fuzzer(preferences Preferences USES engine)
fuzzer(json Json USES engine)
fuzzer(xml Xml USES engine)
fuzzer(bundle Bundle USES engine)
fuzzer(server-requests ServerRequests USES standin engine standin-libraries)
fuzzer(game-replies GameReplies SOURCES src/game/net/transport/PacketEncryption.cpp USES engine)
fuzzer(china-replies ChinaReplies
       SOURCES src/game/china/platform/channel/RESP_verify.cpp src/game/china/platform/server/GVA_Decrypt.cpp
               src/game/net/ServiceSettings.cpp
       USES engine)
foreach(name server-requests game-replies china-replies)
    target_compile_definitions(fuzz-${name} PRIVATE GORVLAND_CHECKOUT="${PROJECT_SOURCE_DIR}")
endforeach()
