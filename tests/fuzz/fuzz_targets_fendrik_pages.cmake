# The result page's byte scans over arbitrary bytes.
if(TARGET fendrik_core)
    fendrik_add_fuzz_target(fuzz_highlight_scan "${CMAKE_CURRENT_LIST_DIR}/fuzz_highlight_scan.cpp")
    target_link_libraries(fuzz_highlight_scan PRIVATE fendrik_core)
endif()
