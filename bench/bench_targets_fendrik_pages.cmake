# The search program's page writers: a result page over large documents.
if(TARGET fendrik_core)
    fendrik_add_bench(fendrik_pages_bench "${CMAKE_CURRENT_LIST_DIR}/fendrik_pages_bench.cpp")
    target_link_libraries(fendrik_pages_bench PRIVATE fendrik_core)
endif()
