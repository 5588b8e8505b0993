# The settings dialog's reading of quorvel.ini and its Other box over arbitrary bytes.
if(TARGET fendrik_core)
    fendrik_add_fuzz_target(fuzz_settings_files "${CMAKE_CURRENT_LIST_DIR}/fuzz_settings_files.cpp")
    target_link_libraries(fuzz_settings_files PRIVATE fendrik_core)
endif()
