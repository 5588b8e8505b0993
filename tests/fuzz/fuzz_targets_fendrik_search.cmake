# The search core over arbitrary bytes: URL decoding, the occurrence count and the
# index list's field reading.
if(TARGET fendrik_core)
    fendrik_add_fuzz_target(fuzz_search_core "${CMAKE_CURRENT_LIST_DIR}/fuzz_search_core.cpp")
    target_link_libraries(fuzz_search_core PRIVATE fendrik_core)
endif()
