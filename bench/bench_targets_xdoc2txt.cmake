# The converter as the index builder uses it: one process per document. Reports
# conversions per second and peak memory per format, on the fixtures, on one large
# document per format (made at start: a 200-page PDF, a 5 MB .docx, ...) and on crafted
# documents (the tests' entity bomb, page bomb and huge parts).
if(TARGET xdoc2txt)
    fendrik_add_bench(xdoc2txt_bench "${CMAKE_CURRENT_LIST_DIR}/xdoc2txt_bench.cpp"
        "${CMAKE_CURRENT_LIST_DIR}/xdoc2txt_large_documents.cpp"
        "${CMAKE_SOURCE_DIR}/tests/xdoc2txt/hostile_documents.cpp")
    target_link_libraries(xdoc2txt_bench PRIVATE xdoc2txt_formats)
    target_include_directories(xdoc2txt_bench PRIVATE "${CMAKE_SOURCE_DIR}")
    target_compile_definitions(xdoc2txt_bench PRIVATE
        FENDRIK_DIST_DIR="${FENDRIK_DIST_DIR}" FENDRIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_executable(xdoc2txt_peak_memory "${CMAKE_CURRENT_LIST_DIR}/xdoc2txt_peak_memory.cpp")
    target_compile_definitions(xdoc2txt_bench PRIVATE
        PEAK_MEMORY_PATH="$<TARGET_FILE:xdoc2txt_peak_memory>")
    add_dependencies(xdoc2txt_bench xdoc2txt xdoc2txt_peak_memory)
endif()
