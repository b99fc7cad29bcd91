# Bakes data/ and tests/data/ into the build folder. The tool itself knows what is out of date, so it always runs.

file(GLOB_RECURSE bake_code CONFIGURE_DEPENDS tools/bake/*)
set(code_digests ${PROJECT_BINARY_DIR}/CodeDigests.cpp)
add_custom_command(OUTPUT ${code_digests}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/code_digests.py ${PROJECT_SOURCE_DIR} ${code_digests}
    DEPENDS cmake/code_digests.py ${bake_code} DEPFILE ${code_digests}.d COMMENT "Digesting the bakers' code")
target_sources(bake PRIVATE ${code_digests})

set(run_bake gorvland-bake --checkout ${PROJECT_SOURCE_DIR})
add_custom_target(content ALL COMMAND ${run_bake} COMMENT "Baking the content" USES_TERMINAL)
add_test(NAME Content COMMAND ${run_bake} --check)
add_test(NAME Sheet.Model COMMAND ${run_bake} --sheet creatures/sheep shots/sheets/model.png)
add_test(NAME Sheet.Popup COMMAND ${run_bake} --sheet kit/PF_SamplePopup shots/sheets/popup.png)
